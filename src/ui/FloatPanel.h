#pragma once

#include <QAbstractButton>
#include <QWidget>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "facts/cut_rows.h"
#include "facts/explain.h"
#include "facts/float_steps.h"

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
// for each field (sign | exponent | fraction). The row is one stop of the
// Tab chain: Left and Right move along it, Space toggles.
class TBitsRow final : public QWidget {
  Q_OBJECT
 public:
  explicit TBitsRow(QWidget* parent);

  std::uint32_t Bits() const;
  // None: no float to show, every bit clear and the row disabled.
  void SetBits(std::optional<std::uint32_t> bits);
  TBitToggle* Toggle(int bit) const { return toggles_[static_cast<std::size_t>(bit)]; }

 signals:
  // A bit changed by the user or by assistive technology: the new pattern.
  void BitsToggled(std::uint32_t bits);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void MakeCurrent(int bit);

  std::array<TBitToggle*, 32> toggles_{};
  int current_ = 31;
  bool setting_ = false;
};

// The float and its neighbours as ticks one step apart (half a step below a
// power of two), the entry and the extended value marked to scale between
// them, each labelled with its distance in steps. Its accessible description
// says the same in words.
class TNumberLine final : public QWidget {
  Q_OBJECT
 public:
  explicit TNumberLine(QWidget* parent);
  void SetFacts(const EntryFacts& facts);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  struct Mark {
    double at = 0;  // in steps from the float
    QString label;
  };
  bool shown_ = false;
  std::optional<double> below_;
  std::optional<double> above_;
  Mark entry_;
  Mark extended_;
};

// The entry in binary, its period marked, and under it each rounding as a
// cut: the kept bits, the guard bit and the rest, the place of every bit in
// its own column, so that the two steps through the extended format lie one
// under the other above the single rounding straight to float.
class TCutDrawing final : public QWidget {
  Q_OBJECT
 public:
  explicit TCutDrawing(QWidget* parent);
  void SetFacts(const EntryFacts& facts);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  struct Row {
    QString caption;
    CutRow bits;
    QString result;
  };
  int Columns() const;
  int CaptionWidth() const;
  void Resized();

  std::vector<Row> rows_;
  std::int64_t top_ = 0;  // place of the first column
  // The entry's period: where its first repetition begins, and its length
  // (0 for none).
  std::int64_t period_top_ = 0;
  std::int64_t period_length_ = 0;
  QSize laid_out_;
};

}  // namespace fracbase
