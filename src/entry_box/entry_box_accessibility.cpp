/*
 * Presents the entry box to screen readers and other assistive tools through Qt's accessibility
 * interfaces, with its full text whichever echo mode the box is in. Reads come straight from the
 * line edit, while changes to the text go to the editor's ReplaceText, so that they land in its
 * undo history. Geometry is also asked of the editor and converted between box and screen
 * coordinates. The three queries for text around an offset share Piece, which finds the bounds of
 * a character, word, sentence or line.
 */
#include "entry_box/entry_box_accessibility.h"

#include <QAccessibleWidget>
#include <QTextBoundaryFinder>

#include <algorithm>

#include "entry_box/entry_box_editor.h"
#include "entry_box/long_text.h"

namespace fracbase {

namespace {

// Words and sentences are looked for this far around an offset: a screen
// reader asks at every move of the cursor, and a long text is megabytes.
constexpr int kAround = 4096;

// The entry box as a text entry with its whole text, in either mode (Qt's
// own interface would show a long text as an empty password field).
class EntryBox final : public QAccessibleWidget,
                       public QAccessibleTextInterface,
                       public QAccessibleEditableTextInterface {
 public:
  explicit EntryBox(EntryBoxEditor* editor)
      : QAccessibleWidget(editor->Box(), QAccessible::EditableText), editor_(editor) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    // The casts matter: the object has several base classes at different addresses, and the result
    // travels as void*, so it must already point at the base that was asked for.
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::EditableTextInterface) return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  QString text(QAccessible::Text which) const override {
    if (which == QAccessible::Value) return Edit()->text();
    return QAccessibleWidget::text(which);
  }
  void setText(QAccessible::Text which, const QString& text) override {
    if (which == QAccessible::Value) {
      // QLineEdit::setText would reach the editor as a new text from outside and clear the undo
      // history; a replacement from 0 over the whole length is recorded as a step instead.
      editor_->ReplaceText(0, Edit()->text().size(), text);
    } else {
      QAccessibleWidget::setText(which, text);
    }
  }
  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = !Edit()->isReadOnly();
    state.readOnly = Edit()->isReadOnly();
    state.selectableText = true;
    return state;
  }

  // QAccessibleTextInterface
  void selection(int index, int* start, int* end) const override {
    *start = *end = 0;
    // A line edit has at most one selection, so an index other than 0 reports the empty range 0,
    // 0.
    if (index == 0 && Edit()->hasSelectedText()) {
      *start = Edit()->selectionStart();
      *end = Edit()->selectionEnd();
    }
  }
  int selectionCount() const override { return Edit()->hasSelectedText() ? 1 : 0; }
  void addSelection(int start, int end) override { setSelection(0, start, end); }
  void removeSelection(int index) override {
    if (index == 0) Edit()->deselect();
  }
  void setSelection(int index, int start, int end) override {
    if (index == 0) Edit()->setSelection(start, end - start);
  }
  int cursorPosition() const override { return Edit()->cursorPosition(); }
  void setCursorPosition(int position) override { Edit()->setCursorPosition(position); }
  QString text(int start, int end) const override { return Edit()->text().mid(start, end - start); }
  int characterCount() const override { return static_cast<int>(Edit()->text().size()); }
  QRect characterRect(int offset) const override {
    const QRect local = editor_->CharacterRect(offset);
    return QRect(Edit()->mapToGlobal(local.topLeft()), local.size());
  }
  int offsetAtPoint(const QPoint& point) const override {
    const QPoint local = Edit()->mapFromGlobal(point);
    if (!Edit()->rect().contains(local)) return -1;
    return static_cast<int>(editor_->PositionAt(local));
  }
  void scrollToSubstring(int /*start*/, int end) override { Edit()->setCursorPosition(end); }
  QString attributes(int /*offset*/, int* start, int* end) const override {
    *start = 0;
    *end = characterCount();
    return QString();
  }
  QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override {
    return Piece(offset, type, -1, start, end);
  }
  QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override {
    return Piece(offset, type, 1, start, end);
  }
  QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override {
    return Piece(offset, type, 0, start, end);
  }

  // QAccessibleEditableTextInterface
  void deleteText(int start, int end) override { editor_->ReplaceText(start, end - start, QString()); }
  void insertText(int offset, const QString& text) override { editor_->ReplaceText(offset, 0, text); }
  void replaceText(int start, int end, const QString& text) override { editor_->ReplaceText(start, end - start, text); }

 private:
  QLineEdit* Edit() const { return static_cast<QLineEdit*>(widget()); }

  // The piece of text of the boundary type at the offset (where 0), the one
  // before it (-1) or after it (1).
  QString Piece(int offset, QAccessible::TextBoundaryType type, int where, int* start, int* end) const {
    const QString all = Edit()->text();
    const int length = static_cast<int>(all.size());
    *start = *end = -1;
    if (offset < 0 || offset > length) return QString();
    int from = 0;
    int to = length;
    if (type == QAccessible::CharBoundary) {
      const auto next = [&all](int i) { return static_cast<int>(NextCharacter(all, i)); };
      const auto previous = [&all](int i) { return static_cast<int>(PreviousCharacter(all, i)); };
      from = where < 0 ? previous(offset) : where > 0 ? next(offset) : offset;
      to = where < 0 ? offset : next(from);
    } else if (type == QAccessible::WordBoundary || type == QAccessible::SentenceBoundary) {
      // At offset 10000 in a long text the window runs from 5904 to 14096. The finder works on a
      // view into all, so its positions are relative to the window and all must outlive it.
      const int window = std::max(0, offset - kAround);
      const QStringView part = QStringView(all).mid(window, std::min(length, offset + kAround) - window);
      QTextBoundaryFinder finder(
          type == QAccessible::WordBoundary ? QTextBoundaryFinder::Word : QTextBoundaryFinder::Sentence, part.data(),
          part.size());
      const auto at = [&finder, window](int i) {  // the piece that holds i
        finder.setPosition(i - window);
        qsizetype low = finder.isAtBoundary() ? finder.position() : finder.toPreviousBoundary();
        // Set again because toPreviousBoundary has moved the finder; the search forward has to
        // start from i too.
        finder.setPosition(i - window);
        qsizetype high = finder.toNextBoundary();
        // The finder answers -1 when it has no further boundary; the bounds then fall back to the
        // window's start and to the finder's own position.
        return std::pair<int, int>(static_cast<int>(std::max<qsizetype>(low, 0) + window),
                                   static_cast<int>((high < 0 ? finder.position() : high) + window));
      };
      // The offset after the last character is allowed but holds no character, so the last one's
      // piece stands for it.
      std::pair<int, int> piece = at(std::min(offset, length - 1));
      // With "ab cd" and offset 3 the piece is 3 to 5; the one before it is looked up from offset
      // 2 and is the space, 2 to 3.
      if (where < 0) piece = piece.first > 0 ? at(piece.first - 1) : std::pair<int, int>(0, 0);
      if (where > 0) piece = piece.second < length ? at(piece.second) : std::pair<int, int>(length, length);
      from = piece.first;
      to = piece.second;
    } else if (where != 0) {  // the whole text is one line
      // No line lies before or after the single one, so these give an empty range at the start or
      // the end; for the line at the offset the full range set above stands.
      from = to = where < 0 ? 0 : length;
    }
    *start = from;
    *end = to;
    return all.mid(from, to - from);
  }

  EntryBoxEditor* editor_;  // a child of the box, gone with it
};

}  // namespace

QAccessibleInterface* NewEntryBoxAccessible(EntryBoxEditor* editor) { return new EntryBox(editor); }

}  // namespace fracbase
