#pragma once

#include <QAbstractButton>
#include <QWidget>

class QLabel;

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "facts/bit_fields.h"
#include "facts/formats.h"

namespace fracbase {

// One bit of a float, 0 or 1, in the colour of its field; checked is set.
class TBitToggle final : public QAbstractButton {
  Q_OBJECT
 public:
  TBitToggle(int bit, const FloatFormat& format, QWidget* parent);
  int Bit() const { return bit_; }
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int bit_;
  BitField field_;
};

// The bits of a float, binary32's 32 in one row, a wider format's in rows of
// 32, the sign on the left, under a caption for each field (sign | exponent |
// fraction, x87's integer bit its own), each bit's number under it and its
// place value in its tool tip, and under the fields their values: the sign,
// the exponent less the bias, the significand. The row is one stop of the
// Tab chain: Left and Right move along it (Up and Down a row of a wider
// format), Space toggles.
class TBitsRow final : public QWidget {
  Q_OBJECT
 public:
  explicit TBitsRow(QWidget* parent);

  // binary32 at first; a new format clears the bits.
  void SetFormat(const FloatFormat& format);
  const FloatFormat& Format() const { return *format_; }
  int Width() const { return format_->width; }
  // The lowest 32 bits, all of binary32's.
  std::uint32_t Bits() const;
  FloatBits Pattern() const;
  // None: no float to show, every bit clear and the row disabled.
  void SetBits(std::optional<std::uint32_t> bits);
  void SetPattern(std::optional<FloatBits> bits);
  TBitToggle* Toggle(int bit) const { return toggles_[static_cast<std::size_t>(bit)]; }
  // The values under the fields: the sign's, the exponent's, the significand's.
  QLabel* FieldValue(int field) const { return values_[static_cast<std::size_t>(field)]; }

 signals:
  // A bit changed by the user or by assistive technology: the new pattern,
  // its lowest 32 bits, and the pattern whole (Pattern()).
  void BitsToggled(std::uint32_t bits);
  void PatternToggled();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void changeEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  // The toggles, captions and values of the format, in their grid.
  void Build();
  // The gaps between the fields, a digit wide in the row's font.
  void SpaceFields();
  void MakeCurrent(int bit);
  void ShowValues(std::optional<FloatBits> bits);

  const FloatFormat* format_;
  std::vector<TBitToggle*> toggles_;
  std::array<QLabel*, 3> values_{};
  // Columns that part fields in every row, a digit wide; the grid's rows of
  // bit numbers.
  std::vector<bool> gaps_;
  std::vector<int> number_rows_;
  int values_row_ = 0;
  // The scale the fraction bits' tool tips were written for.
  std::optional<std::optional<std::int64_t>> tipped_scale_;
  int current_ = 31;
  bool setting_ = false;
};

}  // namespace fracbase
