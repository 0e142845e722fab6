#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "conversion/convert.h"

namespace fracbase {

// An entry box with no length limit that selects its text whenever it gets
// the focus other than by a click into it.
class TEdit : public QLineEdit {
  Q_OBJECT
 public:
  explicit TEdit(QWidget* parent = nullptr);

 protected:
  void focusInEvent(QFocusEvent* event) override;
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
