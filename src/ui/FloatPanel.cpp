/*
 * Shows a 32-bit float in three widgets: a row of toggles for its bits, a number line that places
 * the entry and the extended value between the neighbouring floats, and a drawing of the roundings
 * as rows of bits. The row works both ways: SetBits fills it silently, while a toggle by the user
 * emits BitsToggled with the whole pattern. The other two get their data through SetFacts, which
 * turns the facts into stored positions, labels and an accessible description; paintEvent later
 * draws from what was stored. A failed entry leaves both without a drawing.
 */
#include "ui/FloatPanel.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QStyleOptionFocusRect>

#include <algorithm>
#include <cmath>

#include "facts/cut_rows.h"
#include "runtime/locale_settings.h"
#include "ui/translated_words.h"

namespace fracbase {
namespace {

// Bits count from 0 at the least significant end: 31 is the sign, 30 to 23 the exponent, 22 to 0
// the fraction.
constexpr int kSignBit = 31;
constexpr int kFirstFractionBit = 22;
constexpr int kPadding = 3;
// The most bits a row of the cuts shows; the rest is left to "…".
constexpr int kLongestRow = 80;

// The order counts: TBitToggle's constructor uses the value as an index into its table of names.
enum class Field { Sign, Exponent, Fraction };

// Bit 23 is still Exponent, bit 22 already Fraction.
Field FieldOf(int bit) {
  if (bit == kSignBit) return Field::Sign;
  return bit > kFirstFractionBit ? Field::Exponent : Field::Fraction;
}

// The fields' hues, in pale shades, so that a black digit reads on them
// under any theme; a set bit is the deeper shade, and bold.
int HueOf(Field field) {
  // Without a default a compiler can warn of a missing enumerator; Fraction leaves the switch for
  // the return below, so every path has a value.
  switch (field) {
    case Field::Sign:
      return 0;
    case Field::Exponent:
      return 120;
    case Field::Fraction:
      break;
  }
  return 215;
}

QString FieldName(Field field) {
  switch (field) {
    case Field::Sign:
      return TBitsRow::tr("sign");
    case Field::Exponent:
      return TBitsRow::tr("exponent");
    case Field::Fraction:
      break;
  }
  return TBitsRow::tr("fraction");
}

// A neighbour's distance, -1, -0.5 or +1, with the locale's separator.
QString TickSteps(double steps) {
  // number() writes a point in any locale, hence the replacement. Only the magnitude is formatted,
  // as the sign is added below: with a comma as separator, -0.5 becomes "−0,5" and 1 becomes "+1".
  QString shown = QString::number(std::fabs(steps));
  if (DecimalSeparator != '.') shown.replace(QLatin1Char('.'), QLatin1Char(DecimalSeparator));
  return (steps < 0 ? QString(QChar(0x2212)) : QStringLiteral("+")) + shown;
}

// 2^-4 as the explanation writes it, with a minus sign.
QString PowerOfTwoText(std::int64_t exponent) {
  // -4 gives "2^−4" and 3 gives "2^3"; the magnitude is written apart, so that the minus is U+2212
  // and not a hyphen.
  return QStringLiteral("2^") + (exponent < 0 ? QString(QChar(0x2212)) : QString()) +
         QString::number(exponent < 0 ? -exponent : exponent);
}

// "−0.2", "≈ 0.2": a distance in steps with its sign, and whether it is only
// near.
QString SignedSteps(const StepDistance& distance) {
  // The sign goes on first and the "≈" last, so that the result reads "≈ −0.2". A distance of zero
  // gets no sign.
  QString text = QString::fromStdString(distance.text);
  if (distance.sign < 0) text.prepend(QChar(0x2212));
  if (distance.sign > 0) text.prepend(QLatin1Char('+'));
  if (!distance.exact) text.prepend(QStringLiteral("≈ "));
  return text;
}

// The sentence for one mark of the number line.
QString Whereabouts(bool entry, const StepDistance& distance) {
  // The sign picks "below" or "above", so %1 takes the text without one. Each case is a whole
  // sentence, which lets a translation order its words freely.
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

// The explanation's own word for a stage, so the drawing and the text agree.
QString StageWord(const ExplanationWords& words, Stage stage) {
  // The stage is an index into stage_names, so the enumerators and the names must stay in the same
  // order.
  return QString::fromStdString(words.stage_names[static_cast<std::size_t>(stage)]);
}

// A tie is a guard bit of 1 with nothing set after it, exactly halfway. Cut to three bits, 1011 is
// a tie between 101 and 110 and goes away from zero to the even 110; 1001 is one between 100 and
// 101 and goes toward zero to 100. Exact is answered first, as nothing was lost then.
QString ResultWord(const Rounding& cut) {
  if (cut.result == RoundingResult::Exact) return TCutDrawing::tr("= exact");
  const bool tie = cut.guard == 1 && !cut.sticky;
  if (cut.result == RoundingResult::TowardZero) {
    return tie ? TCutDrawing::tr("tie, to even: toward zero") : TCutDrawing::tr("toward zero");
  }
  return tie ? TCutDrawing::tr("tie, to even: away from zero") : TCutDrawing::tr("away from zero");
}

}  // namespace

TBitToggle::TBitToggle(int bit, QWidget* parent) : QAbstractButton(parent), bit_(bit) {
  setCheckable(true);
  setObjectName(QStringLiteral("Bit%1").arg(bit));
  // The macro only marks the names; tr() looks them up in TBitsRow's context, where they are
  // marked. Bit 25 is read as "Bit 25, exponent".
  static const char* const kNames[] = {QT_TRANSLATE_NOOP("fracbase::TBitsRow", "Bit %1, sign"),
                                       QT_TRANSLATE_NOOP("fracbase::TBitsRow", "Bit %1, exponent"),
                                       QT_TRANSLATE_NOOP("fracbase::TBitsRow", "Bit %1, fraction")};
  setAccessibleName(TBitsRow::tr(kNames[static_cast<int>(FieldOf(bit))]).arg(bit));
}

// Measured on "0" in the regular font whatever the state, so a toggle does not change the size
// when it turns to a bold 1.
QSize TBitToggle::sizeHint() const {
  const QFontMetrics metrics(font());
  return {metrics.horizontalAdvance(QLatin1Char('0')) + 4 * kPadding, metrics.height() + 2 * kPadding};
}

// QAbstractButton draws nothing itself, so the box, the digit and the focus ring are all painted
// here.
void TBitToggle::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const int hue = HueOf(FieldOf(bit_));
  const bool enabled = isEnabled();
  // Disabled is asked first: without a float the toggle takes the palette's grey, not its field's
  // hue.
  const QColor fill = !enabled      ? palette().color(QPalette::Disabled, QPalette::Button)
                      : isChecked() ? QColor::fromHsl(hue, 170, 165)
                                    : QColor::fromHsl(hue, 110, 232);
  // Inset by a pixel, as half of the border, at most 0.75, falls outside the box and would be
  // clipped at the widget's edge.
  const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
  painter.setPen(QPen(enabled ? QColor::fromHsl(hue, 150, 80) : palette().color(QPalette::Disabled, QPalette::Mid),
                      isChecked() ? 1.5 : 1.0));
  painter.setBrush(fill);
  painter.drawRoundedRect(box, 2, 2);
  QFont digit = font();
  digit.setBold(isChecked());
  painter.setFont(digit);
  painter.setPen(enabled ? QColor(Qt::black) : palette().color(QPalette::Disabled, QPalette::Text));
  // The digit is painted, not the button's text, whose change would lay the
  // window out again.
  painter.drawText(rect(), Qt::AlignCenter, isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
  if (hasFocus()) {
    // The brush still holds the fill, which would cover the digit just drawn.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
    painter.drawRoundedRect(box.adjusted(1, 1, -1, -1), 2, 2);
  }
}

TBitsRow::TBitsRow(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("Bits"));
  setLayoutDirection(Qt::LeftToRight);  // bit 31 first, as a number is written
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setHorizontalSpacing(1);
  // Columns: the sign, a gap, eight of the exponent, a gap, 23 of the fraction.
  const auto column = [](int bit) { return bit == kSignBit ? 0 : bit > kFirstFractionBit ? 32 - bit : 33 - bit; };
  const QFontMetrics metrics(font());
  // Bit 31 goes to column 0, bits 30 to 23 to columns 2 to 9 and bits 22 to 0 to columns 11 to 33.
  // Columns 1 and 10 hold no toggle, so these widths alone make the gaps.
  grid->setColumnMinimumWidth(1, metrics.horizontalAdvance(QLatin1Char('0')));
  grid->setColumnMinimumWidth(10, metrics.horizontalAdvance(QLatin1Char('0')));
  // The first column and the span of each caption must match the columns that the toggles below
  // are given.
  for (const auto& [field, first, span] :
       {std::tuple{Field::Sign, 0, 1}, std::tuple{Field::Exponent, 2, 8}, std::tuple{Field::Fraction, 11, 23}}) {
    auto* caption = new QLabel(FieldName(field), this);
    caption->setAlignment(span == 1 ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignBottom);
    grid->addWidget(caption, 0, first, 1, span);
  }
  for (int bit = 0; bit < 32; ++bit) {
    auto* toggle = new TBitToggle(bit, this);
    toggles_[static_cast<std::size_t>(bit)] = toggle;
    // One toggle alone is a Tab stop, so Tab passes the row in one step instead of 32; the others
    // take the focus by a click or through the arrow keys.
    toggle->setFocusPolicy(bit == current_ ? Qt::StrongFocus : Qt::ClickFocus);
    // Focus changes and arrow keys of the toggles are handled in eventFilter.
    toggle->installEventFilter(this);
    // The state, not the click: assistive technology toggles without one.
    connect(toggle, &QAbstractButton::toggled, this, [this] {
      // SetBits holds setting_ while it works; otherwise each toggle it changes would emit a
      // half-filled pattern.
      if (!setting_) emit BitsToggled(Bits());
    });
    grid->addWidget(toggle, 1, column(bit), Qt::AlignCenter);
  }
  // The Tab chain in the order of the row.
  for (int bit = kSignBit; bit > 0; --bit) setTabOrder(Toggle(bit), Toggle(bit - 1));
}

// The toggles themselves store the pattern, so it is collected anew at each call. For 1.0f bits 29
// to 23 are set, which makes 0x3f800000.
std::uint32_t TBitsRow::Bits() const {
  std::uint32_t bits = 0;
  for (int bit = 0; bit < 32; ++bit) {
    if (Toggle(bit)->isChecked()) bits |= std::uint32_t{1} << bit;
  }
  return bits;
}

// No value clears all the toggles and disables the row.
void TBitsRow::SetBits(std::optional<std::uint32_t> bits) {
  setting_ = true;
  // The pattern is read only if there is one. The shift binds tighter than the &, so this tests
  // bit number bit of the pattern.
  for (int bit = 0; bit < 32; ++bit) Toggle(bit)->setChecked(bits && (*bits >> bit & 1) != 0);
  setting_ = false;
  setEnabled(bits.has_value());
}

// Moves the Tab stop. The old toggle gives it up before the new one gets it, so that a call with
// the bit that is already current still ends with a Tab stop.
void TBitsRow::MakeCurrent(int bit) {
  Toggle(current_)->setFocusPolicy(Qt::ClickFocus);
  current_ = bit;
  Toggle(current_)->setFocusPolicy(Qt::StrongFocus);
}

// True only for a key that moved the focus here, which the toggle then does not see; everything
// else, the space bar included, goes on to the toggle.
bool TBitsRow::eventFilter(QObject* watched, QEvent* event) {
  auto* toggle = qobject_cast<TBitToggle*>(watched);
  if (toggle == nullptr) return false;
  if (event->type() == QEvent::FocusIn) {
    // However the focus came, by mouse or from code, Tab will return to this bit.
    MakeCurrent(toggle->Bit());
  } else if (event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    int to = -1;
    // Qt sets KeypadModifier for the keys of the numeric pad, and on macOS for the arrow keys too.
    if (key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::KeypadModifier) {
      switch (key->key()) {
        case Qt::Key_Left:
          // Left leads to the higher bit, as bit 31 stands leftmost. At an end of the row the
          // target is the same bit, and the key is still consumed.
          to = std::min(toggle->Bit() + 1, kSignBit);
          break;
        case Qt::Key_Right:
          to = std::max(toggle->Bit() - 1, 0);
          break;
        case Qt::Key_Home:
          to = kSignBit;
          break;
        case Qt::Key_End:
          to = 0;
          break;
        default:
          break;
      }
    }
    // Bit 0 is a valid target, so -1 stands for a key that moves nothing.
    if (to >= 0) {
      MakeCurrent(to);
      Toggle(to)->setFocus(Qt::OtherFocusReason);
      return true;
    }
  }
  return false;
}

TNumberLine::TNumberLine(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("NumberLine"));
  setAccessibleName(tr("Number line"));
  setFocusPolicy(Qt::TabFocus);  // so that a screen reader on the Tab chain reads its description
  // Extra width stretches the scale; the height stays at the hint, since paintEvent places
  // everything by line heights.
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// Turns the values into distances from the float, which sits at 0, in steps between floats. After
// a failure the old positions remain, but shown_ keeps paintEvent from drawing them.
void TNumberLine::SetFacts(const EntryFacts& facts) {
  shown_ = facts.failure.empty();
  if (!shown_) {
    setAccessibleDescription(tr("no float"));
    update();
    return;
  }
  // A neighbour can be missing, and one from the previous entry must not stay on the line.
  below_.reset();
  above_.reset();
  if (facts.below) below_ = StepsAsNumber(DistanceInSteps(*facts.below, facts, DecimalSeparator));
  if (facts.above) above_ = StepsAsNumber(DistanceInSteps(*facts.above, facts, DecimalSeparator));
  const StepDistance entry = DistanceInSteps(EntryValue(facts), facts, DecimalSeparator);
  const StepDistance extended = DistanceInSteps(facts.extended, facts, DecimalSeparator);
  // Position and label come from the same distance, so the mark and its text agree.
  entry_ = {StepsAsNumber(entry), tr("entry %1").arg(SignedSteps(entry))};
  extended_ = {StepsAsNumber(extended), tr("extended %1").arg(SignedSteps(extended))};
  setAccessibleDescription(Whereabouts(true, entry) + QStringLiteral("; ") + Whereabouts(false, extended));
  update();
}

QSize TNumberLine::sizeHint() const {
  const QFontMetrics metrics(font());
  // Six lines hold the drawing: the axis lies at 2.5 lines and the baseline of the tick names at
  // 5.1.
  return {metrics.horizontalAdvance(QLatin1Char('0')) * 60, metrics.lineSpacing() * 6};
}

void TNumberLine::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QFontMetricsF metrics(font());
  const qreal line_height = metrics.lineSpacing();
  // Before the test of shown_, so that the focus can be seen even when there is no float to draw.
  if (hasFocus()) {
    QStyleOptionFocusRect option;
    option.initFrom(this);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
  }
  if (!shown_) return;
  const QColor text = palette().color(QPalette::WindowText);
  const qreal margin = metrics.horizontalAdvance(QStringLiteral("extended ≈ +0.000"));
  // From 1.25 steps below the float to 1.25 above.
  const qreal unit = std::max<qreal>(1, (width() - 2 * margin) / 2.5);
  // At 600 pixels with margins of 100, a step is 400 / 2.5 = 160 pixels and the position -1 lies
  // at 300 - 160 = 140.
  const qreal centre = width() / 2.0;
  const qreal axis = line_height * 2.5;
  // A position beyond the axis is drawn at its end, while its label still gives the real distance.
  const auto x = [&](double steps) { return centre + unit * std::clamp(steps, -1.25, 1.25); };

  painter.setPen(QPen(text, 1));
  painter.drawLine(QPointF(x(-1.25), axis), QPointF(x(1.25), axis));
  // The halfway points, where rounding turns: dashed.
  QPen dashed(palette().color(QPalette::Mid), 1, Qt::DashLine);
  for (const auto& neighbour : {below_, above_}) {
    if (!neighbour) continue;
    painter.setPen(dashed);
    // Half the neighbour's distance is the midpoint: a float half a step below puts it at -0.25,
    // one a full step above at 0.5.
    const qreal half = x(*neighbour / 2);
    painter.drawLine(QPointF(half, axis - line_height * 0.4), QPointF(half, axis + line_height * 0.4));
  }
  // The floats: ticks, named under the line with their distance.
  const auto tick = [&](double at, const QString& name) {
    painter.setPen(QPen(text, 2));
    painter.drawLine(QPointF(x(at), axis - line_height * 0.6), QPointF(x(at), axis + line_height * 0.6));
    // The float itself, at 0, shows its name alone; a neighbour adds its distance, as in "below
    // −1".
    const QString label = at == 0 ? name : QStringLiteral("%1 %2").arg(name, TickSteps(at));
    const qreal w = metrics.horizontalAdvance(label);
    painter.drawText(QPointF(x(at) - w / 2, axis + line_height * 2.6), label);
  };
  if (below_) tick(*below_, tr("below"));
  tick(0, tr("float"));
  if (above_) tick(*above_, tr("above"));

  // The entry above the line, a triangle pointing down at it; the extended
  // value below, a diamond: told apart by shape and place, not by colour.
  const QColor entry_colour = QColor::fromHsl(20, 200, 110);
  const QColor extended_colour = QColor::fromHsl(270, 150, 110);
  const qreal size = line_height * 0.35;
  {
    const qreal at = x(entry_.at);
    QPainterPath triangle;
    // The tip touches the axis at the entry's position, and the base lies two sizes higher.
    triangle.moveTo(at - size, axis - 2 * size);
    triangle.lineTo(at + size, axis - 2 * size);
    triangle.lineTo(at, axis);
    triangle.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(entry_colour);
    painter.drawPath(triangle);
    painter.setPen(text);
    const qreal w = metrics.horizontalAdvance(entry_.label);
    // Centred on the mark but kept inside the widget: a label 60 wide on a mark at 10 starts at 0,
    // not at -20.
    painter.drawText(QPointF(std::clamp(at - w / 2, 0.0, width() - w), axis - 2 * size - metrics.descent() - 2),
                     entry_.label);
  }
  {
    const qreal at = x(extended_.at);
    QPainterPath diamond;
    // Hangs from the axis by its upper corner, so that it and the triangle meet but do not cover
    // each other when both values coincide.
    diamond.moveTo(at, axis);
    diamond.lineTo(at + size, axis + size);
    diamond.lineTo(at, axis + 2 * size);
    diamond.lineTo(at - size, axis + size);
    diamond.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(extended_colour);
    painter.drawPath(diamond);
    painter.setPen(text);
    const qreal w = metrics.horizontalAdvance(extended_.label);
    painter.drawText(QPointF(std::clamp(at - w / 2, 0.0, width() - w), axis + 2 * size + metrics.ascent() + 1),
                     extended_.label);
  }
}

TCutDrawing::TCutDrawing(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("Cut"));
  setAccessibleName(tr("The roundings as cuts"));
  // As with the number line, the Tab chain must reach the widget for its description to be read.
  setFocusPolicy(Qt::TabFocus);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

// Empties the rows first, so that a refused entry leaves nothing to paint; the remaining members
// are not read while rows_ is empty.
void TCutDrawing::SetFacts(const EntryFacts& facts) {
  rows_.clear();
  period_length_ = 0;
  if (!facts.failure.empty()) {
    setAccessibleDescription(tr("no float"));
    Resized();
    return;
  }
  const CutRows cuts = CutRowsOf(facts, kLongestRow);
  // The place of the leftmost column, from which paintEvent measures the columns of every row.
  top_ = cuts.top;
  period_top_ = cuts.period_top;
  period_length_ = cuts.period_length;
  const ExplanationWords words = TranslatedWords();
  // The entry's row has no result, as nothing has been rounded yet.
  rows_.push_back({StageWord(words, Stage::Entry), cuts.entry, QString()});

  QStringList told;
  for (std::size_t i = 0; i < facts.roundings.size(); ++i) {
    const Rounding& cut = facts.roundings[i];
    // The cuts run parallel to the roundings, so one index serves both. The reference is good for
    // this pass only: the next emplace_back may move the rows.
    const Row& row = rows_.emplace_back(tr("%1 to %2").arg(StageWord(words, cut.from), StageWord(words, cut.to)),
                                        cuts.cuts[i], ResultWord(cut));
    told << tr("%1: %2 bits kept, guard bit %3, %4, %5")
                .arg(row.caption)
                .arg(cut.kept)
                .arg(cut.guard)
                .arg(cut.sticky ? tr("a bit after it set") : tr("none after it set"))
                .arg(row.result);
  }
  setAccessibleDescription(told.join(QStringLiteral("; ")));
  Resized();
}

// laid_out_ is the hint the layout was last told of. The repaint is due either way, since the bits
// can change while the size does not.
void TCutDrawing::Resized() {
  // A new size asks the layout again, which is costly; most cuts keep theirs.
  if (sizeHint() != laid_out_) {
    laid_out_ = sizeHint();
    updateGeometry();
  }
  update();
}

// Fixed whatever the rows hold, so that the width of the hint depends only on the captions, the
// results and the font.
int TCutDrawing::Columns() const { return kLongestRow + 1; }

// Both sizeHint and paintEvent take the left edge of the bits from here, with two spaces after the
// longest caption.
int TCutDrawing::CaptionWidth() const {
  const QFontMetrics metrics(font());
  int width = 0;
  for (const Row& row : rows_) width = std::max(width, metrics.horizontalAdvance(row.caption));
  return width + metrics.horizontalAdvance(QLatin1Char(' ')) * 2;
}

QSize TCutDrawing::sizeHint() const {
  const QFontMetrics metrics(font());
  int result = 0;
  for (const Row& row : rows_) result = std::max(result, metrics.horizontalAdvance(row.result));
  const int cell = metrics.horizontalAdvance(QLatin1Char('0')) + 2;
  return {CaptionWidth() + cell * Columns() + result + 2 * cell, (metrics.lineSpacing() + 2) * 6};
}

// A place is the exponent of a bit's weight: 0 for the units, -1 for the halves. All rows share
// the same columns, so a bit stands under the bit of equal weight in the row above.
void TCutDrawing::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  if (hasFocus()) {
    QStyleOptionFocusRect option;
    option.initFrom(this);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
  }
  if (rows_.empty()) return;
  const QFontMetricsF metrics(font());
  // The cell and the line must be measured as in sizeHint, or the drawing would outgrow the size
  // it asked for.
  const qreal cell = metrics.horizontalAdvance(QLatin1Char('0')) + 2;
  const qreal line = metrics.lineSpacing() + 2;
  const qreal left = CaptionWidth();
  const QColor text = palette().color(QPalette::WindowText);
  const QColor faint = palette().color(QPalette::Disabled, QPalette::WindowText);
  // With top_ at 3, place 3 starts at left and place -1 four cells further right.
  const auto x = [&](std::int64_t place) { return left + cell * static_cast<qreal>(top_ - place); };

  // The weight of the first column, and the binary point where it is shown.
  painter.setPen(faint);
  painter.drawText(QPointF(left, metrics.ascent()), PowerOfTwoText(top_));
  for (std::size_t r = 0; r < rows_.size(); ++r) {
    const Row& row = rows_[r];
    const CutRow& bits = row.bits;
    const qreal y = line * static_cast<qreal>(r + 1);
    painter.setPen(text);
    painter.drawText(QPointF(0, y + metrics.ascent()), row.caption);
    for (std::size_t i = 0; i < bits.digits.size(); ++i) {
      const std::int64_t place = bits.top - static_cast<std::int64_t>(i);
      // The places fall from digit to digit, so the first one past the last column ends the row.
      if (top_ - place >= Columns()) break;
      const QRectF box(x(place), y, cell, line - 2);
      // Signed, to compare with kept, which is negative in a row without a cut: no digit is then a
      // kept or a guard bit.
      const int k = static_cast<int>(i);
      // The period: its repetitions shaded in turn, the first one too.
      const bool shaded = bits.kept < 0 && period_length_ > 0 && place <= period_top_ &&
                          ((period_top_ - place) / period_length_) % 2 == 0;
      // With the period's top at -1 and a length of 3, places -1 to -3 give 0 and are shaded, -4
      // to -6 give 1 and are not, -7 to -9 are again.
      if (shaded) {
        painter.fillRect(box, QColor::fromHsl(50, 200, 215));
      } else if (k < bits.kept) {
        painter.fillRect(box, QColor::fromHsl(215, 110, 225));
      } else if (k == bits.kept) {
        // With 24 bits kept, indices 0 to 23 are the kept ones and index 24 is the guard bit, the
        // first one cut off, which gets a frame.
        painter.setPen(QPen(text, 1.5));
        painter.setBrush(QColor::fromHsl(20, 200, 205));
        painter.drawRect(box.adjusted(0.5, 0.5, -0.5, -0.5));
      }
      // Black on the pale shades, which a dark theme's text would not read on.
      const bool rest = bits.kept >= 0 && k > bits.kept;
      // Digits after the guard bit are faint: they count only together, by whether any of them is
      // set.
      painter.setPen(rest ? faint : (shaded || (bits.kept >= 0 && k <= bits.kept) ? QColor(Qt::black) : text));
      painter.drawText(box, Qt::AlignCenter, QString(QLatin1Char(bits.digits[i])));
      // Drawn only if a column follows, so that no point stands at the very end of the drawing.
      if (place == 0 && top_ - place + 1 < Columns()) {  // the binary point after the units
        painter.setPen(text);
        painter.drawText(QPointF(box.right() - 2, y + metrics.ascent()), QStringLiteral("."));
      }
    }
    // The right edge of the last digit: five digits from place 2 end with place -2. The next line
    // holds it within the columns when the loop stopped early.
    qreal end = x(bits.top - static_cast<std::int64_t>(bits.digits.size()) + 1) + cell;
    end = std::min(end, left + cell * Columns());
    painter.setPen(bits.kept >= 0 ? faint : text);
    if (bits.more) painter.drawText(QPointF(end, y + metrics.ascent()), QStringLiteral("…"));
    // The result stands two cells on, clear of the "…"; a row without a cut has none.
    if (bits.kept >= 0) {
      painter.setPen(text);
      painter.drawText(QPointF(end + cell * 2, y + metrics.ascent()), row.result);
    }
  }
  // The note is left out when the period starts beyond the last column. One that starts above the
  // first column is marked at that column, by the min below.
  if (period_length_ > 0 && top_ - period_top_ < Columns()) {
    painter.setPen(faint);
    painter.drawText(
        QPointF(x(std::min(period_top_, top_)), line * static_cast<qreal>(rows_.size() + 1) + metrics.ascent()),
        tr("↑ the period, %1 bits").arg(period_length_));
  }
}

}  // namespace fracbase
