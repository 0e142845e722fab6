// The explanation window on Qt's offscreen platform: opened from the entry
// box's context menu by the keyboard, the facts of the entry, the steps of a
// base, refused entries, asked again, copying, the keys of Close, sentences
// that wrap, assistive technology, the user's language
// (FRACBASE_EXPECT_LANGUAGE=ru: run under a Russian locale); the float to
// touch: its bits toggled, stepped to its neighbours, the number line.
#include <QAbstractItemView>
#include <QAbstractTextDocumentLayout>
#include <QAccessible>
#include <QAccessibleTextInterface>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>

#include <bit>
#include <cstdint>
#include <cstdlib>

#include "box_closer.h"
#include "framework/application.h"
#include "runtime/locale_settings.h"
#include "ui/Unit1.h"
#include "ui/bits_row.h"
#include "ui/cut_drawing.h"
#include "ui/explanation_window.h"
#include "ui/number_line.h"
#include "widget_test.h"

using fracbase::Form1;
using fracbase::TExplanationForm;

namespace {

bool Russian() {
  const char* language = std::getenv("FRACBASE_EXPECT_LANGUAGE");
  return language != nullptr && QByteArray(language) == "ru";
}

QString ExplainCaption() { return Russian() ? QStringLiteral("По&яснить…") : QStringLiteral("&Explain…"); }

// The entry box's context menu as the context-menu key opens it.
QMenu* OpenMenuByKey() {
  QWidget* edit = Form1->Edit1;
  qDeleteAll(edit->findChildren<QMenu*>());  // menus closed earlier, not yet deleted
  edit->setFocus();
  QContextMenuEvent event(QContextMenuEvent::Keyboard, edit->rect().center(), edit->mapToGlobal(edit->rect().center()));
  QCoreApplication::sendEvent(edit, &event);
  return edit->findChild<QMenu*>();
}

// Explain… from the menu, chosen with the keys: Up from no item is the last.
TExplanationForm* ExplainByKeys(const QString& entry) {
  Form1->Edit1->setText(entry);
  QMenu* menu = OpenMenuByKey();
  if (menu == nullptr || !QTest::qWaitForWindowExposed(menu)) return nullptr;
  QTest::keyClick(menu, Qt::Key_Up);
  if (menu->activeAction() == nullptr || menu->activeAction()->text() != ExplainCaption()) return nullptr;
  QTest::keyClick(menu, Qt::Key_Return);
  return fracbase::ExplanationOf(Form1);
}

QString Text(TExplanationForm* window) { return window->View()->toPlainText(); }

QString Translated(const char* english, const char* russian) {
  return Russian() ? QString::fromUtf8(russian) : QString::fromUtf8(english);
}

// The steps' heading, the double rounding's story and the decision of each
// cut; not the cut's bits, which begin with a digit.
bool IsSentence(const QString& line) {
  const QString text = line.trimmed();
  return line.startsWith(QLatin1Char(' ')) && !text.isEmpty() && text.front().isLetter();
}

// The pattern on the explanation's bits line, and the float its float line
// reads as (a float's exact decimal is a double too, read by Qt's own reader).
struct Shown {
  QString bits;
  float value = 0;
};
Shown ShownFloat(TExplanationForm* window) {
  Shown shown;
  for (const QString& line : Text(window).split(QLatin1Char('\n'))) {
    const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.size() < 2) continue;
    if (words[0] == Translated("bits", "биты")) shown.bits = words[1];
    if (words[0] == Translated("float", "одинарное")) shown.value = static_cast<float>(words[1].toDouble());
  }
  return shown;
}

QString BitsText(std::uint32_t bits) { return QStringLiteral("0x%1").arg(bits, 8, 16, QLatin1Char('0')); }

}  // namespace

class ExplanationTest : public fracbase::testing::WidgetTest {
  Q_OBJECT

 public:
  ExplanationTest() : WidgetTest(Form::EachFunction) {}

 protected:
  void SetUp() override {
    saved_separator_ = fracbase::DecimalSeparator;
    fracbase::DecimalSeparator = '.';
  }
  void TearDown() override {
    fracbase::DecimalSeparator = saved_separator_;
    fracbase::testing::DeleteMainForm();  // and its explanation window with it, shown or hidden
    QCOMPARE(QApplication::topLevelWidgets().size(), qsizetype{0});
  }

 private slots:

  // Shift+F10 opens the menu as the context-menu key does, and at every
  // opening assistive technology finds all its items, named, Explain… last.
  void shiftF10OpensTheMenuWholeOnTheBusEveryTime() {
    Form1->Edit1->setText("0.5");
    for (int opening = 1; opening <= 3; ++opening) {
      qDeleteAll(Form1->Edit1->findChildren<QMenu*>());  // the last menu, gone
      Form1->Edit1->setFocus();
      QTest::keyClick(Form1->Edit1, Qt::Key_F10, Qt::ShiftModifier);
      QMenu* menu = Form1->Edit1->findChild<QMenu*>();
      QVERIFY(menu != nullptr);
      QVERIFY(QTest::qWaitForWindowExposed(menu));
      QAccessibleInterface* bus = QAccessible::queryAccessibleInterface(menu);
      QCOMPARE(bus->childCount(), 11);
      for (int i = 0; i < bus->childCount(); ++i) {
        QAccessibleInterface* item = bus->child(i);
        QVERIFY2(item != nullptr && item->isValid(), qPrintable(QString("item %1 of opening %2").arg(i).arg(opening)));
        QCOMPARE(item->parent(), bus);
        if (item->role() != QAccessible::Separator) QVERIFY(!item->text(QAccessible::Name).isEmpty());
      }
      QCOMPARE(bus->child(10)->text(QAccessible::Name), QString(ExplainCaption()).remove(QLatin1Char('&')));
      if (opening < 3) {
        QTest::keyClick(menu, Qt::Key_Escape);
        QVERIFY(!menu->isVisible());
      } else {
        QTest::keyClick(menu, Qt::Key_Up);
        QTest::keyClick(menu, Qt::Key_Return);
      }
    }
    TExplanationForm* window = fracbase::ExplanationOf(Form1);
    QVERIFY(window != nullptr && window->isVisible());
    QVERIFY(Text(window).contains(QStringLiteral("0x3f000000")));
  }

  void lastItemOfTheContextMenuAfterASeparator() {
    QMenu* menu = OpenMenuByKey();
    QVERIFY(menu != nullptr);
    const QList<QAction*> actions = menu->actions();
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
    QVERIFY(!window->isModal());
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QCOMPARE(QApplication::focusWidget(), window->View());
    const QString text = Text(window);
    if (Russian()) {
      QCOMPARE(window->windowTitle(), QStringLiteral("Пояснение"));
      QVERIFY2(text.contains(QStringLiteral("одинарное    0.100000001490116119384765625\n")), qPrintable(text));
      QVERIFY2(text.contains(QStringLiteral("2 сс         0. 000110011001100110011001101\n")), qPrintable(text));
    } else {
      QCOMPARE(window->windowTitle(), QStringLiteral("Explanation"));
      QVERIFY2(text.startsWith(QStringLiteral(
                   "entry     0.1\n"
                   "extended  0.1000000000000000000013552527156068805425093160010874271392822265625\n"
                   "float     0.100000001490116119384765625\n"
                   "bits      0x3dcccccd = 0 | 01111011 | 10011001100110011001101 (sign | exponent | fraction)\n")),
               qPrintable(text));
      QVERIFY2(text.endsWith(QStringLiteral("base 16   0. 19999910")), qPrintable(text));
    }
    // The main window goes on converting meanwhile.
    QTest::mouseClick(Form1->Button1, Qt::LeftButton);
    QCOMPARE(Form1->Label1->text(), QStringLiteral("0. 000110011001100110011001101"));
    // Escape closes it.
    QTest::keyClick(window->View(), Qt::Key_Escape);
    QVERIFY(!window->isVisible());
  }

  void askedAgainShowsTheNewEntryInTheSameWindow() {
    TExplanationForm* first = ExplainByKeys(QStringLiteral("0.5"));
    QVERIFY(first != nullptr);
    first->SetStepsBase(8);
    TExplanationForm* again = ExplainByKeys(QStringLiteral("0,625"));
    QCOMPARE(again, first);
    QCOMPARE(again->StepsBase(), 8);
    // Refused: its error text, and no error box.
    BoxCloser boxes;
    const QString refused = Text(again);
    QVERIFY2(refused.contains(QStringLiteral("'0,625' is not a valid floating point value.")), qPrintable(refused));
    QVERIFY(boxes.boxes.empty());
    QVERIFY(ExplainByKeys(QStringLiteral("0.625")) == first);
    QVERIFY2(Text(first).contains(QStringLiteral("0.625 ")), qPrintable(Text(first)));
  }

  void stepsOfAnyOneBaseEveryStep() {
    TExplanationForm* window = ExplainByKeys(QStringLiteral("1.4e-45"));
    QVERIFY(window != nullptr);
    QVERIFY(!Text(window).contains(QStringLiteral("remainder")) && !Text(window).contains(QStringLiteral("остаток")));
    for (const auto& [base, steps] : {std::pair{2, 149}, std::pair{8, 50}, std::pair{16, 38}}) {
      window->SetStepsBase(base);
      const QStringList lines = Text(window).split(QLatin1Char('\n'));
      const QString title = Russian() ? QStringLiteral("шаги в %1 сс: %2 шаг").arg(base).arg(steps)
                                      : QStringLiteral("steps in base %1: %2 steps").arg(base).arg(steps);
      const qsizetype at = lines.indexOf(QRegularExpression("^ +" + QRegularExpression::escape(title) + ".*"));
      QVERIFY2(at > 0, qPrintable(Text(window)));
      // The header, then every step: none left out.
      QCOMPARE(lines.size() - at - 2, qsizetype{steps});
      QVERIFY(lines.last().trimmed().startsWith(QString::number(steps) + "  "));
    }
    // The steps' box by the keyboard: back from the text with Shift+Tab.
    auto* combo = window->findChild<QComboBox*>(QStringLiteral("Steps"));
    QVERIFY(QTest::qWaitForWindowActive(window));
    window->View()->setFocus();
    QTest::keyClick(window->View(), Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(window->focusWidget(), combo);
    QTest::keyClick(combo, Qt::Key_Home);
    QCOMPARE(window->StepsBase(), 0);
  }

  void closeAnswersItsKeys_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Return") << int{Qt::Key_Return} << int{Qt::NoModifier};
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
    QCOMPARE(choice->child(0)->object(), static_cast<QObject*>(combo->view()));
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
    QTest::keyClick(combo, Qt::Key_End);
    QCOMPARE(window->StepsBase(), 16);
    QCOMPARE(told(), Translated("base 16", "16 сс"));
  }

  // The heading of the steps and the double rounding's sentence.
  void sentencesWrapTheTableScrolls_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("sentence");
    QTest::newRow("steps") << QStringLiteral("1.4e-45") << Translated("steps in base 2:", "шаги в 2 сс:");
    QTest::newRow("double rounding") << QStringLiteral("0.50000002980232238769531250000001")
                                     << Translated("Double rounding:", "Двойное округление:");
  }
  void sentencesWrapTheTableScrolls() {
    QFETCH(QString, entry);
    QFETCH(QString, sentence);
    TExplanationForm* window = ExplainByKeys(entry);
    QVERIFY(window != nullptr);
    window->SetStepsBase(2);
    window->resize(500, 400);
    QTextEdit* view = window->View();
    QTRY_VERIFY(view->viewport()->width() < 500);
    view->document()->documentLayout()->documentSize();  // laid out to the end
    const qreal width = view->viewport()->width();
    const qreal space = QFontMetricsF(view->font()).horizontalAdvance(QLatin1Char(' '));
    int sentences = 0;
    int rows = 0;
    for (QTextBlock block = view->document()->begin(); block.isValid(); block = block.next()) {
      const QString line = block.text();
      const QTextLayout* layout = block.layout();
      if (line.trimmed().startsWith(sentence)) {
        ++sentences;
        QVERIFY2(layout->lineCount() > 1, qPrintable(line));
        for (int i = 0; i < layout->lineCount(); ++i) {
          QVERIFY2(layout->lineAt(i).naturalTextWidth() <= width, qPrintable(line));
        }
        // Its lines begin under its first word, not under the names.
        const auto indent = static_cast<qreal>(line.indexOf(sentence));
        QCOMPARE(layout->lineAt(1).x(), layout->lineAt(0).x() + indent * space);
      } else if (!line.isEmpty() && !IsSentence(line)) {  // a value or a row of the table
        ++rows;
        QVERIFY2(layout->lineCount() == 1, qPrintable(line));
      }
    }
    QCOMPARE(sentences, 1);
    QVERIFY(rows >= 13);  // the values, the table's header and its first row
    // The lines wider than the view are reached by scrolling.
    QVERIFY(view->horizontalScrollBar()->maximum() > 0);
  }

  void valuesWithTheLocalesSeparator() {
    fracbase::DecimalSeparator = ',';
    TExplanationForm* window = ExplainByKeys(QStringLiteral("0,1"));
    QVERIFY(window != nullptr);
    QVERIFY2(Text(window).contains(QStringLiteral("  0,100000001490116119384765625\n")), qPrintable(Text(window)));
    QVERIFY(!Text(window).contains(QStringLiteral("0.1000")));
  }

  void selectableCopyableAndReadable() {
    TExplanationForm* window = ExplainByKeys(QStringLiteral("0.50000002980232238769531250000001"));
    QVERIFY(window != nullptr);
    QTextEdit* view = window->View();
    QVERIFY(view->isReadOnly());
    QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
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
    QTest::newRow("+0 up") << 0x00000000U << true << 0x00000001U << true << true;
    QTest::newRow("+0 down to -0") << 0x00000000U << false << 0x80000000U << true << true;
    QTest::newRow("-0 up to +0") << 0x80000000U << true << 0x00000000U << true << true;
    QTest::newRow("-0 down") << 0x80000000U << false << 0x80000001U << true << true;
    QTest::newRow("smallest subnormal down") << 0x00000001U << false << 0x00000000U << true << true;
    QTest::newRow("-smallest subnormal up") << 0x80000001U << true << 0x80000000U << true << true;
    QTest::newRow("largest subnormal up") << 0x007fffffU << true << 0x00800000U << true << true;
    QTest::newRow("1 down") << 0x3f800000U << false << 0x3f7fffffU << true << true;
    QTest::newRow("to the largest") << 0x7f7ffffeU << true << 0x7f7fffffU << false << true;
    QTest::newRow("to the most negative") << 0xff7ffffeU << false << 0xff7fffffU << false << true;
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
    window->ExplainFloat(from);
    QPushButton* step = next ? window->NextFloat() : window->PreviousFloat();
    QVERIFY(step->isEnabled());
    QTest::mouseClick(step, Qt::LeftButton);
    QCOMPARE(window->BitsRow()->Bits(), to);
    const Shown shown = ShownFloat(window);
    QCOMPARE(shown.bits, BitsText(to));
    QCOMPARE(std::bit_cast<std::uint32_t>(shown.value), to);
    QCOMPARE(step->isEnabled(), again);
    QCOMPARE((next ? window->PreviousFloat() : window->NextFloat())->isEnabled(), back);
    QCOMPARE(QAccessible::queryAccessibleInterface(step)->text(QAccessible::Name),
             next ? Translated("Next float", "Следующее число") : Translated("Previous float", "Предыдущее число"));
  }

  void stepsFromTheEntryAndNoneFromAFailure() {
    TExplanationForm* window = ExplainByKeys(QStringLiteral("0.1"));
    QVERIFY(window != nullptr);
    QTest::mouseClick(window->NextFloat(), Qt::LeftButton);
    QCOMPARE(ShownFloat(window).bits, QStringLiteral("0x3dccccce"));
    // A toggle into the infinity: its failure, the row still there to go back.
    window->ExplainFloat(0x7f000000);
    QTest::mouseClick(window->BitsRow()->Toggle(23), Qt::LeftButton);
    QVERIFY2(Text(window).contains(QStringLiteral("'0x7f800000' is an infinity")), qPrintable(Text(window)));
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
    for (const QLabel* label : window->BitsRow()->findChildren<QLabel*>()) captions << label->text();
    QCOMPARE(captions, (QStringList{Translated("sign", "знак"), Translated("exponent", "порядок"),
                                    Translated("fraction", "мантисса")}));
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
    QCOMPARE(QApplication::focusWidget(), window->PreviousFloat());
    QTest::keyClick(window->PreviousFloat(), Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), row->Toggle(30));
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
    QAccessibleInterface* line = QAccessible::queryAccessibleInterface(window->NumberLine());
    QCOMPARE(line->text(QAccessible::Description), expected);
    QCOMPARE(line->role(), QAccessible::Graphic);
    // A float touched is its own entry.
    window->ExplainFloat(0x3dcccccd);
    QCOMPARE(line->text(QAccessible::Description),
             Translated("the entry is the float; the extended value is the float",
                        "введённое равно одинарному; расширенное равно одинарному"));
  }

  // The cuts one under the other: through the extended format a tie, to
  // even, toward zero; straight to float away from zero.
  void theCutsShowADoubleRounding() {
    TExplanationForm* window = ExplainByKeys(QStringLiteral("0.50000002980232238769531250000001"));
    QVERIFY(window != nullptr);
    const QStringList cuts = QAccessible::queryAccessibleInterface(window->Cut())
                                 ->text(QAccessible::Description)
                                 .split(QStringLiteral("; "));
    QCOMPARE(cuts.size(), qsizetype{3});
    if (!Russian()) {
      QCOMPARE(cuts[0],
               QStringLiteral("entry to extended: 64 bits kept, guard bit 0, a bit after it set, toward zero"));
      QCOMPARE(
          cuts[1],
          QStringLiteral("extended to float: 24 bits kept, guard bit 1, none after it set, tie, to even: toward zero"));
      QCOMPARE(cuts[2],
               QStringLiteral("entry to float: 24 bits kept, guard bit 1, a bit after it set, away from zero"));
    }
    QCOMPARE(QAccessible::queryAccessibleInterface(window->NumberLine())->text(QAccessible::Description),
             Translated("the entry lies about 0.5 of a step above the float; "
                        "the extended value lies 0.5 of a step above the float",
                        "введённое лежит примерно на 0.5 шага выше одинарного; "
                        "расширенное лежит на 0.5 шага выше одинарного"));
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
    QCOMPARE(line.split(QStringLiteral("; ")).size(), drawn ? 2 : 1);
    QCOMPARE(cuts.split(QStringLiteral("; ")).size(), drawn ? 3 : 1);
    QCOMPARE(window->Cut()->isVisible(), true);
  }

 private:
  char saved_separator_ = '.';
};

FRACBASE_WIDGET_TEST_MAIN(ExplanationTest)

#include "explanation_test.moc"
