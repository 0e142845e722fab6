// The widget-test fixture itself: the platform it selects, and a window left
// open failing the test function that left it. Two functions here must
// fail; ctest reads the report (tests/ui/CMakeLists.txt).
#include <QGuiApplication>
#include <QMessageBox>
#include <QTest>

#include <memory>

#include "ui/Unit1.h"
#include "widget_test.h"

using fracbase::Form1;
using fracbase::testing::WindowsLeftOpen;

class FixtureTest : public fracbase::testing::WidgetTest {
  Q_OBJECT

 public:
  FixtureTest() : WidgetTest(Form::WholeSuite) {}

 private slots:
  void platformIsTheOneGiven() {
    QCOMPARE(QGuiApplication::platformName(), qEnvironmentVariable("FRACBASE_EXPECTED_PLATFORM", "offscreen"));
  }
  void formUnderTestStaysOpen() { QVERIFY(Form1->isVisible()); }
  void hiddenWindowIsNotLeftOpen() {
    hidden_ = std::make_unique<QWidget>();
    hidden_->show();
    hidden_->hide();
  }
  void windowLeftOpenFails() {
    auto* forgotten = new QWidget;
    forgotten->setObjectName("forgotten");
    forgotten->setAttribute(Qt::WA_DeleteOnClose);
    forgotten->show();
  }
  void boxLeftOpenFails() {
    auto* box = new QMessageBox(QMessageBox::Critical, "title", "text");
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->show();
  }
  void windowsLeftOpenAreClosed() { QCOMPARE(WindowsLeftOpen(Form1), QWidgetList()); }

 private:
  std::unique_ptr<QWidget> hidden_;
};

FRACBASE_WIDGET_TEST_MAIN(FixtureTest)

#include "fixture_test.moc"
