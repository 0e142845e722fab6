#pragma once

#include <QString>
#include <QWidget>

#include <cstdint>
#include <vector>

#include "facts/cut_rows.h"
#include "facts/explain.h"

class QPainter;

namespace fracbase {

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
  // Never narrower than its rows: the window scrolls it instead.
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  struct Row {
    QString caption;
    CutRow bits;
    QString result;
  };
  struct Grid;
  int Columns() const;
  int CaptionWidth() const;
  QString PeriodNote() const;
  void Resized();
  void DrawRow(QPainter& painter, const Grid& grid, const Row& row, qreal y) const;
  void DrawBit(QPainter& painter, const Grid& grid, const CutRow& bits, std::size_t i, qreal y) const;
  void DrawPeriodNote(QPainter& painter, const Grid& grid) const;

  std::vector<Row> rows_;
  std::int64_t top_ = 0;  // place of the first column
  // The entry's period: where its first repetition begins, and its length
  // (0 for none).
  std::int64_t period_top_ = 0;
  std::int64_t period_length_ = 0;
  QSize laid_out_;
};

}  // namespace fracbase
