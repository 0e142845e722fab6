// The main window on Qt's offscreen platform: layout, conversions, error
// boxes, keys and focus, scrolling, density, locale refresh.
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <clocale>
#include <cstdlib>

#include "box_closer.h"
#include "framework/application.h"
#include "heard_announcements.h"
#include "runtime/locale_settings.h"
#include "ui/Unit1.h"
#include "ui_broken_form.h"
#include "ui_undescribed_form.h"
#include "widget_test.h"

using fracbase::Application;
using fracbase::Form1;
using fracbase::TForm1;

namespace {

// 0.5 in bases 2, 8 and 16.
const QStringList kHalf = {"0. 1", "0. 4", "0. 8"};

// The entry stands in the message verbatim, tabs and markup included. The message carries its own
// full stop, and a caller that expects only its tail cuts the opening quote off with mid(1).
QString NotAFloat(const QString& entry) { return "'" + entry + "' is not a valid floating point value."; }

// A failure that reaches the event loop outside any click handler.
class ThrowingObject : public QObject {
 protected:
  bool event(QEvent* event) override {
    // The message is thrown without a full stop. The box is expected to show "Floating point
    // overflow.", so the stop is added on the way there.
    if (event->type() == QEvent::User) throw fracbase::EOverflow("Floating point overflow");
    return QObject::event(event);
  }
};

// Looks the control up by object name and class. The result is null when no such child exists, and
// the callers here use it unchecked, so a row must name a button the form has.
QPushButton* ButtonNamed(const QString& name) { return Form1->findChild<QPushButton*>(name); }
QLabel* LabelNamed(const QString& name) { return Form1->findChild<QLabel*>(name); }

// Digits in no simple period, so that a shifted stretch shows.
QString Digits(qsizetype count) {
  QString digits;
  digits.reserve(count);
  // The first ten characters are 0741852963 and the next ten 1852963074: i / 10 shifts each ten by
  // one. The pattern repeats only after 100 characters, more than the 60 that the drawing test
  // compares, so a view that is off by some characters shows different digits.
  for (qsizetype i = 0; i < count; ++i) digits += QChar(u'0' + char16_t((i * 7 + i / 10) % 10));
  return digits;
}

// Opens the widget's context menu and triggers the visible action of that
// caption (with or without its shortcut).
bool TriggerMenuAction(QWidget* widget, const QString& caption) {
  // The position is the middle of the widget, given both in its own and in screen coordinates, as
  // a context menu event needs.
  QContextMenuEvent event(QContextMenuEvent::Keyboard, widget->rect().center(),
                          widget->mapToGlobal(widget->rect().center()));
  // sendEvent delivers at once, so a menu the widget opens is already its child when findChild
  // looks for it.
  QCoreApplication::sendEvent(widget, &event);
  auto* menu = widget->findChild<QMenu*>();
  if (menu == nullptr) return false;
  QAction* chosen = nullptr;
  // A tab separates the caption from the shortcut in an action's text, so "&Paste" matches
  // "&Paste" followed by a tab and "Ctrl+V". The caption has to include the ampersand. If several
  // visible actions match, the last one is taken.
  for (QAction* action : menu->actions()) {
    const QString text = action->text();
    if (action->isVisible() && (text == caption || text.startsWith(caption + '\t'))) chosen = action;
  }
  // Worked out before the menu is deleted, because the action may go with its menu and must not be
  // touched afterwards. A caption that isn't found and a disabled action both give false.
  const bool enabled = chosen != nullptr && chosen->isEnabled();
  if (enabled) chosen->trigger();
  // Without this the menu could stay a child of the widget, and the next call's findChild could
  // return the old one.
  delete menu;
  return enabled;
}

// "Button1 at 248,56 size 129x25": a rectangle that names its control when it differs.
QString Placed(const QWidget* control, QRect r) {
  // Comparing these strings instead of bare rectangles makes a failed comparison print which
  // control is off, and by how much.
  return QString("%1 at %2,%3 size %4x%5")
      .arg(control->objectName())
      .arg(r.x())
      .arg(r.y())
      .arg(r.width())
      .arg(r.height());
}

// The order matters: index 0, 1 or 2 is the number in the tests' "label" columns and the index
// into kHalf, for bases 2, 8 and 16.
QStringList Captions() { return {Form1->Label1->text(), Form1->Label2->text(), Form1->Label3->text()}; }

// Types into the window the way the user does: keys through the window system.
void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  // Sent to the native window, the key goes to whichever widget has the focus, so Tab order and
  // focus take part. QTest::keyClick on a widget would hand the key to that widget directly.
  QTest::keyClick(Form1->windowHandle(), key, modifiers);
}

}  // namespace

// A description whose button names a handler the class lacks.
class TBrokenForm : public fracbase::TForm, public Ui::TBROKENFORM {
  Q_OBJECT
};

// A description whose button is described by a label the form lacks.
class TUndescribedForm : public fracbase::TForm, public Ui::TUNDESCRIBEDFORM {
  Q_OBJECT
};

// Qt Test runs each private slot as a test and, where a slot of the same name ending in _data
// exists, once per row of that table. Many tests count on starting with an empty entry, three
// empty captions and the focus in Edit1. A failed QCOMPARE or QVERIFY returns from the slot at
// once, so state outside the form has to be restored before the checks.
class WindowTest : public fracbase::testing::WidgetTest {
  Q_OBJECT

 public:
  WindowTest() : WidgetTest(Form::EachFunction) {}

 private slots:
  // The same seven rectangles stand in densityRule_data as the unscaled design, so a change to the
  // layout has to be made in both tables. The labels are 3 pixels wide here because they are still
  // empty.
  void layoutIsTheDescription_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text");
    QTest::newRow("Label1") << "Label1" << QRect(400, 64, 3, 13) << "";
    QTest::newRow("Label2") << "Label2" << QRect(400, 104, 3, 13) << "";
    QTest::newRow("Label3") << "Label3" << QRect(400, 136, 3, 13) << "";
    QTest::newRow("Edit1") << "Edit1" << QRect(56, 88, 145, 21) << "";
    QTest::newRow("Button1") << "Button1" << QRect(248, 56, 129, 25) << "2 сс";
    QTest::newRow("Button2") << "Button2" << QRect(248, 96, 129, 25) << "8 сс";
    QTest::newRow("Button3") << "Button3" << QRect(248, 128, 129, 25) << "16 сс";
  }
  void layoutIsTheDescription() {
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);
    auto* control = Form1->findChild<QWidget*>(name);
    QVERIFY(control != nullptr);
    QCOMPARE(control->geometry(), geometry);
    // Reading the text as a property lets one line serve labels, buttons and the entry box without
    // a cast.
    QCOMPARE(control->property("text").toString(), text);
    QCOMPARE(control->font().pixelSize(), 11);
  }

  void formIsTheDescription() {
    QCOMPARE(Form1->windowTitle(), QStringLiteral("Перевод дробных чисел"));
    // Stored, unless the screen is too small for it (the offscreen one is
    // 800 × 600: moved left, by as much as it reaches past).
    const QRect stored(192, 127, 657, 291);
    const QRect screen = Form1->screen()->availableGeometry();
    // QRect::right() is the last column inside, hence the + 1. On the 800 pixel wide screen
    // right() is 799, so the window goes to 799 + 1 - 657 = 143 and keeps its top at 127.
    QCOMPARE(Form1->pos(),
             screen.contains(stored) ? stored.topLeft() : QPoint(screen.right() + 1 - stored.width(), stored.top()));
    QCOMPARE(Form1->size(), stored.size());
    QCOMPARE(Form1->font().families().value(0), QStringLiteral("MS Sans Serif"));
    QCOMPARE(Form1->font().pixelSize(), 11);
    // The window has the colour of a button's face. scrollBarCornerIsPainted compares its pixels
    // with this same window colour.
    QCOMPARE(Form1->palette().color(QPalette::Window), Form1->palette().color(QPalette::Button));
    QCOMPARE(Application->MainForm(), Form1);
    QVERIFY(!Form1->HorzScrollBar()->isVisible());
    QVERIFY(!Form1->VertScrollBar()->isVisible());
    QVERIFY(!QApplication::windowIcon().isNull());
    QCOMPARE(QApplication::applicationName(), Application->Title());
  }

  // Outer geometry 657 × 291 at (192, 127), as stored.
  void placedOnTheScreen_data() {
    // Each row lists the usable areas of the screens in order, then the expected top left corner
    // of the window.
    QTest::addColumn<QList<QRect>>("available");
    QTest::addColumn<QPoint>("placed");
    QTest::newRow("fits") << QList<QRect>{{0, 0, 1024, 768}} << QPoint(192, 127);
    // The boundary case: no pixel is left over on any side, and an error of one in the right or
    // bottom edge would move the window.
    QTest::newRow("fits exactly") << QList<QRect>{{192, 127, 657, 291}} << QPoint(192, 127);
    QTest::newRow("fits on the second screen")
        << QList<QRect>{{-800, 0, 800, 600}, {0, 0, 1280, 1024}} << QPoint(192, 127);
    // A 1280 x 800 screen at scale 2 offers 640 x 400 units. 657 is wider than 640, so the window
    // starts at the left edge; its height fits, and it moves up to 400 - 291 = 109.
    QTest::newRow("scale 2 on 1280 x 800") << QList<QRect>{{0, 0, 640, 400}} << QPoint(0, 109);
    QTest::newRow("800 x 600") << QList<QRect>{{0, 0, 800, 600}} << QPoint(143, 127);
    // The area starts at 200, below the stored top of 127, so the window moves down to it. The
    // next row does the same sideways: 192 becomes 300.
    QTest::newRow("a panel on top") << QList<QRect>{{0, 200, 1280, 600}} << QPoint(192, 200);
    QTest::newRow("a panel on the left") << QList<QRect>{{300, 0, 980, 800}} << QPoint(300, 127);
    // Too small both ways: the top left corner wins, so that the start of the window stays in view
    // and the rest runs off to the right and below.
    QTest::newRow("smaller than the window") << QList<QRect>{{0, 0, 500, 200}} << QPoint(0, 0);
    QTest::newRow("the screen under its corner")
        << QList<QRect>{{1000, 0, 800, 600}, {0, 0, 640, 400}} << QPoint(0, 109);
    // The stored corner (192, 127) lies on no screen, so the first one in the list is used: 192 is
    // moved to its left edge at 1000, while 127 already lies within its height.
    QTest::newRow("on none: the first") << QList<QRect>{{1000, 0, 800, 600}} << QPoint(1000, 127);
    QTest::newRow("no screen") << QList<QRect>{} << QPoint(192, 127);
  }
  void placedOnTheScreen() {
    QFETCH(QList<QRect>, available);
    QFETCH(QPoint, placed);
    QCOMPARE(fracbase::PlaceOnScreen({192, 127, 657, 291}, available), placed);
  }

  void clickWritesOnlyItsOwnLabel_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("label");
    QTest::addColumn<QString>("caption");
    // 0.625 is 1/2 + 1/8, so the binary digits are 1, 0, 1.
    QTest::newRow("0.625 base 2") << "Button1"
                                  << "0.625" << 0 << "0. 101";
    // The entry is held in single precision, where 0.1 is 13421773 / 2^27. Its expansion therefore
    // ends after 27 binary digits, which are exactly nine octal ones: 063146315.
    QTest::newRow("0.1 base 8") << "Button2"
                                << "0.1" << 1 << "0. 063146315";
    // 0.75 * 16 = 12, a single digit. It is written as the decimal number 12, not as a letter.
    QTest::newRow("0.75 base 16") << "Button3"
                                  << "0.75" << 2 << "0. 12";
    // A negative entry is accepted without a box but yields no digits, so only the prefix with its
    // space is left.
    QTest::newRow("negative") << "Button2"
                              << "-0.5" << 1 << "0. ";
    // Spaces around the number are accepted. A tab is not, as a row of failureShowsErrorBox_data
    // shows.
    QTest::newRow("spaces around") << "Button1"
                                   << "  0.5  " << 0 << "0. 1";
    // The nearest single to 1e20 is 100000002004087734272. Doubled and written with 15 significant
    // digits, it gives the caption: an entry above 1 puts the whole product, exponent included,
    // where a digit would stand.
    QTest::newRow("1e20 base 2") << "Button1"
                                 << "1e20" << 0 << "0. 2.00000004008175E20";
  }
  void clickWritesOnlyItsOwnLabel() {
    QFETCH(QString, button);
    QFETCH(QString, entry);
    QFETCH(int, label);
    QFETCH(QString, caption);
    BoxCloser boxes;
    QTest::keyClicks(Form1->Edit1, entry);
    QTest::mouseClick(ButtonNamed(button), Qt::LeftButton);
    // The two other captions have to stay empty, so a button wired to the wrong label fails here
    // even if the digits are right.
    QStringList expected = {"", "", ""};
    expected[label] = caption;
    QCOMPARE(Captions(), expected);
    // Rewritten from "0." each time, never appended to.
    QTest::mouseClick(ButtonNamed(button), Qt::LeftButton);
    QCOMPARE(Captions(), expected);
    QCOMPARE(boxes.boxes.size(), size_t{0});
  }

  void labelsKeepResultsForTheOldEntry() {
    Form1->Edit1->setText("0.5");
    QTest::mouseClick(Form1->Button1, Qt::LeftButton);
    QTest::mouseClick(Form1->Button3, Qt::LeftButton);
    Form1->Edit1->setText("0.25");
    QTest::mouseClick(Form1->Button3, Qt::LeftButton);
    // Label1 still shows the binary result for 0.5, since changing the entry clears nothing.
    // Label3 went from "0. 8" to "0. 4", as 0.25 * 16 = 4.
    QCOMPARE(Captions(), (QStringList{"0. 1", "", "0. 4"}));
  }

  // Each row starts from a label that shows the result for 0.5, then clicks
  // its button with the entry: the box, and the label's text afterwards
  // (empty: unchanged).
  void failureShowsErrorBox_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("caption");
    QTest::newRow("empty") << ""
                           << "Button1" << NotAFloat("") << "";
    QTest::newRow("letters") << "abc"
                             << "Button2" << NotAFloat("abc") << "";
    // The separator is "." unless the locale says otherwise, so a comma is refused here.
    // localeChangeAppliesToTheNextClick covers the case where it is accepted.
    QTest::newRow("wrong separator") << "0,5"
                                     << "Button3" << NotAFloat("0,5") << "";
    QTest::newRow("tab in front") << "\t1"
                                  << "Button1" << NotAFloat("\t1") << "";
    // 4e38 is beyond the largest single, about 3.4e38, so the entry itself is refused and the
    // label keeps its old result.
    QTest::newRow("entry too large") << "4e38"
                                     << "Button1"
                                     << "Floating point overflow."
                                     << "";
    // 1e38 fits in a single but 1e38 * 8 does not. The label has been reset to "0." by then, so
    // that is what stays on it.
    QTest::newRow("first product too large") << "1e38"
                                             << "Button2"
                                             << "Floating point overflow."
                                             << "0.";
    // This row and the next hold text that Qt could take for rich text. The box has to show the
    // tags as typed, which the check for Qt::PlainText in the test ensures.
    QTest::newRow("markup") << "<b>x</b>"
                            << "Button1" << NotAFloat("<b>x</b>") << "";
    QTest::newRow("image") << "<img src=x>"
                           << "Button3" << NotAFloat("<img src=x>") << "";
    QTest::newRow("Cyrillic ends the message") << "ноль"
                                               << "Button1" << NotAFloat("ноль") << "";
  }
  void failureShowsErrorBox() {
    QFETCH(QString, entry);
    QFETCH(QString, button);
    QFETCH(QString, message);
    QFETCH(QString, caption);
    QPushButton* clicked = ButtonNamed(button);
    // The last character of the button's name picks its label and its base: "Button2" gives
    // "Label2" and kHalf[1], which is "0. 4".
    QLabel* label = LabelNamed("Label" + button.right(1));
    Form1->Edit1->setText("0.5");
    QTest::mouseClick(clicked, Qt::LeftButton);
    const QString half = label->text();
    // The label must hold a real result before the failing click. Otherwise "unchanged" could not
    // be told from "never written".
    QCOMPARE(half, kHalf[button.right(1).toInt() - 1]);

    BoxCloser boxes;
    bool input_blocked = false;
    boxes.while_open = [&](QMessageBox*) {
      // A click on another button while the box is open reaches nothing.
      const QPoint centre = Form1->Button2->geometry().center();
      const QString before = Form1->Label2->text();
      // The point is in the form's coordinates, as the button is its direct child and nothing is
      // scrolled. If the click got through, either Label2 would change or the bad entry would
      // bring up a second box, which the count of one below rules out.
      QTest::mouseClick(Form1->windowHandle(), Qt::LeftButton, {}, centre);
      input_blocked = Form1->Label2->text() == before;
    };
    Form1->Edit1->setText(entry);
    QTest::mouseClick(clicked, Qt::LeftButton);
    // Checked before boxes[0] is read: a failed QCOMPARE leaves the test, so an empty list is
    // never indexed.
    QCOMPARE(boxes.boxes.size(), size_t{1});
    const ShownBox& box = boxes.boxes[0];
    QCOMPARE(box.text, message);
    QCOMPARE(box.title, Application->Title());
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(box.format, Qt::PlainText);
    QCOMPARE(box.buttons, 1);
    QCOMPARE(box.modality, Qt::ApplicationModal);
    QVERIFY(input_blocked);
    QCOMPARE(label->text(), caption.isEmpty() ? half : caption);

    // The window goes on working.
    Form1->Edit1->setText("0.25");
    QTest::mouseClick(clicked, Qt::LeftButton);
    QCOMPARE(boxes.boxes.size(), size_t{1});
  }

  void twoFailuresShowTwoBoxesOneAfterTheOther() {
    BoxCloser boxes;
    Form1->Edit1->setText("x");
    QTest::mouseClick(Form1->Button1, Qt::LeftButton);
    QTest::mouseClick(Form1->Button1, Qt::LeftButton);
    // Each click returns only when its box has gone, so both boxes are already counted here. The
    // second must not find the first still open.
    QCOMPARE(boxes.boxes.size(), size_t{2});
    QVERIFY(!boxes.boxes[1].another_box_open);
  }

  // Every way into the window behind the box finds it disabled: mouse,
  // keys, an accessibility action, a queued click; a second visible window
  // is disabled too, one already disabled stays so.
  void boxDisablesEveryWindowBehindIt() {
    QWidget other;
    other.setWindowTitle("other");
    other.show();
    // Disabled before any box opens, this window shows whether closing the box enables only what
    // the box had disabled.
    QWidget off;
    off.setEnabled(false);
    off.show();
    QVERIFY(QTest::qWaitForWindowExposed(&other));
    Form1->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form1));

    BoxCloser boxes;
    // Findings are collected because a failed QVERIFY inside the lambda would leave only the
    // lambda, not the test. An empty list at the end means that nothing was wrong.
    QStringList seen;
    boxes.while_open = [&](QMessageBox* box) {
      if (Form1->isEnabled()) seen << "form enabled";
      if (other.isEnabled()) seen << "other window enabled";
      if (!box->isEnabled()) seen << "box disabled";
      // Disabling a widget disables its children too, so a box that was the form's child would be
      // disabled along with it. The tie to the form is made through the transient parent of the
      // native windows instead.
      if (box->parent() != nullptr) seen << "box is a child";
      if (box->windowHandle()->transientParent() != Form1->windowHandle()) seen << "box not transient for the form";
      QAccessibleInterface* button = QAccessible::queryAccessibleInterface(Form1->Button2);
      if (!button->state().disabled) seen << "button reports itself enabled";
      // An accessibility action calls the button directly and passes no mouse or key event, so
      // blocking input alone would not stop it. The button itself has to be disabled.
      button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
      // The call is only posted here; processEvents below delivers it while the box is still open.
      // Left in the queue until the box had closed, it would press Button3 on an enabled form.
      QMetaObject::invokeMethod(Form1->Button3, "click", Qt::QueuedConnection);
      QTest::keyClick(Form1->Button1, Qt::Key_Space);
      QCoreApplication::processEvents();
    };
    Form1->Edit1->setText("x");
    QTest::mouseClick(Form1->Button1, Qt::LeftButton);
    QCOMPARE(seen, QStringList());
    // The entry "x" is still there, so any press that got through would have failed and opened
    // another box.
    QCOMPARE(boxes.boxes.size(), size_t{1});
    QCOMPARE(Captions(), (QStringList{"", "", ""}));
    QVERIFY(Form1->isEnabled());
    QVERIFY(other.isEnabled());
    QVERIFY(!off.isEnabled());
    QVERIFY(!QAccessible::queryAccessibleInterface(Form1->Button2)->state().disabled);
  }

  void boxIsPlacedOverItsWindow() {
    BoxCloser boxes;
    QPoint box_centre;
    QString icon_name;
    boxes.while_open = [&](QMessageBox* box) {
      // Position and icon are read while the box is open, since it is gone by the time the click
      // returns.
      box_centre = box->frameGeometry().center();
      for (QLabel* label : box->findChildren<QLabel*>()) {
        if (!label->pixmap().isNull())
          icon_name = QAccessible::queryAccessibleInterface(label)->text(QAccessible::Name);
      }
    };
    // The entry is still empty, which is enough to bring up an error box.
    QTest::mouseClick(Form1->Button1, Qt::LeftButton);
    QCOMPARE(boxes.boxes.size(), size_t{1});
    // Centring divides odd differences by two, on both axes, so a pixel or two of rounding is
    // allowed.
    QVERIFY((box_centre - Form1->frameGeometry().center()).manhattanLength() <= 2);
    QCOMPARE(icon_name, QStringLiteral("Error"));
  }

  // What a screen reader is told about the window and its controls.
  void accessibleNamesAndRoles_data() {
    // The rows hold for the entry 0.5 with all three buttons pressed. The buttons and the window
    // are known by their captions, while Edit1 has the name "Number", which it does not show on
    // the screen.
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("accessible_name");
    QTest::addColumn<QString>("description");
    QTest::newRow("Form1") << "Form1" << int(QAccessible::Window) << "Перевод дробных чисел"
                           << "";
    QTest::newRow("Edit1") << "Edit1" << int(QAccessible::EditableText) << "Number"
                           << "";
    QTest::newRow("Button1") << "Button1" << int(QAccessible::Button) << "2 сс"
                             << "0. 1 for 0.5";
    QTest::newRow("Button2") << "Button2" << int(QAccessible::Button) << "8 сс"
                             << "0. 4 for 0.5";
    QTest::newRow("Button3") << "Button3" << int(QAccessible::Button) << "16 сс"
                             << "0. 8 for 0.5";
    QTest::newRow("Label1") << "Label1" << int(QAccessible::StaticText) << "0. 1"
                            << "Result in base 2";
    QTest::newRow("Label2") << "Label2" << int(QAccessible::StaticText) << "0. 4"
                            << "Result in base 8";
    QTest::newRow("Label3") << "Label3" << int(QAccessible::StaticText) << "0. 8"
                            << "Result in base 16";
  }
  void accessibleNamesAndRoles() {
    QFETCH(QString, name);
    QFETCH(int, role);
    QFETCH(QString, accessible_name);
    QFETCH(QString, description);
    Form1->Edit1->setText("0.5");
    for (QPushButton* button : {Form1->Button1, Form1->Button2, Form1->Button3})
      QTest::mouseClick(button, Qt::LeftButton);
    // The buttons' descriptions are updated by queued calls, so the queue has to be emptied before
    // they are read.
    QCoreApplication::processEvents();
    // findChild searches only below the form, so the form itself has to be picked by hand. The
    // cast gives both branches of the conditional the same type.
    QObject* object = name == "Form1" ? static_cast<QObject*>(Form1) : Form1->findChild<QWidget*>(name);
    QAccessibleInterface* control = QAccessible::queryAccessibleInterface(object);
    QVERIFY(control != nullptr);
    QCOMPARE(int(control->role()), role);
    QCOMPARE(control->text(QAccessible::Name), accessible_name);
    QCOMPARE(control->text(QAccessible::Description), description);
  }

  // A button's description is what its label shows once the press is
  // through, and the entry it was worked out for: a screen reader says it
  // when the focus comes to the button, and never takes an earlier entry's
  // result for the new one's.
  void buttonIsDescribedByItsResultAndItsEntry() {
    BoxCloser boxes;
    // Runs the queued updates first. Without that, the description from before the latest press
    // would be read.
    const auto description = [](QWidget* button) {
      QCoreApplication::processEvents();
      return QAccessible::queryAccessibleInterface(button)->text(QAccessible::Description);
    };
    QCOMPARE(description(Form1->Button1), QString());
    Form1->Edit1->setText("0.625");
    QTest::keyClick(Form1->Button1, Qt::Key_Space);
    QCOMPARE(description(Form1->Button1), QStringLiteral("0. 101 for 0.625"));
    QCOMPARE(Form1->Label1->text(), QStringLiteral("0. 101"));  // the label shows the result alone
    QCOMPARE(description(Form1->Button2), QString());           // only the pressed button's
    Form1->Edit1->setText("0.6250");                            // the same result, for another entry
    QTest::keyClick(Form1->Button1, Qt::Key_Space);
    QCOMPARE(description(Form1->Button1), QStringLiteral("0. 101 for 0.6250"));
    Form1->Edit1->setText("x");  // refused: the label and its description stay
    QTest::mouseClick(Form1->Button1, Qt::LeftButton);
    QCOMPARE(boxes.boxes.size(), size_t{1});
    QCOMPARE(description(Form1->Button1), QStringLiteral("0. 101 for 0.6250"));
    Form1->Edit1->setText("1e38");  // the first product overflows: the label keeps "0."
    QTest::mouseClick(Form1->Button2, Qt::LeftButton);
    QCOMPARE(boxes.boxes.size(), size_t{2});
    QCOMPARE(description(Form1->Button2), QStringLiteral("0. for 1e38"));
    QCOMPARE(Form1->Label2->text(), QStringLiteral("0."));
    // A long entry is named as the error box names it, by its two ends.
    const QString ends(1000, QLatin1Char('0'));
    Form1->Edit1->setText("0.5" + ends + ends + "1");
    QTest::mouseClick(Form1->Button3, Qt::LeftButton);
    // The entry has 3 + 2000 + 1 = 2004 characters. Its first 1000 are "0.5" and 997 zeros, which
    // is ends.mid(3); its last 1000 are 999 zeros and the 1, which is ends.mid(1) + "1".
    QCOMPARE(description(Form1->Button3), "0. 8 for 0.5" + ends.mid(3) + "…" + ends.mid(1) + "1");
  }

  // The result is announced at the press, once, the focus left on the
  // button; pressed again it is announced again; a refusal is told by its
  // box alone.
  void pressAnnouncesItsResult() {
    BoxCloser boxes;
    // Has to exist before the first press, as it can report only what is announced from then on.
    fracbase::testing::HeardAnnouncements heard;
    Form1->Edit1->setText("0.625");
    Form1->Button1->setFocus();
    QTest::keyClick(Form1->Button1, Qt::Key_Space);
    QCOMPARE(heard.Texts(), QStringList{"0. 101"});
    QCOMPARE(QApplication::focusWidget(), Form1->Button1);
    QTest::keyClick(Form1->Button1, Qt::Key_Space);
    QTest::keyClick(Form1->Button2, Qt::Key_Return);
    QTest::mouseClick(Form1->Button3, Qt::LeftButton);
    // 0.625 * 8 = 5 and 0.625 * 16 = 10, so bases 8 and 16 need one digit each. "0. 101" stands
    // twice because an unchanged result is announced again.
    QCOMPARE(heard.Texts(), (QStringList{"0. 101", "0. 101", "0. 5", "0. 10"}));
    Form1->Edit1->setText("x");
    QTest::mouseClick(Form1->Button1, Qt::LeftButton);
    Form1->Edit1->setText("1e38");
    QTest::mouseClick(Form1->Button2, Qt::LeftButton);
    QCOMPARE(boxes.boxes.size(), size_t{2});
    // The second failure did rewrite Label2 to "0.", yet that must not be announced: the count
    // stays at the four successful presses.
    QCOMPARE(heard.Texts().size(), 4);
    QCoreApplication::processEvents();  // the queued updates of the descriptions announce nothing
    QCOMPARE(heard.Texts().size(), 4);
  }

  void hugeEntryIsShortenedInTheBox() {
    BoxCloser boxes;
    // 1 << 20 is 1048576, so the entry has 1048578 characters, far more than the 32767 a QLineEdit
    // takes by default. The distinct first and last characters show that both ends survive the
    // shortening.
    const QString entry = "1" + QString(1 << 20, QLatin1Char('x')) + "9";
    Form1->Edit1->setText(entry);
    QCOMPARE(Form1->Edit1->text().size(), entry.size());  // no length limit
    QTest::mouseClick(Form1->Button1, Qt::LeftButton);
    QCOMPARE(boxes.boxes.size(), size_t{1});
    const ShownBox& box = boxes.boxes[0];
    QVERIFY(box.text.startsWith("'1xxx"));
    // The expected ending is x9' followed by the rest of the message; mid(1) removes the opening
    // quote, which in the box stands before the 1.
    QVERIFY(box.text.endsWith(NotAFloat("x9").mid(1)));
    QVERIFY(box.text.contains(QChar(0x2026)));
    QVERIFY(box.text.size() < 300);
    QVERIFY(box.size.width() <= Form1->screen()->availableGeometry().width());
  }

  // Past kLongText characters the box draws the text itself: it must look,
  // and take clicks, as Qt's own box would with the same characters in view.
  void longTextIsDrawnAsQtDrawsIt_data() {
    QTest::addColumn<bool>("at_end");
    QTest::newRow("cursor at the start") << false;
    QTest::newRow("cursor at the end") << true;
  }
  void longTextIsDrawnAsQtDrawsIt() {
    QFETCH(bool, at_end);
    const QString text = Digits(fracbase::TEdit::kLongText + 5000);
    const qsizetype shown = 60;  // more than the box holds
    // Maps a position in the twin to one in the long text: at the end, twin position 0 is the 60th
    // character from the last. The checks below add it to what the twin reports.
    const qsizetype offset = at_end ? text.size() - shown : 0;
    // A second entry box with only the visible stretch, short enough for Qt to draw. As a child of
    // the same form it gets the same font and colours, and it sits 150 pixels lower so that the
    // two do not overlap.
    fracbase::TEdit twin(Form1);
    twin.setGeometry(Form1->Edit1->geometry().translated(0, 150));
    twin.show();
    twin.setText(text.mid(offset, shown));
    Form1->Edit1->setText(text);
    QVERIFY(Form1->Edit1->Editor().ShowsLongText());
    QVERIFY(!twin.Editor().ShowsLongText());
    // The cursor decides how far each box is scrolled, so both get it at the same end before they
    // are compared.
    for (fracbase::TEdit* box : {Form1->Edit1, &twin}) box->setCursorPosition(at_end ? int(box->text().size()) : 0);
    // With the focus on a button, neither box has a text cursor that could show up in the
    // pictures.
    Form1->Button1->setFocus();

    const QImage ours = Form1->Edit1->grab().toImage();
    const QImage qts = twin.grab().toImage();
    QCOMPARE(ours.size(), qts.size());
    // Glyphs placed from another start may differ in their antialiasing, not in where they are.
    int differing = 0;
    for (int y = 0; y < ours.height(); ++y) {
      // Counts the pixels whose grey value is off by more than 96 of 255. Antialiasing stays below
      // that, while glyphs in another place would give far more than the four pixels allowed.
      for (int x = 0; x < ours.width(); ++x)
        differing += std::abs(qGray(ours.pixel(x, y)) - qGray(qts.pixel(x, y))) > 96;
    }
    QVERIFY2(differing <= 4, qPrintable(QString("%1 pixels differ").arg(differing)));

    const int y = Form1->Edit1->height() / 2;
    // Points from near the left edge to near the right one, all inside the box, which is 145
    // pixels wide. The twin is only asked for the position there and is not clicked, so it keeps
    // its scroll position.
    for (int x : {6, 30, 71, 120}) {
      QTest::mouseClick(Form1->Edit1, Qt::LeftButton, {}, QPoint(x, y));
      QCOMPARE(Form1->Edit1->cursorPosition(), offset + twin.cursorPositionAt(QPoint(x, y)));
    }
    QTest::mousePress(Form1->Edit1, Qt::LeftButton, {}, QPoint(30, y));
    QTest::mouseMove(Form1->Edit1, QPoint(120, y));
    QTest::mouseRelease(Form1->Edit1, Qt::LeftButton, {}, QPoint(120, y));
    const qsizetype from = offset + twin.cursorPositionAt(QPoint(30, y));
    const qsizetype to = offset + twin.cursorPositionAt(QPoint(120, y));
    // Dragging from 30 to 120 has to select exactly the characters between the twin's positions
    // for these two points.
    QCOMPARE(Form1->Edit1->selectedText(), text.mid(from, to - from));

    // Shift+click, double click and triple click select as in Qt's box
    // (which drops its selection when it loses the focus: it goes first).
    QTest::mouseClick(&twin, Qt::LeftButton, {}, QPoint(30, y));
    QTest::mouseClick(&twin, Qt::LeftButton, Qt::ShiftModifier, QPoint(71, y));
    const qsizetype twin_start = twin.selectionStart();
    const QString twin_selected = twin.selectedText();
    QTest::mouseClick(Form1->Edit1, Qt::LeftButton, {}, QPoint(30, y));
    QTest::mouseClick(Form1->Edit1, Qt::LeftButton, Qt::ShiftModifier, QPoint(71, y));
    QCOMPARE(Form1->Edit1->selectionStart(), offset + twin_start);
    QCOMPARE(Form1->Edit1->selectedText(), twin_selected);

    // 48 at the end and 4 at the start, counted from the first visible character.
    const qsizetype word = at_end ? shown - 12 : 4;  // in view
    // Six characters replace six, so both texts keep their lengths and offset stays valid. At the
    // end, 48 + 6 + 6 = 60 again.
    twin.setText(text.mid(offset, word) + " 12.5 " + text.mid(offset + word + 6, shown - word - 6));
    Form1->Edit1->setText(text.left(offset + word) + " 12.5 " + text.mid(offset + word + 6));
    // Setting the text moves the cursor, so both boxes are brought back to the same view before
    // positions are compared.
    for (fracbase::TEdit* box : {Form1->Edit1, &twin}) box->setCursorPosition(at_end ? int(box->text().size()) : 0);
    // Position word holds the space and word + 1 the "1", so word + 2 is the "2". A double click
    // there takes "12" and stops at the point.
    const int x = twin.Editor().CharacterRect(word + 2).center().x();
    QCOMPARE(Form1->Edit1->Editor().CharacterRect(offset + word + 2).center().x(), x);
    QTest::mouseDClick(&twin, Qt::LeftButton, {}, QPoint(x, y));
    QCOMPARE(twin.selectedText(), QStringLiteral("12"));
    QTest::mouseDClick(Form1->Edit1, Qt::LeftButton, {}, QPoint(x, y));
    QCOMPARE(Form1->Edit1->selectedText(), QStringLiteral("12"));
    // Coming right after the double click at the same place, this click counts as the third and
    // selects the whole text.
    QTest::mouseClick(Form1->Edit1, Qt::LeftButton, {}, QPoint(x, y));
    QCOMPARE(Form1->Edit1->selectedText(), Form1->Edit1->text());
  }

  // A long paste is one step: the entry box takes it at once and one Undo
  // takes it back.
  void longPasteIsOneStep_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("Ctrl+V") << "Ctrl+V";
    QTest::newRow("Shift+Insert") << "Shift+Insert";
    QTest::newRow("context menu") << "menu";
  }
  void longPasteIsOneStep() {
    QFETCH(QString, how);
    const QString spaces(fracbase::TEdit::kLongText + 1000, QLatin1Char(' '));
    BoxCloser boxes;
    QTest::keyClicks(Form1->Edit1, "0.5");
    // Puts the cursor at position 2, between the point and the 5. The paste then has text on both
    // sides, and Undo has to bring back the cursor as well as the text.
    QTest::keyClick(Form1->Edit1, Qt::Key_Left);
    QApplication::clipboard()->setText(spaces);
    if (how == "Ctrl+V") QTest::keyClick(Form1->Edit1, Qt::Key_V, Qt::ControlModifier);
    if (how == "Shift+Insert") QTest::keyClick(Form1->Edit1, Qt::Key_Insert, Qt::ShiftModifier);
    if (how == "menu") QVERIFY(TriggerMenuAction(Form1->Edit1, "&Paste"));
    QCOMPARE(Form1->Edit1->text(), "0." + spaces + "5");
    QCOMPARE(Form1->Edit1->cursorPosition(), 2 + spaces.size());
    QVERIFY(Form1->Edit1->Editor().ShowsLongText());
    QVERIFY(!Form1->Edit1->isUndoAvailable());  // no record per character

    // Qt's own undo history is empty at this point, as checked above, so it is the entry box
    // itself that has to restore the text.
    QTest::keyClick(Form1->Edit1, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Form1->Edit1->text(), QStringLiteral("0.5"));
    QCOMPARE(Form1->Edit1->cursorPosition(), 2);
    QVERIFY(!Form1->Edit1->Editor().ShowsLongText());

    // The whole text is the entry.
    QTest::keyClick(Form1->Edit1, Qt::Key_End);
    // The clipboard still holds the spaces. Pasted after "0.5" they are trailing spaces, which the
    // conversion accepts, so the click gives a result and no box.
    QTest::keyClick(Form1->Edit1, Qt::Key_V, Qt::ControlModifier);
    QTest::mouseClick(Form1->Button1, Qt::LeftButton);
    QCOMPARE(Form1->Label1->text(), QStringLiteral("0. 1"));
    QCOMPARE(boxes.boxes.size(), size_t{0});
  }

  // Removing a long selection is one step too, whichever way; copying it
  // works although Qt's own box refuses to copy while it shows nothing.
  void longSelectionGoesInOneStep_data() {
    // "how" selects the key below or, after "menu ", gives the action's caption with its
    // ampersand. "left" is the text that remains and counts only where "removed" is true.
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("removed");
    QTest::addColumn<QString>("left");
    QTest::addColumn<bool>("copied");
    QTest::newRow("Delete") << "Delete" << true << "" << false;
    QTest::newRow("Backspace") << "Backspace" << true << "" << false;
    QTest::newRow("typed over") << "7" << true << "7" << false;
    QTest::newRow("Ctrl+X") << "Ctrl+X" << true << "" << true;
    QTest::newRow("menu Cut") << "menu Cu&t" << true << "" << true;
    QTest::newRow("menu Delete") << "menu Delete" << true << "" << false;
    QTest::newRow("Ctrl+C") << "Ctrl+C" << false << "" << true;
    QTest::newRow("menu Copy") << "menu &Copy" << false << "" << true;
  }
  void longSelectionGoesInOneStep() {
    QFETCH(QString, how);
    QFETCH(bool, removed);
    QFETCH(QString, left);
    QFETCH(bool, copied);
    const QString text = Digits(fracbase::TEdit::kLongText + 1000);
    Form1->Edit1->setText(text);
    // Empties the clipboard so that text from an earlier row cannot pass for a copy, and so that
    // the rows that must not copy can expect an empty string.
    QApplication::clipboard()->clear();
    QTest::keyClick(Form1->Edit1, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(Form1->Edit1->selectedText(), text);
    if (how == "Delete") QTest::keyClick(Form1->Edit1, Qt::Key_Delete);
    if (how == "Backspace") QTest::keyClick(Form1->Edit1, Qt::Key_Backspace);
    if (how == "7") QTest::keyClick(Form1->Edit1, Qt::Key_7);
    if (how == "Ctrl+X") QTest::keyClick(Form1->Edit1, Qt::Key_X, Qt::ControlModifier);
    if (how == "Ctrl+C") QTest::keyClick(Form1->Edit1, Qt::Key_C, Qt::ControlModifier);
    if (how.startsWith("menu ")) QVERIFY(TriggerMenuAction(Form1->Edit1, how.mid(5)));
    QCOMPARE(QApplication::clipboard()->text(), copied ? text : QString());
    QCOMPARE(Form1->Edit1->text(), removed ? left : text);
    // Once the selection is gone the text is short and Qt draws it again; Undo below has to switch
    // the box back to long text.
    QCOMPARE(Form1->Edit1->Editor().ShowsLongText(), !removed);
    // After a mere copy there is nothing to undo.
    if (!removed) return;
    QTest::keyClick(Form1->Edit1, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Form1->Edit1->text(), text);
    QVERIFY(Form1->Edit1->Editor().ShowsLongText());
  }

  void exceptionReachingTheEventLoopIsReported() {
    BoxCloser boxes;
    ThrowingObject thrower;
    QEvent event(QEvent::User);
    // sendEvent passes through the application object, and the exception has to be caught and
    // reported there. Otherwise it would come out of this call and end the test.
    QCoreApplication::sendEvent(&thrower, &event);
    QCOMPARE(boxes.boxes.size(), size_t{1});
    QCOMPARE(boxes.boxes[0].text, QStringLiteral("Floating point overflow."));
    QCOMPARE(boxes.boxes[0].title, Application->Title());
  }

  void focusReturnsAfterTheBox() {
    BoxCloser boxes;
    Key(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), Form1->Button1);
    // The entry is empty, so pressing the button by key fails and opens the box.
    Key(Qt::Key_Space);
    QCOMPARE(boxes.boxes.size(), size_t{1});
    // Activation comes back through the window system and may take a few turns of the event loop,
    // so this check is repeated until it holds.
    QTRY_COMPARE(QApplication::activeWindow(), Form1);
    QCOMPARE(QApplication::focusWidget(), Form1->Button1);
    QVERIFY(Form1->isEnabled());
  }

  void tabCyclesEditAndButtons() {
    QCOMPARE(QApplication::focusWidget(), Form1->Edit1);
    // Five presses: through the three buttons, round to Edit1 and on to Button1 again, which shows
    // that the order closes into a ring and that no label or scroll bar is in it.
    const QList<QWidget*> order = {Form1->Button1, Form1->Button2, Form1->Button3, Form1->Edit1, Form1->Button1};
    for (QWidget* next : order) {
      Key(Qt::Key_Tab);
      QCOMPARE(QApplication::focusWidget(), next);
    }
    // Shift+Tab reaches Qt as a key of its own, Key_Backtab.
    Key(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), Form1->Edit1);
    for (QLabel* label : {Form1->Label1, Form1->Label2, Form1->Label3}) QCOMPARE(label->focusPolicy(), Qt::NoFocus);
  }

  // Keys with the focus on a button or in the entry box, and which label
  // changes (-1: none).
  void keysClickTheFocusedButtonOnly_data() {
    // "tabs" is the number of Tab presses from Edit1: 0 stays there, and 1 to 3 reach Button1 to
    // Button3.
    QTest::addColumn<int>("tabs");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("label");
    QTest::newRow("Space on Button1") << 1 << int(Qt::Key_Space) << 0 << 0;
    QTest::newRow("Return on Button2") << 2 << int(Qt::Key_Return) << 0 << 1;
    QTest::newRow("keypad Enter on Button3") << 3 << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << 2;
    // Return with Shift or Ctrl must not press the button. The keypad's Enter, in the row before,
    // carries a modifier too and must.
    QTest::newRow("Shift+Return on Button1") << 1 << int(Qt::Key_Return) << int(Qt::ShiftModifier) << -1;
    QTest::newRow("Ctrl+Return on Button2") << 2 << int(Qt::Key_Return) << int(Qt::ControlModifier) << -1;
    QTest::newRow("Return in Edit1") << 0 << int(Qt::Key_Return) << 0 << -1;
    QTest::newRow("Escape in Edit1") << 0 << int(Qt::Key_Escape) << 0 << -1;
  }
  void keysClickTheFocusedButtonOnly() {
    QFETCH(int, tabs);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, label);
    BoxCloser boxes;
    QTest::keyClicks(Form1->Edit1, "0.5");
    for (int i = 0; i < tabs; ++i) Key(Qt::Key_Tab);
    Key(Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QStringList expected = {"", "", ""};
    if (label >= 0) expected[label] = kHalf[label];
    QCOMPARE(Captions(), expected);
    QCOMPARE(boxes.boxes.size(), size_t{0});
    // Neither Return nor Escape in the entry box may close the window.
    QVERIFY(Form1->isVisible());
  }

  void editSelectsAllOnKeyboardFocusOnly() {
    Form1->Edit1->setText("0.125");
    Key(Qt::Key_Tab);
    Key(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(Form1->Edit1->selectedText(), QStringLiteral("0.125"));
    Key(Qt::Key_Tab);
    // Focus set by the program selects the whole text just as Tab does. The mouse click further
    // down must place the cursor instead.
    Form1->Edit1->setFocus(Qt::OtherFocusReason);
    QCOMPARE(Form1->Edit1->selectedText(), QStringLiteral("0.125"));
    Key(Qt::Key_Tab);
    QTest::mouseClick(Form1->Edit1, Qt::LeftButton, {}, QPoint(5, 10));
    QCOMPARE(QApplication::focusWidget(), Form1->Edit1);
    QVERIFY(!Form1->Edit1->hasSelectedText());
  }

  void longResultScrollsIntoView() {
    Form1->Edit1->setText("1.4e-45");  // the smallest subnormal: 149 binary digits
    QTest::mouseClick(Form1->Button1, Qt::LeftButton);
    // 1.4e-45 is 2^-149 in single precision, so its one binary digit comes after 148 zeros.
    const QString caption = "0. " + QString(148, QLatin1Char('0')) + "1";
    QCOMPARE(Form1->Label1->text(), caption);
    QCOMPARE(Form1->Label1->height(), Form1->Label1->sizeHint().height());  // one line
    QVERIFY(Form1->Label1->width() >= Form1->Label1->fontMetrics().horizontalAdvance(caption));

    QScrollBar* bar = Form1->HorzScrollBar();
    QVERIFY(bar->isVisible());
    QVERIFY(!Form1->VertScrollBar()->isVisible());
    bar->setValue(bar->maximum());
    // Scrolled all the way, the right edge of the label meets that of the window: the range is
    // just what the result needs.
    QCOMPARE(Form1->Label1->geometry().right() + 1, Form1->width());
    // The controls are moved by the value of the bar, so their positions show the scrolling and
    // return to the design at 0.
    QCOMPARE(Form1->Button1->x(), 248 - bar->maximum());
    bar->setValue(0);
    QCOMPARE(Form1->Button1->pos(), QPoint(248, 56));

    // Back to a short result: the bar goes.
    Form1->Edit1->setText("0.5");
    QTest::mouseClick(Form1->Button1, Qt::LeftButton);
    QVERIFY(!bar->isVisible());
  }

  void resizingMovesNoControl_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<bool>("vertical");
    QTest::newRow("larger") << QSize(900, 500) << false << false;
    // The smallest size without bars: Label1 ends at 400 + 3 = 403 and Button3 at 128 + 25 = 153.
    // The rows below go under one of these or both.
    QTest::newRow("just holds the controls") << QSize(403, 153) << false << false;
    QTest::newRow("narrower") << QSize(300, 291) << true << false;
    QTest::newRow("lower") << QSize(657, 120) << false << true;
    QTest::newRow("smaller both ways") << QSize(200, 100) << true << true;
  }
  void resizingMovesNoControl() {
    QFETCH(QSize, size);
    QFETCH(bool, horizontal);
    QFETCH(bool, vertical);
    Form1->resize(size);
    QCOMPARE(Form1->HorzScrollBar()->isVisible(), horizontal);
    QCOMPARE(Form1->VertScrollBar()->isVisible(), vertical);
    QCOMPARE(Form1->Button1->pos(), QPoint(248, 56));
    QCOMPARE(Form1->Edit1->pos(), QPoint(56, 88));
  }

  // The square between the two scroll bars hides what is scrolled under it.
  void scrollBarCornerIsPainted() {
    Form1->Edit1->setText("1.4e-45");
    QTest::mouseClick(Form1->Button1, Qt::LeftButton);
    // Label1 covers rows 64 to 76, so in a window 76 high the horizontal bar lies across it.
    Form1->resize(300, 76);
    QScrollBar* horizontal = Form1->HorzScrollBar();
    QScrollBar* vertical = Form1->VertScrollBar();
    QVERIFY(horizontal->isVisible() && vertical->isVisible());
    horizontal->setValue(200);  // the long result now runs under the corner
    const QRect corner(vertical->x(), horizontal->y(), vertical->width(), horizontal->height());
    // Makes sure there is something to hide. Without the label under the corner, the pixel check
    // would prove nothing.
    QVERIFY(Form1->Label1->geometry().intersects(corner));
    const QImage picture = Form1->grab(corner).toImage();
    const QRgb face = Form1->palette().color(QPalette::Window).rgb();
    for (int y = 0; y < picture.height(); ++y) {
      for (int x = 0; x < picture.width(); ++x) QCOMPARE(picture.pixel(x, y), face);
    }
  }

  void maximizingMovesNoControl() {
    Form1->showMaximized();
    // Maximizing goes through the window system and may not be done when showMaximized returns.
    QTRY_VERIFY(Form1->isMaximized());
    QCOMPARE(Form1->Button3->pos(), QPoint(248, 128));
    QCOMPARE(Form1->Label3->pos(), QPoint(400, 136));
  }

  void focusedControlScrollsIntoView() {
    Form1->resize(200, 100);
    QCOMPARE(QApplication::focusWidget(), Form1->Edit1);
    Key(Qt::Key_Tab);  // Button1, right of the visible part
    QCOMPARE(QApplication::focusWidget(), Form1->Button1);
    // The button has to be clear of the vertical bar, not just inside the window. It starts at 248
    // in a window 200 wide, so the form has to scroll to show it.
    QVERIFY(Form1->Button1->geometry().right() < Form1->width() - Form1->VertScrollBar()->width());
    QVERIFY(Form1->Button1->x() >= 0);
  }

  void resultCanBeSelectedAndCopied() {
    Form1->Edit1->setText("0.1");
    QTest::mouseClick(Form1->Button1, Qt::LeftButton);
    QLabel* label = Form1->Label1;
    QWidget* focused = QApplication::focusWidget();
    const QPoint start(1, label->height() / 2);
    const QPoint end(label->width() - 1, label->height() / 2);
    QTest::mousePress(label, Qt::LeftButton, {}, start);
    QTest::mouseMove(label, end);
    QTest::mouseRelease(label, Qt::LeftButton, {}, end);
    // All 27 binary digits of 0.1 in single precision, the same value that gives 063146315 in base
    // 8.
    QCOMPARE(label->selectedText(), QStringLiteral("0. 000110011001100110011001101"));
    QCOMPARE(QApplication::focusWidget(), focused);  // the label took no focus

    QApplication::clipboard()->clear();
    QContextMenuEvent menu_event(QContextMenuEvent::Mouse, label->rect().center(),
                                 label->mapToGlobal(label->rect().center()));
    QCoreApplication::sendEvent(label, &menu_event);
    auto* menu = label->findChild<QMenu*>();
    QVERIFY(menu != nullptr);
    // "edit-copy" is the object name Qt gives the Copy action in a label's own menu, so the lookup
    // does not depend on the caption or its language.
    QAction* copy = menu->findChild<QAction*>("edit-copy");
    QVERIFY(copy != nullptr && copy->isEnabled());
    copy->trigger();
    menu->close();
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("0. 000110011001100110011001101"));
  }

  void localeChangeAppliesToTheNextClick() {
    BoxCloser boxes;
    Form1->Edit1->setText("0,5");
    QTest::mouseClick(Form1->Button1, Qt::LeftButton);
    QCOMPARE(boxes.boxes.size(), size_t{1});  // "," is not the separator yet

    // The variable alone changes nothing: the separator is read again when the application gets
    // the LocaleChange event.
    qputenv("LC_NUMERIC", "ru_RU.UTF-8");
    QEvent changed(QEvent::LocaleChange);
    QCoreApplication::sendEvent(qApp, &changed);
    // Separator and caption are kept in locals and checked only after the environment is restored.
    // A check that failed earlier would leave the test and pass the Russian setting on to the
    // tests after it.
    const char separator = fracbase::DecimalSeparator;
    QTest::mouseClick(Form1->Button1, Qt::LeftButton);
    const QString caption = Form1->Label1->text();
    qunsetenv("LC_NUMERIC");
    QCoreApplication::sendEvent(qApp, &changed);

    QVERIFY2(separator == ',', "locale ru_RU.UTF-8 missing: run script/bootstrap");
    QCOMPARE(caption, QStringLiteral("0. 1"));
    // Still one box: with "," as the separator the same entry went through at the second click.
    QCOMPARE(boxes.boxes.size(), size_t{1});
    QCOMPARE(fracbase::DecimalSeparator, '.');
  }

  // The rectangles of the children, worked out by hand from the layout table
  // for the height of "0" in the row's font: each left and top edge, and
  // each right and bottom edge, times that height / 13, rounded halves away
  // from zero; width and height the differences (Button1 at 144: 248, 377 ->
  // 381.5.., 580 -> 382, 198). The entry box is as high as its font asks
  // (the style's figure).
  void densityRule_data() {
    QTest::addColumn<double>("density");
    QTest::addColumn<int>("font_pixels");
    QTest::addColumn<int>("text_height");
    QTest::addColumn<QList<QRect>>("children");  // Label1, Label2, Label3, Edit1, Button1, Button2, Button3
    // The list has to keep the order of the controls in densityRule, which pairs the two by index.
    const QList<QRect> designed = {{400, 64, 3, 13},   {400, 104, 3, 13},  {400, 136, 3, 13},  {56, 88, 145, 21},
                                   {248, 56, 129, 25}, {248, 96, 129, 25}, {248, 128, 129, 25}};
    QTest::newRow("96: as designed") << 96.0 << 11 << 13 << designed;
    // At 100 the default font is 8 * 100 / 72 = 11.1 -> 11 pixels, the stored size, so nothing is
    // scaled.
    QTest::newRow("100: default font agrees") << 100.0 << 11 << 13 << designed;
    // Font 11 * 144 / 96 = 16.5 -> 17; scaled by 20 / 13.
    QTest::newRow("144") << 144.0 << 17 << 20
                         << QList<QRect>{{615, 98, 5, 20},   {615, 160, 5, 20},  {615, 209, 5, 20},
                                         {86, 135, 223, 28}, {382, 86, 198, 39}, {382, 148, 198, 38},
                                         {382, 197, 198, 38}};
    // Font 11 * 192 / 96 = 22 (the default font there, 8 * 192 / 72 = 21.3 -> 21, is not the stored one);
    // scaled by 25 / 13.
    QTest::newRow("192") << 192.0 << 22 << 25
                         << QList<QRect>{{769, 123, 6, 25},   {769, 200, 6, 25},   {769, 262, 6, 25},
                                         {108, 169, 279, 33}, {477, 108, 248, 48}, {477, 185, 248, 48},
                                         {477, 246, 248, 48}};
  }
  void densityRule() {
    QFETCH(double, density);
    QFETCH(int, font_pixels);
    QFETCH(int, text_height);
    QFETCH(QList<QRect>, children);
    Form1->ScaleForDensity(density);
    QCOMPARE(Form1->font().pixelSize(), font_pixels);
    // If another font is installed, the height of its text differs and every rectangle below would
    // be off. This check fails first and shows the cause.
    QCOMPARE(QFontMetrics(Form1->font()).height(), text_height);  // the rows assume this font
    QCOMPARE(Form1->size(), QSize(657, 291));                     // the form itself is never scaled
    const QList<QWidget*> controls = {Form1->Label1,  Form1->Label2,  Form1->Label3, Form1->Edit1,
                                      Form1->Button1, Form1->Button2, Form1->Button3};
    for (qsizetype i = 0; i < controls.size(); ++i) {
      // Edges are rounded, not sizes, so equal controls may differ by a pixel. At 144, Button1
      // runs from 56 -> 86.2 -> 86 to 81 -> 124.6 -> 125, 39 high; Button2 from 96 -> 147.7 -> 148
      // to 121 -> 186.2 -> 186, 38 high.
      QCOMPARE(Placed(controls[i], controls[i]->geometry()), Placed(controls[i], children[i]));
    }
    // 13 is the text height of the design, so the rows for 96 and 100 count as not scaled.
    const bool scaled = text_height != 13;
    // Nothing is clipped at the new size.
    for (QPushButton* button : {Form1->Button1, Form1->Button2, Form1->Button3}) {
      QVERIFY(button->height() >= button->fontMetrics().height());
      QVERIFY(button->width() >= button->fontMetrics().horizontalAdvance(button->text()));
    }
    // Unscaled, the entry box keeps its stored height of 21 even if the style would ask for more,
    // so only the scaled rows have to meet the hint.
    QVERIFY(Form1->Edit1->height() >= Form1->Edit1->sizeHint().height() || !scaled);
    Form1->Edit1->setText("0.1");
    QTest::mouseClick(Form1->Button2, Qt::LeftButton);
    // The label must grow with its text at the new font size too, or the end of a result would be
    // cut off.
    QVERIFY(Form1->Label2->width() >= Form1->Label2->fontMetrics().horizontalAdvance(Form1->Label2->text()));
    QVERIFY(Form1->Label2->height() >= Form1->Label2->fontMetrics().height());
  }

  void brokenDescriptionFailsCreation() {
    TBrokenForm* broken = nullptr;
    QVERIFY_THROWS_EXCEPTION(fracbase::Exception, Application->CreateForm(broken));
    // The pointer must stay null after the failure, so that nobody is left holding a form that was
    // never finished. The main form must not change either.
    QCOMPARE(broken, nullptr);
    QCOMPARE(Application->MainForm(), Form1);
  }

  void missingDescribingLabelFailsCreation() {
    TUndescribedForm* broken = nullptr;
    // Here the handlers are not the matter: the label that should describe the button is missing,
    // and that has to fail at creation too instead of leaving a button without its description.
    QVERIFY_THROWS_EXCEPTION(fracbase::Exception, Application->CreateForm(broken));
    QCOMPARE(broken, nullptr);
    QCOMPARE(Application->MainForm(), Form1);
  }

  void titleFromExecutable_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");
    // The title is the file name up to its first dot, so "my.tool.bin" gives "my" and a leading
    // dot gives an empty title. Capitals after the first letter become small, Cyrillic ones too,
    // while the first letter stays as it is: "fracbase" is not capitalised.
    QTest::newRow("this program") << "/usr/bin/fracbase"
                                  << "fracbase";
    QTest::newRow("capitals") << "CONVERT.EXE"
                              << "Convert";
    QTest::newRow("several dots") << "/opt/my.tool.bin"
                                  << "my";
    // Only the last part of the path counts; the dot in "v1.2" must not cut the name short.
    QTest::newRow("dot in a folder") << "/opt/v1.2/FRACBASE"
                                     << "Fracbase";
    QTest::newRow("Cyrillic") << "/x/ПЕРЕВОД"
                              << "Перевод";
    QTest::newRow("starts with a dot") << "/x/.hidden"
                                       << "";
  }
  void titleFromExecutable() {
    QFETCH(QString, path);
    QFETCH(QString, title);
    QCOMPARE(fracbase::TitleFromExecutable(path), title);
  }

  // Tied to the name of the test's executable: if the build renames it, this string has to follow.
  void runningTitleComesFromThisExecutable() { QCOMPARE(Application->Title(), QStringLiteral("window_test")); }
};

// Supplies the program's main function for the class above. The .moc file is included after it
// because the Q_OBJECT classes are declared in this source file and not in a header, and their
// generated code needs the full declarations.
FRACBASE_WIDGET_TEST_MAIN(WindowTest)

#include "window_test.moc"
