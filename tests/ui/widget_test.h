#pragma once

// The fixture of every widget test and UI benchmark: the application object
// brought up as the main block brings it up, on Qt's offscreen platform
// unless a platform is given, and the main form made as it makes it.
//
//   class WindowTest : public fracbase::testing::WidgetTest {
//     Q_OBJECT
//    public:
//     WindowTest() : WidgetTest(Form::EachFunction) {}
//    private slots:
//     void somethingWorks() { ... Form1 ... }
//   };
//   FRACBASE_WIDGET_TEST_MAIN(WindowTest)
//
// After every test function the fixture fails it when a visible top-level
// window other than the form under test is left over (and closes it, so that
// the next function starts clean).

#include <QObject>
#include <QWidget>

#include <functional>

namespace fracbase::testing {

// Qt's offscreen platform, unless one is given: QT_QPA_PLATFORM (the
// benchmarks under Xvfb give xcb) or -platform on the command line.
void SelectPlatform();

// The platform selected, then Application->Initialize().
void StartApplication();

// Application->CreateForm(Form1), shown; true once it is the active window.
bool ShowMainForm();

// Deletes Form1, if there is one, and clears it.
void DeleteMainForm();

// The end of the run as Application->Run ends it when no main form is left:
// the module clean-ups, then the Qt application closed.
void FinishApplication();

// Visible top-level windows other than `kept` (nullptr: every one).
QWidgetList WindowsLeftOpen(const QWidget* kept);

// The main form up on the selected platform; `run` is called with whether it
// became active (it is shown at least), then the run ends. Returns 1 when the
// form was never shown, else 0. For the benchmarks.
int RunOnMainForm(const std::function<void(bool active)>& run);

class WidgetTest : public QObject {
  Q_OBJECT

 public:
  // The main form under test: a new one for each test function, one for the
  // whole suite, or none (the suite makes its own windows).
  enum class Form { EachFunction, WholeSuite, Nothing };

  explicit WidgetTest(Form form) : form_(form) {}

  // Runs the suite as QTest::qExec does, with the application up. A suite
  // that declares one of the four slots below itself fails at once: the
  // fixture's own would be skipped.
  static int Exec(WidgetTest& suite, int argc, char** argv);

 protected:
  // The suite's own set-up and clean-up, around the form's life. A failed
  // check in SetUp skips the test function, as a failure in init() does.
  virtual void SetUpSuite() {}
  virtual void TearDownSuite() {}
  virtual void SetUp() {}
  virtual void TearDown() {}

 private slots:
  void initTestCase();
  void cleanupTestCase();
  void init();
  void cleanup();

 private:
  Form form_;
};

}  // namespace fracbase::testing

// main() of a widget test suite.
#define FRACBASE_WIDGET_TEST_MAIN(Suite)                               \
  int main(int argc, char** argv) {                                    \
    fracbase::testing::StartApplication();                             \
    int status = 0;                                                    \
    {                                                                  \
      Suite suite;                                                     \
      status = fracbase::testing::WidgetTest::Exec(suite, argc, argv); \
    }                                                                  \
    fracbase::testing::FinishApplication();                            \
    return status;                                                     \
  }
