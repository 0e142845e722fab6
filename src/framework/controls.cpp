#include "framework/controls.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>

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

void TLabel::contextMenuEvent(QContextMenuEvent* event) {
  if (text().isEmpty()) {
    event->ignore();
    return;
  }
  auto* menu = new QMenu(this);
  menu->setAttribute(Qt::WA_DeleteOnClose);
  // Qt's own wording, so that its translations apply.
  QAction* copy = menu->addAction(QCoreApplication::translate("QWidgetTextControl", "&Copy"));
  copy->setObjectName(QStringLiteral("edit-copy"));
  connect(copy, &QAction::triggered, this,
          [this] { QGuiApplication::clipboard()->setText(hasSelectedText() ? selectedText() : text()); });
  QAction* all = menu->addAction(QCoreApplication::translate("QWidgetTextControl", "Select All"));
  all->setObjectName(QStringLiteral("select-all"));
  connect(all, &QAction::triggered, this, [this] { setSelection(0, static_cast<int>(text().size())); });
  menu->popup(event->globalPos());
  event->accept();
}

}  // namespace fracbase
