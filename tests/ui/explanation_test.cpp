// The explanation window on Qt's offscreen platform: opened from the entry
// box's context menu by the keyboard, the facts of the entry, the steps of a
// base, refused entries, asked again, copying, assistive technology, the
// user's language (FRACBASE_EXPECT_LANGUAGE=ru: run under a Russian locale).
#include <QAccessible>
#include <QAccessibleTextInterface>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTest>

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
    QPlainTextEdit* view = window->View();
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
