#include "ui/number_line.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <utility>

#include "facts/float_steps.h"
#include "facts/picture_words.h"
#include "runtime/locale_settings.h"
#include "ui/focus_frame.h"
#include "ui/picture_palette.h"
#include "ui/translated_words.h"

namespace fracbase {
namespace {

// The line runs from this many steps below the float to as many above.
constexpr double kReach = 1.25;
// Ticks reach this far across the line, in lines of text; the marks stop
// short of them.
constexpr qreal kTickReach = 0.5;
constexpr qreal kMarkSize = 0.3;

QString Text(const std::string& utf8) { return QString::fromStdString(utf8); }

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

// The entry's in any format but binary32, whose words name single precision
// in some languages.
QString ValueWhereabouts(const StepDistance& distance) {
  const QString steps = QString::fromStdString(distance.text);
  if (distance.sign == 0) return TNumberLine::tr("the entry is the value");
  if (distance.exact) {
    return distance.sign < 0 ? TNumberLine::tr("the entry lies %1 of a step below the value").arg(steps)
                             : TNumberLine::tr("the entry lies %1 of a step above the value").arg(steps);
  }
  return distance.sign < 0 ? TNumberLine::tr("the entry lies about %1 of a step below the value").arg(steps)
                           : TNumberLine::tr("the entry lies about %1 of a step above the value").arg(steps);
}

// The same for the value on the way through another format than x87, named
// by its format.
QString ViaWhereabouts(const QString& name, const StepDistance& distance) {
  const QString steps = QString::fromStdString(distance.text);
  if (distance.sign == 0) return TNumberLine::tr("the %1 value is the float").arg(name);
  if (distance.exact) {
    return distance.sign < 0 ? TNumberLine::tr("the %1 value lies %2 of a step below the float").arg(name, steps)
                             : TNumberLine::tr("the %1 value lies %2 of a step above the float").arg(name, steps);
  }
  return distance.sign < 0 ? TNumberLine::tr("the %1 value lies about %2 of a step below the float").arg(name, steps)
                           : TNumberLine::tr("the %1 value lies about %2 of a step above the float").arg(name, steps);
}

}  // namespace

// Where the line lies in the widget, and a distance in steps across it; the
// rows of its labels from the top: the entry's, the marks and the line, the
// extended value's, the ticks' names, their values, the step.
struct TNumberLine::Scale {
  QFontMetricsF metrics;
  qreal line_height = 0;
  qreal reach = 0;  // of a tick across the line
  qreal mark = 0;   // a mark's half width
  qreal above = 0;  // the baseline of the entry's label
  qreal axis = 0;   // the line's height
  qreal below = 0;  // the baseline of the extended value's label
  qreal names = 0;
  qreal values = 0;
  qreal step = 0;
  qreal centre = 0;
  qreal unit = 0;  // the width of a step
  PicturePalette colours;
  qreal X(double steps) const { return centre + unit * std::clamp(steps, -kReach, kReach); }
};

TNumberLine::TNumberLine(QWidget* parent) : QWidget(parent), words_(TranslatedWords()) {
  setObjectName(QStringLiteral("NumberLine"));
  setAccessibleName(tr("Number line"));
  setFocusPolicy(Qt::TabFocus);  // so that a screen reader on the Tab chain reads its description
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void TNumberLine::SetFacts(const EntryFacts& facts) {
  SetPicture(facts.failure.empty() ? std::optional<PictureFacts>(PictureOf(facts, words_)) : std::nullopt);
}

void TNumberLine::SetPicture(const std::optional<PictureFacts>& facts) {
  shown_ = facts.has_value();
  ticks_.clear();
  single_.reset();
  extended_shown_ = false;
  if (!shown_) {
    setAccessibleDescription(tr("no float"));
  } else {
    const NumberLine line = NumberLineOf(*facts, DecimalSeparator, words_);
    for (const NumberLineTick& tick : line.ticks) ticks_.push_back({tick.at, Text(tick.name), Text(tick.value)});
    entry_ = {StepsAsNumber(line.entry.distance), Text(line.entry.label)};
    extended_shown_ = line.extended_shown;
    extended_ = {StepsAsNumber(line.extended.distance), Text(line.extended.label)};
    step_ = Text(line.step);
    if (facts->single_rounding) {
      single_ = {StepsAsNumber(DistanceInSteps(*facts->single_rounding, *facts, DecimalSeparator)), tr("rounded once"),
                 true};
    }
    QString told =
        (facts->IsBinary32() ? Whereabouts(true, line.entry.distance) : ValueWhereabouts(line.entry.distance)) +
        QStringLiteral("; ");
    if (line.extended_shown) {
      told += (facts->intermediate_name == words_.extended
                   ? Whereabouts(false, line.extended.distance)
                   : ViaWhereabouts(Text(facts->intermediate_name), line.extended.distance)) +
              QStringLiteral("; ");
    }
    setAccessibleDescription(told + QString::fromStdString(TickWords(*facts, DecimalSeparator, words_)));
  }
  Resized();
}

void TNumberLine::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange) Resized();
  QWidget::changeEvent(event);
}

void TNumberLine::Resized() {
  // A new size asks the layout again, which is costly; most floats keep theirs.
  const QSize needed = NeededSize();
  if (needed != needed_) {
    needed_ = needed;
    updateGeometry();
  }
  update();
}

qreal TNumberLine::TickWidth(const QFontMetricsF& metrics, const Tick& tick) const {
  return std::max(metrics.horizontalAdvance(tick.name), metrics.horizontalAdvance(tick.value));
}

// Wide enough that neighbouring ticks' labels keep a gap between them, and
// that every label fits.
QSize TNumberLine::NeededSize() const {
  const QFontMetricsF metrics(font());
  const qreal gap = metrics.horizontalAdvance(QStringLiteral("00"));
  qreal unit = metrics.horizontalAdvance(QLatin1Char('0')) * 12;
  qreal margin = 0;
  for (std::size_t i = 0; i < ticks_.size(); ++i) {
    margin = std::max(margin, TickWidth(metrics, ticks_[i]) / 2);
    if (i == 0) continue;
    const qreal apart = (TickWidth(metrics, ticks_[i - 1]) + TickWidth(metrics, ticks_[i])) / 2 + gap;
    unit = std::max(unit, apart / (ticks_[i].at - ticks_[i - 1].at));
  }
  qreal width = 2 * (margin + kReach * unit);
  for (const QString& label : {entry_.label, extended_shown_ ? extended_.label : QString(), step_})
    width = std::max(width, metrics.horizontalAdvance(label) + gap);
  return {static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(ScaleOf(metrics).step + metrics.descent()))};
}

QSize TNumberLine::sizeHint() const { return needed_.isValid() ? needed_ : NeededSize(); }

TNumberLine::Scale TNumberLine::ScaleOf(const QFontMetricsF& metrics) const {
  Scale scale{.metrics = metrics, .colours = PicturePaletteOf(palette())};
  const qreal line = metrics.lineSpacing();
  scale.line_height = line;
  scale.reach = line * kTickReach;
  scale.mark = line * kMarkSize;
  scale.above = metrics.ascent();
  scale.axis = line + 2 * scale.mark + scale.reach + 2;
  scale.below = scale.axis + scale.reach + 2 * scale.mark + 2 + metrics.ascent();
  scale.names = scale.below + line;
  scale.values = scale.names + line;
  scale.step = scale.values + line * 1.25;
  qreal margin = 0;
  for (const Tick& tick : ticks_) margin = std::max(margin, TickWidth(metrics, tick) / 2);
  scale.centre = width() / 2.0;
  scale.unit = std::max<qreal>(1, (width() / 2.0 - margin) / kReach);
  return scale;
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
  if (extended_shown_) DrawMark(painter, scale, extended_, Side::Below);
  painter.setPen(scale.colours.text);
  painter.drawText(QPointF(LabelBox(scale, step_, scale.centre, scale.step).left(), scale.step), step_);
  if (single_) DrawMark(painter, scale, *single_, Side::Above);
}

// The line, and dashed across it the halfway points, where rounding turns.
void TNumberLine::DrawAxis(QPainter& painter, const Scale& scale) const {
  painter.setPen(QPen(scale.colours.text, 1));
  painter.drawLine(QPointF(scale.X(-kReach), scale.axis), QPointF(scale.X(kReach), scale.axis));
  const QPen dashed(scale.colours.halfway, 1, Qt::DashLine);
  const qreal reach = scale.reach * 0.7;
  for (const Tick& tick : ticks_) {
    if (tick.at == 0) continue;
    painter.setPen(dashed);
    const qreal half = scale.X(tick.at / 2);
    painter.drawLine(QPointF(half, scale.axis - reach), QPointF(half, scale.axis + reach));
  }
}

QRectF TNumberLine::LabelBox(const Scale& scale, const QString& label, qreal x, qreal baseline) const {
  const qreal w = scale.metrics.horizontalAdvance(label);
  const qreal left = std::clamp(x - w / 2, 0.0, std::max(0.0, width() - w));
  return {left, baseline - scale.metrics.ascent(), w, scale.metrics.height()};
}

// The floats: ticks, each named under the line and given its value.
void TNumberLine::DrawTicks(QPainter& painter, const Scale& scale) const {
  for (const Tick& tick : ticks_) {
    const qreal x = scale.X(tick.at);
    painter.setPen(QPen(scale.colours.text, 2));
    painter.drawLine(QPointF(x, scale.axis - scale.reach), QPointF(x, scale.axis + scale.reach));
    for (const auto& [label, baseline] : {std::pair{tick.name, scale.names}, std::pair{tick.value, scale.values}}) {
      const QRectF box = LabelBox(scale, label, x, baseline);
      painter.drawText(QPointF(box.left(), baseline), label);
    }
  }
}

// The entry above the line, a triangle pointing down at it; the extended
// value below, a diamond hanging from it: told apart by shape and place, not
// by colour, and clear of the ticks.
QPainterPath TNumberLine::MarkShape(const Scale& scale, const Mark& mark, Side side) const {
  const qreal at = scale.X(mark.at);
  const qreal size = scale.mark;
  QPainterPath shape;
  if (side == Side::Above) {
    const qreal tip = scale.axis - scale.reach - 2;
    shape.moveTo(at - size, tip - 2 * size);
    shape.lineTo(at + size, tip - 2 * size);
    shape.lineTo(at, tip);
  } else {
    const qreal top = scale.axis + scale.reach + 2;
    shape.moveTo(at, top);
    shape.lineTo(at + size, top + size);
    shape.lineTo(at, top + 2 * size);
    shape.lineTo(at - size, top + size);
  }
  shape.closeSubpath();
  return shape;
}

// A mark and its label in the row beyond it.
void TNumberLine::DrawMark(QPainter& painter, const Scale& scale, const Mark& mark, Side side) const {
  const QColor& colour = side == Side::Above ? scale.colours.entry_mark : scale.colours.extended_mark;
  // The single rounding's mark hollow, its shape apart from the entry's.
  painter.setPen(mark.single ? QPen(colour, 1.5) : QPen(Qt::NoPen));
  painter.setBrush(mark.single ? QBrush(Qt::NoBrush) : QBrush(colour));
  painter.drawPath(MarkShape(scale, mark, side));
  painter.setPen(scale.colours.text);
  const qreal baseline = side == Side::Above ? scale.above : scale.below;
  painter.drawText(QPointF(LabelBox(scale, mark.label, LabelCentre(scale, mark), baseline).left(), baseline),
                   mark.label);
}

qreal TNumberLine::LabelCentre(const Scale& scale, const Mark& mark) const {
  if (!mark.single) return scale.X(mark.at);
  const qreal gap = scale.metrics.horizontalAdvance(QLatin1Char(' '));
  const qreal half = (scale.metrics.horizontalAdvance(entry_.label) + scale.metrics.horizontalAdvance(mark.label)) / 2;
  const qreal entry = scale.X(entry_.at);
  return mark.at > entry_.at ? std::max(scale.X(mark.at), entry + half + gap)
                             : std::min(scale.X(mark.at), entry - half - gap);
}

std::vector<TNumberLine::Drawn> TNumberLine::Layout() const {
  std::vector<Drawn> drawn;
  if (!shown_) return drawn;
  const Scale scale = ScaleOf(QFontMetricsF(font()));
  for (const Tick& tick : ticks_) {
    const qreal x = scale.X(tick.at);
    drawn.push_back({Drawn::Kind::Tick, QString(), QRectF(x - 1, scale.axis - scale.reach, 2, 2 * scale.reach)});
    drawn.push_back({Drawn::Kind::Label, tick.name, LabelBox(scale, tick.name, x, scale.names)});
    drawn.push_back({Drawn::Kind::Label, tick.value, LabelBox(scale, tick.value, x, scale.values)});
  }
  std::vector<std::pair<const Mark*, Side>> marks = {{&entry_, Side::Above}};
  if (extended_shown_) marks.emplace_back(&extended_, Side::Below);
  if (single_) marks.emplace_back(&*single_, Side::Above);
  for (const auto& [mark, side] : marks) {
    drawn.push_back({Drawn::Kind::Mark, QString(), MarkShape(scale, *mark, side).boundingRect()});
    drawn.push_back(
        {Drawn::Kind::Label, mark->label,
         LabelBox(scale, mark->label, LabelCentre(scale, *mark), side == Side::Above ? scale.above : scale.below)});
  }
  drawn.push_back({Drawn::Kind::Label, step_, LabelBox(scale, step_, scale.centre, scale.step)});
  return drawn;
}

}  // namespace fracbase
