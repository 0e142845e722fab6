#pragma once

#include <QPointF>
#include <QRect>
#include <QString>
#include <QTextLayout>

class QFont;
class QPainter;
class QPalette;

namespace fracbase {

// Cursor positions in a line of text as Qt's line edit finds them (through
// QTextLayout, in logical order), computed from the text around the
// position instead of a layout of the whole text: by character (grapheme
// cluster) and by word, where a word ends at white space or at a run of
// the punctuation that Qt counts as word separators.
qsizetype NextCharacter(const QString& text, qsizetype position);
qsizetype PreviousCharacter(const QString& text, qsizetype position);
qsizetype NextWord(const QString& text, qsizetype position);
qsizetype PreviousWord(const QString& text, qsizetype position);
// The word that a double click at the position selects, as [start, end).
std::pair<qsizetype, qsizetype> WordAt(const QString& text, qsizetype position);

// What the entry box assumes of Qt's line edit's inner geometry, the one
// place that knows it: the text lies 2 pixels inside the style's contents
// rectangle at the sides and 1 at top and bottom (QLineEdit's private
// margins), centred vertically in what remains; and the rectangle that
// QLineEdit::cursorRect() gives starts 5 pixels left of the cursor.
QRect LineEditTextArea(const QRect& contents);
int LineEditCursorX(const QRect& cursor_rect);

// Draws a long line of text, and finds positions in it, the way Qt's line
// edit does for a short one, laying out only the stretch around the cursor.
// It keeps which character is at the left edge, so that the text scrolls
// as Qt's does: only as far as brings the cursor into view.
class LongTextView {
 public:
  // The laid-out stretch: its text starts at first in the whole text and is
  // drawn at origin.
  struct Stretch {
    QPointF origin;
    qsizetype first = 0;
  };

  // Lays out the stretch around the cursor in the area, scrolling if the
  // cursor is out of view; preedit (an input method's composition) is shown
  // at the cursor.
  Stretch LayOut(QTextLayout& layout, const QString& text, qsizetype cursor, const QString& preedit, const QFont& font,
                 const QRect& area);
  // The position in the text nearest to x, in the box's coordinates.
  qsizetype PositionAt(const QString& text, const QFont& font, const QRect& area, int x) const;
  // Where the cursor would be drawn for a position in view.
  qreal XOf(const QString& text, const QFont& font, const QRect& area, qsizetype position) const;
  // Starts again from the left end (a new text).
  void Reset();

 private:
  qsizetype first_shown_ = 0;  // the character at the left edge
  qreal scroll_ = 0;           // how much of it lies past the edge
};

}  // namespace fracbase
