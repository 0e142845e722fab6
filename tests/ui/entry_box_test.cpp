// The entry box edits a long text exactly as a short one, and both exactly
// as Qt's own line edit: one table of editing cases, each run against Qt's
// line edit, a short entry box and a long one (drawn by the box itself).
// What assistive technology sees is checked after each case too.
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTest>

#include "framework/controls.h"
#include "widget_test.h"

using fracbase::TEdit;

namespace {

// An entry written with markers: "|" the cursor, "^" the other end of the
// selection, "~" a filler: four digits in a short entry, enough to make the
// entry long in a long one.
struct Entry {
  // The three fields describe one state of an edit box, with both positions counted in UTF-16
  // units of text; cursor equal to anchor means that nothing is selected.
  QString text;
  qsizetype cursor = 0;
  qsizetype anchor = 0;
};

// A marker takes its position from the size of the text built so far, so fillers before it are
// already counted at full length. With a filler of 4, "1^~2|3" becomes "1777723" with the anchor
// at 1 and the cursor at 6.
Entry Parse(const QString& marked, qsizetype filler) {
  Entry entry;
  // Zero is a valid place for "^", so -1 stands for a marker that did not occur; the anchor then
  // falls together with the cursor.
  qsizetype anchor = -1;
  for (QChar c : marked) {
    if (c == '|') {
      entry.cursor = entry.text.size();
    } else if (c == '^') {
      anchor = entry.text.size();
    } else if (c == '~') {
      entry.text += QString(filler, QLatin1Char('7'));
    } else {
      entry.text += c;
    }
  }
  entry.anchor = anchor < 0 ? entry.cursor : anchor;
  return entry;
}

// The inverse of Parse, so that a box's state can be compared with a row as written. The same
// filler length must be passed as to Parse, or the digits are not folded back into "~".
QString Marked(const QString& text, qsizetype cursor, qsizetype anchor, qsizetype filler) {
  QString marked;
  const QString fill(filler, QLatin1Char('7'));
  // The loop runs one past the last character, because a cursor or an anchor may stand behind it.
  for (qsizetype i = 0; i <= text.size(); ++i) {
    if (i == anchor && anchor != cursor) marked += '^';
    if (i == cursor) marked += '|';
    if (i < text.size()) marked += text.at(i);
  }
  // Only an unbroken run of filler digits turns into "~". A marker that ends up inside the filler
  // splits the run, and the digits then stay in the result, where they fail the comparison.
  return marked.replace(fill, "~");
}

// A line edit reports the two ends of its selection but not which one is the anchor. The cursor
// stands at one of them, so the anchor is the other: a selection from 1 to 3 with the cursor at 1
// has its anchor at 3.
QString Shown(const QLineEdit* box, qsizetype filler) {
  const qsizetype cursor = box->cursorPosition();
  qsizetype anchor = cursor;
  if (box->hasSelectedText()) anchor = cursor == box->selectionStart() ? box->selectionEnd() : box->selectionStart();
  return Marked(box->text(), cursor, anchor, filler);
}

// What assistive technology reads of the box, marked the same way.
QString Heard(QLineEdit* box, qsizetype filler) {
  // The state is read through the accessible interface alone, not from the box, so a wrong answer
  // there cannot be hidden by a right one from the widget.
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(box);
  QAccessibleTextInterface* text = face->textInterface();
  // No row expects these words, so a missing interface fails the comparison with a readable
  // message instead of ending in a null pointer.
  if (text == nullptr) return "no text interface";
  int start = 0;
  int end = 0;
  text->selection(0, &start, &end);
  const int cursor = text->cursorPosition();
  // The offsets mean something only when there is a selection. Without one the anchor is the
  // cursor, which makes Marked leave out "^".
  const int anchor = text->selectionCount() == 0 ? cursor : cursor == start ? end : start;
  QString heard = Marked(text->text(0, text->characterCount()), cursor, anchor, filler);
  // The suffix spoils an otherwise equal text, so one comparison covers the role and the password
  // state as well.
  if (face->role() != QAccessible::EditableText || face->state().passwordEdit) heard += " (not a plain text entry)";
  return heard;
}

// The entry box's actions are found by name; Qt's own line edit (6.4)
// names none, so its are found by caption.
bool TriggerMenuAction(QLineEdit* box, const QString& name) {
  // The keys are the object names by which the rows ask for an action; the values are the
  // untranslated captions that find the same action in Qt's own menu.
  static const QHash<QString, const char*> kCaptions = {
      {"edit-undo", "&Undo"},   {"edit-redo", "&Redo"},    {"edit-cut", "Cu&t"},        {"edit-copy", "&Copy"},
      {"edit-paste", "&Paste"}, {"edit-delete", "Delete"}, {"select-all", "Select All"}};
  QMenu* menu = nullptr;
  QAction* chosen = nullptr;
  // TEdit is itself a QLineEdit, so the narrower type has to be tried first.
  if (auto* ours = qobject_cast<TEdit*>(box)) {
    menu = ours->CreateContextMenu();
    chosen = menu->findChild<QAction*>(name);
  } else {
    menu = box->createStandardContextMenu();
    // Qt builds its menu from translated captions, so the caption looked for goes through the same
    // translation.
    const QString caption = QLineEdit::tr(kCaptions.value(name));
    for (QAction* action : menu->actions()) {
      // Qt may append the shortcut to the caption after a tab, as in "&Undo", a tab and "Ctrl+Z".
      // Asking for the tab keeps a caption that merely begins with the same word from matching.
      if (action->text() == caption || action->text().startsWith(caption + '\t')) chosen = action;
    }
  }
  // This is read before the trigger, since the action may disable itself by running, and before
  // the menu is deleted, since the action can go with it.
  const bool enabled = chosen != nullptr && chosen->isEnabled();
  if (enabled) chosen->trigger();
  delete menu;
  return enabled;
}

// Steps, separated by spaces: a key ("Home", "Right", "S-Right" with Shift,
// "C-Left" with Ctrl, "CS-z"), "*N" after one repeats it; 'text' typed;
// clip:text put on the clipboard ("\n" for a line break); im:text committed
// by an input method; menu:name triggers the context menu's action.
void Run(QLineEdit* box, const QString& steps) {
  // Only these names can be used in a row; a new key must be added here first, or Run fails with
  // "unknown key".
  static const QHash<QString, Qt::Key> kKeys = {
      {"Home", Qt::Key_Home},    {"End", Qt::Key_End},       {"Left", Qt::Key_Left},
      {"Right", Qt::Key_Right},  {"Delete", Qt::Key_Delete}, {"Backspace", Qt::Key_Backspace},
      {"a", Qt::Key_A},          {"c", Qt::Key_C},           {"v", Qt::Key_V},
      {"x", Qt::Key_X},          {"y", Qt::Key_Y},           {"z", Qt::Key_Z},
      {"Insert", Qt::Key_Insert}};
  // Steps are split at spaces, so none of them can contain one; text for the clipboard writes "_"
  // instead.
  for (const QString& token : steps.split(' ', Qt::SkipEmptyParts)) {
    if (token.startsWith('\'')) {
      // The length less 2 drops both quotes: 'R' has three characters and types one.
      QTest::keyClicks(box, token.mid(1, token.size() - 2));
    } else if (token.startsWith("clip:")) {
      // A row holds a backslash and a letter, two ordinary characters, which become a real line
      // break only here, after the steps have been split.
      QApplication::clipboard()->setText(token.mid(5).replace("\\n", "\n").replace("\\r", "\r").replace('_', ' '));
    } else if (token.startsWith("im:")) {
      // The event has a commit string and no composition, as when an input method delivers
      // finished text at once.
      QInputMethodEvent commit;
      commit.setCommitString(token.mid(3));
      QCoreApplication::sendEvent(box, &commit);
    } else if (token.startsWith("menu:")) {
      // A disabled action counts as a failure too, so a menu step also checks that the action is
      // offered in this state.
      QVERIFY2(TriggerMenuAction(box, token.mid(5)), qPrintable(token + " is not there or disabled"));
    } else {
      QString key = token.section('*', 0, 0);
      const int times = token.contains('*') ? token.section('*', 1).toInt() : 1;
      Qt::KeyboardModifiers modifiers;
      // What stands before the "-" is a set of letters: "CS-z" gives Ctrl and Shift together,
      // "S-Insert" Shift alone.
      if (key.contains('-')) {
        const QString prefix = key.section('-', 0, 0);
        if (prefix.contains('C')) modifiers |= Qt::ControlModifier;
        if (prefix.contains('S')) modifiers |= Qt::ShiftModifier;
        key = key.section('-', 1);
      }
      // Looking up an unknown name in the constant hash would quietly give a key of value 0, so a
      // misspelt step is stopped here.
      QVERIFY2(kKeys.contains(key), qPrintable("unknown key " + key));
      for (int i = 0; i < times; ++i) QTest::keyClick(box, kKeys[key], modifiers);
    }
  }
}

constexpr qsizetype kShortFiller = 4;
// The filler alone is well over the limit, so a long entry stays long when a row deletes a few
// characters beside it. Rows that remove the filler itself take the box back to a short text.
constexpr qsizetype kLongFiller = TEdit::kLongText + 30000;

}  // namespace

// Both boxes live in one window, so the reference and the box under test meet the same focus,
// clipboard and style.
class EntryBoxTest : public fracbase::testing::WidgetTest {
  Q_OBJECT

 public:
  EntryBoxTest() : WidgetTest(Form::Nothing) {}

 protected:
  void SetUp() override {
    window_ = new QWidget;
    reference_ = new QLineEdit(window_);
    box_ = new TEdit(window_);
    window_->show();
    // Focus is only really given inside an active window, so the tests wait for it before they
    // send keys.
    QVERIFY(QTest::qWaitForWindowActive(window_));
  }
  void TearDown() override {
    // The boxes are children of the window and go with it; their pointers must not be used again
    // until SetUp has run.
    delete window_;
    // The clipboard belongs to the whole application, so what one test copied would otherwise be
    // there for the next to paste.
    QApplication::clipboard()->clear();
  }

 private slots:

  // Each row: the entry before, the steps, the entry after and what the
  // clipboard holds then ("-": not looked at); qt: whether Qt's own line
  // edit does the same (it keeps pasted line breaks).
  void editsAsQtsLineEdit_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<bool>("qt");
    // By character, word, line end.
    QTest::newRow("Home, Right x5, type") << "12345678~|"
                                          << "Home Right*5 'R'"
                                          << "12345R|678~"
                                          << "-" << true;
    QTest::newRow("End, Left x5, type") << "|~12345678"
                                        << "End Left*5 'L'"
                                        << "~123L|45678"
                                        << "-" << true;
    // The cursor is at 3: Left drops the selection and steps to 2, Right goes back to 3. If Left
    // went to the start of the selection, at 1, the row would end at "ab|cd~".
    QTest::newRow("Left, Right with a selection") << "a^bc|d~"
                                                  << "Left Right"
                                                  << "abc|d~"
                                                  << "-" << true;
    // The letter and its accent are two units of the string but one step for the cursor, which
    // therefore moves from 0 to 2.
    QTest::newRow("Right over a combining mark") << "|e\u0301x~"
                                                 << "Right"
                                                 << "e\u0301|x~"
                                                 << "-" << true;
    QTest::newRow("Ctrl+Right by words") << "|0.5 ab,cd~"
                                         << "C-Right*4"
                                         << "0.5 ab|,cd~"
                                         << "-" << true;
    // The three stops are before "cd", before ",," and before "ab", so two commas in a row count
    // as one stop.
    QTest::newRow("Ctrl+Left by words") << "~0.5 ab,,cd|"
                                        << "C-Left*3"
                                        << "~0.5 |ab,,cd"
                                        << "-" << true;
    // The letters and the filler form one word, so in the long entry a single step has to cross
    // more than kLongText digits.
    QTest::newRow("Ctrl+Left across the filler") << "x ab~cd|"
                                                 << "C-Left"
                                                 << "x |ab~cd"
                                                 << "-" << true;
    // Selection.
    QTest::newRow("Home, Shift+Right x3") << "ab cd~|"
                                          << "Home S-Right*3"
                                          << "^ab |cd~"
                                          << "-" << true;
    // Shift+Right selects from 2 to 3; the three steps back then cross the anchor at 2 and end at
    // 0, with the anchor unmoved.
    QTest::newRow("Shift+Left back over the anchor") << "ab|cd~"
                                                     << "S-Right S-Left*3"
                                                     << "|ab^cd~"
                                                     << "-" << true;
    QTest::newRow("Ctrl+Shift+Right") << "|12 34~"
                                      << "CS-Right*2"
                                      << "^12 34~|"
                                      << "-" << true;
    QTest::newRow("Shift+End") << "1|2~3"
                               << "S-End"
                               << "1^2~3|"
                               << "-" << true;
    QTest::newRow("Ctrl+A") << "1|2~3"
                            << "C-a"
                            << "^12~3|"
                            << "-" << true;
    // Deleting.
    QTest::newRow("Home, Delete x3") << "123456~|"
                                     << "Home Delete*3"
                                     << "|456~"
                                     << "-" << true;
    // Delete takes the letter together with its accent, unlike Backspace in the next row, which
    // takes the accent alone.
    QTest::newRow("Delete a cluster") << "~|e\u0301x"
                                      << "Delete"
                                      << "~|x"
                                      << "-" << true;
    QTest::newRow("Backspace a mark") << "~e\u0301|x"
                                      << "Backspace"
                                      << "~e|x"
                                      << "-" << true;
    // Backspaces in a row make one undo step, so a single Undo brings both characters back.
    QTest::newRow("Backspace x2, Undo") << "~123|"
                                        << "Backspace*2 C-z"
                                        << "~123|"
                                        << "-" << true;
    QTest::newRow("Ctrl+Delete") << "ab|cd ef~"
                                 << "C-Delete"
                                 << "ab|ef~"
                                 << "-" << true;
    QTest::newRow("Ctrl+Backspace") << "~1 ab|cd"
                                    << "C-Backspace"
                                    << "~1 |cd"
                                    << "-" << true;
    // Undo brings the word back selected, with the cursor at its left end, not as it was before
    // the key.
    QTest::newRow("Ctrl+Backspace, Undo") << "~1 ab|cd"
                                          << "C-Backspace C-z"
                                          << "~1 |ab^cd"
                                          << "-" << true;
    QTest::newRow("Delete a selection") << "1^~2|3"
                                        << "Delete"
                                        << "1|3"
                                        << "-" << true;
    QTest::newRow("Backspace a selection, Undo") << "1^~2|3"
                                                 << "Backspace C-z"
                                                 << "1^~2|3"
                                                 << "-" << true;
    // Undo and Redo.
    QTest::newRow("type, Undo") << "~0.5|"
                                << "'17' C-z"
                                << "~0.5|"
                                << "-" << true;
    QTest::newRow("type, Undo, Redo") << "~0.5|"
                                      << "'17' C-z CS-z"
                                      << "~0.517|"
                                      << "-" << true;
    QTest::newRow("Redo with Ctrl+Y") << "~0.5|"
                                      << "'1' C-z C-y"
                                      << "~0.51|"
                                      << "-" << true;
    // Typing 3 between the digits gives "132"; since Left closed the first step, Undo removes the
    // 3 alone and leaves "1|2".
    QTest::newRow("a move ends an undo step") << "~|"
                                              << "'12' Left '3' C-z"
                                              << "~1|2"
                                              << "-" << true;
    QTest::newRow("typing and Backspace are two steps") << "~|"
                                                        << "'12' Backspace C-z"
                                                        << "~12|"
                                                        << "-" << true;
    // Replacing a selection is one step: a single Undo takes the 9 away and restores the text
    // together with its selection.
    QTest::newRow("typed over a selection, Undo") << "^12~|"
                                                  << "'9' C-z"
                                                  << "^12~|"
                                                  << "-" << true;
    QTest::newRow("Undo twice") << "~|"
                                << "'12' Left '3' C-z C-z"
                                << "~|"
                                << "-" << true;
    // After the 2 is typed there is nothing left to redo, so the last key must change nothing.
    QTest::newRow("new typing drops Redo") << "~|"
                                           << "'1' C-z '2' CS-z"
                                           << "~2|"
                                           << "-" << true;
    // The clipboard.
    QTest::newRow("Ctrl+C") << "^0.5~|"
                            << "C-c"
                            << "^0.5~|"
                            << "0.5~" << true;
    QTest::newRow("Ctrl+X, Ctrl+V") << "1^23|~"
                                    << "C-x End C-v"
                                    << "1~23|"
                                    << "23" << true;
    QTest::newRow("Ctrl+X, Undo") << "1^23|~"
                                  << "C-x C-z"
                                  << "1^23|~"
                                  << "23" << true;
    QTest::newRow("paste, Undo") << "~0|"
                                 << "clip:.5 C-v C-z"
                                 << "~0|"
                                 << "-" << true;
    // In the long entry this paste leaves three characters, so the box passes from a long text to
    // a short one within the row.
    QTest::newRow("paste over a selection") << "^~|"
                                            << "clip:0.5 S-Insert"
                                            << "0.5|"
                                            << "-" << true;
    QTest::newRow("menu Undo") << "~|"
                               << "'1' menu:edit-undo"
                               << "~|"
                               << "-" << true;
    QTest::newRow("menu Cut") << "^1~|"
                              << "menu:edit-cut"
                              << "|"
                              << "1~" << true;
    QTest::newRow("menu Copy") << "^1~|"
                               << "menu:edit-copy"
                               << "^1~|"
                               << "1~" << true;
    QTest::newRow("menu Paste") << "~|"
                                << "clip:5 menu:edit-paste"
                                << "~5|"
                                << "-" << true;
    QTest::newRow("menu Delete, Undo") << "^1~|2"
                                       << "menu:edit-delete C-z"
                                       << "^1~|2"
                                       << "-" << true;
    QTest::newRow("menu Select All") << "1|~"
                                     << "menu:select-all"
                                     << "^1~|"
                                     << "-" << true;
    // Input methods.
    QTest::newRow("input method") << "~|"
                                  << "im:0,5"
                                  << "~0,5|"
                                  << "-" << true;
    QTest::newRow("input method, Undo") << "~1|"
                                        << "im:23 C-z"
                                        << "~1|"
                                        << "-" << true;
    // Line breaks in a paste: the trailing ones dropped, inner ones spaces.
    QTest::newRow("paste with a line break") << "~|"
                                             << "clip:0.5\\n C-v"
                                             << "~0.5|"
                                             << "-" << false;
    QTest::newRow("paste with CR LF") << "~|"
                                      << "clip:0.5\\r\\n\\r\\n C-v"
                                      << "~0.5|"
                                      << "-" << false;
    // CR LF counts as one break and gives one space, as does a lone LF or CR. The "_" in the
    // expected text stands for such a space.
    QTest::newRow("paste of two lines") << "~|"
                                        << "clip:1\\r\\n2\\n3\\r4\\n C-v"
                                        << "~1_2_3_4|"
                                        << "-" << false;
  }
  void editsAsQtsLineEdit() {
    QFETCH(QString, before);
    QFETCH(QString, steps);
    QFETCH(QString, after);
    QFETCH(QString, clipboard);
    QFETCH(bool, qt);
    after.replace('_', ' ');
    clipboard.replace('_', ' ');
    struct Mode {
      const char* name;
      QLineEdit* box;
      qsizetype filler;
    };
    // The same box_ serves the short mode and then the long one, so a row also takes it from one
    // way of drawing to the other.
    const Mode modes[] = {{"Qt's line edit", reference_, kShortFiller},
                          {"short entry box", box_, kShortFiller},
                          {"long entry box", box_, kLongFiller}};
    for (const Mode& mode : modes) {
      if (mode.box == reference_ && !qt) continue;
      const Entry entry = Parse(before, mode.filler);
      mode.box->setFocus(Qt::MouseFocusReason);  // a click: nothing selected
      mode.box->setText(entry.text);
      // The second argument is a signed length from the anchor: "a^bc|d~" gives a start of 1 and a
      // length of 2, and a cursor before the anchor would give a negative length. A length of 0
      // just places the cursor.
      mode.box->setSelection(static_cast<int>(entry.anchor), static_cast<int>(entry.cursor - entry.anchor));
      // This makes sure that the row really runs in the mode it is named for; otherwise a changed
      // limit could turn the long runs into short ones unnoticed.
      if (mode.box == box_) QCOMPARE(box_->Editor().ShowsLongText(), mode.filler == kLongFiller);
      Run(mode.box, steps);
      // The mode's name is added to both sides, so it cannot affect the result but shows in the
      // message of a failure.
      const QString where = QString(" (%1)").arg(mode.name);
      QCOMPARE(Shown(mode.box, mode.filler) + where, after + where);
      QCOMPARE(Heard(mode.box, mode.filler) + where, after + where);
      if (clipboard != "-") {
        QCOMPARE(QApplication::clipboard()->text().replace(QString(mode.filler, '7'), "~") + where, clipboard + where);
      }
    }
  }

  // A drop brings its text as a paste does, where it lands, in either mode.
  void dropLandsWithoutLineBreaks_data() {
    QTest::addColumn<qsizetype>("filler");
    QTest::newRow("short") << kShortFiller;
    QTest::newRow("long") << kLongFiller;
  }
  void dropLandsWithoutLineBreaks() {
    QFETCH(qsizetype, filler);
    // Qt delivers a drop only at the end of a drag of its own: the handler is called.
    struct Target : TEdit {
      using TEdit::dropEvent;
    } target;
    // The target lives on the stack, yet has a parent: it is destroyed at the end of this
    // function, before TearDown deletes the window, and so is not deleted twice.
    target.setParent(window_);
    target.show();
    const QString text = "0." + QString(filler, QLatin1Char('7'));
    target.setText(text);
    target.setCursorPosition(0);  // the text's start is in view
    QMimeData dropped;
    dropped.setText("12\r\n\n");
    // The left edge of character 1 is the boundary between "0" and the point, and two pixels down
    // lies within the line, so the drop lands at position 1.
    const QPoint at = target.Editor().CharacterRect(1).topLeft() + QPoint(0, 2);
    QDropEvent drop(at, Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
    target.dropEvent(&drop);
    QVERIFY(drop.isAccepted());
    QCOMPARE(target.text(), "0" + QStringLiteral("12") + text.mid(1));
    // The drop landed at 1 and brought two characters once its line breaks were gone, so the
    // cursor stands behind them at 3.
    QCOMPARE(target.cursorPosition(), 3);
    QTest::keyClick(&target, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(target.text(), text);
  }

  // The form's own actions come last in the menu, behind a separator.
  void menuEndsWithTheFormsActions() {
    box_->setText("0.5");
    auto* explain = new QAction("Explain", box_);
    box_->addAction(explain);
    // The caller owns the menu, while the added action belongs to box_ and outlives it.
    std::unique_ptr<QMenu> menu(box_->CreateContextMenu());
    const QList<QAction*> actions = menu->actions();
    QStringList names;
    for (const QAction* action : actions) names += action->isSeparator() ? QStringLiteral("-") : action->objectName();
    // The final empty name is the form's action, which was given no object name; the comparison
    // below therefore checks the action itself.
    QCOMPARE(names, QStringList({"edit-undo", "edit-redo", "-", "edit-cut", "edit-copy", "edit-paste", "edit-delete",
                                 "-", "select-all", "-", ""}));
    QCOMPARE(actions.last(), explain);
  }

  // Typing across the length where the box starts to draw the text itself:
  // the text stays in view, and Undo goes back across it.
  void typingAcrossTheLongLength() {
    // One character below the limit, so the two typed digits bring the text to the limit and then
    // one past it.
    box_->setText(QString(TEdit::kLongText - 1, QLatin1Char('7')));
    box_->end(false);
    QTest::keyClicks(box_, "12");
    QVERIFY(box_->Editor().ShowsLongText());
    QCOMPARE(box_->text().right(3), QStringLiteral("712"));
    box_->grab();  // painted
    const QRect last = box_->Editor().CharacterRect(box_->text().size() - 1);
    QVERIFY(box_->rect().contains(last));
    // Both digits were typed without a move between them and form one step, so Undo goes from
    // kLongText + 1 straight to kLongText - 1.
    QTest::keyClick(box_, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(box_->text().size(), TEdit::kLongText - 1);
    QVERIFY(!box_->Editor().ShowsLongText());
    QTest::keyClick(box_, Qt::Key_Z, Qt::ShiftModifier | Qt::ControlModifier);
    QCOMPARE(box_->text().size(), TEdit::kLongText + 1);
  }

  // An input method composes over a long text as over a short one: it is
  // told where the cursor is and what surrounds it, its composition shows
  // without entering the text, and its commit is one step.
  void inputMethodComposesInALongText() {
    const QString text = "0." + QString(kLongFiller, QLatin1Char('7'));
    box_->setFocus(Qt::MouseFocusReason);
    box_->setText(text);
    box_->setCursorPosition(2);
    QVERIFY(box_->Editor().ShowsLongText());
    QVERIFY(box_->testAttribute(Qt::WA_InputMethodEnabled));
    QVERIFY(!(box_->inputMethodHints() & (Qt::ImhHiddenText | Qt::ImhSensitiveData)));
    const QString around = box_->inputMethodQuery(Qt::ImSurroundingText).toString();
    const int at = box_->inputMethodQuery(Qt::ImCursorPosition).toInt();
    // The input method is given only a piece of the text around the cursor, since the whole would
    // be more than 30000 characters.
    QVERIFY(around.size() < 4096);
    // The cursor position is counted within that piece, so what lies left of it must be the text
    // just before the cursor.
    QCOMPARE(around.left(at), QStringLiteral("0."));
    QVERIFY(box_->rect().contains(box_->inputMethodQuery(Qt::ImCursorRectangle).toRect().center()));

    const QImage before = box_->grab().toImage();
    // A composition without a commit string: the box may draw it, but text() must not include it.
    QInputMethodEvent compose("12", {});
    QCoreApplication::sendEvent(box_, &compose);
    QCOMPARE(box_->text(), text);
    QVERIFY(box_->grab().toImage() != before);
    QInputMethodEvent commit;
    commit.setCommitString("12");
    QCoreApplication::sendEvent(box_, &commit);
    // The commit takes the place of the composition, so "12" appears once, between "0." and the
    // filler.
    QCOMPARE(box_->text(), "0.12" + text.mid(2));
    QCOMPARE(box_->cursorPosition(), 4);
    QTest::keyClick(box_, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(box_->text(), text);
  }

 private:
  // The window owns both boxes, so these are plain pointers, valid from SetUp to TearDown.
  QWidget* window_ = nullptr;
  QLineEdit* reference_ = nullptr;
  TEdit* box_ = nullptr;
};

FRACBASE_WIDGET_TEST_MAIN(EntryBoxTest)

#include "entry_box_test.moc"
