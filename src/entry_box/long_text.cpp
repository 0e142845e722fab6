/*
 * Steps through one long line by grapheme cluster and by word, and lays out a window of a few
 * thousand characters of it for drawing and hit-testing. The step functions keep no state: they
 * scan the string outward from the position given. LongTextView carries its scroll between calls
 * in first_shown_ and scroll_, which LayOut updates from the cursor. PositionAt and XOf only read
 * the pair, so their answers fit what the last LayOut placed.
 */
#include "entry_box/long_text.h"

#include <QFontMetrics>
#include <QTextBoundaryFinder>

#include <algorithm>

namespace fracbase {

namespace {

// More characters than any entry box shows at once, few enough to lay out
// at every paint.
constexpr qsizetype kStretch = 2048;
// Longer than any grapheme cluster of real text.
constexpr qsizetype kLongestCluster = 256;

// What Qt's line edit lays out for a character: control characters but tab
// and the line and paragraph separators show as spaces.
QChar Shown(QChar c) {
  // One character in, one out, so positions in the displayed stretch match those in the text. A
  // line separator left in would end the layout's line early.
  if ((c.unicode() < 0x20 && c.unicode() != 0x09) || c == QChar::LineSeparator || c == QChar::ParagraphSeparator) {
    return QLatin1Char(' ');
  }
  return c;
}

bool IsSpace(const QString& text, qsizetype i) { return Shown(text.at(i)).isSpace(); }

// QTextEngine's word separators.
bool IsSeparator(const QString& text, qsizetype i) {
  // The underscore is not listed, so snake_case is one word.
  switch (text.at(i).unicode()) {
    case '.':
    case ',':
    case '?':
    case '!':
    case '@':
    case '#':
    case '$':
    case ':':
    case ';':
    case '-':
    case '<':
    case '>':
    case '[':
    case ']':
    case '(':
    case ')':
    case '{':
    case '}':
    case '=':
    case '/':
    case '+':
    case '%':
    case '&':
    case '^':
    case '*':
    case '\'':
    case '"':
    case '`':
    case '~':
    case '|':
    case '\\':
      return true;
    default:
      return false;
  }
}

}  // namespace

qsizetype NextCharacter(const QString& text, qsizetype position) {
  if (position >= text.size()) return text.size();
  // A longer cluster is crossed in steps of this size.
  const qsizetype length = std::min(text.size() - position, kLongestCluster);
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text.constData() + position, length);
  finder.setPosition(0);
  const qsizetype next = finder.toNextBoundary();
  return next < 0 ? position + length : position + next;
}

qsizetype PreviousCharacter(const QString& text, qsizetype position) {
  if (position <= 0) return 0;
  const qsizetype start = std::max<qsizetype>(0, position - kLongestCluster);
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text.constData() + start, position - start);
  finder.setPosition(position - start);
  const qsizetype previous = finder.toPreviousBoundary();
  return previous < 0 ? start : start + previous;
}

// In "foo, bar", 0 goes to 3, 3 to 5 and 5 to 8: a run of separators is a word of its own, and
// white space belongs to the word before it.
qsizetype NextWord(const QString& text, qsizetype position) {
  const qsizetype length = text.size();
  qsizetype i = std::clamp<qsizetype>(position, 0, length);
  if (i < length && IsSeparator(text, i)) {
    while (i < length && IsSeparator(text, i)) ++i;
  } else {
    while (i < length && !IsSpace(text, i) && !IsSeparator(text, i)) ++i;
  }
  while (i < length && IsSpace(text, i)) ++i;
  return i;
}

qsizetype PreviousWord(const QString& text, qsizetype position) {
  qsizetype i = std::clamp<qsizetype>(position, 0, text.size());
  while (i > 0 && IsSpace(text, i - 1)) --i;
  if (i > 0 && IsSeparator(text, i - 1)) {
    while (i > 0 && IsSeparator(text, i - 1)) --i;
  } else {
    while (i > 0 && !IsSpace(text, i - 1) && !IsSeparator(text, i - 1)) --i;
  }
  return i;
}

std::pair<qsizetype, qsizetype> WordAt(const QString& text, qsizetype position) {
  // Starting one further on finds the word that begins at position, not the one before: in "foo,
  // bar", 5 gives 5, where PreviousWord(5) would give 3.
  const qsizetype next = std::min(position + 1, text.size());
  const qsizetype start = PreviousWord(text, next);
  // NextWord also passes the white space after the word, which is then trimmed, but never to
  // before position.
  qsizetype end = NextWord(text, start);
  while (end > position && text.at(end - 1).isSpace()) --end;
  return {start, end};
}

QRect LineEditTextArea(const QRect& contents) { return contents.adjusted(2, 1, -2, -1); }

int LineEditCursorX(const QRect& cursor_rect) { return cursor_rect.x() + 5; }

void LongTextView::Reset() {
  first_shown_ = 0;
  scroll_ = 0;
}

LongTextView::Stretch LongTextView::LayOut(QTextLayout& layout, const QString& text, qsizetype cursor,
                                           const QString& preedit, const QFont& font, const QRect& area) {
  // After a far jump the window moves: with first_shown_ 0 and the cursor at 10000 it starts at
  // 7952, and the text up to 12048 is laid out.
  if (first_shown_ > cursor || first_shown_ < cursor - kStretch) {
    first_shown_ = std::clamp(first_shown_, std::max<qsizetype>(0, cursor - kStretch), cursor);
    scroll_ = 0;
  }
  const qsizetype start = first_shown_;
  QString stretch = text.mid(start, cursor + kStretch - start);
  // Compared before the composition is inserted, which would change the length.
  const bool reaches_end = start + stretch.size() == text.size();
  for (QChar& c : stretch) c = Shown(c);
  if (!preedit.isEmpty()) stretch.insert(cursor - start, preedit);
  layout.setText(stretch);
  layout.setFont(font);
  QTextOption option = layout.textOption();
  // Trailing spaces must count in the natural width used below.
  option.setFlags(QTextOption::IncludeTrailingSpaces);
  layout.setTextOption(option);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  layout.endLayout();

  // Scrolled as Qt's line edit scrolls: just enough to bring the cursor into view.
  const qreal cursor_x = line.cursorToX(static_cast<int>(cursor - start + preedit.size()));
  const qreal width = area.width();
  qreal scroll = scroll_;
  if (cursor_x - scroll >= width) {
    // Puts the cursor on the last pixel column: width 100 and cursor_x 250 give 151, so it is
    // drawn at 99.
    scroll = cursor_x - width + 1;
  } else if (cursor_x - scroll < 0) {
    scroll = cursor_x;
  } else if (reaches_end && line.naturalTextWidth() - scroll < width) {
    // After a deletion near the end, pulls the text right to fill the area again.
    scroll = std::max(line.naturalTextWidth() - width + 1, qreal{0});
  }
  // The next stretch starts at the left edge, so that it always reaches past the right one.
  const int skipped = std::min(line.xToCursor(scroll, QTextLine::CursorOnCharacter), static_cast<int>(cursor - start));
  // Up to the cursor, indexes in the stretch and the text agree; beyond it the composition shifts
  // them, hence the minimum above.
  first_shown_ = start + skipped;
  // With characters 10 wide, a scroll of 151 skips 15 and leaves 1.
  scroll_ = scroll - line.cursorToX(skipped);
  const int top = area.top() + (area.height() - QFontMetrics(font).height() + 1) / 2;
  // Relative to start, where this layout begins, not to the updated first_shown_.
  return {QPointF(area.left() - scroll, top), start};
}

qsizetype LongTextView::PositionAt(const QString& text, const QFont& font, const QRect& area, int x) const {
  QTextLayout layout(text.mid(first_shown_, 2 * kStretch), font);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  layout.endLayout();
  // The text may have shrunk to less than first_shown_ since the last layout.
  return std::min(first_shown_ + line.xToCursor(x - area.left() + scroll_), text.size());
}

qreal LongTextView::XOf(const QString& text, const QFont& font, const QRect& area, qsizetype position) const {
  // Positions out of reach get an x just outside the area, without a layout.
  if (position < first_shown_) return area.left() - 1;
  const qsizetype offset = position - first_shown_;
  if (offset > 2 * kStretch) return area.right() + 1;
  QTextLayout layout(text.mid(first_shown_, offset), font);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  layout.endLayout();
  return area.left() - scroll_ + line.cursorToX(static_cast<int>(offset));
}

}  // namespace fracbase
