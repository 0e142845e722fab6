#pragma once

#include <QLabel>
#include <QPushButton>

#include "entry_box/entry_box_editor.h"
#include "runtime/result_label.h"

class QMenu;

namespace fracbase {

// An entry box with no length limit that selects its text whenever it gets
// the focus other than by a click into it, and opens its menu on Shift+F10.
// Its editing is its editor's (entry_box/entry_box_editor.h), in a short
// text as in a long one.
//
// The form adds its own actions to the box's context menu with
// QWidget::addAction; they come after the box's own, behind a separator.
class TEdit : public EntryBoxLineEdit {
  Q_OBJECT
 public:
  static constexpr qsizetype kLongText = EntryBoxEditor::kLongText;

  explicit TEdit(QWidget* parent = nullptr);
  ~TEdit() override;

  EntryBoxEditor& Editor() const { return *editor_; }
  // The box's context menu, as it would open now: the editor's actions, then
  // the form's. The caller owns it.
  QMenu* CreateContextMenu();

  QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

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

 private:
  EntryBoxEditor* editor_;  // a child of the box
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

 signals:
  void CaptionChanged(const QString& caption);

 protected:
  // QLabel offers a menu for links only.
  void contextMenuEvent(QContextMenuEvent* event) override;
};

}  // namespace fracbase
