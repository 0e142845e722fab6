#include "ui/cut_drawing.h"

#include <QPainter>
#include <QStringList>

#include <algorithm>

#include "facts/explanation_text.h"
#include "ui/focus_frame.h"
#include "ui/translated_words.h"

namespace fracbase {
namespace {

// The most bits a row of the cuts shows; the rest is left to "…".
constexpr int kLongestRow = 80;

// 2^-4 as the explanation writes it, with a minus sign.
QString PowerOfTwoText(std::int64_t exponent) {
  return QStringLiteral("2^") + (exponent < 0 ? QString(QChar(0x2212)) : QString()) +
         QString::number(exponent < 0 ? -exponent : exponent);
}

// The explanation's own word for a stage, so the drawing and the text agree.
QString StageWord(const ExplanationWords& words, Stage stage) {
  return QString::fromStdString(words.stage_names[static_cast<std::size_t>(stage)]);
}

// The text's own words for what a cut gives.
QString ResultWord(const ExplanationWords& words, const Rounding& cut) {
  return QString::fromStdString(CutResult(cut, words));
}

}  // namespace

// The cells of the drawing: a column to each place, a line to each row.
struct TCutDrawing::Grid {
  QFontMetricsF metrics;
  qreal cell = 0;
  qreal line = 0;
  qreal left = 0;  // of the first column, after the captions
  std::int64_t top = 0;
  QColor text;
  QColor faint;
  qreal X(std::int64_t place) const { return left + cell * static_cast<qreal>(top - place); }
};

TCutDrawing::TCutDrawing(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("Cut"));
  setAccessibleName(tr("The roundings as cuts"));
  setFocusPolicy(Qt::TabFocus);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void TCutDrawing::SetFacts(const EntryFacts& facts) {
  rows_.clear();
  period_length_ = 0;
  if (!facts.failure.empty()) {
    setAccessibleDescription(tr("no float"));
    Resized();
    return;
  }
  const CutRows cuts = CutRowsOf(facts, kLongestRow);
  top_ = cuts.top;
  period_top_ = cuts.period_top;
  period_length_ = cuts.period_length;
  const ExplanationWords words = TranslatedWords();
  rows_.push_back({StageWord(words, Stage::Entry), cuts.entry, QString()});

  QStringList told;
  for (std::size_t i = 0; i < facts.roundings.size(); ++i) {
    const Rounding& cut = facts.roundings[i];
    rows_.push_back({tr("%1 to %2").arg(StageWord(words, cut.from), StageWord(words, cut.to)), cuts.cuts[i],
                     ResultWord(words, cut)});
    const Row& row = rows_.back();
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

void TCutDrawing::Resized() {
  // A new size asks the layout again, which is costly; most cuts keep theirs.
  if (sizeHint() != laid_out_) {
    laid_out_ = sizeHint();
    updateGeometry();
  }
  update();
}

int TCutDrawing::Columns() const { return kLongestRow + 1; }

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

void TCutDrawing::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  DrawFocusFrame(*this, painter);
  if (rows_.empty()) return;
  const QFontMetricsF metrics(font());
  const Grid grid{metrics,
                  metrics.horizontalAdvance(QLatin1Char('0')) + 2,
                  metrics.lineSpacing() + 2,
                  static_cast<qreal>(CaptionWidth()),
                  top_,
                  palette().color(QPalette::WindowText),
                  palette().color(QPalette::Disabled, QPalette::WindowText)};
  // The weight of the first column.
  painter.setPen(grid.faint);
  painter.drawText(QPointF(grid.left, metrics.ascent()), PowerOfTwoText(top_));
  for (std::size_t r = 0; r < rows_.size(); ++r)
    DrawRow(painter, grid, rows_[r], grid.line * static_cast<qreal>(r + 1));
  DrawPeriodNote(painter, grid);
}

// Its caption, its bits as far as the columns go, a "…" when more follow,
// and a cut's result.
void TCutDrawing::DrawRow(QPainter& painter, const Grid& grid, const Row& row, qreal y) const {
  const CutRow& bits = row.bits;
  const qreal baseline = y + grid.metrics.ascent();
  painter.setPen(grid.text);
  painter.drawText(QPointF(0, baseline), row.caption);
  for (std::size_t i = 0; i < bits.digits.size(); ++i) {
    if (top_ - (bits.top - static_cast<std::int64_t>(i)) >= Columns()) break;
    DrawBit(painter, grid, bits, i, y);
  }
  qreal end = grid.X(bits.top - std::ssize(bits.digits) + 1) + grid.cell;
  end = std::min(end, grid.left + grid.cell * Columns());
  painter.setPen(bits.kept >= 0 ? grid.faint : grid.text);
  if (bits.more) painter.drawText(QPointF(end, baseline), QStringLiteral("…"));
  if (bits.kept >= 0) {
    painter.setPen(grid.text);
    painter.drawText(QPointF(end + grid.cell * 2, baseline), row.result);
  }
}

// Bit i of a row in its cell: the entry's period shaded, a cut's kept bits
// shaded, its guard boxed and its rest faint; the binary point after the
// units.
void TCutDrawing::DrawBit(QPainter& painter, const Grid& grid, const CutRow& bits, std::size_t i, qreal y) const {
  const std::int64_t place = bits.top - static_cast<std::int64_t>(i);
  const QRectF box(grid.X(place), y, grid.cell, grid.line - 2);
  const int k = static_cast<int>(i);
  // The period: its repetitions shaded in turn, the first one too.
  const bool shaded =
      bits.kept < 0 && period_length_ > 0 && place <= period_top_ && ((period_top_ - place) / period_length_) % 2 == 0;
  if (shaded) {
    painter.fillRect(box, QColor::fromHsl(50, 200, 215));
  } else if (k < bits.kept) {
    painter.fillRect(box, QColor::fromHsl(215, 110, 225));
  } else if (k == bits.kept) {
    painter.setPen(QPen(grid.text, 1.5));
    painter.setBrush(QColor::fromHsl(20, 200, 205));
    painter.drawRect(box.adjusted(0.5, 0.5, -0.5, -0.5));
  }
  // Black on the pale shades, which a dark theme's text would not read on.
  const bool rest = bits.kept >= 0 && k > bits.kept;
  painter.setPen(rest ? grid.faint : (shaded || (bits.kept >= 0 && k <= bits.kept) ? QColor(Qt::black) : grid.text));
  painter.drawText(box, Qt::AlignCenter, QString(QLatin1Char(bits.digits[i])));
  if (place == 0 && top_ - place + 1 < Columns()) {
    painter.setPen(grid.text);
    painter.drawText(QPointF(box.right() - 2, y + grid.metrics.ascent()), QStringLiteral("."));
  }
}

// Under the rows, an arrow at the period's first bit, with its length.
void TCutDrawing::DrawPeriodNote(QPainter& painter, const Grid& grid) const {
  if (period_length_ == 0 || top_ - period_top_ >= Columns()) return;
  painter.setPen(grid.faint);
  painter.drawText(QPointF(grid.X(std::min(period_top_, top_)),
                           grid.line * static_cast<qreal>(rows_.size() + 1) + grid.metrics.ascent()),
                   tr("↑ the period, %1 bits").arg(period_length_));
}

}  // namespace fracbase
