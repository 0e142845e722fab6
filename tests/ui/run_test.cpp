// One whole run as the main block makes it, on Qt's offscreen platform: the
// window comes up, converts, reports a refused entry, and closing it ends Run
// with the forms, the module's text and the Qt application gone.
#include <QClipboard>
#include <QScreen>

#include <cstdio>

#include "box_closer.h"
#include "conversion/convert.h"
#include "framework/application.h"
#include "ui/Unit1.h"
#include "widget_test.h"

using fracbase::Application;
using fracbase::Form1;

namespace {

int Failures = 0;

void Check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "FAIL: %s\n", what);
    ++Failures;
  }
}

}  // namespace

// The main block's own three calls are what is tested here, so this main is
// not the fixture's; only the platform is.
int main() {
  fracbase::testing::SelectPlatform();
  Application->Initialize();
  Application->CreateForm(Form1);
  Check(Form1 != nullptr && !Form1->isVisible(), "the form is created hidden");
  Check(Form1->testAttribute(Qt::WA_WState_Created), "the form's window exists before Run");

  size_t boxes_shown = 0;
  QString long_result;
  QString long_entry_result;
  QTimer::singleShot(0, [&] {
    Check(QTest::qWaitForWindowActive(Form1), "the form becomes the active window");
    // At its stored place, or moved left onto a screen too narrow for it
    // (the offscreen one is 800 wide).
    const QRect screen = Form1->screen()->availableGeometry();
    const int x = screen.contains(QRect(192, 127, 657, 291)) ? 192 : screen.right() + 1 - 657;
    Check(Form1->isVisible() && Form1->pos() == QPoint(x, 127), "Run shows the form at its place");
    Check(QApplication::focusWidget() == Form1->Edit1, "the focus starts in Edit1");
    auto* boxes = new BoxCloser;
    QTest::keyClicks(Form1->Edit1, "abc");
    QTest::mouseClick(Form1->Button1, Qt::LeftButton);
    Form1->Edit1->setText("1.4e-45");
    QTest::mouseClick(Form1->Button1, Qt::LeftButton);
    long_result = Form1->Label1->text();
    // A pasted entry too long for Qt's own display, converted and refused.
    Form1->Edit1->setText("0.5");
    QApplication::clipboard()->setText(QString(fracbase::TEdit::kLongText + 1000, QLatin1Char(' ')));
    QTest::keyClick(Form1->Edit1, Qt::Key_V, Qt::ControlModifier);
    QTest::mouseClick(Form1->Button2, Qt::LeftButton);
    long_entry_result = Form1->Label2->text();
    QTest::keyClick(Form1->Edit1, Qt::Key_X);
    QTest::mouseClick(Form1->Button2, Qt::LeftButton);
    boxes_shown = boxes->boxes.size();
    delete boxes;
    Check(fracbase::testing::WindowsLeftOpen(Form1).isEmpty(), "no window but the form is left open");
    Form1->close();  // no question asked
  });
  Application->Run();

  Check(boxes_shown == 2, "one error box for each refused entry");
  Check(long_result.size() == 152, "the long result was shown");
  Check(long_entry_result == "0. 4", "the long entry was converted");
  Check(fracbase::DigitText.empty() && fracbase::DigitText.capacity() <= std::string().capacity(),
        "the module clean-up released DigitText");
  Check(QCoreApplication::instance() == nullptr, "the Qt application is closed at the end of the run");
  return Failures == 0 ? 0 : 1;
}
