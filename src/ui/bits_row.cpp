#include "ui/bits_row.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>

#include <algorithm>
#include <tuple>

#include "facts/float_steps.h"
#include "facts/format_entry.h"
#include "runtime/locale_settings.h"
#include "ui/picture_palette.h"

namespace fracbase {
namespace {

// Bits in a row of the grid, at most.
constexpr int kRowBits = 32;
// A row of bits in the grid takes three: the captions, the bits, their
// numbers; the fields' values come after the last.
constexpr int kGridRowsPerLine = 3;

QString FieldName(BitField field) {
  switch (field) {
    case BitField::Sign:
      return TBitsRow::tr("sign");
    case BitField::Exponent:
      return TBitsRow::tr("exponent");
    case BitField::Integer:
      return TBitsRow::tr("integer bit");
    case BitField::Fraction:
      break;
  }
  return TBitsRow::tr("fraction");
}

// The palette's shades: the integer bit in the fraction's, whose significand
// it leads.
std::size_t Shade(BitField field) {
  switch (field) {
    case BitField::Sign:
      return 0;
    case BitField::Exponent:
      return 1;
    case BitField::Integer:
    case BitField::Fraction:
      break;
  }
  return 2;
}

// Room around the digit, after the font: the same look at every zoom.
int Padding(const QFontMetrics& metrics) { return std::max(2, metrics.height() / 5); }
QString Text(const std::string& utf8) { return QString::fromStdString(utf8); }

QString Place(std::int64_t exponent) { return Text(PowerOfTwoValue(exponent, DecimalSeparator)); }

QString Signed(std::int64_t n) { return n < 0 ? QStringLiteral("−%1").arg(-n) : QString::number(n); }

// What a bit is worth, for its tool tip; a fraction bit's worth in the float
// depends on its scale, none when the exponent is all ones.
QString PlaceTip(int bit, const FloatFormat& format, std::optional<std::int64_t> scale) {
  switch (FieldOfBit(bit, format)) {
    case BitField::Sign:
      return TBitsRow::tr("Bit %1, the sign: 0 is +, 1 is −").arg(bit);
    case BitField::Exponent:
      return TBitsRow::tr("Bit %1 of the exponent: worth %2 in its field")
          .arg(bit)
          .arg(Place(PlaceInField(bit, format)));
    case BitField::Integer:
    case BitField::Fraction:
      break;
  }
  if (!scale) {
    return TBitsRow::tr("Bit %1 of the fraction: worth %2 of the significand")
        .arg(bit)
        .arg(Place(PlaceInField(bit, format)));
  }
  return TBitsRow::tr("Bit %1 of the fraction: worth %2 of the significand, %3 in this float")
      .arg(bit)
      .arg(Place(PlaceInField(bit, format)), Place(PlaceInFloat(bit, *scale, format)));
}

bool OfTheSignificand(BitField field) { return field == BitField::Integer || field == BitField::Fraction; }

// The bits of the pattern's rows: the first from the sign down.
int LineOf(int bit, const FloatFormat& format) { return (format.width - 1 - bit) / kRowBits; }

}  // namespace

TBitToggle::TBitToggle(int bit, const FloatFormat& format, QWidget* parent)
    : QAbstractButton(parent), bit_(bit), field_(FieldOfBit(bit, format)) {
  setCheckable(true);
  setObjectName(QStringLiteral("Bit%1").arg(bit));
  static const char* const kNames[] = {QT_TRANSLATE_NOOP("fracbase::TBitsRow", "Bit %1, sign"),
                                       QT_TRANSLATE_NOOP("fracbase::TBitsRow", "Bit %1, exponent"),
                                       QT_TRANSLATE_NOOP("fracbase::TBitsRow", "Bit %1, integer bit"),
                                       QT_TRANSLATE_NOOP("fracbase::TBitsRow", "Bit %1, fraction")};
  setAccessibleName(TBitsRow::tr(kNames[static_cast<int>(field_)]).arg(bit));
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
  const PicturePalette::Field& field = colours.fields[Shade(field_)];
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

TBitsRow::TBitsRow(QWidget* parent) : QWidget(parent), format_(&Binary32()) {
  setObjectName(QStringLiteral("Bits"));
  setLayoutDirection(Qt::LeftToRight);  // the sign first, as a number is written
  Build();
}

void TBitsRow::SetFormat(const FloatFormat& format) {
  if (&format == format_) return;
  format_ = &format;
  const bool focused = isAncestorOf(QApplication::focusWidget());
  for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) delete child;
  delete layout();
  toggles_.clear();
  values_ = {};
  tipped_scale_.reset();
  Build();
  // Shown now, not when the layout gets to them: a toggle takes the focus.
  for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) child->show();
  SetPattern(std::nullopt);
  if (focused) Toggle(current_)->setFocus(Qt::OtherFocusReason);
}

void TBitsRow::Build() {
  const FloatFormat& format = *format_;
  const int width = format.width;
  const int lines = (width + kRowBits - 1) / kRowBits;
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setHorizontalSpacing(1);
  toggles_.assign(static_cast<std::size_t>(width), nullptr);
  gaps_.clear();
  number_rows_.clear();
  std::vector<bool> bit_columns;
  // Each row from its first bit: a gap column wherever the field changes,
  // each field's caption over its first bit.
  struct Span {
    BitField field;
    int row;
    int first;
    int columns;
  };
  std::vector<Span> spans;
  for (int line = 0; line < lines; ++line) {
    const int top = width - 1 - line * kRowBits;
    const int bottom = std::max(0, top - kRowBits + 1);
    const int row = line * kGridRowsPerLine;
    number_rows_.push_back(row + 2);
    int column = 0;
    for (int bit = top; bit >= bottom; --bit) {
      const BitField field = FieldOfBit(bit, format);
      const bool starts_field = bit == width - 1 || field != FieldOfBit(bit + 1, format);
      if (bit != top && starts_field) ++column;  // the gap
      // A field continued from the row above keeps its caption there.
      if (starts_field) spans.push_back({field, row, column, 0});
      if (!spans.empty() && spans.back().field == field && spans.back().row == row) ++spans.back().columns;
      auto* toggle = new TBitToggle(bit, format, this);
      toggles_[static_cast<std::size_t>(bit)] = toggle;
      toggle->installEventFilter(this);
      // The state, not the click: assistive technology toggles without one.
      connect(toggle, &QAbstractButton::toggled, this, [this] {
        if (setting_) return;
        emit BitsToggled(Bits());
        emit PatternToggled();
      });
      grid->addWidget(toggle, row + 1, column, Qt::AlignCenter);
      if (std::ssize(bit_columns) <= column) bit_columns.resize(static_cast<std::size_t>(column) + 1, false);
      bit_columns[static_cast<std::size_t>(column)] = true;
      if (!OfTheSignificand(FieldOfBit(bit, format))) toggle->setToolTip(PlaceTip(bit, format, std::nullopt));
      ++column;
    }
  }
  for (const bool bit : bit_columns) gaps_.push_back(!bit);
  for (const Span& span : spans) {
    auto* caption = new QLabel(FieldName(span.field), this);
    caption->setAlignment(span.columns == 1 ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignBottom);
    grid->addWidget(caption, span.row, span.first, 1, span.columns);
  }
  current_ = width - 1;
  for (int bit = 0; bit < width; ++bit) Toggle(bit)->setFocusPolicy(bit == current_ ? Qt::StrongFocus : Qt::ClickFocus);

  static const char* const kValueNames[] = {
      QT_TRANSLATE_NOOP("fracbase::TBitsRow", "The sign's value"),
      QT_TRANSLATE_NOOP("fracbase::TBitsRow", "The exponent: its field less %1"),
      QT_TRANSLATE_NOOP("fracbase::TBitsRow", "The significand: the hidden leading 1 and the fraction"),
      QT_TRANSLATE_NOOP("fracbase::TBitsRow", "The significand: the integer bit and the fraction")};
  values_row_ = lines * kGridRowsPerLine;
  // binary32's values under their fields, as ever; a wider or a narrower
  // format's side by side under the bits, where they have room.
  QHBoxLayout* side_by_side = nullptr;
  if (&format != &Binary32()) {
    side_by_side = new QHBoxLayout;
    side_by_side->setSpacing(QFontMetrics(font()).horizontalAdvance(QStringLiteral("0000")));
    grid->addLayout(side_by_side, values_row_, 0, 1, static_cast<int>(gaps_.size()));
  }
  for (int field = 0; field < 3; ++field) {
    auto* value = new QLabel(this);
    value->setObjectName(QStringLiteral("FieldValue%1").arg(field));
    const int name = field == 2 && format.integer_bit ? 3 : field;
    QString description = tr(kValueNames[name]);
    if (field == 1) description = description.arg(format.bias);
    value->setAccessibleDescription(description);
    value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    values_[static_cast<std::size_t>(field)] = value;
    if (side_by_side != nullptr) {
      value->setAlignment(Qt::AlignLeft | Qt::AlignTop);
      side_by_side->addWidget(value);
      continue;
    }
    const Span& span = spans[static_cast<std::size_t>(field)];
    value->setAlignment(span.columns == 1 ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignTop);
    grid->addWidget(value, values_row_, span.first, 1, span.columns);
  }
  if (side_by_side != nullptr) side_by_side->addStretch();
  // The Tab chain in the order of the row.
  for (int bit = width - 1; bit > 0; --bit) setTabOrder(Toggle(bit), Toggle(bit - 1));
  SpaceFields();
}

void TBitsRow::SpaceFields() {
  const QFontMetrics metrics(font());
  auto* grid = static_cast<QGridLayout*>(layout());
  // Each bit's column has room for its number under it (painted, not a
  // label for each bit for a screen reader to wade through: each toggle's
  // name has it); the gap columns part the fields.
  const QString number = Width() > 100 ? QStringLiteral("000") : QStringLiteral("00");
  for (std::size_t column = 0; column < gaps_.size(); ++column) {
    grid->setColumnMinimumWidth(static_cast<int>(column), gaps_[column] ? metrics.horizontalAdvance(QLatin1Char('0'))
                                                                        : metrics.horizontalAdvance(number));
  }
  for (const int row : number_rows_) {
    grid->setRowMinimumHeight(row, metrics.lineSpacing());
    // A row of bits after the first apart from the numbers above it.
    if (row > kGridRowsPerLine) grid->setRowMinimumHeight(row - 2, metrics.lineSpacing() / 2);
  }
  grid->setRowMinimumHeight(values_row_, metrics.lineSpacing());  // so the row keeps its height empty
}

void TBitsRow::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange) SpaceFields();
  QWidget::changeEvent(event);
}

std::uint32_t TBitsRow::Bits() const { return static_cast<std::uint32_t>(Pattern()); }

FloatBits TBitsRow::Pattern() const {
  FloatBits bits = 0;
  for (int bit = 0; bit < Width(); ++bit) {
    if (Toggle(bit)->isChecked()) bits |= FloatBits{1} << bit;
  }
  return bits;
}

void TBitsRow::SetBits(std::optional<std::uint32_t> bits) {
  SetPattern(bits ? std::optional<FloatBits>(*bits) : std::nullopt);
}

void TBitsRow::SetPattern(std::optional<FloatBits> bits) {
  setting_ = true;
  for (int bit = 0; bit < Width(); ++bit) Toggle(bit)->setChecked(bits && (*bits >> bit & 1) != 0);
  setting_ = false;
  setEnabled(bits.has_value());
  ShowValues(bits);
}

void TBitsRow::ShowValues(std::optional<FloatBits> bits) {
  const FieldValues values = bits ? FieldValuesOf(*bits, *format_, DecimalSeparator) : FieldValues();
  FieldValue(0)->setText(Text(values.sign));
  FieldValue(1)->setText(Text(values.exponent));
  FieldValue(2)->setText(Text(values.significand));
  QString tip;
  if (values.scale && format_->integer_bit) {
    tip = tr("The significand, %1 exactly: the integer bit, stored, then the fraction's bits after the point; "
             "the float is it times 2^%2")
              .arg(Text(values.exact_significand), Signed(*values.scale));
  } else if (values.scale) {
    tip = tr("The significand, %1 exactly: a leading 1 not stored (0 where the exponent field is 0), "
             "then the fraction's bits after the point; the float is it times 2^%2")
              .arg(Text(values.exact_significand))
              .arg(Signed(*values.scale));
  }
  FieldValue(2)->setToolTip(tip);
  // Most steps keep the scale, and with it the fraction bits' tips.
  if (tipped_scale_ && *tipped_scale_ == values.scale) return;
  tipped_scale_ = values.scale;
  for (int bit = 0; bit < Width(); ++bit) {
    if (OfTheSignificand(FieldOfBit(bit, *format_))) Toggle(bit)->setToolTip(PlaceTip(bit, *format_, values.scale));
  }
}

// Each bit's number under it.
void TBitsRow::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.setPen(palette().color(QPalette::WindowText));
  const auto* grid = static_cast<QGridLayout*>(layout());
  for (int bit = 0; bit < Width(); ++bit) {
    const QRect cell = grid->cellRect(number_rows_[static_cast<std::size_t>(LineOf(bit, *format_))], 0);
    const QRect below = Toggle(bit)->geometry();
    painter.drawText(QRect(below.center().x() - below.width(), cell.top(), 2 * below.width(), cell.height()),
                     Qt::AlignCenter, QString::number(bit));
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
    const int top = Width() - 1;
    int to = -1;
    if (key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::KeypadModifier) {
      switch (key->key()) {
        case Qt::Key_Left:
          to = std::min(toggle->Bit() + 1, top);
          break;
        case Qt::Key_Right:
          to = std::max(toggle->Bit() - 1, 0);
          break;
        case Qt::Key_Up:
          if (Width() > kRowBits) to = std::min(toggle->Bit() + kRowBits, top);
          break;
        case Qt::Key_Down:
          if (Width() > kRowBits) to = std::max(toggle->Bit() - kRowBits, 0);
          break;
        case Qt::Key_Home:
          to = top;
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
