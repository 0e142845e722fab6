#pragma once

#include <QAbstractButton>
#include <QWidget>

class QLabel;

#include <array>
#include <cstdint>
#include <optional>

namespace fracbase {

// One bit of a float, 0 or 1, in the colour of its field; checked is set.
class TBitToggle final : public QAbstractButton {
  Q_OBJECT
 public:
  TBitToggle(int bit, QWidget* parent);
  int Bit() const { return bit_; }
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int bit_;
};

// The 32 bits of a float in one row, bit 31 on the left, under a caption
// for each field (sign | exponent | fraction), each bit's number under it
// and its place value in its tool tip, and under the fields their values:
// the sign, the exponent less the bias, the significand. The row is one stop
// of the Tab chain: Left and Right move along it, Space toggles.
class TBitsRow final : public QWidget {
  Q_OBJECT
 public:
  explicit TBitsRow(QWidget* parent);

  std::uint32_t Bits() const;
  // None: no float to show, every bit clear and the row disabled.
  void SetBits(std::optional<std::uint32_t> bits);
  TBitToggle* Toggle(int bit) const { return toggles_[static_cast<std::size_t>(bit)]; }
  // The values under the fields: the sign's, the exponent's, the significand's.
  QLabel* FieldValue(int field) const { return values_[static_cast<std::size_t>(field)]; }

 signals:
  // A bit changed by the user or by assistive technology: the new pattern.
  void BitsToggled(std::uint32_t bits);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void changeEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  // The gaps between the fields, a digit wide in the row's font.
  void SpaceFields();
  void MakeCurrent(int bit);
  void ShowValues(std::optional<std::uint32_t> bits);

  std::array<TBitToggle*, 32> toggles_{};
  std::array<QLabel*, 3> values_{};
  // The scale the fraction bits' tool tips were written for.
  std::optional<std::optional<std::int64_t>> tipped_scale_;
  int current_ = 31;
  bool setting_ = false;
};

}  // namespace fracbase
