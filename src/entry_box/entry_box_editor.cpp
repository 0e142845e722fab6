/*
 * Gives a Qt line edit its own undo history and takes over key, mouse, input method and paint work
 * while its text is longer than kLongText, when the box is put in NoEcho mode so that Qt does not
 * lay the text out. Edits made here go through Edit, which changes the box with Replace and
 * records the change; edits Qt makes to a short text are worked out in TextEdited by comparing
 * with shown_, the state last taken from the box. While editing_ is set, the signal handlers leave
 * shown_ and the history alone.
 */
#include "entry_box/entry_box_editor.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleHints>
#include <QStyleOptionFrame>
#include <QTextLayout>
#include <QTimerEvent>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "entry_box/long_text.h"

namespace fracbase {

namespace {

using Kind = EditHistory::Kind;

bool IsLongText(qsizetype length) { return length > EntryBoxEditor::kLongText; }

// Larger edits replace the whole text at once: Qt's line edit would keep a
// record per character of them.
constexpr qsizetype kLargeEdit = 4096;

// How much text around the cursor an input method is shown of a long text.
constexpr qsizetype kSurrounding = 1024;

// Line feed, vertical tab, form feed, carriage return, next line, line and
// paragraph separator.
constexpr bool IsLineBreak(char16_t u) {
  // The cast back to 16 bits makes values below 0x0a wrap to large ones, so a single comparison
  // covers 0x0a to 0x0d: a tab, 0x09, becomes 0xffff and fails. Masking the lowest bit folds
  // 0x2029 onto 0x2028.
  return static_cast<char16_t>(u - 0x0a) <= 3 || u == 0x85 || (u & 0xfffe) == 0x2028;
}

// Where the first line break is, or the size. A paste of megabytes is
// looked through eight code units at a time (GCC's and Clang's vectors).
qsizetype FirstLineBreak(const QString& text) {
  using Units = std::uint16_t __attribute__((vector_size(16)));
  const QChar* units = text.constData();
  const qsizetype size = text.size();
  qsizetype i = 0;
  // The bound keeps each load of eight units inside the text; up to seven units at the end are
  // left to the loop below.
  for (; i + 8 <= size; i += 8) {
    Units u;
    std::memcpy(&u, units + i, sizeof u);
    // The same test as IsLineBreak, lane by lane. Vector lanes stay 16 bits wide, so the
    // subtraction wraps without a cast, and a lane that matches becomes all ones.
    const auto hit = (u - 0x0a <= 3) | (u == 0x85) | ((u & 0xfffe) == 0x2028);
    std::uint64_t half[2];
    std::memcpy(half, &hit, sizeof half);
    // This tells only that one of the eight units is a break; i stays at the block's start and the
    // loop below finds which.
    if ((half[0] | half[1]) != 0) break;
  }
  while (i < size && !IsLineBreak(units[i].unicode())) ++i;
  return i;
}

// Qt's test for a key's text that a line edit inserts.
bool IsTypedText(const QKeyEvent* event) {
  const QString typed = event->text();
  if (typed.isEmpty()) return false;
  const QChar c = typed.at(0);
  // Tested before the modifiers, so that a format character such as the zero width joiner counts
  // as typed even with Ctrl+Shift held.
  if (c.category() == QChar::Other_Format) return true;
  const Qt::KeyboardModifiers modifiers = event->modifiers();
  // Compared for equality, not tested as a flag: Ctrl together with Alt, which some keyboards send
  // for AltGr, still types its character.
  if (modifiers == Qt::ControlModifier || modifiers == (Qt::ShiftModifier | Qt::ControlModifier)) return false;
  return c.isPrint() || c.category() == QChar::Other_PrivateUse ||
         (c.isHighSurrogate() && typed.size() > 1 && typed.at(1).isLowSurrogate());
}

// Right and Left with a selection move to its end under the X11 scheme of
// keys, by a character from the cursor under the others. Qt tells the
// scheme only through its key bindings: only X11's binds Ctrl+K.
bool CollapsesSelection() { return !QKeySequence::keyBindings(QKeySequence::DeleteEndOfLine).isEmpty(); }

// The caption is looked up in QLineEdit's translation context, so the entries read as in Qt's own
// menu. A key without a binding, such as UnknownKey, adds no shortcut.
QString MenuText(const char* caption, QKeySequence::StandardKey key) {
  QString text = QLineEdit::tr(caption);
  const QKeySequence shortcut(key);
  if (!shortcut.isEmpty() && QGuiApplication::styleHints()->showShortcutsInContextMenus()) {
    text += QLatin1Char('\t') + shortcut.toString(QKeySequence::NativeText);
  }
  return text;
}

// The other end of the selection, or the cursor when nothing is selected.
qsizetype AnchorOf(const QLineEdit& box) {
  const qsizetype cursor = box.cursorPosition();
  if (!box.hasSelectedText()) return cursor;
  return cursor == box.selectionStart() ? box.selectionEnd() : box.selectionStart();
}

}  // namespace

// The box as it was after the last change or cursor move taken in. When an edit arrives, this is
// the state before it, which the history needs for the cursor and TextEdited needs for the
// comparison.
struct EntryBoxEditor::Shown {
  QString text;  // empty for a long text, which the box edits itself
  qsizetype cursor = 0;
  qsizetype anchor = 0;
};

EntryBoxEditor::EntryBoxEditor(EntryBoxLineEdit* box)
    : QObject(box),
      box_(box),
      shown_(std::make_unique<Shown>()),
      history_(std::make_unique<EditHistory>()),
      view_(std::make_unique<LongTextView>()) {
  connect(box, &QLineEdit::textEdited, this, &EntryBoxEditor::TextEdited);
  connect(box, &QLineEdit::textChanged, this, &EntryBoxEditor::TextChanged);
  connect(box, &QLineEdit::cursorPositionChanged, this, &EntryBoxEditor::CursorMoved);
  connect(box, &QLineEdit::selectionChanged, this, [this] {
    // During an edit made here the selection passes through states of its own, which must not
    // replace the state from before the edit.
    if (!editing_) TakeShown();
    box_->update();
  });
}

// Defined here because the unique_ptr members need complete types to delete, and Shown is
// completed only in this file.
EntryBoxEditor::~EntryBoxEditor() = default;

bool EntryBoxEditor::CanUndo() const { return !box_->isReadOnly() && history_->CanUndo(); }
bool EntryBoxEditor::CanRedo() const { return !box_->isReadOnly() && history_->CanRedo(); }

// Turns line breaks into spaces, a CR LF pair into a single one, and drops those at the end.
// "a\r\nb\n" is first cut to "a\r\nb"; then the CR is skipped and the LF becomes a space, which
// gives "a b".
QString EntryBoxEditor::Pasted(const QString& text) {
  // Most pastes have no line break but perhaps the last: no copy for them.
  const qsizetype first = FirstLineBreak(text);
  if (first == text.size()) return text;
  qsizetype end = text.size();
  while (end > 0 && IsLineBreak(text.at(end - 1).unicode())) --end;
  // The first break belongs to the run at the end, so cutting the end off was all there was to do.
  if (first >= end) return text.left(end);
  QString pasted = text.left(end);
  qsizetype i = first;
  // Rewrites in place: i never gets ahead of j, so no unit is overwritten before it has been read.
  for (qsizetype j = first; j < pasted.size(); ++j) {
    const char16_t c = pasted.at(j).unicode();
    if (c == '\r' && j + 1 < pasted.size() && pasted.at(j + 1) == QLatin1Char('\n')) continue;
    pasted[i++] = IsLineBreak(c) ? QChar(QLatin1Char(' ')) : QChar(c);
  }
  pasted.truncate(i);
  return pasted;
}

void EntryBoxEditor::TakeShown() {
  const QString all = box_->text();
  // A copy kept of a long text would share its data with the box and make the next edit in place
  // copy megabytes.
  shown_->text = IsLongText(all.size()) ? QString() : all;
  shown_->cursor = box_->cursorPosition();
  shown_->anchor = AnchorOf(*box_);
}

// Switches between Qt's normal display and NoEcho, in which the display text is empty and costs no
// layout. The length is passed in because Replace calls this before the box holds the new text.
void EntryBoxEditor::FitEchoTo(qsizetype length) {
  const QLineEdit::EchoMode wanted = IsLongText(length) ? QLineEdit::NoEcho : QLineEdit::Normal;
  // Leaving early also matters for preedit_ and the blinking, which are reset only when the mode
  // really changes.
  if (box_->echoMode() == wanted) return;
  // The echo mode also marks the box as a password entry for input methods;
  // it is none.
  const Qt::InputMethodHints hints = box_->inputMethodHints();
  box_->setEchoMode(wanted);
  box_->setInputMethodHints(hints);
  box_->setAttribute(Qt::WA_InputMethodEnabled, !box_->isReadOnly());
  // The text being composed belongs to whoever displays it, and that has just changed sides.
  preedit_.clear();
  RestartBlink();
}

// Qt's own edits, made while the text is short: what changed is found
// around where the cursor was.
void EntryBoxEditor::TextEdited(const QString& now) {
  if (editing_) return;
  // Tells TextChanged, which follows for the same change, that this was an edit by the user and
  // not a setText from outside.
  qt_edited_ = true;
  const Shown before = *shown_;
  const QString& old = before.text;
  // An empty copy next to a text that is long, or one unit short of it, can mean that the box held
  // a long text, of which no copy was kept. The + 1 covers one unit deleted from a text just over
  // the limit.
  if (old.isEmpty() && IsLongText(now.size() + 1)) {
    history_->Clear();  // not an edit this box knows how to take back
    return;
  }
  // The common prefix may not run past the cursor. Typing "a" at 1 in "aaa" would otherwise match
  // three characters and place the insertion at 3; stopped at 1, the rest matches as suffix and
  // the edit is "a" inserted at 1.
  const qsizetype low = std::min(before.cursor, before.anchor);
  qsizetype prefix = 0;
  const qsizetype shorter = std::min(old.size(), now.size());
  while (prefix < shorter && prefix < low && old.at(prefix) == now.at(prefix)) ++prefix;
  // Limited to what the prefix left over, so that the two never overlap and the lengths below
  // cannot become negative.
  qsizetype suffix = 0;
  while (suffix < shorter - prefix && old.at(old.size() - 1 - suffix) == now.at(now.size() - 1 - suffix)) ++suffix;
  EditHistory::Edit edit{prefix, old.mid(prefix, old.size() - prefix - suffix),
                         now.mid(prefix, now.size() - prefix - suffix)};
  const qsizetype removed = edit.removed.size();
  // "abc" with the cursor at 3 becoming "ab" gives start 2 and one unit removed, and 2 + 1 is the
  // old cursor. Two units count when they begin with a high surrogate, one character outside the
  // basic plane.
  const bool backspace = edit.inserted.isEmpty() && edit.start + removed == before.cursor &&
                         (removed == 1 || (removed == 2 && edit.removed.at(0).isHighSurrogate()));
  const bool forward =
      edit.inserted.isEmpty() && edit.start == before.cursor && edit.start + removed == NextCharacter(old, edit.start);
  // What fits none of the cases below stays Alone, for instance text both removed and inserted
  // while nothing was selected, or an insertion away from the cursor.
  Kind kind = Kind::Alone;
  if (before.cursor == before.anchor && removed == 0 && edit.start == before.cursor) {
    kind = Kind::Typing;
  } else if (before.cursor == before.anchor && backspace) {
    kind = Kind::Backspace;
  } else if (before.cursor == before.anchor && forward) {
    kind = Kind::Delete;
  } else if (before.cursor != before.anchor || edit.inserted.isEmpty()) {
    // A selection removed, or a word or the rest of the line selected and removed.
    kind = Kind::Selection;
  }
  history_->Record(edit, kind, {before.cursor, before.anchor}, box_->cursorPosition());
}

void EntryBoxEditor::TextChanged(const QString& now) {
  if (!editing_) {
    // A setText sends textChanged without textEdited. The recorded positions refer to the old
    // text, so undoing them in the new one would damage it.
    if (!qt_edited_) history_->Clear();  // set from outside: a new text
    FitEchoTo(now.size());
    TakeShown();
  }
  // Cleared even while editing_ is set, so that the flag never carries over to a later change.
  qt_edited_ = false;
}

void EntryBoxEditor::CursorMoved() {
  if (editing_) return;
  // Qt's line edit tells of the cursor before the text of an input method's
  // commit; TextEdited takes both.
  const QString now = box_->text();
  // For a short text that already differs from the copy, taking it now would lose the old text
  // before TextEdited could compare. A long text has no copy to compare with and goes on.
  if (!IsLongText(now.size()) && now != shown_->text) return;
  // A cursor at the place already taken in has not moved on its own account, so typing in a row
  // stays one step.
  if (box_->cursorPosition() != shown_->cursor) history_->Separate();
  TakeShown();
  RestartBlink();
}

// Changes the box without recording anything. The callers, Edit and ApplyChange, set editing_
// around it; without that, a large edit's setText would clear the history through TextChanged. The
// range from start over removed must lie within the text.
void EntryBoxEditor::Replace(qsizetype start, qsizetype removed, const QString& inserted) {
  const qsizetype size = box_->text().size() - removed + inserted.size();
  // Before a long text goes in, or Qt lays it all out once.
  if (IsLongText(size)) FitEchoTo(size);
  if (removed + inserted.size() > kLargeEdit) {
    // Made afresh: a replace in place would first copy the whole text,
    // which the history may share. With room for typing, which would
    // otherwise copy it all at the first key.
    const QString now = box_->text();
    QString next;
    next.reserve(size + kLargeEdit);
    next.append(QStringView(now).first(start)).append(inserted).append(QStringView(now).sliced(start + removed));
    box_->setText(next);
  } else {
    if (removed > 0) {
      // Insert replaces the selection, and with an empty text just deletes it, so small
      // insertions, removals and replacements share one call.
      box_->setSelection(static_cast<int>(start), static_cast<int>(removed));
    } else {
      box_->setCursorPosition(static_cast<int>(start));
    }
    box_->insert(inserted);
  }
  // Needed after setText, which leaves the cursor at the end of the whole text.
  box_->setCursorPosition(static_cast<int>(start + inserted.size()));
  // The way back to normal display comes last: done while the box still held the long text, it
  // would make Qt lay that out.
  FitEchoTo(size);
}

void EntryBoxEditor::Edit(qsizetype start, qsizetype removed, const QString& inserted, Kind kind) {
  // Returning here keeps empty steps out of the history, and keeps callers that do not check from
  // changing a read-only box.
  if (box_->isReadOnly() || (removed == 0 && inserted.isEmpty())) return;
  const Shown before = *shown_;
  // The removed text has to be read before Replace, after which the box no longer holds it.
  EditHistory::Edit edit{start, box_->text().mid(start, removed), inserted};
  editing_ = true;
  Replace(start, removed, inserted);
  editing_ = false;
  history_->Record(edit, kind, {before.cursor, before.anchor}, start + inserted.size());
  // The signal handlers stood aside during the edit, so the new state is taken in here, after
  // Record has used the old one.
  TakeShown();
  box_->update();
}

void EntryBoxEditor::ReplaceText(qsizetype start, qsizetype length, const QString& with) {
  // Keeps the replacement from joining a step of typing that is still open.
  history_->Separate();
  Edit(start, length, with, Kind::Alone);
}

void EntryBoxEditor::Insert(const QString& inserted, Kind kind) {
  if (box_->hasSelectedText()) {
    Edit(box_->selectionStart(), box_->selectionLength(), inserted, kind);
  } else {
    Edit(box_->cursorPosition(), 0, inserted, kind);
  }
}

void EntryBoxEditor::RemoveSelected() {
  if (box_->hasSelectedText()) Edit(box_->selectionStart(), box_->selectionLength(), QString(), Kind::Selection);
}

void EntryBoxEditor::Select(qsizetype anchor, qsizetype cursor) {
  if (anchor == cursor) {
    box_->setCursorPosition(static_cast<int>(cursor));
  } else {
    // A negative length puts the cursor at the lower end: anchor 7 and cursor 3 become
    // setSelection(7, -4).
    box_->setSelection(static_cast<int>(anchor), static_cast<int>(cursor - anchor));
  }
}

// As Qt's line edit: the selection runs from its far end, or from the cursor
// when there is none.
void EntryBoxEditor::MoveCursor(qsizetype position, bool mark) {
  if (!mark) {
    box_->setCursorPosition(static_cast<int>(position));
    return;
  }
  Select(AnchorOf(*box_), position);
}

void EntryBoxEditor::Paste() {
  if (box_->isReadOnly()) return;
  const QString clip = Pasted(QGuiApplication::clipboard()->text(QClipboard::Clipboard));
  // With a selection an empty paste still goes on, and removes the selected text.
  if (clip.isEmpty() && !box_->hasSelectedText()) return;
  history_->Separate();
  Insert(clip, Kind::Alone);
}

void EntryBoxEditor::Copy() const {
  // Goes through selectedText because Qt's own copy leaves the clipboard alone when the echo mode
  // is not Normal, as with a long text.
  if (box_->hasSelectedText()) QGuiApplication::clipboard()->setText(box_->selectedText(), QClipboard::Clipboard);
}

void EntryBoxEditor::Cut() {
  if (box_->isReadOnly() || !box_->hasSelectedText()) return;
  Copy();
  RemoveSelected();
}

void EntryBoxEditor::DeleteSelection() {
  if (box_->isReadOnly() || !box_->hasSelectedText()) return;
  RemoveSelected();
  // Closes the step, so that typing afterwards starts a new one; RemoveSelected alone leaves it
  // open for the typing that replaces the selection.
  history_->Separate();
}

void EntryBoxEditor::ApplyChange(bool undo) {
  if (box_->isReadOnly()) return;
  if (undo ? !history_->CanUndo() : !history_->CanRedo()) return;
  // The history hands in the text it kept and gets back what the box held there. Undoing "abc"
  // typed at 2 replaces three characters at 2 with nothing and returns "abc", which Redo needs.
  const EditHistory::Replace replace = [this](qsizetype start, qsizetype length, const QString& with) {
    QString taken = box_->text().mid(start, length);
    Replace(start, length, with);
    return taken;
  };
  editing_ = true;
  const EditHistory::Place after = undo ? history_->Undo(replace) : history_->Redo(replace);
  // Still under editing_, or CursorMoved would take this for a move by the user.
  Select(after.anchor, after.cursor);
  editing_ = false;
  TakeShown();
  box_->update();
}

void EntryBoxEditor::Undo() { ApplyChange(true); }
void EntryBoxEditor::Redo() { ApplyChange(false); }

void EntryBoxEditor::FocusIn() { RestartBlink(); }

void EntryBoxEditor::FocusOut() { blink_.stop(); }

// The keys whose handling in Qt's line edit goes through its layout of the
// text, or would keep a record per character, done as Qt does them.
bool EntryBoxEditor::LongKeyPress(QKeyEvent* event) {
  const qsizetype cursor = box_->cursorPosition();
  // No copy of the text may outlive the lookup: an edit would then copy all of it.
  const auto at = [this, cursor](qsizetype (*rule)(const QString&, qsizetype)) { return rule(box_->text(), cursor); };
  const bool selected = box_->hasSelectedText();
  const bool editable = !box_->isReadOnly();
  const bool collapse = selected && CollapsesSelection();
  if (event->matches(QKeySequence::MoveToNextChar)) {
    // Under the X11 scheme the arrow only drops the selection and lands on its edge; otherwise it
    // moves one character on from the cursor.
    MoveCursor(collapse ? box_->selectionEnd() : at(NextCharacter), false);
  } else if (event->matches(QKeySequence::MoveToPreviousChar)) {
    MoveCursor(collapse ? box_->selectionStart() : at(PreviousCharacter), false);
  } else if (event->matches(QKeySequence::SelectNextChar)) {
    MoveCursor(at(NextCharacter), true);
  } else if (event->matches(QKeySequence::SelectPreviousChar)) {
    MoveCursor(at(PreviousCharacter), true);
  } else if (event->matches(QKeySequence::MoveToNextWord)) {
    MoveCursor(at(NextWord), false);
  } else if (event->matches(QKeySequence::MoveToPreviousWord)) {
    MoveCursor(at(PreviousWord), false);
  } else if (event->matches(QKeySequence::SelectNextWord)) {
    MoveCursor(at(NextWord), true);
  } else if (event->matches(QKeySequence::SelectPreviousWord)) {
    MoveCursor(at(PreviousWord), true);
  } else if (event->matches(QKeySequence::Copy)) {
    Copy();
  } else if (event->matches(QKeySequence::Cut)) {
    Cut();
  } else {
    // In a read-only box the editing keys are reported as not handled.
    return editable && LongEditKeyPress(event);
  }
  return true;
}

bool EntryBoxEditor::LongEditKeyPress(QKeyEvent* event) {
  const qsizetype cursor = box_->cursorPosition();
  const auto at = [this, cursor](qsizetype (*rule)(const QString&, qsizetype)) { return rule(box_->text(), cursor); };
  const bool selected = box_->hasSelectedText();
  // An existing selection is deleted instead of the word. At the end of the text the target equals
  // the cursor, nothing gets selected and RemoveSelected does nothing.
  const auto delete_to = [&](qsizetype to) {  // a word: selected, then deleted
    if (!selected) MoveCursor(to, true);
    RemoveSelected();
  };
  if (event->matches(QKeySequence::Delete)) {
    if (selected) {
      RemoveSelected();
    } else if (const qsizetype next = at(NextCharacter); next > cursor) {
      Edit(cursor, next - cursor, QString(), Kind::Delete);
    }
  } else if (event->matches(QKeySequence::DeleteEndOfWord)) {
    delete_to(at(NextWord));
  } else if (event->matches(QKeySequence::DeleteStartOfWord) ||
             (event->key() == Qt::Key_Backspace && event->modifiers() == Qt::ControlModifier)) {
    delete_to(at(PreviousWord));
  } else if (event->matches(QKeySequence::DeleteEndOfLine) || event->matches(QKeySequence::DeleteCompleteLine)) {
    if (event->matches(QKeySequence::DeleteCompleteLine)) {
      Select(0, box_->text().size());
    } else {
      Select(cursor, box_->text().size());
    }
    // The deleted line goes to the clipboard, as Qt's line edit does for these keys. With nothing
    // after the cursor, Copy leaves the clipboard as it was.
    Copy();
    RemoveSelected();
  } else if (event->key() == Qt::Key_Backspace && (event->modifiers() & ~Qt::ShiftModifier) == Qt::NoModifier) {
    if (selected) {
      RemoveSelected();
    } else if (cursor > 0) {
      // Steps back over one code unit, or two for a surrogate pair, and not over a whole visible
      // character: after "e" and a combining accent, Backspace removes just the accent.
      const auto pair = [](const QString& all, qsizetype end) {
        return end > 1 && all.at(end - 1).isLowSurrogate() && all.at(end - 2).isHighSurrogate() ? end - 2 : end - 1;
      };
      const qsizetype from = at(pair);
      Edit(from, cursor - from, QString(), Kind::Backspace);
    }
  } else if (IsTypedText(event)) {
    if (selected) {
      // The replacement opens a new step of kind Selection, which the typing that follows may
      // join.
      history_->Separate();
      Insert(event->text(), Kind::Selection);
    } else {
      Edit(cursor, 0, event->text(), Kind::Typing);
    }
  } else {
    return false;
  }
  return true;
}

bool EntryBoxEditor::KeyPress(QKeyEvent* event) {
  // Undo, Redo and Paste are taken here for short texts too, so that they use this history and
  // line break handling and not Qt's. A result of false leaves the key to the line edit.
  if (event->matches(QKeySequence::Undo)) {
    Undo();
  } else if (event->matches(QKeySequence::Redo)) {
    Redo();
  } else if (event->matches(QKeySequence::Paste)) {
    Paste();
  } else if (!ShowsLongText() || !LongKeyPress(event)) {
    return false;
  }
  return true;
}

bool EntryBoxEditor::InputMethod(QInputMethodEvent* event) {
  if (!ShowsLongText() || box_->isReadOnly()) return false;
  // An event that brings no text, no replacement and no change of the composed text must not cost
  // the user the selection.
  const bool input =
      !event->commitString().isEmpty() || event->preeditString() != preedit_ || event->replacementLength() > 0;
  if (input && box_->hasSelectedText()) {
    history_->Separate();
    RemoveSelected();
  }
  // The replacement start is relative to the cursor and often negative: with the cursor at 10, a
  // start of -3 and a length of 3 replace 7 to 10. Both are limited to the text.
  const qsizetype at =
      std::clamp<qsizetype>(box_->cursorPosition() + event->replacementStart(), 0, box_->text().size());
  const qsizetype replaced = std::min<qsizetype>(event->replacementLength(), box_->text().size() - at);
  // With nothing committed or replaced, Edit returns at once; composed text stays out of the box
  // and the history until it is committed.
  Edit(at, replaced, event->commitString(), Kind::Typing);
  preedit_ = event->preeditString();
  RestartBlink();
  event->accept();
  return true;
}

QVariant EntryBoxEditor::InputMethodQuery(Qt::InputMethodQuery query) const {
  // The qualified call skips virtual dispatch, so an override in the box cannot lead back here.
  if (!ShowsLongText()) return box_->QLineEdit::inputMethodQuery(query);
  const qsizetype cursor = box_->cursorPosition();
  const qsizetype anchor = AnchorOf(*box_);
  // The surrounding text starts here, and the cursor and anchor positions below are counted from
  // it. With both at 5000, from is 3976, both are reported as 1024 and 2048 characters are shown.
  const qsizetype from = std::max<qsizetype>(0, std::min(cursor, anchor) - kSurrounding);
  switch (query) {
    case Qt::ImCursorRectangle:
      return CharacterRect(cursor);
    case Qt::ImAnchorRectangle:
      return CharacterRect(anchor);
    case Qt::ImSurroundingText:
      return box_->text().mid(from, std::max(cursor, anchor) + kSurrounding - from);
    case Qt::ImCursorPosition:
      return static_cast<int>(cursor - from);
    case Qt::ImAnchorPosition:
      return static_cast<int>(anchor - from);
    case Qt::ImAbsolutePosition:
      return static_cast<int>(cursor);
    case Qt::ImTextBeforeCursor:
      // The length is the smaller of the two because near the start there is less: with the cursor
      // at 10 this is the first 10 characters.
      return box_->text().mid(std::max<qsizetype>(0, cursor - kSurrounding), std::min(cursor, kSurrounding));
    case Qt::ImTextAfterCursor:
      return box_->text().mid(cursor, kSurrounding);
    case Qt::ImCurrentSelection:
      return box_->selectedText();
    default:
      return box_->QLineEdit::inputMethodQuery(query);
  }
}

QRect EntryBoxEditor::Contents() const {
  const QStyleOptionFrame panel = box_->StyleOption();
  return box_->style()->subElementRect(QStyle::SE_LineEditContents, &panel, box_).marginsRemoved(box_->textMargins());
}

QRect EntryBoxEditor::CharacterRect(qsizetype position) const {
  const QRect area = LineEditTextArea(Contents());
  const int height = box_->fontMetrics().height();
  const int top = area.top() + (area.height() - height + 1) / 2;
  const QString all = box_->text();
  position = std::clamp<qsizetype>(position, 0, all.size());
  const qsizetype next = NextCharacter(all, position);
  if (ShowsLongText()) {
    const qreal left = view_->XOf(all, box_->font(), area, position);
    // At the end of the text there is no next character, and the rectangle becomes one pixel wide.
    // The - 1 below is there because QRect's corner points are inclusive.
    const qreal right = next > position ? view_->XOf(all, box_->font(), area, next) : left + 1;
    return QRect(QPoint(qRound(left), top), QPoint(qRound(right) - 1, top + height - 1));
  }
  // Qt's line edit tells where its cursor is; the rest is measured from there.
  QTextLayout layout(box_->displayText(), box_->font());
  layout.beginLayout();
  QTextLine line = layout.createLine();
  layout.endLayout();
  // Where the layout's x = 0 falls in the box, Qt's scrolling included: a cursor at 50 in the box
  // and 120 in the layout gives -70, so a character at 100 in the layout is at 30.
  const qreal origin = LineEditCursorX(box_->QtCursorRect()) - line.cursorToX(box_->cursorPosition());
  const qreal left = origin + line.cursorToX(static_cast<int>(position));
  const qreal right = next > position ? origin + line.cursorToX(static_cast<int>(next)) : left + 1;
  return QRect(QPoint(qRound(left), top), QPoint(qRound(right) - 1, top + height - 1));
}

qsizetype EntryBoxEditor::PositionAt(QPoint point) const {
  if (!ShowsLongText()) return box_->cursorPositionAt(point);  // not const in Qt 6.4
  return view_->PositionAt(box_->text(), box_->font(), LineEditTextArea(Contents()), point.x());
}

bool EntryBoxEditor::Paint() {
  if (!ShowsLongText()) return false;
  QPainter painter(box_);
  const QStyleOptionFrame panel = box_->StyleOption();
  box_->style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, box_);
  QTextLayout layout;
  const qsizetype cursor = drop_at_ >= 0 ? drop_at_ : box_->cursorPosition();
  const QRect contents = Contents();
  const LongTextView::Stretch stretch =
      view_->LayOut(layout, box_->text(), cursor, preedit_, box_->font(), LineEditTextArea(contents));
  const QPalette::ColorGroup group =
      !box_->isEnabled() ? QPalette::Disabled : (box_->isActiveWindow() ? QPalette::Active : QPalette::Inactive);
  QList<QTextLayout::FormatRange> formats;
  // The layout's text also holds the composed text, which is not part of the box's text and must
  // not count when the selection is limited.
  const qsizetype shown = layout.text().size() - preedit_.size();
  if (box_->hasSelectedText()) {
    // From positions in the text to positions in the stretch laid out: a selection from 900 to
    // 1010 with the stretch starting at 1000 becomes 0 to 10.
    const qsizetype start = std::max(qsizetype{box_->selectionStart()} - stretch.first, qsizetype{0});
    const qsizetype end = std::min(qsizetype{box_->selectionEnd()} - stretch.first, shown);
    if (end > start) {
      QTextLayout::FormatRange range;
      range.start = static_cast<int>(start);
      range.length = static_cast<int>(end - start);
      range.format.setBackground(box_->palette().brush(group, QPalette::Highlight));
      range.format.setForeground(box_->palette().brush(group, QPalette::HighlightedText));
      formats.append(range);
    }
  }
  if (!preedit_.isEmpty()) {
    QTextLayout::FormatRange range;
    range.start = static_cast<int>(cursor - stretch.first);
    range.length = static_cast<int>(preedit_.size());
    range.format.setFontUnderline(true);
    formats.append(range);
  }
  painter.setClipRect(contents);
  painter.setPen(box_->palette().color(group, QPalette::Text));
  layout.draw(&painter, stretch.origin, formats, contents);
  if ((box_->hasFocus() && blink_on_) || drop_at_ >= 0) {
    // The cursor stands after the composed text, which is laid out at the cursor's place.
    layout.drawCursor(&painter, stretch.origin, static_cast<int>(cursor - stretch.first + preedit_.size()),
                      box_->style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, box_));
  }
  return true;
}

void EntryBoxEditor::RestartBlink() {
  // Each restart begins with the cursor visible, so it does not vanish while moving. Half the
  // flash time is one phase: 1000 ms toggles it every 500. A time of zero leaves it steadily
  // shown.
  blink_on_ = true;
  const int period = QGuiApplication::styleHints()->cursorFlashTime() / 2;
  if (ShowsLongText() && box_->hasFocus() && period > 0) {
    blink_.start(period, this);
  } else {
    blink_.stop();
  }
  box_->update();
}

void EntryBoxEditor::timerEvent(QTimerEvent* event) {
  if (event->timerId() == blink_.timerId()) {
    blink_on_ = !blink_on_;
    box_->update();
  } else if (event->timerId() == triple_click_.timerId()) {
    // A basic timer repeats, so it is stopped at its first tick; from then on a press is an
    // ordinary click again.
    triple_click_.stop();
  } else {
    QObject::timerEvent(event);
  }
}

bool EntryBoxEditor::MousePress(QMouseEvent* event) {
  if (!ShowsLongText() || event->button() == Qt::RightButton) return false;
  const QPoint at = event->position().toPoint();
  // A press soon after a double click and close to it is the third click, which selects the whole
  // text.
  if (triple_click_.isActive() && (at - triple_click_at_).manhattanLength() < QApplication::startDragDistance()) {
    box_->selectAll();
    return true;
  }
  MoveCursor(PositionAt(at), event->modifiers().testFlag(Qt::ShiftModifier));
  return true;
}

bool EntryBoxEditor::MouseMove(QMouseEvent* event) {
  if (!ShowsLongText()) return false;
  if (event->buttons().testFlag(Qt::LeftButton)) MoveCursor(PositionAt(event->position().toPoint()), true);
  return true;
}

bool EntryBoxEditor::MouseRelease(QMouseEvent* event) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  // The X selection pasted with the middle button: as a paste, line breaks and all.
  if (event->button() == Qt::MiddleButton && clipboard->supportsSelection() && !box_->isReadOnly()) {
    // Without this, Insert would replace the selected text; a middle click is meant to add at the
    // cursor.
    box_->deselect();
    const QString chosen = Pasted(clipboard->text(QClipboard::Selection));
    if (!chosen.isEmpty()) {
      history_->Separate();
      Insert(chosen, Kind::Alone);
    }
    // Handled even when nothing was pasted, or Qt would paste the X selection itself.
    return true;
  }
  if (!ShowsLongText()) return false;
  if (event->button() == Qt::LeftButton && box_->hasSelectedText() && clipboard->supportsSelection()) {
    clipboard->setText(box_->selectedText(), QClipboard::Selection);
  }
  return true;
}

bool EntryBoxEditor::MouseDoubleClick(QMouseEvent* event) {
  if (!ShowsLongText() || event->button() != Qt::LeftButton) return false;
  const auto [start, end] = WordAt(box_->text(), PositionAt(event->position().toPoint()));
  // Sets the anchor at the word's start, then extends to its end, so that a later move with the
  // button held keeps the start fixed.
  MoveCursor(start, false);
  MoveCursor(end, true);
  triple_click_at_ = event->position().toPoint();
  triple_click_.start(QApplication::doubleClickInterval(), this);
  return true;
}

QMenu* EntryBoxEditor::CreateMenu() {
  auto* menu = new QMenu(box_);
  const bool editable = !box_->isReadOnly();
  const bool selected = box_->hasSelectedText();
  // slot is generic because the entries connect both to member functions and, for Select All, to a
  // lambda.
  const auto add = [this, menu](const char* caption, QKeySequence::StandardKey key, const char* name, bool enabled,
                                auto slot) {
    QAction* action = menu->addAction(MenuText(caption, key));
    action->setObjectName(QLatin1String(name));
    action->setIcon(QIcon::fromTheme(QLatin1String(name)));
    action->setEnabled(enabled);
    connect(action, &QAction::triggered, this, slot);
  };
  if (editable) {
    add("&Undo", QKeySequence::Undo, "edit-undo", CanUndo(), &EntryBoxEditor::Undo);
    add("&Redo", QKeySequence::Redo, "edit-redo", CanRedo(), &EntryBoxEditor::Redo);
    menu->addSeparator();
    add("Cu&t", QKeySequence::Cut, "edit-cut", selected, &EntryBoxEditor::Cut);
  }
  add("&Copy", QKeySequence::Copy, "edit-copy", selected, &EntryBoxEditor::Copy);
  if (editable) {
    add("&Paste", QKeySequence::Paste, "edit-paste", !QGuiApplication::clipboard()->text().isEmpty(),
        &EntryBoxEditor::Paste);
    add("Delete", QKeySequence::UnknownKey, "edit-delete", selected, &EntryBoxEditor::DeleteSelection);
  }
  if (!box_->text().isEmpty()) menu->addSeparator();
  add("Select All", QKeySequence::SelectAll, "select-all",
      !box_->text().isEmpty() && box_->selectionLength() != box_->text().size(), [this] { box_->selectAll(); });
  return menu;
}

bool EntryBoxEditor::DragMove(QDragMoveEvent* event) {
  if (!ShowsLongText()) return false;
  if (box_->isReadOnly() || event->mimeData() == nullptr || !event->mimeData()->hasText()) {
    event->ignore();
    // Refused, yet reported as handled, so that the line edit does not decide on the drag again.
    return true;
  }
  MoveCursor(PositionAt(event->position().toPoint()), false);
  event->acceptProposedAction();
  return true;
}

// As Qt's line edit drops, with the text as a paste brings it.
void EntryBoxEditor::Drop(QDropEvent* event) {
  const QMimeData* dropped = event->mimeData();
  if (box_->isReadOnly() || dropped == nullptr || !dropped->hasText()) {
    event->ignore();
    return;
  }
  const QString pasted = Pasted(dropped->text());
  if (event->source() == box_ && event->dropAction() == Qt::CopyAction) box_->deselect();
  const qsizetype at = PositionAt(event->position().toPoint());
  // Moved before the edit, so that CursorMoved takes the drop place into shown_ and Edit records
  // it as the place before the step.
  MoveCursor(at, false);
  event->acceptProposedAction();
  Edit(at, 0, pasted, Kind::Typing);
  // Text dragged within the box stays selected at its new place: three characters dropped at 4
  // select 4 to 7.
  if (event->source() == box_) Select(at, at + pasted.size());
}

}  // namespace fracbase
