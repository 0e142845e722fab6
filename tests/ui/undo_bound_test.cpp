// What the entry box keeps for Undo and Redo is bounded: steps go, oldest
// first, once they hold more than the bound, and the last edit stays
// whatever its size. Ordinary Undo and Redo are the editing table's
// (entry_box_test).
#include <QApplication>
#include <QClipboard>
#include <QTest>

#include <cstddef>

#include "entry_box/edit_history.h"
#include "framework/controls.h"
#include "widget_test.h"

using fracbase::EditHistory;
using fracbase::TEdit;

namespace {

// 10 Mi characters, 20 MiB: what a paste over one keeps fits the bound, and
// what two keep does not.
constexpr qsizetype kHuge = qsizetype{10} << 20;
constexpr std::size_t kHugeBytes = static_cast<std::size_t>(kHuge) * sizeof(QChar);
static_assert(kHugeBytes < EditHistory::kBoundBytes && 2 * kHugeBytes > EditHistory::kBoundBytes);

QString Huge(char16_t digit) { return "0." + QString(kHuge - 2, QChar(digit)); }

}  // namespace

class UndoBoundTest : public fracbase::testing::WidgetTest {
  Q_OBJECT

 public:
  UndoBoundTest() : WidgetTest(Form::Nothing) {}

 protected:
  void SetUp() override {
    box_ = new TEdit;
    box_->show();
    QVERIFY(QTest::qWaitForWindowActive(box_));
    box_->setFocus(Qt::MouseFocusReason);
  }
  void TearDown() override {
    delete box_;
    QApplication::clipboard()->clear();
  }

 private slots:
  void hugePastesKeepABoundedHistory() {
    const QString a = Huge('1');
    const QString b = Huge('2');
    const QString c = Huge('3');
    const auto paste_over_all = [this](const QString& text) {
      QApplication::clipboard()->setText(text);
      QTest::keyClick(box_, Qt::Key_A, Qt::ControlModifier);
      QTest::keyClick(box_, Qt::Key_V, Qt::ControlModifier);
    };
    const auto undo = [this] { QTest::keyClick(box_, Qt::Key_Z, Qt::ControlModifier); };
    const auto redo = [this] { QTest::keyClick(box_, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier); };
    const auto shows = [this](const QString& text) { return box_->text() == text; };

    // Within the bound every step is kept, huge or not: the paste of a into
    // the empty box keeps nothing, that of b what it replaced.
    paste_over_all(a);
    paste_over_all(b);
    QTest::keyClick(box_, Qt::Key_End);
    QTest::keyClick(box_, Qt::Key_7);
    QVERIFY(shows(b + "7"));
    undo();
    QVERIFY(shows(b));
    undo();
    QVERIFY(shows(a));
    redo();
    redo();
    QVERIFY(shows(b + "7"));

    // Past it the oldest go: the pastes of a and b, not the typing after them.
    paste_over_all(c);
    QVERIFY(shows(c));
    undo();
    QVERIFY2(shows(b + "7"), "Undo after the last paste does not bring back the entry before it");
    undo();
    QVERIFY(shows(b));
    QVERIFY2(!box_->Editor().CanUndo(), "steps beyond the bound are kept");
    undo();
    QVERIFY(shows(b));
    redo();
    redo();
    QVERIFY(shows(c));
    QVERIFY(!box_->Editor().CanRedo());
  }

  // The last edit is kept even when it alone is past the bound.
  void theLastEditStaysWhateverItsSize() {
    const QString big = "0.1" + QString(EditHistory::kBoundBytes / sizeof(QChar), QLatin1Char('5'));
    QApplication::clipboard()->setText(big);
    QTest::keyClick(box_, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(box_, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box_, Qt::Key_2);
    QCOMPARE(box_->text(), QStringLiteral("2"));
    QTest::keyClick(box_, Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(box_->text() == big);
    QVERIFY(!box_->Editor().CanUndo());
  }

 private:
  TEdit* box_ = nullptr;
};

FRACBASE_WIDGET_TEST_MAIN(UndoBoundTest)

#include "undo_bound_test.moc"
