// The explanation window on Qt's offscreen platform: opened from the entry
// box's context menu by the keyboard, the facts of the entry, the steps of a
// base, refused entries, asked again, copying, the keys of Close, sentences
// that wrap, assistive technology, the user's language
// (FRACBASE_EXPECT_LANGUAGE=ru: run under a Russian locale); the float to
// touch: its bits toggled, stepped to its neighbours, the number line; its
// fit: no picture cut at any width, every colour legible in a light and a
// dark theme, inside a laptop's screen, the zoom.
#include <QAbstractItemView>
#include <QAbstractTextDocumentLayout>
#include <QAccessible>
#include <QAccessibleTextInterface>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLayout>
#include <QMap>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <tuple>
#include <vector>

#include "box_closer.h"
#include "framework/announcer.h"
#include "framework/application.h"
#include "heard_announcements.h"
#include "runtime/locale_settings.h"
#include "ui/Unit1.h"
#include "ui/bits_row.h"
#include "ui/cut_drawing.h"
#include "ui/explanation_window.h"
#include "ui/legend.h"
#include "ui/number_line.h"
#include "ui/picture_palette.h"
#include "ui/zoom.h"
#include "widget_test.h"

using fracbase::Form1;
using fracbase::TExplanationForm;

namespace {

// An unset variable means English. The QByteArray makes the comparison one of contents, not of
// pointers.
bool Russian() {
  const char* language = std::getenv("FRACBASE_EXPECT_LANGUAGE");
  return language != nullptr && QByteArray(language) == "ru";
}

// Holds the "&" of the mnemonic because it is compared with the action's raw text.
QString ExplainCaption() { return Russian() ? QStringLiteral("По&яснить…") : QStringLiteral("&Explain…"); }

// The entry box's context menu as the context-menu key opens it.
QMenu* OpenMenuByKey() {
  QWidget* edit = Form1->Edit1;
  // Without this, findChild below could return a menu from an earlier opening instead of the new
  // one.
  qDeleteAll(edit->findChildren<QMenu*>());  // menus closed earlier, not yet deleted
  edit->setFocus();
  // The reason is Keyboard, so no mouse position exists; the box's centre is given in local and in
  // global coordinates.
  QContextMenuEvent event(QContextMenuEvent::Keyboard, edit->rect().center(), edit->mapToGlobal(edit->rect().center()));
  QCoreApplication::sendEvent(edit, &event);
  return edit->findChild<QMenu*>();
}

// Explain… from the menu, chosen with the keys: Up from no item is the last.
TExplanationForm* ExplainByKeys(const QString& entry) {
  // The entry is set before the menu opens, because choosing the item explains what the box holds
  // at that moment. Null is returned if the menu does not appear or its last item is not the
  // expected one.
  Form1->Edit1->setText(entry);
  QMenu* menu = OpenMenuByKey();
  // Keys are sent once the menu is on screen.
  if (menu == nullptr || !QTest::qWaitForWindowExposed(menu)) return nullptr;
  QTest::keyClick(menu, Qt::Key_Up);
  // Checked before Return, so that a different item is never triggered by mistake.
  if (menu->activeAction() == nullptr || menu->activeAction()->text() != ExplainCaption()) return nullptr;
  QTest::keyClick(menu, Qt::Key_Return);
  return fracbase::ExplanationOf(Form1);
}

QString Text(TExplanationForm* window) { return window->View()->toPlainText(); }

// Picks the text for the language the run expects; the Russian bytes are read as UTF-8.
QString Translated(const char* english, const char* russian) {
  return Russian() ? QString::fromUtf8(russian) : QString::fromUtf8(english);
}

// The steps' heading, the double rounding's story and the decision of each
// cut; not the cut's bits, which begin with a digit.
bool IsSentence(const QString& line) {
  // The leading space rules out the value lines, which begin with their name, and the letter rules
  // out rows that begin with a digit.
  const QString text = line.trimmed();
  return line.startsWith(QLatin1Char(' ')) && !text.isEmpty() && text.front().isLetter();
}

// The pattern on the explanation's bits line, and the float its float line
// reads as (a float's exact decimal is a double too, read by Qt's own reader).
struct Shown {
  QString bits;
  float value = 0;
};
// Takes the first word of a line as its name and the second as its value: "bits      0x3dcccccd =
// 0 | ..." gives 0x3dcccccd. If a line is absent, bits stays empty or value stays 0.
Shown ShownFloat(TExplanationForm* window) {
  Shown shown;
  for (const QString& line : Text(window).split(QLatin1Char('\n'))) {
    const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Empty lines and lines of one word have no value to take.
    if (words.size() < 2) continue;
    if (words[0] == Translated("bits", "биты")) shown.bits = words[1];
    if (words[0] == Translated("float", "одинарное")) shown.value = static_cast<float>(words[1].toDouble());
  }
  return shown;
}

// Pads to eight digits, so 1 becomes 0x00000001 as on the bits line.
QString BitsText(std::uint32_t bits) { return QStringLiteral("0x%1").arg(bits, 8, 16, QLatin1Char('0')); }

// WCAG 2's contrast ratio, worked out here as the guideline gives it.
double Contrast(const QColor& a, const QColor& b) {
  const auto luminance = [](const QColor& colour) {
    const auto linear = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
  };
  const double x = luminance(a.toRgb());
  const double y = luminance(b.toRgb());
  return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

// A light desktop theme and a dark one, as their colour schemes set them.
QPalette Theme(bool dark) {
  QPalette palette;
  const auto set = [&palette](QPalette::ColorRole role, const char* colour) { palette.setColor(role, QColor(colour)); };
  if (!dark) {
    for (const auto& [role, colour] : {std::pair{QPalette::Window, "#efefef"},
                                       {QPalette::WindowText, "#000000"},
                                       {QPalette::Base, "#ffffff"},
                                       {QPalette::Text, "#000000"},
                                       {QPalette::Button, "#efefef"},
                                       {QPalette::ButtonText, "#000000"},
                                       {QPalette::Mid, "#b8b8b8"},
                                       {QPalette::Highlight, "#308cc6"}}) {
      set(role, colour);
    }
  } else {
    for (const auto& [role, colour] : {std::pair{QPalette::Window, "#31363b"},
                                       {QPalette::WindowText, "#eff0f1"},
                                       {QPalette::Base, "#232629"},
                                       {QPalette::Text, "#eff0f1"},
                                       {QPalette::Button, "#31363b"},
                                       {QPalette::ButtonText, "#eff0f1"},
                                       {QPalette::Mid, "#4f575f"},
                                       {QPalette::Highlight, "#3daee9"}}) {
      set(role, colour);
    }
  }
  return palette;
}

// Sets a theme on the application for as long as it lives.
struct ThemeSet {
  explicit ThemeSet(bool dark) : saved(QApplication::palette()) { QApplication::setPalette(Theme(dark)); }
  ~ThemeSet() { QApplication::setPalette(saved); }
  ThemeSet(const ThemeSet&) = delete;
  ThemeSet& operator=(const ThemeSet&) = delete;
  QPalette saved;
};

// How far right the cuts paint, drawn as wide as they like: their columns
// stand where they stand at any width, and what lies beyond the width the
// window gives them is cut off on the screen.
int PaintedWidth(QWidget* cuts) {
  const QRect laid = cuts->geometry();
  cuts->resize(laid.width() * 4, laid.height());
  const QImage image = cuts->grab().toImage();
  cuts->setGeometry(laid);
  const QRgb background = image.pixel(image.width() - 1, 0);
  for (int x = image.width() - 1; x >= 0; --x) {
    for (int y = 0; y < image.height(); ++y) {
      // In the screen's pixels, which a scale factor makes more than the window's.
      if (image.pixel(x, y) != background) return static_cast<int>(std::ceil((x + 1) / image.devicePixelRatio()));
    }
  }
  return 0;
}

// Every picture as wide as what it paints, every label and button as wide
// as its text: nothing of them cut off.
QString Cut(TExplanationForm* window) {
  QStringList cut;
  const int painted = PaintedWidth(window->Cut());
  if (painted > window->Cut()->width()) {
    cut << QStringLiteral("the cuts paint %1 pixels wide in %2").arg(painted).arg(window->Cut()->width());
  }
  // Its ticks' labels and its marks' as wide as they are.
  if (window->NumberLine()->width() < window->NumberLine()->minimumSizeHint().width()) {
    cut << QStringLiteral("the number line is %1 wide of %2")
               .arg(window->NumberLine()->width())
               .arg(window->NumberLine()->minimumSizeHint().width());
  }
  for (QWidget* widget : window->findChildren<QWidget*>()) {
    if (!widget->isVisible() ||
        (qobject_cast<QLabel*>(widget) == nullptr && qobject_cast<QPushButton*>(widget) == nullptr &&
         qobject_cast<fracbase::TBitToggle*>(widget) == nullptr)) {
      continue;
    }
    // A label that wraps takes more lines, not less of its text.
    const auto* label = qobject_cast<QLabel*>(widget);
    if (label != nullptr && label->wordWrap()) continue;
    if (widget->width() < widget->sizeHint().width()) {
      cut << QStringLiteral("%1 %2 is %3 wide of %4")
                 .arg(widget->metaObject()->className(), widget->objectName())
                 .arg(widget->width())
                 .arg(widget->sizeHint().width());
    }
  }
  return cut.join(QStringLiteral("; "));
}

}  // namespace

class ExplanationTest : public fracbase::testing::WidgetTest {
  Q_OBJECT

 public:
  ExplanationTest() : WidgetTest(Form::EachFunction) {}

 protected:
  void SetUp() override {
    // Saved first, so that the assignment below can be undone in TearDown.
    saved_separator_ = fracbase::DecimalSeparator;
    // Lets the tests write their entries with "." under a Russian locale too.
    fracbase::DecimalSeparator = '.';
  }
  void TearDown() override {
    // Comes first because the comparison below returns on failure and would skip a later restore.
    fracbase::DecimalSeparator = saved_separator_;
    fracbase::testing::DeleteMainForm();  // and its explanation window with it, shown or hidden
    // A window or menu that was left behind would still be listed here.
    QCOMPARE(QApplication::topLevelWidgets().size(), qsizetype{0});
  }

 private slots:

  // Shift+F10 opens the menu as the context-menu key does, and at every
  // opening assistive technology finds all its items, named, Explain… last.
  void shiftF10OpensTheMenuWholeOnTheBusEveryTime() {
    Form1->Edit1->setText("0.5");
    // The first two openings end with Escape and the third chooses the item, so reopening after a
    // dismissal is covered as well.
    for (int opening = 1; opening <= 3; ++opening) {
      qDeleteAll(Form1->Edit1->findChildren<QMenu*>());  // the last menu, gone
      Form1->Edit1->setFocus();
      QTest::keyClick(Form1->Edit1, Qt::Key_F10, Qt::ShiftModifier);
      QMenu* menu = Form1->Edit1->findChild<QMenu*>();
      QVERIFY(menu != nullptr);
      QVERIFY(QTest::qWaitForWindowExposed(menu));
      QAccessibleInterface* bus = QAccessible::queryAccessibleInterface(menu);
      // Seven editing actions, three separators and Explain… make 11.
      QCOMPARE(bus->childCount(), 11);
      for (int i = 0; i < bus->childCount(); ++i) {
        QAccessibleInterface* item = bus->child(i);
        QVERIFY2(item != nullptr && item->isValid(), qPrintable(QString("item %1 of opening %2").arg(i).arg(opening)));
        // The tree has to agree in both directions: a child found from the menu names that menu as
        // its parent.
        QCOMPARE(item->parent(), bus);
        // A separator has no text to read, so its name is not looked at.
        if (item->role() != QAccessible::Separator) QVERIFY(!item->text(QAccessible::Name).isEmpty());
      }
      // The accessible name comes without the "&" that marks the mnemonic in the caption.
      QCOMPARE(bus->child(10)->text(QAccessible::Name), QString(ExplainCaption()).remove(QLatin1Char('&')));
      if (opening < 3) {
        QTest::keyClick(menu, Qt::Key_Escape);
        QVERIFY(!menu->isVisible());
      } else {
        QTest::keyClick(menu, Qt::Key_Up);
        QTest::keyClick(menu, Qt::Key_Return);
      }
    }
    // The window is asked for only after the loop, when the third opening has chosen the item.
    TExplanationForm* window = fracbase::ExplanationOf(Form1);
    QVERIFY(window != nullptr && window->isVisible());
    // 0.5 is 2^-1: the exponent field is 127 - 1 = 126 and the fraction is zero, which gives
    // 0x3f000000.
    QVERIFY(Text(window).contains(QStringLiteral("0x3f000000")));
  }

  void lastItemOfTheContextMenuAfterASeparator() {
    QMenu* menu = OpenMenuByKey();
    QVERIFY(menu != nullptr);
    const QList<QAction*> actions = menu->actions();
    // Guards the index size() - 2 used below.
    QVERIFY(actions.size() >= 3);
    QCOMPARE(actions.last()->text(), ExplainCaption());
    QVERIFY(actions[actions.size() - 2]->isSeparator());
    delete menu;
  }

  void showsTheFactsBesideAWorkingWindow() {
    TExplanationForm* window = ExplainByKeys(QStringLiteral("0.1"));
    QVERIFY(window != nullptr);
    QVERIFY(QTest::qWaitForWindowActive(window));
    QVERIFY(window->isWindow());
    // Modeless, so the main window stays usable; the click on its button further down relies on
    // that.
    QVERIFY(!window->isModal());
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    // The text has the focus from the start, so it can be read and scrolled by keyboard at once.
    QCOMPARE(QApplication::focusWidget(), window->View());
    const QString text = Text(window);
    if (Russian()) {
      QCOMPARE(window->windowTitle(), QStringLiteral("Пояснение"));
      QVERIFY2(text.contains(QStringLiteral("одинарное    0.100000001490116119384765625\n")), qPrintable(text));
      QVERIFY2(text.contains(QStringLiteral("2 сс         0. 000110011001100110011001101\n")), qPrintable(text));
    } else {
      QCOMPARE(window->windowTitle(), QStringLiteral("Explanation"));
      // The prefix is compared whole, names and column widths included. The exponent 01111011 is
      // 123, and 123 - 127 = -4: the float is about 1.6 * 2^-4.
      QVERIFY2(text.startsWith(QStringLiteral(
                   "entry     0.1\n"
                   "extended  0.1000000000000000000013552527156068805425093160010874271392822265625\n"
                   "float     0.100000001490116119384765625\n"
                   "bits      0x3dcccccd = 0 | 01111011 | 10011001100110011001101 (sign | exponent | fraction)\n")),
               qPrintable(text));
      // Hexadecimal digits above 9 are written in decimal: 0.199999A reads as "0. 19999910", its
      // last digit being 10.
      QVERIFY2(text.endsWith(QStringLiteral("base 16   0. 19999910")), qPrintable(text));
    }
    // The main window goes on converting meanwhile.
    QTest::mouseClick(Form1->Button1, Qt::LeftButton);
    // The label shows the float's binary digits, 27 of them, since this float is a multiple of
    // 2^-27.
    QCOMPARE(Form1->Label1->text(), QStringLiteral("0. 000110011001100110011001101"));
    // Escape closes it.
    QTest::keyClick(window->View(), Qt::Key_Escape);
    QVERIFY(!window->isVisible());
  }

  void askedAgainShowsTheNewEntryInTheSameWindow() {
    TExplanationForm* first = ExplainByKeys(QStringLiteral("0.5"));
    QVERIFY(first != nullptr);
    // Set before the second request to show that the chosen base survives a new entry.
    first->SetStepsBase(8);
    // The separator is "." here, so the comma makes this entry unreadable.
    TExplanationForm* again = ExplainByKeys(QStringLiteral("0,625"));
    // The same pointer: a second request reuses the window instead of opening another.
    QCOMPARE(again, first);
    QCOMPARE(again->StepsBase(), 8);
    // Refused: its error text, and no error box.
    BoxCloser boxes;
    const QString refused = Text(again);
    QVERIFY2(refused.contains(QStringLiteral("'0,625' is not a valid floating point value.")), qPrintable(refused));
    QVERIFY(boxes.boxes.empty());
    // A refusal is not final: the next valid entry is explained in the same window.
    QVERIFY(ExplainByKeys(QStringLiteral("0.625")) == first);
    QVERIFY2(Text(first).contains(QStringLiteral("0.625 ")), qPrintable(Text(first)));
  }

  void stepsOfAnyOneBaseEveryStep() {
    TExplanationForm* window = ExplainByKeys(QStringLiteral("1.4e-45"));
    QVERIFY(window != nullptr);
    // With no base chosen there is no table, and so no remainder column.
    QVERIFY(!Text(window).contains(QStringLiteral("remainder")) && !Text(window).contains(QStringLiteral("остаток")));
    // The float is 2^-149, the smallest subnormal, so base 2 takes 149 steps. A base 8 step covers
    // 3 bits, so 149 / 3 rounds up to 50; a base 16 step covers 4, so 149 / 4 rounds up to 38.
    for (const auto& [base, steps] : {std::pair{2, 149}, std::pair{8, 50}, std::pair{16, 38}}) {
      window->SetStepsBase(base);
      const QStringList lines = Text(window).split(QLatin1Char('\n'));
      const QString title = Russian() ? QStringLiteral("шаги в %1 сс: %2 шаг").arg(base).arg(steps)
                                      : QStringLiteral("steps in base %1: %2 steps").arg(base).arg(steps);
      // A list's indexOf matches the expression against a whole line, so the leading spaces and
      // the rest after the title have to be spelled out.
      const qsizetype at = lines.indexOf(QRegularExpression("^ +" + QRegularExpression::escape(title) + ".*"));
      QVERIFY2(at > 0, qPrintable(Text(window)));
      // The header, then every step: none left out.
      QCOMPARE(lines.size() - at - 2, qsizetype{steps});
      // The last row carries the number of the last step, so the count does not come from stray
      // lines.
      QVERIFY(lines.last().trimmed().startsWith(QString::number(steps) + "  "));
    }
    // The steps' box by the keyboard: back from the text with Shift+Tab.
    auto* combo = window->findChild<QComboBox*>(QStringLiteral("Steps"));
    QVERIFY(QTest::qWaitForWindowActive(window));
    window->View()->setFocus();
    QTest::keyClick(window->View(), Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(window->focusWidget(), combo);
    // Home picks the first choice, "none", for which the base is 0.
    QTest::keyClick(combo, Qt::Key_Home);
    QCOMPARE(window->StepsBase(), 0);
  }

  void closeAnswersItsKeys_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Return") << int{Qt::Key_Return} << int{Qt::NoModifier};
    // The keypad's Enter is a key of its own and arrives with the keypad modifier, so it needs a
    // separate row from Return.
    QTest::newRow("keypad Enter") << int{Qt::Key_Enter} << int{Qt::KeypadModifier};
    QTest::newRow("Space") << int{Qt::Key_Space} << int{Qt::NoModifier};
    QTest::newRow("Escape") << int{Qt::Key_Escape} << int{Qt::NoModifier};
  }
  void closeAnswersItsKeys() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    TExplanationForm* window = ExplainByKeys(QStringLiteral("0.1"));
    QVERIFY(window != nullptr);
    QVERIFY(QTest::qWaitForWindowActive(window));
    auto* close = window->findChild<QPushButton*>(QStringLiteral("Close"));
    // Also shows that the text lets Tab through to the next control instead of taking it as a
    // character.
    QTest::keyClick(window->View(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), close);
    QTest::keyClick(close, static_cast<Qt::Key>(key), Qt::KeyboardModifiers(modifiers));
    QVERIFY(!window->isVisible());
  }

  void windowAndChoiceAsAssistiveTechnologyFindsThem() {
    TExplanationForm* window = ExplainByKeys(QStringLiteral("0.1"));
    QVERIFY(window != nullptr);
    QAccessibleInterface* frame = QAccessible::queryAccessibleInterface(window);
    QCOMPARE(frame->role(), QAccessible::Window);
    QCOMPARE(frame->text(QAccessible::Name), window->windowTitle());

    auto* combo = window->findChild<QComboBox*>(QStringLiteral("Steps"));
    QAccessibleInterface* choice = QAccessible::queryAccessibleInterface(combo);
    QCOMPARE(choice->role(), QAccessible::ComboBox);
    QCOMPARE(choice->childCount(), 1);  // the list it opens
    // The child is the view of the combo box's drop-down list, compared as an object and not just
    // by its role.
    QCOMPARE(choice->child(0)->object(), static_cast<QObject*>(combo->view()));
    // Gives the box's text only if it is selected from start to end; otherwise it puts a remark in
    // front, which makes the comparison fail and shows why.
    const auto told = [choice] {
      QAccessibleTextInterface* text = choice->textInterface();
      if (text == nullptr) return QStringLiteral("no text");
      int start = -1;
      int end = -1;
      text->selection(0, &start, &end);
      const QString all = text->text(0, text->characterCount());
      return start == 0 && end == all.size() ? all : QStringLiteral("not selected: ") + all;
    };
    QCOMPARE(told(), Translated("none", "нет"));
    QCOMPARE(choice->text(QAccessible::Value), Translated("none", "нет"));

    combo->setFocus();
    // End picks the last choice, base 16, and the text told has to follow the change.
    QTest::keyClick(combo, Qt::Key_End);
    QCOMPARE(window->StepsBase(), 16);
    QCOMPARE(told(), Translated("base 16", "16 сс"));
  }

  // The heading of the steps and the double rounding's sentence.
  void sentencesWrapTheTableScrolls_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("sentence");
    QTest::newRow("steps") << QStringLiteral("1.4e-45") << Translated("steps in base 2:", "шаги в 2 сс:");
    // The entry is 0.5 + 2^-25 + 10^-32, just above the middle between two floats. The extended
    // format is too coarse to keep the 10^-32, so rounding twice differs from rounding once.
    QTest::newRow("double rounding") << QStringLiteral("0.50000002980232238769531250000001")
                                     << Translated("Double rounding:", "Двойное округление:");
  }
  void sentencesWrapTheTableScrolls() {
    QFETCH(QString, entry);
    QFETCH(QString, sentence);
    TExplanationForm* window = ExplainByKeys(entry);
    QVERIFY(window != nullptr);
    // Asked for in both rows, so the second row's text holds a table as well as its sentence.
    window->SetStepsBase(2);
    window->resize(500, 400);
    QTextEdit* view = window->View();
    // The new size may reach the viewport only after events are processed, so the check is
    // repeated until it does.
    QTRY_VERIFY(view->viewport()->width() < 500);
    view->document()->documentLayout()->documentSize();  // laid out to the end
    const qreal width = view->viewport()->width();
    // Indents are counted in spaces in the text but measured in pixels in the layout; this
    // converts one to the other.
    const qreal space = QFontMetricsF(view->font()).horizontalAdvance(QLatin1Char(' '));
    int sentences = 0;
    int rows = 0;
    for (QTextBlock block = view->document()->begin(); block.isValid(); block = block.next()) {
      const QString line = block.text();
      const QTextLayout* layout = block.layout();
      if (line.trimmed().startsWith(sentence)) {
        ++sentences;
        // The sentence has to wrap at this width; a single line would mean it runs out of view.
        QVERIFY2(layout->lineCount() > 1, qPrintable(line));
        for (int i = 0; i < layout->lineCount(); ++i) {
          // Each wrapped line has to fit the viewport by itself.
          QVERIFY2(layout->lineAt(i).naturalTextWidth() <= width, qPrintable(line));
        }
        // Its lines begin under its first word, not under the names.
        const auto indent = static_cast<qreal>(line.indexOf(sentence));
        // indexOf counts the spaces in front of the sentence, and the second line has to start
        // that many space widths further right than the first.
        QCOMPARE(layout->lineAt(1).x(), layout->lineAt(0).x() + indent * space);
      } else if (!line.isEmpty() && !IsSentence(line)) {  // a value or a row of the table
        ++rows;
        // Columns would fall apart if a row wrapped, so values and rows stay on one line however
        // wide.
        QVERIFY2(layout->lineCount() == 1, qPrintable(line));
      }
    }
    // Without this count the test would also pass if the sentence were missing and the checks in
    // the loop never ran.
    QCOMPARE(sentences, 1);
    QVERIFY(rows >= 13);  // the values, the table's header and its first row
    // The lines wider than the view are reached by scrolling.
    QVERIFY(view->horizontalScrollBar()->maximum() > 0);
  }

  void valuesWithTheLocalesSeparator() {
    // Changed before the window is opened, since both the entry and the printed values depend on
    // it; TearDown restores it.
    fracbase::DecimalSeparator = ',';
    TExplanationForm* window = ExplainByKeys(QStringLiteral("0,1"));
    QVERIFY(window != nullptr);
    QVERIFY2(Text(window).contains(QStringLiteral("  0,100000001490116119384765625\n")), qPrintable(Text(window)));
    // Neither line may keep the "." form of the number.
    QVERIFY(!Text(window).contains(QStringLiteral("0.1000")));
  }

  void selectableCopyableAndReadable() {
    TExplanationForm* window = ExplainByKeys(QStringLiteral("0.50000002980232238769531250000001"));
    QVERIFY(window != nullptr);
    QTextEdit* view = window->View();
    QVERIFY(view->isReadOnly());
    QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
    // The clipboard is compared with the plain text of the view, so copying loses no line and adds
    // none.
    QCOMPARE(QGuiApplication::clipboard()->text(), Text(window));
    QVERIFY(
        Text(window).contains(Russian() ? QStringLiteral("Двойное округление") : QStringLiteral("Double rounding")));

    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(view);
    QVERIFY(accessible != nullptr);
    QCOMPARE(accessible->text(QAccessible::Name),
             Russian() ? QStringLiteral("Пояснение") : QStringLiteral("Explanation"));
    QVERIFY(accessible->state().readOnly);
    QAccessibleTextInterface* text = accessible->textInterface();
    QVERIFY(text != nullptr);
    // Assistive technology reads the same text, from the first character to the last.
    QCOMPARE(text->text(0, text->characterCount()), Text(window));
  }

  // A toggle of bit k explains the float with that bit flipped, whether
  // clicked, pressed with Space or toggled by assistive technology's action,
  // which changes the state without a click.
  void aToggleExplainsTheFloatWithThatBitFlipped_data() {
    QTest::addColumn<int>("bit");
    QTest::addColumn<QString>("how");
    // GCC 12 at -O3 takes how for a null "%s" argument, which it never is.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-overflow"
    for (const char* how : {"click", "space", "action"}) {
      for (const int bit : {0, 22, 23, 30, 31}) {
        QTest::addRow("bit %d by %s", bit, how) << bit << QString::fromLatin1(how);
      }
    }
#pragma GCC diagnostic pop
  }
  void aToggleExplainsTheFloatWithThatBitFlipped() {
    QFETCH(int, bit);
    QFETCH(QString, how);
    TExplanationForm* window = ExplainByKeys(QStringLiteral("0.1"));
    QVERIFY(window != nullptr);
    QCOMPARE(window->BitsRow()->Bits(), std::uint32_t{0x3dcccccd});
    fracbase::TBitToggle* toggle = window->BitsRow()->Toggle(bit);
    const std::uint32_t flipped = 0x3dcccccdU ^ (std::uint32_t{1} << bit);
    if (how == QLatin1String("click")) {
      QTest::mouseClick(toggle, Qt::LeftButton);
    } else if (how == QLatin1String("space")) {
      toggle->setFocus();
      QTest::keyClick(toggle, Qt::Key_Space);
    } else {
      QAccessibleActionInterface* actions = QAccessible::queryAccessibleInterface(toggle)->actionInterface();
      QVERIFY(actions != nullptr);
      QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::toggleAction()));
      actions->doAction(QAccessibleActionInterface::toggleAction());
    }
    QCOMPARE(window->BitsRow()->Bits(), flipped);
    const Shown shown = ShownFloat(window);
    QCOMPARE(shown.bits, BitsText(flipped));
    QCOMPARE(std::bit_cast<std::uint32_t>(shown.value), flipped);
    QVERIFY2(Text(window).startsWith(Translated("entry", "введено")), qPrintable(Text(window)));
    QVERIFY2(Text(window).split(QLatin1Char('\n')).first().endsWith(BitsText(flipped)), qPrintable(Text(window)));
    // The main window's entry is left as it was.
    QCOMPARE(Form1->Edit1->text(), QStringLiteral("0.1"));
  }

  // One representable float at a time, both zeros and the subnormals on the
  // way; no step past the largest floats.
  void stepsGoOneFloatAtATime_data() {
    QTest::addColumn<std::uint32_t>("from");
    QTest::addColumn<bool>("next");
    QTest::addColumn<std::uint32_t>("to");
    QTest::addColumn<bool>("again");  // the same step still possible
    QTest::addColumn<bool>("back");   // and the other one
    // Above zero, a step up adds 1 to the pattern, and +0 is the pattern 0.
    QTest::newRow("+0 up") << 0x00000000U << true << 0x00000001U << true << true;
    // The zeros are two patterns, so stepping from one to the other changes the sign bit and not
    // the value.
    QTest::newRow("+0 down to -0") << 0x00000000U << false << 0x80000000U << true << true;
    QTest::newRow("-0 up to +0") << 0x80000000U << true << 0x00000000U << true << true;
    // Below zero the pattern grows as the value falls, so a step down adds 1: 0x80000000 becomes
    // 0x80000001.
    QTest::newRow("-0 down") << 0x80000000U << false << 0x80000001U << true << true;
    QTest::newRow("smallest subnormal down") << 0x00000001U << false << 0x00000000U << true << true;
    QTest::newRow("-smallest subnormal up") << 0x80000001U << true << 0x80000000U << true << true;
    // Adding 1 carries from the fraction into the exponent, which is how the largest subnormal
    // meets the smallest normal float.
    QTest::newRow("largest subnormal up") << 0x007fffffU << true << 0x00800000U << true << true;
    QTest::newRow("1 down") << 0x3f800000U << false << 0x3f7fffffU << true << true;
    // The step after the largest float would be the infinity, so the button is disabled on arrival
    // while the opposite one stays enabled.
    QTest::newRow("to the largest") << 0x7f7ffffeU << true << 0x7f7fffffU << false << true;
    QTest::newRow("to the most negative") << 0xff7ffffeU << false << 0xff7fffffU << false << true;
    // The infinity is left by its one enabled button. From the largest float the same button goes
    // on, and the way back to the infinity is closed.
    QTest::newRow("infinity back") << 0x7f800000U << false << 0x7f7fffffU << true << false;
  }
  void stepsGoOneFloatAtATime() {
    QFETCH(std::uint32_t, from);
    QFETCH(bool, next);
    QFETCH(std::uint32_t, to);
    QFETCH(bool, again);
    QFETCH(bool, back);
    TExplanationForm* window = ExplainByKeys(QStringLiteral("0.1"));
    QVERIFY(window != nullptr);
    // Explains a pattern directly, so each start is exact and needs no decimal entry.
    window->ExplainFloat(from);
    QPushButton* step = next ? window->NextFloat() : window->PreviousFloat();
    QVERIFY(step->isEnabled());
    QTest::mouseClick(step, Qt::LeftButton);
    QCOMPARE(window->BitsRow()->Bits(), to);
    const Shown shown = ShownFloat(window);
    QCOMPARE(shown.bits, BitsText(to));
    // A comparison of float values would take -0 and +0 as equal; the patterns tell them apart.
    QCOMPARE(std::bit_cast<std::uint32_t>(shown.value), to);
    QCOMPARE(step->isEnabled(), again);
    QCOMPARE((next ? window->PreviousFloat() : window->NextFloat())->isEnabled(), back);
    QCOMPARE(QAccessible::queryAccessibleInterface(step)->text(QAccessible::Name),
             next ? Translated("Next float", "Следующее число") : Translated("Previous float", "Предыдущее число"));
  }

  // Alt+Right and Alt+Left step from any stop of the window, in any
  // language, the focus left where it was; named in the buttons' tool tips.
  void stepKeysWorkFromAnywhereInTheWindow_data() {
    QTest::addColumn<QString>("focus");
    for (const char* name : {"Text", "Close", "Steps", "Bit5", "NumberLine", "Cut", "PreviousFloat", "NextFloat"}) {
      QTest::newRow(name) << QString::fromLatin1(name);
    }
  }
  void stepKeysWorkFromAnywhereInTheWindow() {
    QFETCH(QString, focus);
    TExplanationForm* window = ExplainByKeys(QStringLiteral("0.1"));
    QVERIFY(window != nullptr);
    QVERIFY(QTest::qWaitForWindowActive(window));
    auto* stop = window->findChild<QWidget*>(focus);
    QVERIFY(stop != nullptr);
    stop->setFocus(Qt::TabFocusReason);
    QTest::keyClick(stop, Qt::Key_Right, Qt::AltModifier);
    QCOMPARE(window->BitsRow()->Bits(), std::uint32_t{0x3dccccce});
    QTest::keyClick(stop, Qt::Key_Left, Qt::AltModifier);
    QTest::keyClick(stop, Qt::Key_Left, Qt::AltModifier);
    QCOMPARE(window->BitsRow()->Bits(), std::uint32_t{0x3dcccccc});
    QCOMPARE(QApplication::focusWidget(), stop);
    QCOMPARE(window->StepsBase(), 0);
    // Past the largest float, nothing.
    window->ExplainFloat(0x7f7fffff);
    QTest::keyClick(stop, Qt::Key_Right, Qt::AltModifier);
    QCOMPARE(window->BitsRow()->Bits(), std::uint32_t{0x7f7fffff});
    QCOMPARE(window->PreviousFloat()->toolTip(),
             Translated("The float before this one (Alt+Left)", "Предыдущее одинарное число (Alt+Влево)"));
    QCOMPARE(window->NextFloat()->toolTip(),
             Translated("The float after this one (Alt+Right)", "Следующее одинарное число (Alt+Вправо)"));
    // Any other format's are values: in Russian "float" is single precision.
    QVERIFY(window->ChoosePath("binary16"));
    QCOMPARE(window->PreviousFloat()->toolTip(),
             Translated("The value before this one (Alt+Left)", "Предыдущее значение (Alt+Влево)"));
    QCOMPARE(window->NextFloat()->toolTip(),
             Translated("The value after this one (Alt+Right)", "Следующее значение (Alt+Вправо)"));
    QVERIFY(window->ChoosePath("binary32"));
    QCOMPARE(window->NextFloat()->toolTip(),
             Translated("The float after this one (Alt+Right)", "Следующее одинарное число (Alt+Вправо)"));
  }

  // Ctrl+I in the entry box explains its entry, and the menu shows the key
  // beside "Explain…", to the eye and to a screen reader.
  void ctrlIExplainsFromTheEntryBox() {
    QMenu* menu = OpenMenuByKey();
    QVERIFY(menu != nullptr);
    QAction* explain = menu->actions().last();
    QCOMPARE(explain->shortcut(), QKeySequence(QStringLiteral("Ctrl+I")));
    QVERIFY(explain->isShortcutVisibleInContextMenu());
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    QAccessibleInterface* items = QAccessible::queryAccessibleInterface(menu);
    QCOMPARE(items->child(items->childCount() - 1)->text(QAccessible::Accelerator), QStringLiteral("Ctrl+I"));
    QTest::keyClick(menu, Qt::Key_Escape);
    delete menu;
    Form1->Edit1->setText(QStringLiteral("0.625"));
    Form1->Edit1->setFocus();
    QTest::keyClick(Form1->Edit1, Qt::Key_I, Qt::ControlModifier);
    TExplanationForm* window = fracbase::ExplanationOf(Form1);
    QVERIFY(window != nullptr && window->isVisible());
    QCOMPARE(ShownFloat(window).bits, QStringLiteral("0x3f200000"));
    QCOMPARE(Form1->Edit1->text(), QStringLiteral("0.625"));  // nothing typed
  }

  // The float a toggle or a step makes is heard at once, its pattern and its
  // shortest decimal, the focus left where it is; opening the window
  // announces nothing.
  void theNewFloatIsAnnounced() {
    fracbase::testing::HeardAnnouncements heard;
    TExplanationForm* window = ExplainByKeys(QStringLiteral("0.1"));
    QVERIFY(window != nullptr);
    QCOMPARE(heard.Texts(), QStringList());
    window->ExplainFloat(0x3dcccccd);
    const QString separator{QLatin1Char(fracbase::DecimalSeparator)};
    fracbase::TBitToggle* toggle = window->BitsRow()->Toggle(0);
    toggle->setFocus();
    QTest::keyClick(toggle, Qt::Key_Space);
    QCOMPARE(heard.Texts().mid(1), QStringList{"0x3dcccccc, 0" + separator + "099999994"});
    QCOMPARE(window->focusWidget(), toggle);
    window->NextFloat()->setFocus();
    QTest::keyClick(window->NextFloat(), Qt::Key_Space);
    QTest::keyClick(window->NextFloat(), Qt::Key_Space);
    QTest::mouseClick(window->PreviousFloat(), Qt::LeftButton);
    QCOMPARE(heard.Texts().mid(2),
             (QStringList{"0x3dcccccd, 0" + separator + "1", "0x3dccccce, 0" + separator + "10000001",
                          "0x3dcccccd, 0" + separator + "1"}));
    QCOMPARE(window->focusWidget(), window->PreviousFloat());
    // Nothing of it on screen: the announcer takes no room in the window.
    QVERIFY(window->Announcer()->geometry().isEmpty());
    QVERIFY(window->layout()->indexOf(window->Announcer()) < 0);
  }

  void stepsFromTheEntryAndNoneFromAFailure() {
    TExplanationForm* window = ExplainByKeys(QStringLiteral("0.1"));
    QVERIFY(window != nullptr);
    QTest::mouseClick(window->NextFloat(), Qt::LeftButton);
    QCOMPARE(ShownFloat(window).bits, QStringLiteral("0x3dccccce"));
    // A toggle into the infinity: its fields read, the row still there to go
    // back.
    window->ExplainFloat(0x7f000000);
    QTest::mouseClick(window->BitsRow()->Toggle(23), Qt::LeftButton);
    QVERIFY2(Text(window).contains(Translated("the pattern of +∞, not a number", "это образ +∞, а не число")),
             qPrintable(Text(window)));
    QVERIFY(window->BitsRow()->isEnabled());
    QVERIFY(!window->NextFloat()->isEnabled());
    QVERIFY(window->PreviousFloat()->isEnabled());
    // A refused entry has no float to touch.
    window = ExplainByKeys(QStringLiteral("abc"));
    QVERIFY(!window->BitsRow()->isEnabled());
    QCOMPARE(window->BitsRow()->Bits(), std::uint32_t{0});
    QVERIFY(!window->NextFloat()->isEnabled() && !window->PreviousFloat()->isEnabled());
    // Explained again, the entry's own float.
    window = ExplainByKeys(QStringLiteral("0.5"));
    QCOMPARE(window->BitsRow()->Bits(), std::uint32_t{0x3f000000});
  }

  void togglesAsAssistiveTechnologyFindsThem() {
    TExplanationForm* window = ExplainByKeys(QStringLiteral("-0.1"));
    QVERIFY(window != nullptr);
    constexpr std::uint32_t kBits = 0xbdcccccd;
    for (int bit = 0; bit < 32; ++bit) {
      QAccessibleInterface* toggle = QAccessible::queryAccessibleInterface(window->BitsRow()->Toggle(bit));
      const QString field = bit == 31   ? Translated("sign", "знак")
                            : bit >= 23 ? Translated("exponent", "порядок")
                                        : Translated("fraction", "мантисса");
      QCOMPARE(toggle->text(QAccessible::Name), Translated("Bit %1, %2", "Бит %1, %2").arg(bit).arg(field));
      QVERIFY(toggle->state().checkable);
      QCOMPARE(bool(toggle->state().checked), (kBits >> bit & 1) != 0);
    }
    // Its fields captioned in words, not by colour alone.
    QStringList captions;
    for (const QLabel* label : window->BitsRow()->findChildren<QLabel*>()) {
      if (!label->objectName().startsWith(QStringLiteral("FieldValue"))) captions << label->text();
    }
    QCOMPARE(captions, (QStringList{Translated("sign", "знак"), Translated("exponent", "порядок"),
                                    Translated("fraction", "мантисса")}));
  }

  // Under the fields their values, each bit's worth in its tool tip: in 0.1
  // (0x3dcccccd, 1.6 * 2^-4) bit 22 is half of the significand, 2^-5 of the
  // float; a toggle that changes the exponent changes that worth.
  void theRowShowsWhatItsFieldsAreWorth() {
    TExplanationForm* window = ExplainByKeys(QStringLiteral("0.1"));
    QVERIFY(window != nullptr);
    fracbase::TBitsRow* row = window->BitsRow();
    const auto values = [row] {
      return QStringList{row->FieldValue(0)->text(), row->FieldValue(1)->text(), row->FieldValue(2)->text()};
    };
    QCOMPARE(values(), (QStringList{QStringLiteral("+1"), QStringLiteral("123 − 127 = −4"),
                                    QStringLiteral("1.600000023841858…")}));
    QVERIFY(row->FieldValue(2)->toolTip().contains(QStringLiteral("1.60000002384185791015625")));
    QVERIFY(!QAccessible::queryAccessibleInterface(row->FieldValue(1))->text(QAccessible::Description).isEmpty());
    const QString bit22 = row->Toggle(22)->toolTip();
    QVERIFY2(bit22.contains(QStringLiteral("2^−1 = 0.5")) && bit22.contains(QStringLiteral("2^−5 ≈ 3.13 × 10^−2")),
             qPrintable(bit22));
    QVERIFY2(row->Toggle(30)->toolTip().contains(QStringLiteral("2^7 = 128")), qPrintable(row->Toggle(30)->toolTip()));
    // The sign and the exponent toggled: 0xbe4ccccd is -1.6 * 2^-3.
    window->ExplainFloat(0xbe4ccccd);
    QCOMPARE(values(), (QStringList{QStringLiteral("−1"), QStringLiteral("124 − 127 = −3"),
                                    QStringLiteral("1.600000023841858…")}));
    QVERIFY(row->Toggle(22)->toolTip().contains(QStringLiteral("2^−4 = 0.0625")));
    // A subnormal has no leading 1.
    window->ExplainFloat(0x00400000);
    QCOMPARE(values(),
             (QStringList{QStringLiteral("+1"), QStringLiteral("0 → 1 − 127 = −126"), QStringLiteral("0.5")}));
    // A failure shows no values.
    Form1->Edit1->setText(QStringLiteral("abc"));
    window->Explain("abc");
    QCOMPARE(values(), (QStringList{QString(), QString(), QString()}));
  }

  // Tab enters the row at its current bit, Left and Right move along it,
  // Space toggles, Tab leaves it for the steps.
  void theRowIsOneStopOfTheTabChain() {
    TExplanationForm* window = ExplainByKeys(QStringLiteral("0.1"));
    QVERIFY(window != nullptr);
    QVERIFY(QTest::qWaitForWindowActive(window));
    fracbase::TBitsRow* row = window->BitsRow();
    window->NextFloat()->setFocus();
    QTest::keyClick(window->NextFloat(), Qt::Key_Tab, Qt::ShiftModifier);
    QTest::keyClick(window->PreviousFloat(), Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), row->Toggle(31));
    QTest::keyClick(row->Toggle(31), Qt::Key_Right);
    QTest::keyClick(row->Toggle(30), Qt::Key_Right);
    QCOMPARE(QApplication::focusWidget(), row->Toggle(29));
    QTest::keyClick(row->Toggle(29), Qt::Key_Left);
    QCOMPARE(QApplication::focusWidget(), row->Toggle(30));
    QTest::keyClick(row->Toggle(30), Qt::Key_Space);
    QCOMPARE(row->Bits(), std::uint32_t{0x3dcccccd ^ 0x40000000});
    QCOMPARE(ShownFloat(window).bits, QStringLiteral("0x7dcccccd"));
    QTest::keyClick(row->Toggle(30), Qt::Key_Tab);
    QCOMPARE(window->focusWidget(), window->PreviousFloat());
    QTest::keyClick(window->PreviousFloat(), Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), row->Toggle(30));
  }

  // Tab and Shift+Tab through both windows: each stop has a name and a role
  // that says what it is; the panel that scrolls the drawings is none.
  void everyTabStopIsNamedAndSaysWhatItIs() {
    TExplanationForm* window = ExplainByKeys(QStringLiteral("0.1"));
    QVERIFY(window != nullptr);
    const QList<QAccessible::Role> telling = {QAccessible::EditableText, QAccessible::Button, QAccessible::CheckBox,
                                              QAccessible::Graphic, QAccessible::ComboBox};
    for (QWidget* first : {static_cast<QWidget*>(window->View()), static_cast<QWidget*>(Form1->Edit1)}) {
      QWidget* top = first->window();
      QApplication::setActiveWindow(top);  // the offscreen platform moves no focus between windows
      QVERIFY(QTest::qWaitForWindowActive(top));
      for (const Qt::KeyboardModifier direction : {Qt::NoModifier, Qt::ShiftModifier}) {
        first->setFocus(Qt::TabFocusReason);
        QSet<QWidget*> stops;
        for (int press = 0; press < 24; ++press) {
          QWidget* stop = QApplication::focusWidget();
          QVERIFY2(stop != nullptr && stop->window() == top,
                   qPrintable(QStringLiteral("%1 at %2").arg(stop ? stop->objectName() : "none").arg(press)));
          stops.insert(stop);
          QAccessibleInterface* told = QAccessible::queryAccessibleInterface(stop);
          const QString which = QStringLiteral("%1 %2").arg(stop->metaObject()->className(), stop->objectName());
          QVERIFY2(!told->text(QAccessible::Name).trimmed().isEmpty(), qPrintable(which));
          QVERIFY2(telling.contains(told->role()), qPrintable(which));
          QTest::keyClick(stop, Qt::Key_Tab, direction);
        }
        // The entry box and three buttons; the choices of format and path,
        // the bits, two steps, two drawings, the choice of steps, the text
        // and Close.
        QCOMPARE(stops.size(), top == window ? qsizetype{10} : qsizetype{4});
      }
    }
  }

  // 0.1 = 1/10; its float is 13421773 * 2^-27, a step 2^-27; its extended
  // value is round(2^67 / 10) * 2^-67. Worked out here in integers.
  void numberLineSaysWhereTheEntryLies() {
    TExplanationForm* window = ExplainByKeys(QStringLiteral("0.1"));
    QVERIFY(window != nullptr);
    constexpr std::uint64_t kFloat = 13421773;
    // (float - 1/10) / 2^-27 = (10 * float - 2^27) / 10.
    constexpr std::uint64_t kEntryTenths = 10 * kFloat - (std::uint64_t{1} << 27);
    static_assert(kEntryTenths == 2);  // 0.2 of a step, the entry below the float
    // (float - extended) / 2^-27 = (float * 2^40 - extended significand) / 2^40.
    const auto extended = static_cast<std::uint64_t>(((static_cast<unsigned __int128>(1) << 67) + 5) / 10);
    const auto below = static_cast<std::uint64_t>((static_cast<unsigned __int128>(kFloat) << 40) - extended);
    const long double steps = static_cast<long double>(below) / static_cast<long double>(std::uint64_t{1} << 40);
    QVERIFY(steps != 0.2L && steps > 0.1995L && steps < 0.2005L);  // near 0.2 to three digits, not exactly
    const QString expected = Translated(
        "the entry lies 0.2 of a step below the float; "
        "the extended value lies about 0.2 of a step below the float",
        "введённое лежит на 0.2 шага ниже одинарного; расширенное лежит примерно на 0.2 шага ниже одинарного");
    // The ticks by their floats' shortest decimals.
    const QString ticks = Translated(
        "previous float 0.099999994, one step below; the float 0.1; next float 0.10000001, one step above",
        "предыдущее одинарное 0.099999994, на шаг ниже; одинарное 0.1; следующее одинарное 0.10000001, на шаг выше");
    QAccessibleInterface* line = QAccessible::queryAccessibleInterface(window->NumberLine());
    QCOMPARE(line->text(QAccessible::Description), expected + QStringLiteral("; ") + ticks);
    QCOMPARE(line->role(), QAccessible::Graphic);
    // A float touched is its own entry.
    window->ExplainFloat(0x3dcccccd);
    QCOMPARE(line->text(QAccessible::Description),
             Translated("the entry is the float; the extended value is the float",
                        "введённое равно одинарному; расширенное равно одинарному") +
                 QStringLiteral("; ") + ticks);
  }

  // What the line draws: its ticks named and valued, the marks' distances,
  // the step; no label or mark over another or over a tick, none cut off, in
  // a window of its first width and in one narrowed.
  void numberLineSaysWhatItShows_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QStringList>("labels");
    const QString previous = Translated("previous float", "предыдущее одинарное");
    const QString next = Translated("next float", "следующее одинарное");
    const QString on = Translated("float", "одинарное");
    const QString entry_on = Translated("entry = float", "введённое = одинарное");
    const QString extended_on = Translated("extended = float", "расширенное = одинарное");
    const QString step = Translated("1 step = %1", "1 шаг = %1");
    QTest::newRow("0.1") << QStringLiteral("0.1")
                         << QStringList{previous,
                                        QStringLiteral("0.099999994"),
                                        on,
                                        QStringLiteral("0.1"),
                                        next,
                                        QStringLiteral("0.10000001"),
                                        Translated("entry %1", "введено %1").arg(QStringLiteral("−0.2")),
                                        Translated("extended %1", "расширенное %1").arg(QStringLiteral("≈ −0.2")),
                                        step.arg(QStringLiteral("2^−27 ≈ 7.45 × 10^−9"))};
    QTest::newRow("zero") << QStringLiteral("0")
                          << QStringList{previous,
                                         QStringLiteral("-1e-45"),
                                         on,
                                         QStringLiteral("0"),
                                         next,
                                         QStringLiteral("1e-45"),
                                         entry_on,
                                         extended_on,
                                         step.arg(QStringLiteral("2^−149 ≈ 1.4 × 10^−45"))};
    // A pattern touched: its own float.
    QTest::newRow("smallest subnormal") << QStringLiteral("0x00000001")
                                        << QStringList{previous,
                                                       QStringLiteral("0"),
                                                       on,
                                                       QStringLiteral("1e-45"),
                                                       next,
                                                       QStringLiteral("3e-45"),
                                                       entry_on,
                                                       extended_on,
                                                       step.arg(QStringLiteral("2^−149 ≈ 1.4 × 10^−45"))};
    QTest::newRow("largest float") << QStringLiteral("340282346638528859811704183484516925440")
                                   << QStringList{previous,
                                                  QStringLiteral("3.4028233e+38"),
                                                  on,
                                                  QStringLiteral("3.4028235e+38"),
                                                  entry_on,
                                                  extended_on,
                                                  step.arg(QStringLiteral("2^104 ≈ 2.03 × 10^31"))};
    QTest::newRow("its own float, below a power of two")
        << QStringLiteral("0.5")
        << QStringList{previous,
                       QStringLiteral("0.49999997"),
                       on,
                       QStringLiteral("0.5"),
                       next,
                       QStringLiteral("0.50000006"),
                       entry_on,
                       extended_on,
                       step.arg(QStringLiteral("2^−24 ≈ 5.96 × 10^−8"))};
  }
  void numberLineSaysWhatItShows() {
    QFETCH(QString, entry);
    QFETCH(QStringList, labels);
    const bool pattern = entry.startsWith(QStringLiteral("0x"));
    TExplanationForm* window = ExplainByKeys(pattern ? QStringLiteral("0") : entry);
    QVERIFY(window != nullptr);
    if (pattern) window->ExplainFloat(entry.toUInt(nullptr, 16));
    fracbase::TNumberLine* line = window->NumberLine();
    for (const int width : {window->width(), 200}) {
      window->resize(width, window->height());
      QCoreApplication::processEvents();
      QVERIFY(line->width() >= line->sizeHint().width());
      using Kind = fracbase::TNumberLine::Drawn::Kind;
      const std::vector<fracbase::TNumberLine::Drawn> drawn = line->Layout();
      QStringList texts;
      for (const auto& item : drawn) {
        if (item.kind == Kind::Label) texts << item.text;
        QVERIFY2(QRectF(line->rect()).contains(item.box), qPrintable(item.text));
      }
      QCOMPARE(texts, labels);
      // Ticks may share nothing but their own column; everything else its room.
      for (std::size_t i = 0; i < drawn.size(); ++i) {
        for (std::size_t j = i + 1; j < drawn.size(); ++j) {
          QVERIFY2(!drawn[i].box.intersects(drawn[j].box),
                   qPrintable(drawn[i].text + QStringLiteral(" / ") + drawn[j].text));
        }
      }
    }
  }

  // The legend is text in the window's accessible tree, the words it
  // defines among it; Shift+F1 on a picture tells the same.
  void theLegendDefinesTheWordsWhereTheyStand() {
    TExplanationForm* window = ExplainByKeys(QStringLiteral("0.1"));
    QVERIFY(window != nullptr);
    const auto* legend = window->findChild<fracbase::TLegend*>();
    QVERIFY(legend != nullptr && legend->isVisible());
    QVERIFY(window->findChild<QScrollArea*>()->widget()->findChild<fracbase::TLegend*>() == nullptr);  // wraps
    // Found from the window down, as a screen reader walks it.
    QString told;
    QList<QAccessibleInterface*> unseen{QAccessible::queryAccessibleInterface(window)};
    while (!unseen.isEmpty()) {
      QAccessibleInterface* item = unseen.takeFirst();
      if (item->role() == QAccessible::StaticText && item->object() == legend) told = item->text(QAccessible::Name);
      for (int i = 0; i < item->childCount(); ++i) unseen << item->child(i);
    }
    QCOMPARE(told, legend->text());
    if (!Russian()) {
      for (const char* word : {"sign", "exponent", "fraction", "hidden leading 1", "guard bit", "grey",
                               "more bits follow", "sticky", "step", "ulp", "period", "boxed"}) {
        QVERIFY2(told.contains(QLatin1String(word)), word);
      }
    }
    for (QWidget* picture : {static_cast<QWidget*>(window->BitsRow()), static_cast<QWidget*>(window->NumberLine()),
                             static_cast<QWidget*>(window->Cut())}) {
      QVERIFY(!picture->whatsThis().isEmpty() && told.contains(picture->whatsThis()));
    }
    window->NumberLine()->setFocus();
    QTest::keyClick(window->NumberLine(), Qt::Key_F1, Qt::ShiftModifier);
    QTRY_VERIFY(QApplication::activePopupWidget() != nullptr);
    QWidget* shown = QApplication::activePopupWidget();
    shown->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // The cuts one under the other: through the extended format a tie, to
  // even, toward zero; straight to float away from zero. Told in words, each
  // named by its stages without an arrow, which a screen reader would call
  // "right arrow".
  void theCutsShowADoubleRounding() {
    TExplanationForm* window = ExplainByKeys(QStringLiteral("0.50000002980232238769531250000001"));
    QVERIFY(window != nullptr);
    const QString told = QAccessible::queryAccessibleInterface(window->Cut())->text(QAccessible::Description);
    QVERIFY2(!told.contains(QChar(0x2192)), qPrintable(told));
    const QString zeros(23, QLatin1Char('0'));
    const QString cuts =
        Translated(
            "entry to extended: kept 1.%1, guard 0, more bits follow: rounded toward zero to 1.%1; "
            "extended to float: kept 1.%2, guard 1, nothing follows, exactly half: to even, rounded toward "
            "zero to 1.%2; "
            "entry to float: kept 1.%2, guard 1, more bits follow: rounded away from zero to 1.%3",
            "введено в расширенное: сохранено 1.%1, защитный бит 0, дальше есть биты: округлено к нулю до "
            "1.%1; расширенное в одинарное: сохранено 1.%2, защитный бит 1, дальше ничего, ровно половина: к "
            "чётному, округлено к нулю до 1.%2; введено в одинарное: сохранено 1.%2, защитный бит 1, дальше "
            "есть биты: округлено от нуля до 1.%3")
            .arg(zeros + QLatin1Char('1') + QString(39, QLatin1Char('0')), zeros, QString(22, QLatin1Char('0')) + '1');
    QVERIFY2(told.endsWith(cuts), qPrintable(told));
    QVERIFY2(told.startsWith(
                 Translated("the first column is worth 2 to the power 0; ", "первый столбец весит 2 в степени 0; ")),
             qPrintable(told));
    QVERIFY(QAccessible::queryAccessibleInterface(window->NumberLine())
                ->text(QAccessible::Description)
                .startsWith(Translated("the entry lies about 0.5 of a step above the float; "
                                       "the extended value lies 0.5 of a step above the float",
                                       "введённое лежит примерно на 0.5 шага выше одинарного; "
                                       "расширенное лежит на 0.5 шага выше одинарного")));
  }

  // What the cut drawing holds, line by line (the headings first, then the
  // entry, each cut and its value rounded): the entry from the units, the
  // period shaded from its start, a carry, a new leading 1, the hidden 1,
  // the runs of zeros before the bit that decides a double rounding.
  void theCutShowsEachRoundingsResult_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("shown");  // the line's beginning when it ends in "…"
    const QString zeros23(23, QLatin1Char('0'));
    QTest::newRow("0.1 from the units") << "0.1" << 1 << QStringLiteral("0.000110011001100110011…");
    QTest::newRow("0.1 carried, its 1 hidden")
        << "0.1" << 5
        << QStringLiteral("110011001100110011001101 …100 + 1 → …101; the framed leading 1 is hidden: not stored");
    QTest::newRow("0.1 to extended, its 1 stored")
        << "0.1" << 3
        << QStringLiteral("1100110011001100110011001100110011001100110011001100110011001101 …100 + 1 → …101");
    QTest::newRow("the run the entry ends in") << "0.50000002980232238769531250000001" << 1
                                               << QStringLiteral("0.1") + zeros23 + QStringLiteral("1 0 × 81 … 1 …");
    QTest::newRow("the run that decides the single rounding")
        << "0.50000002980232238769531250000001" << 6
        << QStringLiteral("1") + zeros23 + QStringLiteral("1 0 × 81 … 1 … away from zero");
    QTest::newRow("through the extended format, a tie kept")
        << "0.50000002980232238769531250000001" << 5
        << QStringLiteral("1") + zeros23 + QStringLiteral(" the framed leading 1 is hidden: not stored");
    QTest::newRow("a carry into a new leading 1")
        << "0.99999999999" << 5
        << QStringLiteral("1.") + zeros23 +
               QStringLiteral(" …111 + 1 → …000; the framed leading 1 is hidden: not stored");
    QTest::newRow("the zeros before a subnormal skipped")
        << "1.4e-45" << 1 << QStringLiteral("0. 0 × 148 … 01111111111…");
    QTest::newRow("up to the smallest step, no 1 hidden") << "1.4e-45" << 7 << QStringLiteral("1 0 + 1 → 1");
    QTest::newRow("zero") << "0" << 7 << QStringLiteral("0");
  }
  void theCutShowsEachRoundingsResult() {
    QFETCH(QString, entry);
    QFETCH(int, line);
    QFETCH(QString, shown);
    TExplanationForm* window = ExplainByKeys(entry);
    QVERIFY(window != nullptr);
    const QStringList lines = window->Cut()->ShownLines();
    QVERIFY(line < lines.size());
    QString got = lines[line].section(QLatin1Char('\t'), 1);
    if (shown.endsWith(QStringLiteral("1…"))) {
      shown.chop(1);
      got = got.left(shown.size());
    }
    if (!Russian()) {
      QCOMPARE(got, shown);
    } else {
      // The bits, up to the first word.
      const auto word = std::find_if(shown.begin(), shown.end(), [](QChar c) { return c.isLetter(); });
      QVERIFY(got.startsWith(shown.left(word - shown.begin()).trimmed()));
    }
  }

  // The float rounding once would give, one step above, marked on the number
  // line beside the entry's and the extended value's marks; none where the
  // two roundings agree.
  void theNumberLineMarksTheSingleRounding() {
    TExplanationForm* window = ExplainByKeys(QStringLiteral("0.50000002980232238769531250000001"));
    QVERIFY(window != nullptr);
    QCOMPARE(window->NumberLine()->SingleRoundingAt(), std::optional<double>(1.0));
    window = ExplainByKeys(QStringLiteral("-0.50000002980232238769531250000001"));
    QCOMPARE(window->NumberLine()->SingleRoundingAt(), std::optional<double>(-1.0));
    window = ExplainByKeys(QStringLiteral("0.1"));
    QCOMPARE(window->NumberLine()->SingleRoundingAt(), std::nullopt);
  }

  // Every kind of entry drawn: zero and its sign, below the smallest step,
  // the subnormals, the largest float, an extended value near the bottom of
  // its range, a long entry, a failure.
  void thePicturesDrawEveryKindOfEntry_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("drawn");
    QTest::newRow("zero") << QStringLiteral("0") << true;
    QTest::newRow("minus zero") << QStringLiteral("-0") << true;
    QTest::newRow("below the smallest step") << QStringLiteral("1e-50") << true;
    QTest::newRow("smallest subnormal") << QStringLiteral("1.4e-45") << true;
    QTest::newRow("largest float") << QStringLiteral("3.4028234e38") << true;
    QTest::newRow("tiny extended") << QStringLiteral("1.2345e-4940") << true;
    QTest::newRow("long") << QStringLiteral("0.") + QString(100000, QLatin1Char('0')) + QStringLiteral("1") << true;
    QTest::newRow("tie to even") << QStringLiteral("16777217") << true;
    QTest::newRow("overflow") << QStringLiteral("4e38") << false;
  }
  void thePicturesDrawEveryKindOfEntry() {
    QFETCH(QString, entry);
    QFETCH(bool, drawn);
    TExplanationForm* window = ExplainByKeys(entry);
    QVERIFY(window != nullptr);
    QVERIFY(!window->grab().isNull());  // painted whole
    const QString line = QAccessible::queryAccessibleInterface(window->NumberLine())->text(QAccessible::Description);
    const QString cuts = QAccessible::queryAccessibleInterface(window->Cut())->text(QAccessible::Description);
    // The entry, the extended value and at least the float's tick; the
    // columns' weight and three cuts.
    QVERIFY(line.split(QStringLiteral("; ")).size() >= (drawn ? 3 : 1));
    QVERIFY(cuts.split(QStringLiteral("; ")).size() >= (drawn ? 4 : 1));
    QCOMPARE(window->Cut()->isVisible(), true);
  }

  // At any width of the window the pictures keep theirs and scroll inside
  // it; no caption, label or result word is cut ("away from zer").
  void nothingCutAtAnyWidth_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("width");
    for (const char* entry : {"0.50000002980232238769531250000001", "0.1", "1.4e-45", "3.4028234e38"}) {
      for (const int width : {200, 480, 800, 1200, 2000})
        QTest::addRow("%s at %d", entry, width) << QString::fromLatin1(entry) << width;
    }
  }
  void nothingCutAtAnyWidth() {
    QFETCH(QString, entry);
    QFETCH(int, width);
    TExplanationForm* window = ExplainByKeys(entry);
    QVERIFY(window != nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    window->resize(width, window->height());
    QTRY_VERIFY(window->width() == std::max(width, window->minimumWidth()));
    QCoreApplication::processEvents();
    const QString cut = Cut(window);
    QVERIFY2(cut.isEmpty(), qPrintable(cut));
    // Reached by scrolling when the window is narrower than they are.
    auto* panel = window->findChild<QScrollArea*>(QStringLiteral("Float"));
    QCOMPARE(panel->horizontalScrollBar()->maximum() > 0, panel->viewport()->width() < panel->widget()->width());
    QVERIFY(panel->widget()->width() >= window->Cut()->width());
  }

  // Every text and mark of the pictures against what it is drawn on, in a
  // light and in a dark theme: at least 4.5 : 1, as WCAG AA asks of text.
  void everyColourOfThePicturesReads_data() {
    QTest::addColumn<bool>("dark");
    QTest::newRow("light") << false;
    QTest::newRow("dark") << true;
  }
  void everyColourOfThePicturesReads() {
    QFETCH(bool, dark);
    const ThemeSet theme(dark);
    TExplanationForm* window = ExplainByKeys(QStringLiteral("0.1"));
    QVERIFY(window != nullptr);
    QCOMPARE(window->Cut()->palette().color(QPalette::Window), Theme(dark).color(QPalette::Window));
    const fracbase::PicturePalette colours = fracbase::PicturePaletteOf(window->Cut()->palette());
    QCOMPARE(colours.background, Theme(dark).color(QPalette::Window));
    struct Pair {
      const char* what;
      QColor drawn;
      QColor on;
    };
    std::vector<Pair> pairs{{"text", colours.text, colours.background},
                            {"dropped bits, …, the first column's weight", colours.faint, colours.background},
                            {"halfway ticks", colours.halfway, colours.background},
                            {"entry mark", colours.entry_mark, colours.background},
                            {"extended mark", colours.extended_mark, colours.background},
                            {"digit on the period", colours.text, colours.period},
                            {"digit kept", colours.text, colours.kept},
                            {"guard digit", colours.text, colours.guard}};
    for (const fracbase::PicturePalette::Field& field : colours.fields) {
      pairs.push_back({"clear bit", colours.text, field.clear});
      pairs.push_back({"set bit", colours.text, field.set});
      pairs.push_back({"bit's edge", field.edge, colours.background});
      pairs.push_back({"focus on a clear bit", colours.focus, field.clear});
      pairs.push_back({"focus on a set bit", colours.focus, field.set});
    }
    for (const Pair& pair : pairs) {
      const double ratio = Contrast(pair.drawn, pair.on);
      QVERIFY2(ratio >= 4.5, qPrintable(QStringLiteral("%1: %2 on %3, %4 : 1")
                                            .arg(QLatin1String(pair.what), pair.drawn.name(), pair.on.name())
                                            .arg(ratio, 0, 'f', 2)));
    }
    // Told apart still: the dropped bits from the kept, the shades from the
    // window, a set bit from a clear one.
    QVERIFY(Contrast(colours.faint, colours.text) >= 1.5);
    for (const QColor& shade : {colours.period, colours.kept, colours.guard}) QVERIFY(shade != colours.background);
    for (const fracbase::PicturePalette::Field& field : colours.fields) QVERIFY(field.set != field.clear);
    QVERIFY(!window->grab().isNull());
  }

  // On a laptop's screen (the ctest runs give it 1366 x 768 at scale 1 and
  // 1.25), light or dark: the window inside the free area, Close and some
  // lines of the text on it.
  void opensInsideTheScreen_data() { everyColourOfThePicturesReads_data(); }
  void opensInsideTheScreen() {
    QFETCH(bool, dark);
    const ThemeSet theme(dark);
    TExplanationForm* window = ExplainByKeys(QStringLiteral("0.50000002980232238769531250000001"));
    QVERIFY(window != nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    const QRect area = window->screen()->availableGeometry();
    QVERIFY2(area.contains(window->frameGeometry()), qPrintable(QStringLiteral("%1x%2 at (%3, %4) on %5x%6")
                                                                    .arg(window->frameGeometry().width())
                                                                    .arg(window->frameGeometry().height())
                                                                    .arg(window->frameGeometry().x())
                                                                    .arg(window->frameGeometry().y())
                                                                    .arg(area.width())
                                                                    .arg(area.height())));
    auto* close = window->findChild<QPushButton*>(QStringLiteral("Close"));
    for (QWidget* reached : {static_cast<QWidget*>(close), static_cast<QWidget*>(window->View())}) {
      QVERIFY(reached->isVisible());
      QVERIFY(window->rect().contains(QRect(reached->mapTo(window, QPoint()), reached->size())));
    }
    QVERIFY(window->View()->viewport()->height() >= 3 * QFontMetrics(window->View()->font()).lineSpacing());
  }

  // Ctrl++ and Ctrl+− scale the pictures and the text by their fonts, so
  // that they are drawn anew, sharp; Ctrl+0 brings back the first size.
  void zoomScalesThePicturesAndTheText() {
    TExplanationForm* window = ExplainByKeys(QStringLiteral("0.50000002980232238769531250000001"));
    QVERIFY(window != nullptr);
    QVERIFY(QTest::qWaitForWindowActive(window));
    struct Sizes {
      QSize cut, line, bit;
      qreal text = 0;
      bool operator==(const Sizes&) const = default;
    };
    QWidget* cut = window->Cut();
    QWidget* line = window->NumberLine();
    QWidget* bit = window->BitsRow()->Toggle(0);
    QWidget* view = window->View();
    QVERIFY(cut != nullptr && line != nullptr && bit != nullptr && view != nullptr);
    const auto sizes = [=] {
      return Sizes{cut->sizeHint(), line->minimumSizeHint(), bit->sizeHint(), QFontInfo(view->font()).pointSizeF()};
    };
    const auto larger = [](const Sizes& a, const Sizes& b) {
      return a.cut.width() > b.cut.width() && a.cut.height() > b.cut.height() && a.line.width() > b.line.width() &&
             a.bit.height() > b.bit.height() && a.text > b.text;
    };
    const Sizes first = sizes();
    QTest::keyClick(window->View(), Qt::Key_Plus, Qt::ControlModifier);
    const Sizes in = sizes();
    QVERIFY(larger(in, first));
    QTest::keyClick(window->BitsRow()->Toggle(31), Qt::Key_Equal, Qt::ControlModifier);  // + unshifted
    QVERIFY(larger(sizes(), in));
    QTRY_VERIFY2(Cut(window).isEmpty(), qPrintable(Cut(window)));
    QTest::keyClick(window->View(), Qt::Key_Minus, Qt::ControlModifier);
    QCOMPARE(sizes(), in);
    QTest::keyClick(window->View(), Qt::Key_Minus, Qt::ControlModifier);
    QCOMPARE(sizes(), first);
    QTest::keyClick(window->View(), Qt::Key_Minus, Qt::ControlModifier);
    QVERIFY(larger(first, sizes()));
    QTest::keyClick(window->View(), Qt::Key_0, Qt::ControlModifier);
    QCOMPARE(sizes(), first);
    QCOMPARE(window->Zoom()->Factor(), 1.0);
    // The text follows: its hanging indents are in its font's spaces.
    QTest::keyClick(window->View(), Qt::Key_Plus, Qt::ControlModifier);
    const qreal space = QFontMetricsF(window->View()->font()).horizontalAdvance(QLatin1Char(' '));
    bool indented = false;
    for (QTextBlock block = window->View()->document()->begin(); block.isValid(); block = block.next()) {
      if (block.blockFormat().leftMargin() > 0) {
        indented = true;
        QCOMPARE(std::fmod(block.blockFormat().leftMargin(), space), 0.0);
      }
    }
    QVERIFY(indented);
  }

  // Other formats. The format and the path by the keys alone: Tab from the
  // text past Close to the format, then the path; each box named for a
  // screen reader, its choice its value. 0.1010437 is 0x2e77 as a half, but
  // 0x2e78 through binary32.
  void formatAndPathChosenByTheKeys() {
    TExplanationForm* window = ExplainByKeys(QStringLiteral("0.1010437"));
    QVERIFY(window != nullptr);
    QVERIFY(QTest::qWaitForWindowActive(window));
    const fracbase::FloatBits own = window->BitsRow()->Pattern();
    QComboBox* format = window->FormatChoice();
    QComboBox* path = window->PathChoice();
    QCOMPARE(path->currentText(), Translated("through x87", "через x87"));
    window->View()->setFocus();
    QTest::keyClick(window->View(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), format);
    QTest::keyClick(format, Qt::Key_Home);  // the first, binary16
    QCOMPARE(window->Path().format->name, "binary16");
    QVERIFY(window->Path().via == nullptr);
    QCOMPARE(window->BitsRow()->Pattern(), fracbase::FloatBits{0x2e77});
    QTest::keyClick(format, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), path);
    QCOMPARE(path->currentText(), Translated("direct", "напрямую"));
    QTest::keyClick(path, Qt::Key_Down);  // the narrowest wider format
    QCOMPARE(window->Path().via->name, "binary32");
    QCOMPARE(window->BitsRow()->Pattern(), fracbase::FloatBits{0x2e78});
    QTest::keyClick(path, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), window->BitsRow()->Toggle(15));
    for (const auto& [box, name, value] :
         {std::tuple{format, Translated("Format", "Формат"), QStringLiteral("binary16 (half)")},
          std::tuple{path, Translated("Path", "Путь"), Translated("through binary32", "через binary32")}}) {
      QAccessibleInterface* told = QAccessible::queryAccessibleInterface(box);
      QCOMPARE(told->role(), QAccessible::ComboBox);
      QCOMPARE(told->text(QAccessible::Name), name);
      QCOMPARE(told->text(QAccessible::Value), value);
      QVERIFY(told->textInterface() != nullptr);
      QCOMPARE(told->relations(QAccessible::Label).size(), qsizetype{1});
    }
    // Back to the window's own format, its own path.
    format->setCurrentIndex(format->findText(QStringLiteral("binary32 (single, float)")));
    QCOMPARE(path->currentText(), Translated("through x87", "через x87"));
    QCOMPARE(window->BitsRow()->Pattern(), own);
    QCOMPARE(window->BitsRow()->Width(), 32);
  }

  // The toggles follow the format's width in rows of at most 32, x87's
  // integer bit a field of its own; a toggle explains the new pattern.
  void theBitsFollowTheFormat_data() {
    QTest::addColumn<QString>("format");
    QTest::addColumn<int>("width");
    for (const auto& [format, width] : {std::pair{"e4m3", 8},
                                        {"binary16", 16},
                                        {"tf32", 19},
                                        {"binary32", 32},
                                        {"binary64", 64},
                                        {"x87", 80},
                                        {"binary128", 128}}) {
      QTest::newRow(format) << QString::fromLatin1(format) << width;
    }
  }
  void theBitsFollowTheFormat() {
    QFETCH(QString, format);
    QFETCH(int, width);
    TExplanationForm* window = ExplainByKeys(QStringLiteral("0.1"));
    QVERIFY(window != nullptr);
    QVERIFY(window->ChoosePath(format.toStdString()));
    fracbase::TBitsRow* row = window->BitsRow();
    const QList<fracbase::TBitToggle*> toggles = row->findChildren<fracbase::TBitToggle*>();
    QCOMPARE(toggles.size(), qsizetype{width});
    QCOMPARE(row->Width(), width);
    row->layout()->activate();
    QMap<int, int> in_row;  // toggles by their height in the row
    for (const fracbase::TBitToggle* toggle : toggles) ++in_row[toggle->geometry().y()];
    QCOMPARE(in_row.size(), qsizetype{(width + 31) / 32});
    for (const int count : in_row) QVERIFY(count <= 32);
    QCOMPARE(QAccessible::queryAccessibleInterface(row->Toggle(width - 1))->text(QAccessible::Name),
             Translated("Bit %1, sign", "Бит %1, знак").arg(width - 1));
    // The legend and What's This in the format's words: x87 stores its
    // leading 1, which binary32 hides.
    const QString legend = window->findChild<fracbase::TLegend*>()->text();
    QVERIFY(legend.contains(row->whatsThis()) && legend.contains(window->NumberLine()->whatsThis()));
    QCOMPARE(row->whatsThis() == fracbase::BitsRowWhatsThis(), format != QLatin1String("x87"));
    if (format == QLatin1String("x87")) {
      QCOMPARE(QAccessible::queryAccessibleInterface(row->Toggle(63))->text(QAccessible::Name),
               Translated("Bit 63, integer bit", "Бит 63, целый бит"));
      QCOMPARE(row->FieldValue(1)->text(), QStringLiteral("16379 − 16383 = −4"));
    }
    if (width > 32) {
      // Up and Down move a row of bits, as far as there is one.
      QVERIFY(QTest::qWaitForWindowActive(window));
      row->Toggle(width - 1)->setFocus();
      QTest::keyClick(row->Toggle(width - 1), Qt::Key_Down);
      QCOMPARE(QApplication::focusWidget(), row->Toggle(width - 33));
      QTest::keyClick(row->Toggle(width - 33), Qt::Key_End);
      QTest::keyClick(row->Toggle(0), Qt::Key_Up);
      QCOMPARE(QApplication::focusWidget(), row->Toggle(32));
      QTest::keyClick(row->Toggle(32), Qt::Key_Up);
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
      QCOMPARE(QApplication::focusWidget(), row->Toggle(width - 1));
    }
    const fracbase::FloatBits before = row->Pattern();
    const QString text = Text(window);
    const QString line = window->NumberLine()->accessibleDescription();
    QTest::mouseClick(row->Toggle(0), Qt::LeftButton);
    QCOMPARE(row->Pattern(), before ^ 1);
    QVERIFY(Text(window) != text);
    QVERIFY(window->NumberLine()->accessibleDescription() != line);
    if (format == QLatin1String("x87")) {
      // Without its integer bit, an unnormal: refused, no float drawn, the
      // row there to set it again.
      QTest::mouseClick(row->Toggle(63), Qt::LeftButton);
      QCOMPARE(window->NumberLine()->accessibleDescription(), Translated("no float", "нет числа"));
      QVERIFY(window->Cut()->ShownLines().isEmpty());
      QVERIFY(row->isEnabled());
      QTest::mouseClick(row->Toggle(63), Qt::LeftButton);
      QCOMPARE(row->Pattern(), before ^ 1);
      QVERIFY(!window->Cut()->ShownLines().isEmpty());
    }
  }

  // Nothing cut in any format either, its rows of bits and its cuts as
  // wide as they are.
  void nothingCutInAnyFormat_data() {
    QTest::addColumn<QString>("format");
    QTest::addColumn<int>("width");
    for (const char* format : {"e4m3", "binary16", "binary64", "x87", "binary128"}) {
      for (const int width : {480, 1200})
        QTest::addRow("%s at %d", format, width) << QString::fromLatin1(format) << width;
    }
  }
  void nothingCutInAnyFormat() {
    QFETCH(QString, format);
    QFETCH(int, width);
    TExplanationForm* window = ExplainByKeys(QStringLiteral("0.1"));
    QVERIFY(window != nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QVERIFY(window->ChoosePath(format.toStdString()));
    window->resize(width, window->height());
    QTRY_VERIFY(window->width() == std::max(width, window->minimumWidth()));
    QCoreApplication::processEvents();
    const QString cut = Cut(window);
    QVERIFY2(cut.isEmpty(), qPrintable(cut));
  }

  // E4M3 steps over its NaNs: from -448 up to 448 through both zeros, each
  // of its 254 values once, and no further either way.
  void e4m3StepsSkipItsNans() {
    TExplanationForm* window = ExplainByKeys(QStringLiteral("-448"));
    QVERIFY(window != nullptr);
    QVERIFY(window->ChoosePath("e4m3"));
    fracbase::TBitsRow* row = window->BitsRow();
    QCOMPARE(row->Pattern(), fracbase::FloatBits{0xfe});
    QVERIFY(!window->PreviousFloat()->isEnabled());
    QSet<int> seen{0xfe};
    while (window->NextFloat()->isEnabled()) {
      QTest::mouseClick(window->NextFloat(), Qt::LeftButton);
      const auto pattern = static_cast<int>(row->Pattern());
      QVERIFY2((pattern & 0x7f) != 0x7f, qPrintable(QString::number(pattern, 16)));
      QVERIFY(!seen.contains(pattern));
      seen.insert(pattern);
      QVERIFY(seen.size() <= 254);
    }
    QCOMPARE(seen.size(), qsizetype{254});
    QCOMPARE(row->Pattern(), fracbase::FloatBits{0x7e});
    QTest::mouseClick(window->PreviousFloat(), Qt::LeftButton);
    QCOMPARE(row->Pattern(), fracbase::FloatBits{0x7d});
    QVERIFY(window->NextFloat()->isEnabled());
    // Past 464 a NaN, which has no neighbours; a refused entry no float. The
    // format stays chosen.
    window = ExplainByKeys(QStringLiteral("465"));
    QCOMPARE(row->Pattern(), fracbase::FloatBits{0x7f});
    QVERIFY(!window->NextFloat()->isEnabled() && !window->PreviousFloat()->isEnabled());
    window = ExplainByKeys(QStringLiteral("abc"));
    QCOMPARE(window->Path().format->name, "e4m3");
    QVERIFY(!row->isEnabled());
    QVERIFY(!window->NextFloat()->isEnabled() && !window->PreviousFloat()->isEnabled());
    QCOMPARE(window->NumberLine()->accessibleDescription(), Translated("no float", "нет числа"));
  }

  // 0.1 as a half is 0x2e66, 0.0999755859375: the entry 0.4 of a step of
  // 2^-14 above it, one rounding toward zero; in binary128 0.4 of a step of
  // 2^-116 below it, its 113 bits kept and rounded away from zero.
  void theCutAndTheLineInAHalfAndInQuad_data() {
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("lies");
    QTest::addColumn<QString>("ticks");
    QTest::addColumn<QString>("kept");
    QTest::newRow("binary16") << QStringLiteral("binary16")
                              << Translated("the entry lies 0.4 of a step above the value",
                                            "введённое лежит на 0.4 шага выше значения")
                              << Translated(
                                     "previous value 0.0999, one step below; the value 0.1; next value "
                                     "0.10004, one step above",
                                     "предыдущее значение 0.0999, на шаг ниже; значение 0.1; следующее "
                                     "значение 0.10004, на шаг выше")
                              << QStringLiteral("1.1001100110");
    QTest::newRow("binary128")
        << QStringLiteral("binary128")
        << Translated("the entry lies 0.4 of a step below the value", "введённое лежит на 0.4 шага ниже значения")
        << QStringLiteral("0.09999999999999999999999999999999999")
        << QStringLiteral(
               "1.100110011001100110011001100110011001100110011001100110011001100110011001100110011001100"
               "1100110011001100110011001");
  }
  void theCutAndTheLineInAHalfAndInQuad() {
    QFETCH(QString, format);
    QFETCH(QString, lies);
    QFETCH(QString, ticks);
    QFETCH(QString, kept);
    TExplanationForm* window = ExplainByKeys(QStringLiteral("0.1"));
    QVERIFY(window != nullptr);
    QVERIFY(window->ChoosePath(format.toStdString()));
    const QString line = window->NumberLine()->accessibleDescription();
    QVERIFY2(line.startsWith(lies + QStringLiteral("; ")), qPrintable(line));
    QVERIFY2(line.contains(ticks), qPrintable(line));
    // Its ticks drawn in the same words: "float" would be single precision.
    QStringList drawn;
    for (const auto& item : window->NumberLine()->Layout()) {
      if (item.kind == fracbase::TNumberLine::Drawn::Kind::Label) drawn << item.text;
    }
    for (const QString& name : {Translated("previous value", "предыдущее значение"), Translated("value", "значение"),
                                Translated("next value", "следующее значение")}) {
      QVERIFY2(drawn.contains(name), qPrintable(drawn.join(QStringLiteral(" | "))));
    }
    QVERIFY(!window->NumberLine()->SingleRoundingAt());
    const QString cut = window->Cut()->accessibleDescription();
    QVERIFY2(cut.contains(kept), qPrintable(cut));
    QVERIFY2(cut.contains(Translated("entry to ", "введено в ") + format), qPrintable(cut));
    // One cut, and under it its value rounded.
    const QStringList shown = window->Cut()->ShownLines();
    QCOMPARE(shown.filter(format).size(), qsizetype{1});
    QCOMPARE(shown.filter(QRegularExpression(QStringLiteral("^") + Translated("rounded", "округлено"))).size(),
             qsizetype{1});
    QVERIFY(window->Cut()->sizeHint().width() > 0);
  }

  // A double rounding through binary64: 1.0004882812500001 is 0x3c01 as a
  // half, 0x3c00 through binary64. Both roundings of the path are cut, the
  // value on the way marked on the line by its format's name.
  void thePathsRoundingsAreDrawn() {
    TExplanationForm* window = ExplainByKeys(QStringLiteral("1.0004882812500001"));
    QVERIFY(window != nullptr);
    QVERIFY(window->ChoosePath("binary16", "binary64"));
    QCOMPARE(window->BitsRow()->Pattern(), fracbase::FloatBits{0x3c00});
    QVERIFY(window->NumberLine()->SingleRoundingAt());
    QCOMPARE(*window->NumberLine()->SingleRoundingAt(), 1.0);
    const QString line = window->NumberLine()->accessibleDescription();
    QVERIFY2(line.contains(QStringLiteral("binary64")), qPrintable(line));
    const QStringList shown = window->Cut()->ShownLines();
    QCOMPARE(shown.filter(QStringLiteral("binary64")).size(), qsizetype{2});
    QCOMPARE(shown.filter(QRegularExpression(QStringLiteral("^") + Translated("rounded", "округлено"))).size(),
             qsizetype{3});
  }

  // What a screen reader hears in another format: the pattern in its own
  // digits and the shortest decimal that reads back in it; a NaN's failure.
  void theNewFloatIsAnnouncedInAnyFormat() {
    fracbase::testing::HeardAnnouncements heard;
    TExplanationForm* window = ExplainByKeys(QStringLiteral("0.1"));
    QVERIFY(window != nullptr);
    QVERIFY(QTest::qWaitForWindowActive(window));
    QVERIFY(window->ChoosePath("binary16"));
    QCOMPARE(heard.Texts(), QStringList());
    const QString separator{QLatin1Char(fracbase::DecimalSeparator)};
    fracbase::TBitToggle* toggle = window->BitsRow()->Toggle(0);
    toggle->setFocus();
    QTest::keyClick(toggle, Qt::Key_Space);
    QCOMPARE(window->focusWidget(), toggle);
    QTest::keyClick(toggle, Qt::Key_Right, Qt::AltModifier);
    QTest::keyClick(toggle, Qt::Key_Left, Qt::AltModifier);
    QTest::keyClick(toggle, Qt::Key_Left, Qt::AltModifier);
    QCOMPARE(heard.Texts(), (QStringList{"0x2e67, 0" + separator + "10004", "0x2e68, 0" + separator + "1001",
                                         "0x2e67, 0" + separator + "10004", "0x2e66, 0" + separator + "1"}));
    window->ExplainPattern(0x7c00);
    QVERIFY(heard.Texts().last().contains(QStringLiteral("0x7c00")));
    QVERIFY(!window->NextFloat()->isEnabled());
    QTest::mouseClick(window->PreviousFloat(), Qt::LeftButton);
    QCOMPARE(heard.Texts().last(), "0x7bff, 65504");
  }

 private:
  // The separator as it was before the test, held between SetUp and TearDown.
  char saved_separator_ = '.';
};

FRACBASE_WIDGET_TEST_MAIN(ExplanationTest)

#include "explanation_test.moc"
