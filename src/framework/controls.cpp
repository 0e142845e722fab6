#include "framework/controls.h"

#include <QAccessible>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>

#include <limits>

namespace fracbase {

namespace {

// The context of Qt's own texts for a label's menu (qtbase_*.qm).
constexpr char kQtTextControl[] = "QWidgetTextControl";

// Qt keeps an action's accessible item with the menu that first showed it;
// once that menu is gone the item is dead, and the action would be a null
// object in every later menu.
void ForgetAccessibleItems(const QList<QAction*>& actions) {
  for (QAction* action : actions) {
    if (QAccessibleInterface* item = QAccessible::queryAccessibleInterface(action)) {
      QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(item));
    }
  }
}

}  // namespace

TEdit::TEdit(QWidget* parent) : EntryBoxLineEdit(parent), editor_(new EntryBoxEditor(this)) {
  setMaxLength(std::numeric_limits<int>::max());
}

TEdit::~TEdit() = default;

QVariant TEdit::inputMethodQuery(Qt::InputMethodQuery query) const { return editor_->InputMethodQuery(query); }

void TEdit::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  // A click places the cursor; a popup (the context menu) never took the
  // focus from the user's point of view.
  const Qt::FocusReason reason = event->reason();
  if (reason != Qt::MouseFocusReason && reason != Qt::PopupFocusReason) selectAll();
  editor_->FocusIn();
}

void TEdit::focusOutEvent(QFocusEvent* event) {
  editor_->FocusOut();
  QLineEdit::focusOutEvent(event);
}

void TEdit::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F10 && (event->modifiers() & ~Qt::KeypadModifier) == Qt::ShiftModifier) {
    // Shift+F10 opens the menu as the context-menu key does, at the cursor:
    // many keyboards have no such key.
    const QPoint at = inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
    QContextMenuEvent menu(QContextMenuEvent::Keyboard, at, mapToGlobal(at), event->modifiers());
    QCoreApplication::sendEvent(this, &menu);
    event->accept();
    return;
  }
  if (editor_->KeyPress(event)) {
    event->accept();
  } else {
    QLineEdit::keyPressEvent(event);
  }
}

void TEdit::inputMethodEvent(QInputMethodEvent* event) {
  if (!editor_->InputMethod(event)) QLineEdit::inputMethodEvent(event);
}

void TEdit::mousePressEvent(QMouseEvent* event) {
  if (!editor_->MousePress(event)) QLineEdit::mousePressEvent(event);
}

void TEdit::mouseMoveEvent(QMouseEvent* event) {
  if (!editor_->MouseMove(event)) QLineEdit::mouseMoveEvent(event);
}

void TEdit::mouseReleaseEvent(QMouseEvent* event) {
  if (!editor_->MouseRelease(event)) QLineEdit::mouseReleaseEvent(event);
}

void TEdit::mouseDoubleClickEvent(QMouseEvent* event) {
  if (!editor_->MouseDoubleClick(event)) QLineEdit::mouseDoubleClickEvent(event);
}

void TEdit::dragMoveEvent(QDragMoveEvent* event) {
  if (!editor_->DragMove(event)) QLineEdit::dragMoveEvent(event);
}

void TEdit::dropEvent(QDropEvent* event) { editor_->Drop(event); }

void TEdit::paintEvent(QPaintEvent* event) {
  if (!editor_->Paint()) QLineEdit::paintEvent(event);
}

QMenu* TEdit::CreateContextMenu() {
  QMenu* menu = editor_->CreateMenu();
  const QList<QAction*> own = actions();
  if (!own.isEmpty()) {
    menu->addSeparator();
    menu->addActions(own);
    ForgetAccessibleItems(own);
    connect(menu, &QObject::destroyed, this, [this] { ForgetAccessibleItems(actions()); });
  }
  return menu;
}

void TEdit::contextMenuEvent(QContextMenuEvent* event) {
  QMenu* menu = CreateContextMenu();
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(event->globalPos());
  event->accept();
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
  emit CaptionChanged(text());
}

void TLabel::contextMenuEvent(QContextMenuEvent* event) {
  if (text().isEmpty()) {
    event->ignore();
    return;
  }
  auto* menu = new QMenu(this);
  menu->setAttribute(Qt::WA_DeleteOnClose);
  // Qt's own wording, so that its translations apply. The context is named,
  // not written out, so that lupdate leaves these texts to Qt's files.
  QAction* copy = menu->addAction(QCoreApplication::translate(kQtTextControl, "&Copy"));
  copy->setObjectName(QStringLiteral("edit-copy"));
  connect(copy, &QAction::triggered, this,
          [this] { QGuiApplication::clipboard()->setText(hasSelectedText() ? selectedText() : text()); });
  QAction* all = menu->addAction(QCoreApplication::translate(kQtTextControl, "Select All"));
  all->setObjectName(QStringLiteral("select-all"));
  connect(all, &QAction::triggered, this, [this] { setSelection(0, static_cast<int>(text().size())); });
  menu->popup(event->globalPos());
  event->accept();
}

}  // namespace fracbase
