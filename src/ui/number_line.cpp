#include "ui/number_line.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

#include "facts/float_steps.h"
#include "runtime/locale_settings.h"
#include "ui/focus_frame.h"

namespace fracbase {
namespace {

// The line runs from this many steps below the float to as many above.
constexpr double kReach = 1.25;

// A neighbour's distance, -1, -0.5 or +1, with the locale's separator.
QString TickSteps(double steps) {
  QString shown = QString::number(std::fabs(steps));
  if (DecimalSeparator != '.') shown.replace(QLatin1Char('.'), QLatin1Char(DecimalSeparator));
  return (steps < 0 ? QString(QChar(0x2212)) : QStringLiteral("+")) + shown;
}

// "−0.2", "≈ 0.2": a distance in steps with its sign, and whether it is only
// near.
QString SignedSteps(const StepDistance& distance) {
  QString text = QString::fromStdString(distance.text);
  if (distance.sign < 0) text.prepend(QChar(0x2212));
  if (distance.sign > 0) text.prepend(QLatin1Char('+'));
  if (!distance.exact) text.prepend(QStringLiteral("≈ "));
  return text;
}

// The sentence for one mark of the number line.
QString Whereabouts(bool entry, const StepDistance& distance) {
  const QString steps = QString::fromStdString(distance.text);
  if (distance.sign == 0) {
    return entry ? TNumberLine::tr("the entry is the float") : TNumberLine::tr("the extended value is the float");
  }
  if (entry) {
    if (distance.exact) {
      return distance.sign < 0 ? TNumberLine::tr("the entry lies %1 of a step below the float").arg(steps)
                               : TNumberLine::tr("the entry lies %1 of a step above the float").arg(steps);
    }
    return distance.sign < 0 ? TNumberLine::tr("the entry lies about %1 of a step below the float").arg(steps)
                             : TNumberLine::tr("the entry lies about %1 of a step above the float").arg(steps);
  }
  if (distance.exact) {
    return distance.sign < 0 ? TNumberLine::tr("the extended value lies %1 of a step below the float").arg(steps)
                             : TNumberLine::tr("the extended value lies %1 of a step above the float").arg(steps);
  }
  return distance.sign < 0 ? TNumberLine::tr("the extended value lies about %1 of a step below the float").arg(steps)
                           : TNumberLine::tr("the extended value lies about %1 of a step above the float").arg(steps);
}

}  // namespace

// Where the line lies in the widget, and a distance in steps across it.
struct TNumberLine::Scale {
  QFontMetricsF metrics;
  qreal line_height = 0;
  qreal axis = 0;  // its height
  qreal centre = 0;
  qreal unit = 0;  // the width of a step
  QColor text;
  qreal X(double steps) const { return centre + unit * std::clamp(steps, -kReach, kReach); }
};

TNumberLine::TNumberLine(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("NumberLine"));
  setAccessibleName(tr("Number line"));
  setFocusPolicy(Qt::TabFocus);  // so that a screen reader on the Tab chain reads its description
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void TNumberLine::SetFacts(const EntryFacts& facts) {
  shown_ = facts.failure.empty();
  if (!shown_) {
    setAccessibleDescription(tr("no float"));
    update();
    return;
  }
  below_.reset();
  above_.reset();
  if (facts.below) below_ = StepsAsNumber(DistanceInSteps(*facts.below, facts, DecimalSeparator));
  if (facts.above) above_ = StepsAsNumber(DistanceInSteps(*facts.above, facts, DecimalSeparator));
  const StepDistance entry = DistanceInSteps(EntryValue(facts), facts, DecimalSeparator);
  const StepDistance extended = DistanceInSteps(facts.extended, facts, DecimalSeparator);
  entry_ = {StepsAsNumber(entry), tr("entry %1").arg(SignedSteps(entry))};
  extended_ = {StepsAsNumber(extended), tr("extended %1").arg(SignedSteps(extended))};
  single_.reset();
  if (facts.double_rounding) {
    single_ = {StepsAsNumber(DistanceInSteps(facts.direct_value, facts, DecimalSeparator)), tr("rounded once"), true};
  }
  setAccessibleDescription(Whereabouts(true, entry) + QStringLiteral("; ") + Whereabouts(false, extended));
  update();
}

QSize TNumberLine::sizeHint() const {
  const QFontMetrics metrics(font());
  return {metrics.horizontalAdvance(QLatin1Char('0')) * 60, metrics.lineSpacing() * 6};
}

TNumberLine::Scale TNumberLine::ScaleOf(const QFontMetricsF& metrics) const {
  const qreal line_height = metrics.lineSpacing();
  // Room on either side for the widest label.
  const qreal margin = metrics.horizontalAdvance(QStringLiteral("extended ≈ +0.000"));
  return {.metrics = metrics,
          .line_height = line_height,
          .axis = line_height * 2.5,
          .centre = width() / 2.0,
          .unit = std::max<qreal>(1, (width() - 2 * margin) / (2 * kReach)),
          .text = palette().color(QPalette::WindowText)};
}

void TNumberLine::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  DrawFocusFrame(*this, painter);
  if (!shown_) return;
  const Scale scale = ScaleOf(QFontMetricsF(font()));
  DrawAxis(painter, scale);
  DrawTicks(painter, scale);
  DrawMark(painter, scale, entry_, Side::Above);
  DrawMark(painter, scale, extended_, Side::Below);
  if (single_) DrawMark(painter, scale, *single_, Side::Above);
}

// The line, and dashed across it the halfway points, where rounding turns.
void TNumberLine::DrawAxis(QPainter& painter, const Scale& scale) const {
  painter.setPen(QPen(scale.text, 1));
  painter.drawLine(QPointF(scale.X(-kReach), scale.axis), QPointF(scale.X(kReach), scale.axis));
  const QPen dashed(palette().color(QPalette::Mid), 1, Qt::DashLine);
  const qreal reach = scale.line_height * 0.4;
  for (const auto& neighbour : {below_, above_}) {
    if (!neighbour) continue;
    painter.setPen(dashed);
    const qreal half = scale.X(*neighbour / 2);
    painter.drawLine(QPointF(half, scale.axis - reach), QPointF(half, scale.axis + reach));
  }
}

// The floats: ticks, named under the line with their distance.
void TNumberLine::DrawTicks(QPainter& painter, const Scale& scale) const {
  const auto tick = [&](double at, const QString& name) {
    const qreal x = scale.X(at);
    const qreal reach = scale.line_height * 0.6;
    painter.setPen(QPen(scale.text, 2));
    painter.drawLine(QPointF(x, scale.axis - reach), QPointF(x, scale.axis + reach));
    const QString label = at == 0 ? name : QStringLiteral("%1 %2").arg(name, TickSteps(at));
    const qreal w = scale.metrics.horizontalAdvance(label);
    painter.drawText(QPointF(x - w / 2, scale.axis + scale.line_height * 2.6), label);
  };
  if (below_) tick(*below_, tr("below"));
  tick(0, tr("float"));
  if (above_) tick(*above_, tr("above"));
}

// The entry above the line, a triangle pointing down at it; the extended
// value below, a diamond hanging from it: told apart by shape and place, not
// by colour. The label beyond the shape, kept inside the widget.
void TNumberLine::DrawMark(QPainter& painter, const Scale& scale, const Mark& mark, Side side) const {
  const qreal at = scale.X(mark.at);
  const qreal axis = scale.axis;
  const qreal size = scale.line_height * 0.35;
  QPainterPath shape;
  qreal baseline = 0;
  if (side == Side::Above) {
    shape.moveTo(at - size, axis - 2 * size);
    shape.lineTo(at + size, axis - 2 * size);
    shape.lineTo(at, axis);
    baseline = axis - 2 * size - scale.metrics.descent() - 2;
  } else {
    shape.moveTo(at, axis);
    shape.lineTo(at + size, axis + size);
    shape.lineTo(at, axis + 2 * size);
    shape.lineTo(at - size, axis + size);
    baseline = axis + 2 * size + scale.metrics.ascent() + 1;
  }
  shape.closeSubpath();
  const QColor colour = side == Side::Above ? QColor::fromHsl(20, 200, 110) : QColor::fromHsl(270, 150, 110);
  // The single rounding's mark hollow, its shape apart from the entry's.
  painter.setPen(mark.single ? QPen(colour, 1.5) : QPen(Qt::NoPen));
  painter.setBrush(mark.single ? QBrush(Qt::NoBrush) : QBrush(colour));
  painter.drawPath(shape);
  painter.setPen(scale.text);
  const qreal w = scale.metrics.horizontalAdvance(mark.label);
  qreal x = at - w / 2;
  if (mark.single) {
    const qreal clear =
        scale.metrics.horizontalAdvance(entry_.label) / 2 + scale.metrics.horizontalAdvance(QLatin1Char(' '));
    x = mark.at > entry_.at ? std::max(at + size, scale.X(entry_.at) + clear)
                            : std::min(at - size, scale.X(entry_.at) - clear) - w;
  }
  painter.drawText(QPointF(std::clamp(x, 0.0, width() - w), baseline), mark.label);
}

}  // namespace fracbase
