#include "ui/cut_drawing.h"

#include <QEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "facts/explanation_text.h"
#include "facts/picture_words.h"
#include "runtime/locale_settings.h"
#include "ui/focus_frame.h"
#include "ui/picture_palette.h"
#include "ui/translated_words.h"

namespace fracbase {
namespace {

// The most columns the cuts take; the rest is left to "…".
constexpr int kLongestRow = 80;
// Headings, the entry, each cut with its value rounded, the period's note.
constexpr int kLines = 1 + 1 + 3 * 2 + 1;

// 2^-4 as the explanation writes it, with a minus sign.
QString PowerOfTwoText(std::int64_t exponent) {
  return QStringLiteral("2^") + (exponent < 0 ? QString(QChar(0x2212)) : QString()) +
         QString::number(exponent < 0 ? -exponent : exponent);
}

// The explanation's own word for the entry, so the drawing and the text agree.
QString StageWord(const ExplanationWords& words, Stage stage) {
  return QString::fromStdString(words.stage_names[static_cast<std::size_t>(stage)]);
}

// The text's own words for what a cut gives.
QString ResultWord(const ExplanationWords& words, const Rounding& cut) {
  return QString::fromStdString(CutResult(cut, words));
}

// A run of zeros left out of the columns.
QString RunText(std::int64_t run, bool ended) {
  return ended ? TCutDrawing::tr("0 × %1 …").arg(run) : TCutDrawing::tr("0 × more than %1 …").arg(run);
}

}  // namespace

// The columns: one to each place from the first, the skipped zeros in one
// cell after the units.
struct TCutDrawing::Grid {
  QFontMetricsF metrics;
  qreal cell = 0;
  qreal line = 0;
  qreal left = 0;  // of the first column, after the captions
  std::int64_t top = 0;
  std::int64_t skip_top = 0;
  std::int64_t skipped = 0;
  std::int64_t bottom = 0;
  qreal skip_width = 0;
  bool Skipped(std::int64_t place) const { return place <= skip_top && place > skip_top - skipped; }
  qreal X(std::int64_t place) const {
    qreal x = left + cell * static_cast<qreal>(top - place);
    if (skipped > 0 && place <= skip_top - skipped) x += skip_width - cell * static_cast<qreal>(skipped);
    return x;
  }
  qreal End() const { return X(bottom) + cell; }
  qreal Right(const Cell& shown) const {
    return shown.x + (shown.width > 0 ? shown.width : metrics.horizontalAdvance(shown.text));
  }
};

TCutDrawing::TCutDrawing(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("Cut"));
  setAccessibleName(tr("The roundings as cuts"));
  setFocusPolicy(Qt::TabFocus);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void TCutDrawing::SetFacts(const EntryFacts& facts) {
  // The words made once: a translation of each is not free.
  const ExplanationWords words = TranslatedWords();
  Show(facts.failure.empty() ? std::optional<PictureFacts>(PictureOf(facts, words)) : std::nullopt, words);
}

void TCutDrawing::SetPicture(const std::optional<PictureFacts>& facts) { Show(facts, TranslatedWords()); }

void TCutDrawing::Show(const std::optional<PictureFacts>& facts, const ExplanationWords& words) {
  rows_.clear();
  if (!facts) {
    setAccessibleDescription(tr("no float"));
    LayOut();
    Resized();
    return;
  }
  // A wide format's kept bits all in their columns.
  const int precision = facts->format != nullptr ? facts->format->precision : 0;
  cuts_ = CutRowsOf(*facts, std::max(kLongestRow, precision + kLongestRow / 10));
  rows_.push_back({StageWord(words, Stage::Entry), cuts_.entry, QString()});
  for (std::size_t i = 0; i < facts->cuts.size(); ++i) {
    const PictureCut& cut = facts->cuts[i];
    rows_.push_back({tr("%1 to %2").arg(QString::fromStdString(cut.from), QString::fromStdString(cut.to)),
                     cuts_.cuts[i], ResultWord(words, cut.cut)});
  }
  setAccessibleDescription(QString::fromStdString(CutDrawingWords(*facts, cuts_, DecimalSeparator, words)));
  LayOut();
  Resized();
}

void TCutDrawing::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange) {
    LayOut();
    Resized();
  }
  QWidget::changeEvent(event);
}

void TCutDrawing::Resized() {
  // A new size asks the layout again, which is costly; most cuts keep theirs.
  if (sizeHint() != laid_out_) {
    laid_out_ = sizeHint();
    updateGeometry();
  }
  update();
}

TCutDrawing::Grid TCutDrawing::GridOf(const QFontMetricsF& metrics) const {
  Grid grid{.metrics = metrics,
            .cell = metrics.horizontalAdvance(QLatin1Char('0')) + 2,
            .line = metrics.lineSpacing() + 2,
            .top = cuts_.top,
            .skip_top = cuts_.skip_top,
            .skipped = cuts_.skipped,
            .bottom = cuts_.bottom};
  qreal captions = metrics.horizontalAdvance(tr("rounded"));
  for (const Row& row : rows_) captions = std::max(captions, metrics.horizontalAdvance(row.caption));
  grid.left = std::ceil(captions + metrics.horizontalAdvance(QLatin1Char(' ')) * 2);
  if (grid.skipped > 0) grid.skip_width = metrics.horizontalAdvance(RunText(grid.skipped, true)) + grid.cell;
  return grid;
}

// Worked out once for the facts and the font, so that a paint only draws.
void TCutDrawing::LayOut() {
  lines_.clear();
  width_ = 0;
  if (rows_.empty()) return;
  const Grid grid = GridOf(QFontMetricsF(font()));
  Line headings;
  // The weight of the first column, and of the first after the skipped zeros.
  headings.cells.push_back({grid.X(grid.top), 0, PowerOfTwoText(grid.top), Ink::Faint, true});
  if (grid.skipped > 0) {
    const std::int64_t after = grid.skip_top - grid.skipped;
    headings.cells.push_back({grid.X(after), 0, PowerOfTwoText(after), Ink::Faint, true});
  }
  lines_.push_back(std::move(headings));
  lines_.push_back(EntryLine(grid));
  for (std::size_t i = 0; i < cuts_.cuts.size(); ++i) {
    lines_.push_back(CutLine(grid, rows_[i + 1]));
    lines_.push_back(RoundedLine(grid, cuts_.rounded[i]));
  }
  // Under the rows, an arrow at the period's first bit, with its length.
  const std::int64_t period = std::min(cuts_.period_top, grid.top);
  if (cuts_.period_length > 0 && period >= grid.bottom && !grid.Skipped(period)) {
    Line note;
    note.cells.push_back({grid.X(period), 0, tr("↑ the period, %1 bits").arg(cuts_.period_length), Ink::Faint, true});
    lines_.push_back(std::move(note));
  }
  for (const Line& line : lines_) {
    for (const Cell& cell : line.cells) width_ = std::max(width_, grid.Right(cell));
  }
  width_ += grid.cell;
}

// A row's bits in their columns, "…" where the columns end, then a run of
// zeros by its length and the 1 after it, and "…" when more bits follow.
void TCutDrawing::AddBits(Line& line, const Grid& grid, const CutRow& bits, bool hidden) const {
  const bool cut = bits.kept >= 0;
  const Ink rest = cut ? Ink::Faint : Ink::Text;
  qreal next = grid.X(bits.top);
  for (std::size_t i = 0; i < bits.digits.size(); ++i) {
    const std::int64_t place = bits.top - static_cast<std::int64_t>(i);
    if (place < grid.bottom) {
      line.cells.push_back({grid.End(), 0, QStringLiteral("…"), rest, true});
      return;
    }
    if (place > grid.top) continue;
    if (grid.Skipped(place)) {
      if (place == grid.skip_top) {
        line.cells.push_back({grid.X(place), 0, RunText(grid.skipped, true), rest, true});
      }
      continue;
    }
    const int k = static_cast<int>(i);
    Ink ink = rest;
    if (!cut) {
      // The period: its repetitions shaded in turn, the first one too.
      const std::int64_t length = cuts_.period_length;
      const std::int64_t first = cuts_.period_top;
      if (length > 0 && place <= first && ((first - place) / length) % 2 == 0) ink = Ink::Period;
    } else if (k < bits.kept) {
      ink = Ink::Kept;
    } else if (k == bits.kept) {
      ink = Ink::Guard;
    }
    if (i == 0 && hidden) ink = Ink::Hidden;
    // Bits side by side in one ink are one cell, drawn at once.
    Cell* last = line.cells.empty() ? nullptr : &line.cells.back();
    if (last != nullptr && last->width > 0 && last->ink == ink && ink != Ink::Guard && ink != Ink::Hidden &&
        std::abs(last->x + last->width - grid.X(place)) < 0.5) {
      last->width += grid.cell;
      last->text += QLatin1Char(bits.digits[i]);
    } else {
      line.cells.push_back({grid.X(place), grid.cell, QString(QLatin1Char(bits.digits[i])), ink});
    }
    if (place == 0) line.cells.push_back({grid.X(0) + grid.cell - 2, 0, QStringLiteral("."), Ink::Text});
    next = grid.X(place) + grid.cell;
  }
  if (bits.run > 0) {
    const QString run = RunText(bits.run, bits.run_ended);
    line.cells.push_back({next, 0, run, rest, true});
    next += grid.metrics.horizontalAdvance(run) + grid.cell / 2;
    if (bits.run_ended) {
      line.cells.push_back({next, grid.cell, QStringLiteral("1"), rest, true});
      next += grid.cell;
    }
  }
  if (bits.more && !(bits.run > 0 && !bits.run_ended)) line.cells.push_back({next, 0, QStringLiteral("…"), rest, true});
}

TCutDrawing::Line TCutDrawing::EntryLine(const Grid& grid) const {
  Line line{rows_.front().caption, {}};
  AddBits(line, grid, rows_.front().bits);
  return line;
}

TCutDrawing::Line TCutDrawing::CutLine(const Grid& grid, const Row& row) const {
  Line line{row.caption, {}};
  AddBits(line, grid, row.bits);
  qreal end = 0;
  for (const Cell& cell : line.cells) end = std::max(end, grid.Right(cell));
  line.cells.push_back({end + grid.cell * 2, 0, row.result, Ink::Text, true});
  return line;
}

// The value rounded under its cut, in the kept bits' shade, the hidden 1
// framed; a carry told as the last kept bits plus 1.
TCutDrawing::Line TCutDrawing::RoundedLine(const Grid& grid, const RoundedRow& rounded) const {
  Line line{tr("rounded"), {}};
  CutRow bits;
  bits.top = rounded.top;
  bits.digits = rounded.digits;
  bits.kept = static_cast<int>(rounded.digits.size());
  AddBits(line, grid, bits, rounded.hidden);
  qreal end = 0;
  for (const Cell& cell : line.cells) end = std::max(end, grid.Right(cell));
  QStringList notes;
  if (rounded.carry) {
    notes << tr("%1 + 1 → %2").arg(QString::fromStdString(rounded.added), QString::fromStdString(rounded.sum));
  }
  if (rounded.hidden) notes << tr("the framed leading 1 is hidden: not stored");
  if (!notes.isEmpty())
    line.cells.push_back({end + grid.cell * 2, 0, notes.join(QStringLiteral("; ")), Ink::Text, true});
  return line;
}

QSize TCutDrawing::sizeHint() const {
  const QFontMetricsF metrics(font());
  return {static_cast<int>(std::ceil(width_)), static_cast<int>(std::ceil((metrics.lineSpacing() + 2) * kLines))};
}

QStringList TCutDrawing::ShownLines() const {
  QStringList shown;
  for (const Line& line : lines_) {
    QString text = line.caption + QLatin1Char('\t');
    const Cell* previous = nullptr;
    for (const Cell& cell : line.cells) {
      if (previous != nullptr && (cell.apart || previous->apart)) text += QLatin1Char(' ');
      text += cell.text;
      previous = &cell;
    }
    shown << text;
  }
  return shown;
}

void TCutDrawing::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  DrawFocusFrame(*this, painter);
  const QFontMetricsF metrics(font());
  const qreal line = metrics.lineSpacing() + 2;
  const auto row = [&](std::size_t r) { return QRectF(0, line * static_cast<qreal>(r), width(), line); };
  // The bits first, in the font spaced by what a cell adds to a digit, so
  // that a run of them is one text; then the captions and the other texts.
  const PicturePalette colours = PicturePaletteOf(palette());
  QFont spaced = font();
  spaced.setLetterSpacing(QFont::AbsoluteSpacing, 2);
  painter.setFont(spaced);
  for (std::size_t r = 0; r < lines_.size(); ++r) {
    for (const Cell& cell : lines_[r].cells) {
      if (cell.width > 0) DrawCell(painter, colours, cell, row(r), metrics.ascent());
    }
  }
  painter.setFont(font());
  for (std::size_t r = 0; r < lines_.size(); ++r) {
    painter.setPen(colours.text);
    painter.drawText(QPointF(0, row(r).top() + metrics.ascent()), lines_[r].caption);
    for (const Cell& cell : lines_[r].cells) {
      if (cell.width == 0) DrawCell(painter, colours, cell, row(r), metrics.ascent());
    }
  }
}

// A bit in its box, the kept bits shaded, the guard boxed, a hidden 1 framed
// with dashes; a text from its place on the baseline.
void TCutDrawing::DrawCell(QPainter& painter, const PicturePalette& colours, const Cell& cell, const QRectF& row,
                           qreal ascent) const {
  const QColor& text = colours.text;
  const QRectF box(cell.x, row.top(), cell.width, row.height() - 2);
  switch (cell.ink) {
    case Ink::Period:
      painter.fillRect(box, colours.period);
      break;
    case Ink::Kept:
      painter.fillRect(box, colours.kept);
      break;
    case Ink::Guard:
      painter.setPen(QPen(text, 1.5));
      painter.setBrush(colours.guard);
      painter.drawRect(box.adjusted(0.5, 0.5, -0.5, -0.5));
      break;
    case Ink::Hidden:
      painter.setPen(QPen(text, 1, Qt::DashLine));
      painter.setBrush(Qt::NoBrush);
      painter.drawRect(box.adjusted(0.5, 0.5, -0.5, -0.5));
      break;
    case Ink::Text:
    case Ink::Faint:
      break;
  }
  // The shades are as deep as the text still reads on them.
  painter.setPen(cell.ink == Ink::Faint ? colours.faint : text);
  if (cell.width > 0) {
    painter.drawText(QPointF(cell.x + 1, row.top() + ascent), cell.text);
  } else {
    painter.drawText(QPointF(cell.x, row.top() + ascent), cell.text);
  }
}

}  // namespace fracbase
