/*
 * Turns a form whose children and dynamic properties are already in place into a working window:
 * put on a screen, scaled to its density, scrolled when its contents do not fit, its buttons and
 * spoken results bound by name. Loaded does this once, after construction and before the form is
 * shown; events drive the rest. Scrolling moves the children themselves and keeps the offset in
 * origin_, so code that measures them has to add origin_ back. A click goes through Press to
 * InvokeHandler and ends in the accessible description, the announcer or an error box.
 */
#include "framework/forms.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPalette>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QTimerEvent>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

#include "framework/announcer.h"
#include "framework/application.h"
#include "framework/controls.h"
#include "runtime/shortened_text.h"

namespace fracbase {

namespace {

// How often a shown form looks for its window frame, and for how long.
constexpr int kFrameWaitMs = 20;
// 3000 / 20 = 150 looks, about three seconds in all.
constexpr int kFrameChecks = 3000 / kFrameWaitMs;
// What one arrow of a scroll bar moves the form's contents, in pixels.
constexpr int kScrollStep = 8;
// The height stored for the default font, 8 points, typographic points
// being 1/72 inch.
constexpr double kDefaultFontPoints = 8;
constexpr double kPointsPerInch = 72;

// The child a property of the control names; none for no name (findChild
// would take any).
template <class T>
T* NamedBy(const TForm& form, const QWidget& control, const char* property) {
  // A property that was not set reads as an empty string, so it counts as no name.
  const QString name = control.property(property).toString();
  return name.isEmpty() ? nullptr : form.findChild<T*>(name);
}

// Halves go away from zero on both sides, -10.5 to -11, so a negative font height rounds to the
// same size as a positive one.
int RoundHalfAway(double x) { return static_cast<int>(std::lround(x)); }

// An unknown name throws; from Loaded that reaches CreateForm, which deletes the form and passes
// the exception on.
QColor SystemColor(const QString& name, const QPalette& palette) {
  if (name == QLatin1String("clBtnFace")) return palette.color(QPalette::Button);
  if (name == QLatin1String("clBtnText")) return palette.color(QPalette::ButtonText);
  if (name == QLatin1String("clWindow")) return palette.color(QPalette::Base);
  if (name == QLatin1String("clWindowText")) return palette.color(QPalette::WindowText);
  throw Exception("Unknown system colour " + name.toStdString());
}

}  // namespace

// A window that lies wholly in one area stays where it is, and one that straddles two is moved
// into a single area. With an area of 1920 x 1080 at 0,0, a 400 x 300 window at 1800,100 goes to
// 1520,100.
QPoint PlaceOnScreen(const QRect& outer, const QList<QRect>& available) {
  if (available.isEmpty()) return outer.topLeft();
  for (const QRect& area : available) {
    if (area.contains(outer)) return outer.topLeft();
  }
  // The area holding the window's top-left corner wins; the first one serves when the corner is on
  // none.
  QRect area = available.first();
  for (const QRect& candidate : available) {
    if (candidate.contains(outer.topLeft())) {
      area = candidate;
      break;
    }
  }
  // Left and up only as far as the area's own top-left corner: a window
  // larger than the screen keeps its title bar and the corner in view.
  const int x = std::max(area.left(), std::min(outer.left(), area.left() + area.width() - outer.width()));
  const int y = std::max(area.top(), std::min(outer.top(), area.top() + area.height() - outer.height()));
  return {x, y};
}

// Creating the form's own parts already sends ChildAdded to the form, while some of the pointers
// IsContent compares with are still unset. Until ready_ is set at the end, IsContent therefore
// answers no and UpdateScrollBars does nothing.
TForm::TForm(QWidget* parent) : QWidget(parent) {
  horz_ = new QScrollBar(Qt::Horizontal, this);
  vert_ = new QScrollBar(Qt::Vertical, this);
  corner_ = new QWidget(this);
  corner_->setAutoFillBackground(true);  // or the scrolled contents show through it
  announcer_ = new TAnnouncer(this);
  for (QWidget* part : {static_cast<QWidget*>(horz_), static_cast<QWidget*>(vert_), corner_}) {
    part->setFocusPolicy(Qt::NoFocus);
    part->hide();
  }
  // Each bar passes the other axis on from origin_, so moving one leaves the other direction
  // alone.
  connect(horz_, &QScrollBar::valueChanged, this, [this](int x) { ScrollTo({x, origin_.y()}); });
  connect(vert_, &QScrollBar::valueChanged, this, [this](int y) { ScrollTo({origin_.x(), y}); });
  ready_ = true;
}

// Contents are the direct child widgets that scroll with the form: not its own bars, corner and
// announcer, and not child windows such as dialogs or menus, whose positions are on the screen.
bool TForm::IsContent(const QObject* object) const {
  if (!ready_ || !object->isWidgetType() || object->parent() != this) return false;
  if (object == horz_ || object == vert_ || object == corner_ || object == announcer_) return false;
  return !static_cast<const QWidget*>(object)->isWindow();
}

bool TForm::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::ChildAdded: {
      QObject* child = static_cast<QChildEvent*>(event)->child();
      // The filter stays on a child that later leaves the form, which is why eventFilter asks
      // IsContent again.
      if (IsContent(child)) child->installEventFilter(this);
      break;
    }
    case QEvent::Show:
      if (!placed_ && isWindow()) frame_wait_.start(kFrameWaitMs, this);
      break;
    case QEvent::Move:
    case QEvent::Resize:
      // frame_checks_ is not reset here, so once the regular looks have run out, a move or resize
      // still earns one more look.
      if (!placed_ && isVisible()) frame_wait_.start(0, this);  // once the event is through
      break;
    default:
      break;
  }
  return QWidget::event(event);
}

void TForm::timerEvent(QTimerEvent* event) {
  if (event->timerId() != frame_wait_.timerId()) {
    QWidget::timerEvent(event);
    return;
  }
  FitFrame();
  if (placed_ || ++frame_checks_ >= kFrameChecks) {  // no frame is coming
    frame_wait_.stop();
  } else {
    // Started anew each time, because the timer may have been started with a zero interval, which
    // would otherwise fire continuously.
    frame_wait_.start(kFrameWaitMs, this);
  }
}

// Loaded stores the size meant for the whole window, frame included, but a widget is sized by its
// inside. Once the frame is known its share is taken off: for 400 x 300 and a frame adding 2 and
// 30 pixels, the inside becomes 398 x 270. A maximised, minimised or full-screen window is left
// alone and placed_ stays false, so a later move or resize can try again.
void TForm::FitFrame() {
  if (placed_ || !isVisible() || outer_.isEmpty() || (windowState() & ~Qt::WindowActive) != Qt::WindowNoState) return;
  const QRect frame = frameGeometry();
  const QRect client = geometry();
  const int extra_w = frame.width() - client.width();
  const int extra_h = frame.height() - client.height();
  if (extra_w == 0 && extra_h == 0) return;  // no frame yet, or none at all
  // Set before the resize and move below, whose own events would otherwise start the wait again.
  placed_ = true;
  frame_wait_.stop();
  resize(std::max(0, outer_.width() - extra_w), std::max(0, outer_.height() - extra_h));
  move(outer_.topLeft());  // a window's position is its frame's
}

bool TForm::eventFilter(QObject* watched, QEvent* event) {
  if (IsContent(watched)) {
    switch (event->type()) {
      case QEvent::Move:
      case QEvent::Resize:
      case QEvent::Show:
      case QEvent::Hide:
        // While ScrollTo is moving the children one by one, some are shifted and origin_ is still
        // the old one; measuring then would give a wrong extent.
        if (!scrolling_) UpdateScrollBars();
        break;
      case QEvent::FocusIn:
        // Only the direct children are watched, so focus going to a widget nested inside one of
        // them does not scroll the form.
        ScrollInView(static_cast<QWidget*>(watched));
        break;
      default:
        break;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void TForm::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  UpdateScrollBars();
}

void TForm::wheelEvent(QWheelEvent* event) {
  // The wheel turns the vertical bar when there is one, and the horizontal bar only when it is
  // alone.
  QScrollBar* bar = vert_->isVisible() ? vert_ : horz_->isVisible() ? horz_ : nullptr;
  if (bar == nullptr) {
    event->ignore();
    return;
  }
  QCoreApplication::sendEvent(bar, event);
}

void TForm::closeEvent(QCloseEvent* event) {
  QWidget::closeEvent(event);
  // Initialize turns off Qt's quitting with the last window, so this is what ends the event loop
  // when the main form closes.
  if (event->isAccepted() && Application->MainForm() == this) Application->Terminate();
}

// Measures the contents, decides which bars are needed, lays them out and brings the scroll
// position back into range. Runs after every change of the form's size or of a child's geometry or
// visibility, except the moves made by ScrollTo.
void TForm::UpdateScrollBars() {
  if (!ready_) return;
  // The extent of the contents, measured from the unscrolled origin.
  int right = 0;
  int bottom = 0;
  for (QObject* child : children()) {
    // isHidden, not isVisible: before the form is shown its children are not visible, yet they
    // count unless hidden themselves.
    if (!IsContent(child) || static_cast<QWidget*>(child)->isHidden()) continue;
    // Undoes the scrolling: with origin_ at 0,40, a child now at y = -10 is measured at 30.
    const QRect r = static_cast<QWidget*>(child)->geometry().translated(origin_);
    right = std::max(right, r.x() + r.width());
    bottom = std::max(bottom, r.y() + r.height());
  }
  const int bar_width = vert_->sizeHint().width();
  const int bar_height = horz_->sizeHint().height();
  // One bar can take the room that makes the other necessary.
  bool need_h = false;
  bool need_v = false;
  // Form 300 x 200, bars 16 thick, contents 290 x 250: the first pass finds only the height too
  // small; the second sees 290 > 284 and asks for the horizontal bar too. The ranges become 290 -
  // 284 = 6 and 250 - 184 = 66.
  for (int pass = 0; pass < 2; ++pass) {
    need_h = right > width() - (need_v ? bar_width : 0);
    need_v = bottom > height() - (need_h ? bar_height : 0);
  }
  const int client_w = std::max(0, width() - (need_v ? bar_width : 0));
  const int client_h = std::max(0, height() - (need_h ? bar_height : 0));

  // A narrower range pulls the bar's value in, and valueChanged then scrolls the contents at once;
  // a range of 0 brings them back to their unscrolled place.
  horz_->setRange(0, need_h ? right - client_w : 0);
  horz_->setPageStep(std::max(1, client_w));
  horz_->setSingleStep(kScrollStep);
  horz_->setGeometry(0, client_h, client_w, bar_height);
  horz_->setVisible(need_h);
  vert_->setRange(0, need_v ? bottom - client_h : 0);
  vert_->setPageStep(std::max(1, client_h));
  vert_->setSingleStep(kScrollStep);
  vert_->setGeometry(client_w, 0, bar_width, client_h);
  vert_->setVisible(need_v);
  corner_->setGeometry(client_w, client_h, bar_width, bar_height);
  corner_->setVisible(need_h && need_v);
  // Children added after the bars are stacked above them and would cover them.
  for (QWidget* part : {static_cast<QWidget*>(horz_), static_cast<QWidget*>(vert_), corner_}) part->raise();
  ScrollTo({horz_->value(), vert_->value()});
}

// Moves the contents against the scroll direction: from 0,0 to 0,40 the delta is 0,-40 and every
// child goes up by 40. Returning early for an unchanged origin also makes repeated calls harmless.
void TForm::ScrollTo(QPoint origin) {
  if (origin == origin_) return;
  const QPoint delta = origin_ - origin;
  scrolling_ = true;
  for (QObject* child : children()) {
    if (IsContent(child)) {
      auto* widget = static_cast<QWidget*>(child);
      widget->move(widget->pos() + delta);
    }
  }
  scrolling_ = false;
  origin_ = origin;
}

// Scrolls just far enough. With 184 pixels of height in view, a control at y = 190, 20 high, ends
// at 210, so the bar advances by 26 and the control's lower edge meets the view's.
void TForm::ScrollInView(const QWidget* control) {
  const QRect r = control->geometry();
  const int client_w = width() - (vert_->isVisible() ? vert_->width() : 0);
  const int client_h = height() - (horz_->isVisible() ? horz_->height() : 0);
  if (horz_->isVisible()) {
    if (r.right() + 1 > client_w) horz_->setValue(horz_->value() + r.right() + 1 - client_w);
    // The geometry is read again because setValue has already moved the control. Coming second,
    // this check favours the left edge of a control wider than the view.
    if (control->geometry().left() < 0) horz_->setValue(horz_->value() + control->geometry().left());
  }
  if (vert_->isVisible()) {
    if (r.bottom() + 1 > client_h) vert_->setValue(vert_->value() + r.bottom() + 1 - client_h);
    if (control->geometry().top() < 0) vert_->setValue(vert_->value() + control->geometry().top());
  }
}

// The order matters: the stored font is set before ScaleForDensity replaces it, and the bars are
// measured after the children have their final geometry. The handlers are looked up here and not
// in the constructor, where metaObject would not yet be that of the derived form.
void TForm::Loaded() {
  const QVariant left = property("Left");
  const QVariant top = property("Top");
  if (left.isValid() && top.isValid()) move(left.toInt(), top.toInt());
  QList<QRect> available;
  for (const QScreen* each : QGuiApplication::screens()) available.push_back(each->availableGeometry());
  move(PlaceOnScreen(QRect(pos(), size()), available));
  // Kept for FitFrame, which does nothing while this is empty.
  outer_ = QRect(pos(), size());

  QPalette colors = palette();
  const QString color = property("Color").toString();
  if (!color.isEmpty()) colors.setColor(QPalette::Window, SystemColor(color, colors));
  const QString font_color = property("FontColor").toString();
  if (!font_color.isEmpty()) colors.setColor(QPalette::WindowText, SystemColor(font_color, colors));
  setPalette(colors);

  // Qt's font description has no pixel height; the stored one is exact.
  const int font_height = property("FontHeight").toInt();
  if (font_height != 0) {
    QFont stored = font();
    // The stored height may be negative, but a pixel size has to be positive.
    stored.setPixelSize(std::abs(font_height));
    setFont(stored);
  }
  if (QScreen* where = screen()) ScaleForDensity(where->logicalDotsPerInchY());

  BindClickHandlers();
  BindDescriptions();
  UpdateScrollBars();

  // The focus starts in the first control of the tab order.
  for (QWidget* w = nextInFocusChain(); w != this; w = w->nextInFocusChain()) {
    // The form is still hidden, so the test is isHidden rather than isVisible; Qt remembers the
    // focus until the window is active. If no control qualifies, the loop ends back at the form
    // and nothing gets the focus.
    if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && !w->isHidden() && w->window() == this) {
      w->setFocus(Qt::TabFocusReason);
      break;
    }
  }
  // Makes the native window now, without showing it.
  create();
}

// Works in two steps: the font follows the screen's density, then the children follow the measured
// height of that font rather than the density itself. The form keeps its own size; contents that
// outgrow it are reached with the scroll bars.
void TForm::ScaleForDensity(double pixels_per_inch) {
  const int designed = property("PixelsPerInch").toInt();
  const int stored_height = property("FontHeight").toInt();
  if (designed <= 0 || stored_height == 0 || pixels_per_inch == designed) return;

  int height = stored_height;
  // A height that already is 8 points on this screen is kept. At 96 pixels per inch that is 8 * 96
  // / 72, rounded to 11, so -11 designed at 120 stays -11 instead of shrinking to -9. Designed at
  // 96 and shown at 120, -11 is not the expected -13 and becomes -14.
  if (stored_height != -RoundHalfAway(kDefaultFontPoints * pixels_per_inch / kPointsPerInch)) {
    height = RoundHalfAway(stored_height * pixels_per_inch / designed);
  }
  QFont scaled = font();
  scaled.setPixelSize(std::abs(height));
  setFont(scaled);

  const int text_height = property("TextHeight").toInt();
  const int measured = QFontMetrics(scaled).height();
  if (text_height <= 0 || measured == text_height) return;
  const auto scale = [&](int v) { return RoundHalfAway(static_cast<double>(v) * measured / text_height); };
  for (QObject* child : children()) {
    if (!IsContent(child)) continue;
    auto* widget = static_cast<QWidget*>(child);
    const QRect g = widget->geometry();
    const int x = scale(g.x());
    const int y = scale(g.y());
    // Both edges are scaled and the width is their difference, so neighbours still meet. With text
    // growing from 13 to 16, a control at 11, 25 wide, gets edges 14 and 44 and width 30; scaling
    // the width itself gives 31 and overlaps a neighbour starting at 36.
    const int w = scale(g.x() + g.width()) - x;
    int h = scale(g.y() + g.height()) - y;
    // An entry box takes the height its own font asks for, not the scaled one.
    if (qobject_cast<QLineEdit*>(widget) != nullptr) h = widget->sizeHint().height();
    widget->setGeometry(x, y, w, h);
  }
}

void TForm::BindClickHandlers() {
  for (QAbstractButton* button : findChildren<QAbstractButton*>()) {
    const QString handler = button->property("OnClick").toString();
    if (handler.isEmpty()) continue;
    const QByteArray signature = handler.toUtf8() + "(QObject*)";
    // The handler has to be known to the form's meta-object, as a slot or invokable method taking
    // one QObject*. A misspelt name thus fails while the form is loading, not at the first click.
    const int index = metaObject()->indexOfMethod(signature.constData());
    if (index < 0) {
      throw Exception(
          (objectName() + QStringLiteral(" has no handler ") + handler + QStringLiteral(" for ") + button->objectName())
              .toStdString());
    }
    connect(button, &QAbstractButton::clicked, this, [this, index, button] { Press(index, button); });
  }
}

void TForm::BindDescriptions() {
  for (QWidget* control : findChildren<QWidget*>()) {
    const QString name = control->property("DescribedBy").toString();
    if (name.isEmpty()) continue;
    auto* label = findChild<TLabel*>(name);
    if (label == nullptr) {
      throw Exception(
          (objectName() + QStringLiteral(" has no label ") + name + QStringLiteral(" for ") + control->objectName())
              .toStdString());
    }
    const QString entry = control->property("ResultOf").toString();
    // Checked once here, so that Press can take a null entry box to mean that none was named.
    if (!entry.isEmpty() && findChild<QLineEdit*>(entry) == nullptr) {
      throw Exception((objectName() + QStringLiteral(" has no entry box ") + entry + QStringLiteral(" for ") +
                       control->objectName())
                          .toStdString());
    }
    control->setAccessibleDescription(label->text());
    // A caption set during a press is the result for the entry read then.
    connect(label, &TLabel::CaptionChanged, control, [this, control] {
      // Connected directly, so it runs inside the handler while pressed_ still names the button. A
      // button without ResultOf leaves pressed_entry_ empty, and its description stays the bare
      // caption.
      if (pressed_ == control && pressed_entry_) worked_out_for_.insert(control, *pressed_entry_);
    });
    // Once the handler is through: a label passes through "0." on its way.
    connect(
        label, &TLabel::CaptionChanged, control,
        [this, control] {
          const QString description = DescriptionOf(*control);
          if (control->accessibleDescription() != description) control->setAccessibleDescription(description);
        },
        Qt::QueuedConnection);
  }
}

QString TForm::DescriptionOf(const QWidget& control) const {
  const auto* label = NamedBy<TLabel>(*this, control, "DescribedBy");
  if (label == nullptr) return {};
  const auto entry = worked_out_for_.constFind(&control);
  if (entry == worked_out_for_.cend()) return label->text();
  // A caption "0.5" worked out for the entry "1/2" reads "0.5 for 1/2". Both texts go in with one
  // call, so a percent sign and digit in the caption are not taken for a placeholder.
  return tr("%1 for %2").arg(label->text(), *entry);
}

// The entry is read before the handler runs, so the description names what was in the box at the
// click even if the handler changes it. InvokeHandler lets no exception out, so pressed_ is
// cleared after a failed handler too.
void TForm::Press(int method_index, QAbstractButton* button) {
  const auto* entry = NamedBy<QLineEdit>(*this, *button, "ResultOf");
  pressed_ = button;
  pressed_entry_.reset();
  if (entry != nullptr) pressed_entry_ = QString::fromStdString(ShortenedText(entry->text().toStdString()));
  const bool done = InvokeHandler(method_index, button);
  pressed_ = nullptr;
  const auto* label = NamedBy<TLabel>(*this, *button, "DescribedBy");
  if (label == nullptr) return;
  const QString description = DescriptionOf(*button);
  // Pressing again with the same entry and result gives the same description; a screen reader
  // would hear nothing of it, hence the announcement below. When it did change, setting it here
  // leaves the queued update nothing to do.
  const bool changed = button->accessibleDescription() != description;
  if (changed) button->setAccessibleDescription(description);
  // From the press itself: the description's own update skips an unchanged
  // text, and a failure is told by its error box.
  if (done && (!changed || !DescriptionChangesAreHeard())) announcer_->Announce(label->text());
}

bool TForm::InvokeHandler(int method_index, QObject* sender) {
  // Straight through the form's own meta-call, so that an exception from the
  // handler never unwinds through Qt's code; it stops here.
  try {
    QObject* argument = sender;
    // Qt's calling convention: the first slot is for a return value, not wanted here, and each
    // later one points to an argument.
    void* arguments[] = {nullptr, &argument};
    // Takes the index as indexOfMethod gave it, counted from the topmost base class; each class on
    // the way down subtracts its own methods.
    qt_metacall(QMetaObject::InvokeMetaMethod, method_index, arguments);
    return true;
  } catch (...) {
    Application->HandleException(std::current_exception());
    // Tells Press not to announce the label, which may still show an earlier result.
    return false;
  }
}

}  // namespace fracbase
