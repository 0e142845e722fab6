#include "ui/bits_row.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>

#include <algorithm>
#include <tuple>

#include "facts/bit_fields.h"
#include "facts/float_steps.h"
#include "runtime/locale_settings.h"
#include "ui/picture_palette.h"

namespace fracbase {
namespace {

constexpr int kSignBit = 31;
constexpr int kFirstFractionBit = 22;
// The grid's rows: the captions, the bits, their numbers, the fields' values.
constexpr int kBitsRow = 1;
constexpr int kNumbersRow = 2;
constexpr int kValuesRow = 3;

enum class Field { Sign, Exponent, Fraction };

Field FieldOf(int bit) {
  if (bit == kSignBit) return Field::Sign;
  return bit > kFirstFractionBit ? Field::Exponent : Field::Fraction;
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

// Room around the digit, after the font: the same look at every zoom.
int Padding(const QFontMetrics& metrics) { return std::max(2, metrics.height() / 5); }
QString Text(const std::string& utf8) { return QString::fromStdString(utf8); }

QString Place(std::int64_t exponent) { return Text(PowerOfTwoValue(exponent, DecimalSeparator)); }

// What a bit is worth, for its tool tip; a fraction bit's worth in the float
// depends on its scale, none when the exponent is all ones.
QString PlaceTip(int bit, std::optional<std::int64_t> scale) {
  switch (FieldOf(bit)) {
    case Field::Sign:
      return TBitsRow::tr("Bit %1, the sign: 0 is +, 1 is −").arg(bit);
    case Field::Exponent:
      return TBitsRow::tr("Bit %1 of the exponent: worth %2 in its field").arg(bit).arg(Place(PlaceInField(bit)));
    case Field::Fraction:
      break;
  }
  if (!scale)
    return TBitsRow::tr("Bit %1 of the fraction: worth %2 of the significand").arg(bit).arg(Place(PlaceInField(bit)));
  return TBitsRow::tr("Bit %1 of the fraction: worth %2 of the significand, %3 in this float")
      .arg(bit)
      .arg(Place(PlaceInField(bit)), Place(PlaceInFloat(bit, *scale)));
}

}  // namespace

TBitToggle::TBitToggle(int bit, QWidget* parent) : QAbstractButton(parent), bit_(bit) {
  setCheckable(true);
  setObjectName(QStringLiteral("Bit%1").arg(bit));
  static const char* const kNames[] = {QT_TRANSLATE_NOOP("fracbase::TBitsRow", "Bit %1, sign"),
                                       QT_TRANSLATE_NOOP("fracbase::TBitsRow", "Bit %1, exponent"),
                                       QT_TRANSLATE_NOOP("fracbase::TBitsRow", "Bit %1, fraction")};
  setAccessibleName(TBitsRow::tr(kNames[static_cast<int>(FieldOf(bit))]).arg(bit));
}

QSize TBitToggle::sizeHint() const {
  const QFontMetrics metrics(font());
  return {metrics.horizontalAdvance(QLatin1Char('0')) + 4 * Padding(metrics), metrics.height() + 2 * Padding(metrics)};
}

// A set bit is the deeper shade of its field, and bold.
void TBitToggle::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const PicturePalette colours = PicturePaletteOf(palette());
  const PicturePalette::Field& field = colours.fields[static_cast<std::size_t>(FieldOf(bit_))];
  const bool enabled = isEnabled();
  const QColor fill = !enabled      ? palette().color(QPalette::Disabled, QPalette::Button)
                      : isChecked() ? field.set
                                    : field.clear;
  const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
  painter.setPen(
      QPen(enabled ? field.edge : palette().color(QPalette::Disabled, QPalette::Mid), isChecked() ? 1.5 : 1.0));
  painter.setBrush(fill);
  painter.drawRoundedRect(box, 2, 2);
  QFont digit = font();
  digit.setBold(isChecked());
  painter.setFont(digit);
  painter.setPen(enabled ? colours.text : palette().color(QPalette::Disabled, QPalette::Text));
  // The digit is painted, not the button's text, whose change would lay the
  // window out again.
  painter.drawText(rect(), Qt::AlignCenter, isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
  if (hasFocus()) {
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(colours.focus, 2));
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
  SpaceFields();
  for (const auto& [field, first, span] :
       {std::tuple{Field::Sign, 0, 1}, std::tuple{Field::Exponent, 2, 8}, std::tuple{Field::Fraction, 11, 23}}) {
    auto* caption = new QLabel(FieldName(field), this);
    caption->setAlignment(span == 1 ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignBottom);
    grid->addWidget(caption, 0, first, 1, span);
  }
  for (int bit = 0; bit < 32; ++bit) {
    auto* toggle = new TBitToggle(bit, this);
    toggles_[static_cast<std::size_t>(bit)] = toggle;
    toggle->setFocusPolicy(bit == current_ ? Qt::StrongFocus : Qt::ClickFocus);
    toggle->installEventFilter(this);
    // The state, not the click: assistive technology toggles without one.
    connect(toggle, &QAbstractButton::toggled, this, [this] {
      if (!setting_) emit BitsToggled(Bits());
    });
    grid->addWidget(toggle, kBitsRow, column(bit), Qt::AlignCenter);
    if (FieldOf(bit) != Field::Fraction) toggle->setToolTip(PlaceTip(bit, std::nullopt));
  }
  static const char* const kValueNames[] = {
      QT_TRANSLATE_NOOP("fracbase::TBitsRow", "The sign's value"),
      QT_TRANSLATE_NOOP("fracbase::TBitsRow", "The exponent: its field less 127"),
      QT_TRANSLATE_NOOP("fracbase::TBitsRow", "The significand: the hidden leading 1 and the fraction")};
  for (const auto& [field, first, span] :
       {std::tuple{Field::Sign, 0, 1}, std::tuple{Field::Exponent, 2, 8}, std::tuple{Field::Fraction, 11, 23}}) {
    auto* value = new QLabel(this);
    value->setObjectName(QStringLiteral("FieldValue%1").arg(static_cast<int>(field)));
    value->setAccessibleDescription(tr(kValueNames[static_cast<int>(field)]));
    value->setAlignment(span == 1 ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignTop);
    value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    values_[static_cast<std::size_t>(field)] = value;
    grid->addWidget(value, kValuesRow, first, 1, span);
  }
  // The Tab chain in the order of the row.
  for (int bit = kSignBit; bit > 0; --bit) setTabOrder(Toggle(bit), Toggle(bit - 1));
}

void TBitsRow::SpaceFields() {
  const QFontMetrics metrics(font());
  auto* grid = static_cast<QGridLayout*>(layout());
  // Each bit's column has room for its number under it (painted, not 32
  // labels for a screen reader to wade through: each toggle's name has it);
  // columns 1 and 10 part the fields.
  for (int column = 0; column < 34; ++column) {
    grid->setColumnMinimumWidth(column, column == 1 || column == 10 ? metrics.horizontalAdvance(QLatin1Char('0'))
                                                                    : metrics.horizontalAdvance(QStringLiteral("00")));
  }
  grid->setRowMinimumHeight(kNumbersRow, metrics.lineSpacing());
  grid->setRowMinimumHeight(kValuesRow, metrics.lineSpacing());  // so the row keeps its height empty
}

void TBitsRow::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange) SpaceFields();
  QWidget::changeEvent(event);
}

std::uint32_t TBitsRow::Bits() const {
  std::uint32_t bits = 0;
  for (int bit = 0; bit < 32; ++bit) {
    if (Toggle(bit)->isChecked()) bits |= std::uint32_t{1} << bit;
  }
  return bits;
}

void TBitsRow::SetBits(std::optional<std::uint32_t> bits) {
  setting_ = true;
  for (int bit = 0; bit < 32; ++bit) Toggle(bit)->setChecked(bits && (*bits >> bit & 1) != 0);
  setting_ = false;
  setEnabled(bits.has_value());
  ShowValues(bits);
}

void TBitsRow::ShowValues(std::optional<std::uint32_t> bits) {
  const FieldValues values = bits ? FieldValuesOf(*bits, DecimalSeparator) : FieldValues();
  FieldValue(0)->setText(Text(values.sign));
  FieldValue(1)->setText(Text(values.exponent));
  FieldValue(2)->setText(Text(values.significand));
  FieldValue(2)->setToolTip(
      values.scale
          ? tr("The significand, %1 exactly: a leading 1 not stored (0 where the exponent field is 0), "
               "then the fraction's bits after the point; the float is it times 2^%2")
                .arg(Text(values.exact_significand))
                .arg(*values.scale < 0 ? QStringLiteral("−%1").arg(-*values.scale) : QString::number(*values.scale))
          : QString());
  // Most steps keep the scale, and with it the fraction bits' tips.
  if (tipped_scale_ && *tipped_scale_ == values.scale) return;
  tipped_scale_ = values.scale;
  for (int bit = 0; bit <= kFirstFractionBit; ++bit) Toggle(bit)->setToolTip(PlaceTip(bit, values.scale));
}

// Each bit's number under it.
void TBitsRow::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.setPen(palette().color(QPalette::WindowText));
  const auto* grid = static_cast<QGridLayout*>(layout());
  const int top = grid->cellRect(kNumbersRow, 0).top();
  const int height = grid->cellRect(kNumbersRow, 0).height();
  for (int bit = 0; bit < 32; ++bit) {
    const QRect below = Toggle(bit)->geometry();
    painter.drawText(QRect(below.center().x() - below.width(), top, 2 * below.width(), height), Qt::AlignCenter,
                     QString::number(bit));
  }
}

void TBitsRow::MakeCurrent(int bit) {
  Toggle(current_)->setFocusPolicy(Qt::ClickFocus);
  current_ = bit;
  Toggle(current_)->setFocusPolicy(Qt::StrongFocus);
}

bool TBitsRow::eventFilter(QObject* watched, QEvent* event) {
  auto* toggle = qobject_cast<TBitToggle*>(watched);
  if (toggle == nullptr) return false;
  if (event->type() == QEvent::FocusIn) {
    MakeCurrent(toggle->Bit());
  } else if (event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    int to = -1;
    if (key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::KeypadModifier) {
      switch (key->key()) {
        case Qt::Key_Left:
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
    if (to >= 0) {
      MakeCurrent(to);
      Toggle(to)->setFocus(Qt::OtherFocusReason);
      return true;
    }
  }
  return false;
}

}  // namespace fracbase
