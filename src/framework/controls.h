#pragma once

#include <QBasicTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <memory>

#include "runtime/result_label.h"

class QMenu;

namespace fracbase {

class EditHistory;
class LongTextView;

// An entry box with no length limit that selects its text whenever it gets
// the focus other than by a click into it.
//
// Qt's line edit lays out and shapes its whole text on every change and on
// every paint: a pasted 10 MB would freeze the window for seconds at each
// key and each blink of the cursor. Past kLongText characters Qt's line
// edit therefore keeps the text, the cursor and the selection with nothing
// to display (NoEcho), and the box draws, hit-tests and moves through the
// text itself (long_text.h), editing through Qt's own calls, so that every
// key, click, menu action, drop and input method edits as in a short text.
// Undo and Redo are the box's own in both modes (edit_history.h), so that
// one history runs across the change of mode and a long paste or deletion
// is one record. What a pasted or dropped text brings as line breaks never
// reaches the box: trailing ones are dropped, inner ones become spaces.
//
// The form adds its own actions to the box's context menu with
// QWidget::addAction; they come after the box's own, behind a separator.
class TEdit : public QLineEdit {
  Q_OBJECT
 public:
  static constexpr qsizetype kLongText = qsizetype{1} << 16;

  explicit TEdit(QWidget* parent = nullptr);
  ~TEdit() override;

  // Whether the box draws the text itself.
  bool ShowsLongText() const { return echoMode() == QLineEdit::NoEcho; }
  bool CanUndo() const;
  bool CanRedo() const;
  // The box's context menu, as it would open now; the caller owns it.
  QMenu* CreateContextMenu();
  // The text as a paste brings it in: without trailing line breaks, and with
  // a space for each inner one.
  static QString Pasted(const QString& text);
  // Where the character at position is drawn, in the box's coordinates.
  QRect CharacterRect(qsizetype position) const;
  // The position nearest to the point, in the box's coordinates.
  qsizetype PositionAt(QPoint point) const;
  QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
  // Replaces length characters at start, as one step of its own (what
  // assistive technology asks for).
  void ReplaceText(qsizetype start, qsizetype length, const QString& with);

 public slots:
  void Paste();
  void Copy() const;
  void Cut();
  void Undo();
  void Redo();
  void DeleteSelection();

 protected:
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void timerEvent(QTimerEvent* event) override;

 private:
  struct Shown;  // the text, cursor and selection last seen

  // Replaces removed characters at start and records it; kind is an
  // EditHistory::Kind.
  void Edit(qsizetype start, qsizetype removed, const QString& inserted, int kind);
  // The same, unrecorded.
  void Replace(qsizetype start, qsizetype removed, const QString& inserted);
  void Insert(const QString& inserted, int kind);
  void Select(qsizetype anchor, qsizetype cursor);
  // Moves the cursor as Qt's line edit does, extending the selection with mark.
  void MoveCursor(qsizetype position, bool mark);
  bool LongKeyPress(QKeyEvent* event);
  bool LongEditKeyPress(QKeyEvent* event);
  void ApplyChange(bool undo);
  void FitEchoTo(qsizetype length);
  void TextEdited(const QString& text);
  void TextChanged(const QString& text);
  void CursorMoved();
  void TakeShown();
  QRect Contents() const;
  void RestartBlink();

  std::unique_ptr<Shown> shown_;
  std::unique_ptr<EditHistory> history_;
  std::unique_ptr<LongTextView> view_;
  QString preedit_;         // an input method's composition, long mode
  bool editing_ = false;    // the box itself is changing the text
  bool qt_edited_ = false;  // Qt's line edit changed it for the user
  bool blink_on_ = true;
  QBasicTimer blink_;
  QBasicTimer triple_click_;
  QPoint triple_click_at_;
  qsizetype drop_at_ = -1;  // where a drag over the box would drop
};

// A push button that Enter clicks while it has the focus, as Space does;
// never a default button.
class TButton : public QPushButton {
  Q_OBJECT
 public:
  explicit TButton(QWidget* parent = nullptr);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

// A one-line label that sizes itself to its caption. Its text can be selected
// with the mouse and copied (its context menu, or the X selection), but it
// never takes the keyboard focus.
class TLabel : public QLabel, public ResultLabel {
  Q_OBJECT
 public:
  explicit TLabel(QWidget* parent = nullptr);

  // The caption as UTF-8 bytes, the text form of the core.
  std::string Caption() const override;
  void SetCaption(const std::string& caption) override;

 protected:
  // QLabel offers a menu for links only.
  void contextMenuEvent(QContextMenuEvent* event) override;
};

}  // namespace fracbase
