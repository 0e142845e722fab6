#pragma once

#include <QString>
#include <QWidget>

#include <cstdint>
#include <optional>
#include <vector>

#include <QStringList>

#include "facts/cut_rows.h"
#include "facts/explain.h"
#include "facts/explanation_words.h"
#include "facts/picture_facts.h"

class QPainter;

namespace fracbase {

struct PicturePalette;

// The entry in binary, its period marked, and under it each rounding as a
// cut: the kept bits, the guard bit and the rest, and under the cut the value
// rounded; the place of every bit in its own column, so that the two steps
// through the extended format (or another on the way) lie one under the
// other above the single rounding straight to float.
class TCutDrawing final : public QWidget {
  Q_OBJECT
 public:
  explicit TCutDrawing(QWidget* parent);
  void SetFacts(const EntryFacts& facts);
  // A float of any format, its path's cuts; none for no float.
  void SetPicture(const std::optional<PictureFacts>& facts);
  QSize sizeHint() const override;
  // Never narrower than its rows: the window scrolls it instead.
  QSize minimumSizeHint() const override { return sizeHint(); }
  // Each line as it is drawn: its caption, a tab and its cells, the bits
  // run together, the texts among them set apart by spaces.
  QStringList ShownLines() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  // How a cell is drawn: plain, faint, in the period's or the kept bits'
  // shade, boxed as the guard, or framed with dashes as a hidden leading 1.
  enum class Ink : std::uint8_t { Text, Faint, Period, Kept, Guard, Hidden };
  struct Cell {
    qreal x = 0;
    qreal width = 0;  // a bit's box; 0 for a text drawn from x
    QString text;
    Ink ink = Ink::Text;
    bool apart = false;  // a text set apart from the bits, not one of them
  };
  struct Line {
    QString caption;
    std::vector<Cell> cells;
  };
  struct Row {
    QString caption;
    CutRow bits;
    QString result;
  };
  struct Grid;
  void Show(const std::optional<PictureFacts>& facts, const ExplanationWords& words);
  void LayOut();
  void Resized();
  Grid GridOf(const QFontMetricsF& metrics) const;
  Line EntryLine(const Grid& grid) const;
  Line CutLine(const Grid& grid, const Row& row) const;
  Line RoundedLine(const Grid& grid, const RoundedRow& rounded) const;
  // hidden: the first bit is a hidden leading 1.
  void AddBits(Line& line, const Grid& grid, const CutRow& bits, bool hidden = false) const;
  void DrawCell(QPainter& painter, const PicturePalette& colours, const Cell& cell, const QRectF& row,
                qreal ascent) const;

  std::vector<Row> rows_;
  CutRows cuts_;
  // The lines as laid out in the widget's font; a row of headings first.
  std::vector<Line> lines_;
  qreal width_ = 0;
  QSize laid_out_;
};

}  // namespace fracbase
