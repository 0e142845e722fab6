#include "framework/controls.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleHints>
#include <QStyleOptionFrame>
#include <QTextLayout>
#include <QTimerEvent>

#include <algorithm>
#include <limits>

namespace fracbase {

namespace {

// More characters than any entry box shows at once, few enough to lay out
// at every paint.
constexpr qsizetype kStretch = 2048;

bool IsLongText(qsizetype length) { return length > TEdit::kLongText; }

}  // namespace

TEdit::TEdit(QWidget* parent) : QLineEdit(parent) {
  setMaxLength(std::numeric_limits<int>::max());
  connect(this, &QLineEdit::textChanged, this, [this](const QString& text) { FitEchoTo(text.size()); });
  connect(this, &QLineEdit::cursorPositionChanged, this, [this] { RestartBlink(); });
  connect(this, &QLineEdit::selectionChanged, this, [this] { update(); });
}

void TEdit::FitEchoTo(qsizetype length) {
  const EchoMode wanted = IsLongText(length) ? QLineEdit::NoEcho : QLineEdit::Normal;
  if (echoMode() == wanted) return;
  setEchoMode(wanted);
  RestartBlink();
}

void TEdit::Replace(qsizetype start, qsizetype length, const QString& with) {
  QString next = text();
  before_ = Before{next, cursorPosition()};
  next.replace(start, length, with);
  // Before a long text goes in, or Qt lays it all out once; a short one
  // goes back to Qt's display once it is in.
  if (IsLongText(next.size())) FitEchoTo(next.size());
  setText(next);
  setCursorPosition(static_cast<int>(start + with.size()));
}

void TEdit::Insert(const QString& with) {
  const qsizetype start = hasSelectedText() ? selectionStart() : cursorPosition();
  const qsizetype removed = hasSelectedText() ? selectionLength() : 0;
  if (IsLongText(with.size()) || IsLongText(removed)) {
    Replace(start, removed, with);
  } else {
    insert(with);
  }
}

void TEdit::Paste() {
  if (isReadOnly()) return;
  const QString clip = QGuiApplication::clipboard()->text(QClipboard::Clipboard);
  if (IsLongText(clip.size()) || (hasSelectedText() && IsLongText(selectionLength()))) {
    Insert(clip);
  } else {
    paste();
  }
}

void TEdit::Copy() const {
  if (hasSelectedText()) QGuiApplication::clipboard()->setText(selectedText(), QClipboard::Clipboard);
}

void TEdit::Cut() {
  if (isReadOnly() || !hasSelectedText()) return;
  Copy();
  DeleteSelection();
}

void TEdit::DeleteSelection() {
  if (isReadOnly() || !hasSelectedText()) return;
  if (IsLongText(selectionLength())) {
    Replace(selectionStart(), selectionLength(), QString());
  } else {
    del();
  }
}

void TEdit::Undo() {
  if (isUndoAvailable()) {
    undo();
  } else if (before_) {
    const Before before = std::move(*before_);
    before_.reset();
    if (IsLongText(before.text.size())) FitEchoTo(before.text.size());
    setText(before.text);
    setCursorPosition(static_cast<int>(before.cursor));
  }
}

void TEdit::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  // A click places the cursor; a popup (the context menu) never took the
  // focus from the user's point of view.
  const Qt::FocusReason reason = event->reason();
  if (reason != Qt::MouseFocusReason && reason != Qt::PopupFocusReason) selectAll();
  RestartBlink();
}

void TEdit::focusOutEvent(QFocusEvent* event) {
  blink_.stop();
  QLineEdit::focusOutEvent(event);
}

void TEdit::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Paste)) {
    Paste();
    return;
  }
  if (event->matches(QKeySequence::Undo)) {
    Undo();
    return;
  }
  if (ShowsLongText() && event->matches(QKeySequence::Copy)) {
    Copy();
    return;
  }
  if (ShowsLongText() && event->matches(QKeySequence::Cut)) {
    Cut();
    return;
  }
  // Deleting or typing over a long selection: one step, not a record per character.
  if (!isReadOnly() && hasSelectedText() && IsLongText(selectionLength())) {
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    const QString typed = event->text();
    if (modifiers == Qt::NoModifier && (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete)) {
      DeleteSelection();
      return;
    }
    if (modifiers == Qt::NoModifier && !typed.isEmpty() && typed.at(0).isPrint()) {
      Replace(selectionStart(), selectionLength(), typed);
      return;
    }
  }
  QLineEdit::keyPressEvent(event);
}

QRect TEdit::Contents() const {
  QStyleOptionFrame panel;
  initStyleOption(&panel);
  return style()->subElementRect(QStyle::SE_LineEditContents, &panel, this).marginsRemoved(textMargins());
}

// Qt's line edit keeps its text 2 pixels from the sides, 1 from top and bottom.
QRect TEdit::TextArea() const { return Contents().adjusted(2, 1, -2, -1); }

TEdit::Stretch TEdit::LayOutStretch(QTextLayout& layout) {
  const QRect area = TextArea();
  const QString all = text();
  const qsizetype cursor = cursorPosition();
  if (first_shown_ > cursor || first_shown_ < cursor - kStretch) {
    first_shown_ = std::clamp(first_shown_, std::max<qsizetype>(0, cursor - kStretch), cursor);
    scroll_ = 0;
  }
  const qsizetype start = first_shown_;
  QString stretch = all.mid(start, cursor + kStretch - start);
  const bool reaches_end = start + stretch.size() == all.size();
  // Control characters show as spaces, as in Qt's own display.
  for (QChar& c : stretch) {
    if (c.unicode() < 0x20 || c == QChar::LineSeparator || c == QChar::ParagraphSeparator) c = QLatin1Char(' ');
  }
  layout.setText(stretch);
  layout.setFont(font());
  layout.beginLayout();
  QTextLine line = layout.createLine();
  layout.endLayout();

  // Scrolled as Qt's line edit scrolls: just enough to bring the cursor into view.
  const qreal cursor_x = line.cursorToX(static_cast<int>(cursor - start));
  const qreal width = area.width();
  qreal scroll = scroll_;
  if (cursor_x - scroll >= width) {
    scroll = cursor_x - width + 1;
  } else if (cursor_x - scroll < 0) {
    scroll = cursor_x;
  } else if (reaches_end && line.naturalTextWidth() - scroll < width) {
    scroll = std::max(line.naturalTextWidth() - width + 1, qreal{0});
  }
  // The next stretch starts at the left edge, so that it always reaches past the right one.
  const int skipped = line.xToCursor(scroll, QTextLine::CursorOnCharacter);
  first_shown_ = start + skipped;
  scroll_ = scroll - line.cursorToX(skipped);
  const int top = area.top() + (area.height() - fontMetrics().height() + 1) / 2;
  return {QPointF(area.left() - scroll, top), start};
}

qsizetype TEdit::PositionAt(QPoint point) const {
  QTextLayout layout(text().mid(first_shown_, 2 * kStretch), font());
  layout.beginLayout();
  QTextLine line = layout.createLine();
  layout.endLayout();
  const qreal x = point.x() - TextArea().left() + scroll_;
  return std::min(first_shown_ + line.xToCursor(x), text().size());
}

void TEdit::paintEvent(QPaintEvent* event) {
  if (!ShowsLongText()) {
    QLineEdit::paintEvent(event);
    return;
  }
  QPainter painter(this);
  QStyleOptionFrame panel;
  initStyleOption(&panel);
  style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
  QTextLayout layout;
  const Stretch stretch = LayOutStretch(layout);
  const QPalette::ColorGroup group =
      !isEnabled() ? QPalette::Disabled : (isActiveWindow() ? QPalette::Active : QPalette::Inactive);
  QList<QTextLayout::FormatRange> selection;
  if (hasSelectedText()) {
    const qsizetype start = std::max(qsizetype{selectionStart()} - stretch.start, qsizetype{0});
    const qsizetype end = std::min(qsizetype{selectionEnd()} - stretch.start, layout.text().size());
    if (end > start) {
      QTextLayout::FormatRange range;
      range.start = static_cast<int>(start);
      range.length = static_cast<int>(end - start);
      range.format.setBackground(palette().brush(group, QPalette::Highlight));
      range.format.setForeground(palette().brush(group, QPalette::HighlightedText));
      selection.append(range);
    }
  }
  const QRect contents = Contents();
  painter.setClipRect(contents);
  painter.setPen(palette().color(group, QPalette::Text));
  layout.draw(&painter, stretch.origin, selection, contents);
  if (hasFocus() && blink_on_) {
    layout.drawCursor(&painter, stretch.origin, static_cast<int>(cursorPosition() - stretch.start),
                      style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, this));
  }
}

void TEdit::RestartBlink() {
  blink_on_ = true;
  const int period = QGuiApplication::styleHints()->cursorFlashTime() / 2;
  if (ShowsLongText() && hasFocus() && period > 0) {
    blink_.start(period, this);
  } else {
    blink_.stop();
  }
  update();
}

void TEdit::timerEvent(QTimerEvent* event) {
  if (event->timerId() != blink_.timerId()) {
    QLineEdit::timerEvent(event);
    return;
  }
  blink_on_ = !blink_on_;
  update();
}

void TEdit::mousePressEvent(QMouseEvent* event) {
  if (!ShowsLongText() || event->button() != Qt::LeftButton) {
    QLineEdit::mousePressEvent(event);
    return;
  }
  const qsizetype at = PositionAt(event->position().toPoint());
  if (event->modifiers().testFlag(Qt::ShiftModifier)) {
    const qsizetype cursor = cursorPosition();
    anchor_ = !hasSelectedText() ? cursor : (cursor == selectionStart() ? selectionEnd() : selectionStart());
    setSelection(static_cast<int>(anchor_), static_cast<int>(at - anchor_));
  } else {
    anchor_ = at;
    setCursorPosition(static_cast<int>(at));
  }
  selecting_ = true;
}

void TEdit::mouseMoveEvent(QMouseEvent* event) {
  if (!ShowsLongText()) {
    QLineEdit::mouseMoveEvent(event);
    return;
  }
  if (selecting_ && event->buttons().testFlag(Qt::LeftButton)) {
    setSelection(static_cast<int>(anchor_), static_cast<int>(PositionAt(event->position().toPoint()) - anchor_));
  }
}

void TEdit::mouseReleaseEvent(QMouseEvent* event) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (event->button() == Qt::MiddleButton && clipboard->supportsSelection() && !isReadOnly()) {
    const QString chosen = clipboard->text(QClipboard::Selection);
    if (ShowsLongText() || IsLongText(chosen.size())) {
      deselect();
      setCursorPosition(static_cast<int>(ShowsLongText() ? PositionAt(event->position().toPoint())
                                                         : cursorPositionAt(event->position().toPoint())));
      Insert(chosen);
      return;
    }
  }
  if (!ShowsLongText() || event->button() != Qt::LeftButton) {
    QLineEdit::mouseReleaseEvent(event);
    return;
  }
  selecting_ = false;
  if (hasSelectedText() && clipboard->supportsSelection()) clipboard->setText(selectedText(), QClipboard::Selection);
}

void TEdit::mouseDoubleClickEvent(QMouseEvent* event) {
  if (!ShowsLongText() || event->button() != Qt::LeftButton) {
    QLineEdit::mouseDoubleClickEvent(event);
    return;
  }
  const QString all = text();
  const qsizetype at = PositionAt(event->position().toPoint());
  const auto inWord = [&all](qsizetype i) { return i >= 0 && i < all.size() && all.at(i).isLetterOrNumber(); };
  qsizetype start = at;
  qsizetype end = at;
  while (start > at - kStretch && inWord(start - 1)) --start;
  while (end < at + kStretch && inWord(end)) ++end;
  if (end > start) setSelection(static_cast<int>(start), static_cast<int>(end - start));
}

void TEdit::contextMenuEvent(QContextMenuEvent* event) {
  QMenu* menu = createStandardContextMenu();
  menu->setAttribute(Qt::WA_DeleteOnClose);
  // Qt's own actions for these cost a record per character, or are off
  // while the box draws the text itself: ours stand in their place.
  const auto takeOver = [this, menu](const char* caption, bool enabled, auto slot) {
    const QString text = QLineEdit::tr(caption);
    for (QAction* own : menu->actions()) {
      if (own->text() != text && !own->text().startsWith(text + QLatin1Char('\t'))) continue;
      auto* ours = new QAction(own->text(), menu);
      ours->setEnabled(enabled);
      connect(ours, &QAction::triggered, this, slot);
      menu->insertAction(own, ours);
      own->setVisible(false);
      return;
    }
  };
  const bool editable = !isReadOnly();
  const bool selected = hasSelectedText();
  takeOver("&Undo", editable && (isUndoAvailable() || before_.has_value()), &TEdit::Undo);
  takeOver("Cu&t", editable && selected, &TEdit::Cut);
  takeOver("&Copy", selected, &TEdit::Copy);
  takeOver("&Paste", editable && !QGuiApplication::clipboard()->text().isEmpty(), &TEdit::Paste);
  takeOver("Delete", editable && selected, &TEdit::DeleteSelection);
  menu->popup(event->globalPos());
  event->accept();
}

void TEdit::dropEvent(QDropEvent* event) {
  const QMimeData* dropped = event->mimeData();
  if (isReadOnly() || dropped == nullptr || !dropped->hasText() ||
      (!ShowsLongText() && !IsLongText(dropped->text().size()))) {
    QLineEdit::dropEvent(event);
    return;
  }
  deselect();
  const QPoint at = event->position().toPoint();
  setCursorPosition(static_cast<int>(ShowsLongText() ? PositionAt(at) : cursorPositionAt(at)));
  Insert(dropped->text());
  event->acceptProposedAction();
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
