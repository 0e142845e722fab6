#pragma once

#include <QBasicTimer>
#include <QLineEdit>
#include <QObject>
#include <QStyleOptionFrame>

#include <memory>

#include "entry_box/edit_history.h"

class QMenu;

namespace fracbase {

class LongTextView;

// Qt's line edit with the two pieces of its geometry that the editor needs
// and Qt keeps protected.
class EntryBoxLineEdit : public QLineEdit {
 public:
  using QLineEdit::QLineEdit;

  QStyleOptionFrame StyleOption() const {
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    return panel;
  }
  QRect QtCursorRect() const { return cursorRect(); }
};

// The editing behind an entry box with no length limit.
//
// Qt's line edit lays out and shapes its whole text on every change and on
// every paint: a pasted 10 MB would freeze the window for seconds at each
// key and each blink of the cursor. Past kLongText characters Qt's line
// edit therefore keeps the text, the cursor and the selection with nothing
// to display (NoEcho), and the editor draws, hit-tests and moves through the
// text itself (long_text.h), editing through Qt's own calls, so that every
// key, click, menu action, drop and input method edits as in a short text.
// Undo and Redo are the editor's own in both modes (edit_history.h), so that
// one history runs across the change of mode and a long paste or deletion
// is one record. What a pasted or dropped text brings as line breaks never
// reaches the box: trailing ones are dropped, inner ones become spaces.
//
// The box hands its events to the editor; an event handler that returns
// false leaves the event to Qt's line edit.
class EntryBoxEditor : public QObject {
  Q_OBJECT
 public:
  static constexpr qsizetype kLongText = qsizetype{1} << 16;

  // The editor of box, owned by it.
  explicit EntryBoxEditor(EntryBoxLineEdit* box);
  ~EntryBoxEditor() override;

  EntryBoxLineEdit* Box() const { return box_; }
  // Whether the box draws the text itself.
  bool ShowsLongText() const { return box_->echoMode() == QLineEdit::NoEcho; }
  bool CanUndo() const;
  bool CanRedo() const;
  // A new menu, parented to the box, with the editing actions as they stand now.
  QMenu* CreateMenu();
  // The text as a paste brings it in: without trailing line breaks, and with
  // a space for each inner one.
  static QString Pasted(const QString& text);
  // Where the character at position is drawn, in the box's coordinates.
  QRect CharacterRect(qsizetype position) const;
  // The position nearest to the point, in the box's coordinates.
  qsizetype PositionAt(QPoint point) const;
  QVariant InputMethodQuery(Qt::InputMethodQuery query) const;
  // Replaces length characters at start, as one step of its own (what
  // assistive technology asks for).
  void ReplaceText(qsizetype start, qsizetype length, const QString& with);

  void FocusIn();
  void FocusOut();
  bool KeyPress(QKeyEvent* event);
  bool InputMethod(QInputMethodEvent* event);
  bool MousePress(QMouseEvent* event);
  bool MouseMove(QMouseEvent* event);
  bool MouseRelease(QMouseEvent* event);
  bool MouseDoubleClick(QMouseEvent* event);
  bool DragMove(QDragMoveEvent* event);
  void Drop(QDropEvent* event);
  bool Paint();

 public slots:
  void Paste();
  void Copy() const;
  void Cut();
  void Undo();
  void Redo();
  void DeleteSelection();

 protected:
  void timerEvent(QTimerEvent* event) override;

 private:
  struct Shown;  // the text, cursor and selection last seen

  // Replaces removed characters at start and records it as an edit of kind.
  void Edit(qsizetype start, qsizetype removed, const QString& inserted, EditHistory::Kind kind);
  // The same, unrecorded.
  void Replace(qsizetype start, qsizetype removed, const QString& inserted);
  // In place of the selection, or at the cursor.
  void Insert(const QString& inserted, EditHistory::Kind kind);
  // Removes the selected text, if any, as a Selection edit.
  void RemoveSelected();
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

  EntryBoxLineEdit* box_;
  std::unique_ptr<Shown> shown_;
  std::unique_ptr<EditHistory> history_;
  std::unique_ptr<LongTextView> view_;
  QString preedit_;         // an input method's composition, long mode
  bool editing_ = false;    // the editor itself is changing the text
  bool qt_edited_ = false;  // Qt's line edit changed it for the user
  bool blink_on_ = true;
  QBasicTimer blink_;
  QBasicTimer triple_click_;
  QPoint triple_click_at_;
  qsizetype drop_at_ = -1;  // where a drag over the box would drop
};

}  // namespace fracbase
