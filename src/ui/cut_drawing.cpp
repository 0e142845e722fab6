#include "ui/cut_drawing.h"

#include <QEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "facts/picture_words.h"
#include "runtime/locale_settings.h"
#include "facts/explanation_text.h"
#include "ui/focus_frame.h"
#include "ui/picture_palette.h"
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
  PicturePalette colours;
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

  for (std::size_t i = 0; i < facts.roundings.size(); ++i) {
    const Rounding& cut = facts.roundings[i];
    rows_.push_back(
        {tr("%1 to %2").arg(StageWord(words, cut.from), StageWord(words, cut.to)), cuts.cuts[i], ResultWord(words, cut)});
  }
  setAccessibleDescription(QString::fromStdString(CutDrawingWords(facts, cuts, DecimalSeparator, words)));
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
  const QFontMetricsF metrics(font());
  qreal width = 0;
  for (const Row& row : rows_) width = std::max(width, metrics.horizontalAdvance(row.caption));
  return static_cast<int>(std::ceil(width + metrics.horizontalAdvance(QLatin1Char(' ')) * 2));
}

// As wide as what paintEvent draws, in the same fractional metrics: an
// advance rounded down would lose a pixel in each of the 81 columns.
QSize TCutDrawing::sizeHint() const {
  const QFontMetricsF metrics(font());
  qreal result = 0;
  for (const Row& row : rows_) result = std::max(result, metrics.horizontalAdvance(row.result));
  const qreal cell = metrics.horizontalAdvance(QLatin1Char('0')) + 2;
  qreal width = CaptionWidth() + cell * (Columns() + 2) + result;
  if (period_length_ > 0) {
    const qreal note = CaptionWidth() + cell * static_cast<qreal>(top_ - std::min(period_top_, top_));
    width = std::max(width, note + metrics.horizontalAdvance(PeriodNote()));
  }
  // The first column's weight, the rows and the period's note.
  const auto lines = static_cast<qreal>(std::max<std::size_t>(4, rows_.size()) + 2);
  return {static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil((metrics.lineSpacing() + 2) * lines))};
}

void TCutDrawing::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange) Resized();
  QWidget::changeEvent(event);
}

QString TCutDrawing::PeriodNote() const { return tr("↑ the period, %1 bits").arg(period_length_); }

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
                  PicturePaletteOf(palette())};
  // The weight of the first column.
  painter.setPen(grid.colours.faint);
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
  painter.setPen(grid.colours.text);
  painter.drawText(QPointF(0, baseline), row.caption);
  for (std::size_t i = 0; i < bits.digits.size(); ++i) {
    if (top_ - (bits.top - static_cast<std::int64_t>(i)) >= Columns()) break;
    DrawBit(painter, grid, bits, i, y);
  }
  qreal end = grid.X(bits.top - std::ssize(bits.digits) + 1) + grid.cell;
  end = std::min(end, grid.left + grid.cell * Columns());
  painter.setPen(bits.kept >= 0 ? grid.colours.faint : grid.colours.text);
  if (bits.more) painter.drawText(QPointF(end, baseline), QStringLiteral("…"));
  if (bits.kept >= 0) {
    painter.setPen(grid.colours.text);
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
    painter.fillRect(box, grid.colours.period);
  } else if (k < bits.kept) {
    painter.fillRect(box, grid.colours.kept);
  } else if (k == bits.kept) {
    painter.setPen(QPen(grid.colours.text, 1.5));
    painter.setBrush(grid.colours.guard);
    painter.drawRect(box.adjusted(0.5, 0.5, -0.5, -0.5));
  }
  const bool rest = bits.kept >= 0 && k > bits.kept;
  painter.setPen(rest ? grid.colours.faint : grid.colours.text);
  painter.drawText(box, Qt::AlignCenter, QString(QLatin1Char(bits.digits[i])));
  if (place == 0 && top_ - place + 1 < Columns()) {
    painter.setPen(grid.colours.text);
    painter.drawText(QPointF(box.right() - 2, y + grid.metrics.ascent()), QStringLiteral("."));
  }
}

// Under the rows, an arrow at the period's first bit, with its length.
void TCutDrawing::DrawPeriodNote(QPainter& painter, const Grid& grid) const {
  if (period_length_ == 0 || top_ - period_top_ >= Columns()) return;
  painter.setPen(grid.colours.faint);
  painter.drawText(QPointF(grid.X(std::min(period_top_, top_)),
                           grid.line * static_cast<qreal>(rows_.size() + 1) + grid.metrics.ascent()),
                   PeriodNote());
}

}  // namespace fracbase
