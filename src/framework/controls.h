#pragma once

#include <QBasicTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <optional>

#include "conversion/convert.h"

class QTextLayout;

namespace fracbase {

// An entry box with no length limit that selects its text whenever it gets
// the focus other than by a click into it.
//
// Qt's line edit lays out and shapes its whole text on every change and on
// every paint, and keeps an undo record per character: a pasted 10 MB would
// freeze the window for seconds at each blink of the cursor. Past kLongText
// characters the box therefore draws and hit-tests only the stretch of text
// around the cursor itself, while Qt's line edit keeps the text, the cursor
// and the editing keys with nothing to display (NoEcho). A paste, or the
// removal of a selection, of that length is one step, which Undo takes back.
class TEdit : public QLineEdit {
  Q_OBJECT
 public:
  static constexpr qsizetype kLongText = qsizetype{1} << 16;

  explicit TEdit(QWidget* parent = nullptr);

  // Whether the box draws the text itself.
  bool ShowsLongText() const { return echoMode() == QLineEdit::NoEcho; }

 public slots:
  void Paste();
  void Copy() const;
  void Cut();
  void Undo();
  void DeleteSelection();

 protected:
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void timerEvent(QTimerEvent* event) override;

 private:
  struct Before {
    QString text;
    qsizetype cursor = 0;
  };
  struct Stretch {
    QPointF origin;       // where the laid-out text starts in the box
    qsizetype start = 0;  // its first character in the whole text
  };

  // Replaces length characters at start in one step, with no undo record per
  // character; the text before is kept for Undo.
  void Replace(qsizetype start, qsizetype length, const QString& with);
  void Insert(const QString& with);
  void FitEchoTo(qsizetype length);
  QRect Contents() const;
  QRect TextArea() const;
  // The stretch of text around the cursor, laid out on one line, scrolled so
  // that the cursor is in view.
  Stretch LayOutStretch(QTextLayout& layout);
  qsizetype PositionAt(QPoint point) const;
  void RestartBlink();

  qsizetype first_shown_ = 0;  // the character at the left edge
  qreal scroll_ = 0;           // how much of it lies past the edge
  qsizetype anchor_ = 0;       // where a mouse selection started
  bool selecting_ = false;
  bool blink_on_ = true;
  QBasicTimer blink_;
  std::optional<Before> before_;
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
