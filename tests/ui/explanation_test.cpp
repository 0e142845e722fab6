// The explanation window on Qt's offscreen platform: opened from the entry
// box's context menu by the keyboard, the facts of the entry, the steps of a
// base, refused entries, asked again, copying, the keys of Close, sentences
// that wrap, assistive technology, the user's language
// (FRACBASE_EXPECT_LANGUAGE=ru: run under a Russian locale).
#include <QAbstractItemView>
#include <QAbstractTextDocumentLayout>
#include <QAccessible>
#include <QAccessibleTextInterface>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>

#include <cstdlib>

#include "box_closer.h"
#include "framework/application.h"
#include "runtime/locale_settings.h"
#include "ui/Explanation.h"
#include "ui/Unit1.h"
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

bool IsSentence(const QString& line) {
  const QString text = line.trimmed();
  return text.startsWith(Translated("steps in base", "шаги в")) ||
         text.startsWith(Translated("Double rounding", "Двойное округление"));
}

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
        QCOMPARE(layout->lineCount(), 1);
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

 private:
  char saved_separator_ = '.';
};

FRACBASE_WIDGET_TEST_MAIN(ExplanationTest)

#include "explanation_test.moc"
