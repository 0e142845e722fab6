#include "framework/controls.h"

#include <QFocusEvent>
#include <QKeyEvent>

#include <limits>

namespace fracbase {

TEdit::TEdit(QWidget* parent) : QLineEdit(parent) {
  setMaxLength(std::numeric_limits<int>::max());
}

void TEdit::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  // A click places the cursor; a popup (the context menu) never took the
  // focus from the user's point of view.
  const Qt::FocusReason reason = event->reason();
  if (reason != Qt::MouseFocusReason && reason != Qt::PopupFocusReason) selectAll();
}

TButton::TButton(QWidget* parent) : QPushButton(parent) {
  setAutoDefault(false);
  setDefault(false);
}

void TButton::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    const auto modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (modifiers == Qt::NoModifier) {
      click();
      return;
    }
    event->ignore();
    return;
  }
  QPushButton::keyPressEvent(event);
}

TLabel::TLabel(QWidget* parent) : QLabel(parent) {
  setTextFormat(Qt::PlainText);
  setWordWrap(false);
  setTextInteractionFlags(Qt::TextSelectableByMouse);
  // Mouse selection would give the label click focus; keep it out of the
  // focus chain so the tab order and the focused button stay as they were.
  setFocusPolicy(Qt::NoFocus);
}

std::string TLabel::Caption() const { return text().toStdString(); }

void TLabel::SetCaption(const std::string& caption) {
  setText(QString::fromStdString(caption));
  adjustSize();
}

}  // namespace fracbase
