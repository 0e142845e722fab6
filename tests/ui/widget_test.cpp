#include "widget_test.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QMetaMethod>
#include <QTest>

#include "framework/application.h"
#include "ui/Unit1.h"

namespace fracbase::testing {

void SelectPlatform() {
  // Qt lets -platform on the command line win over the variable by itself.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
}

void StartApplication() {
  SelectPlatform();
  Application->Initialize();
}

bool ShowMainForm() {
  Application->CreateForm(Form1);
  Form1->show();
  return QTest::qWaitForWindowActive(Form1);
}

void DeleteMainForm() {
  delete Form1;
  Form1 = nullptr;
}

void FinishApplication() {
  DeleteMainForm();
  Application->Run();  // no main form: only the end of the run
}

QWidgetList WindowsLeftOpen(const QWidget* kept) {
  QWidgetList open;
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window != kept && window->isVisible()) open << window;
  }
  return open;
}

int RunOnMainForm(const std::function<void(bool active)>& run) {
  StartApplication();
  Application->CreateForm(Form1);
  Form1->show();
  const bool shown = QTest::qWaitForWindowExposed(Form1);
  if (shown) {
    // Active, as for a user: a box then takes the activation from the
    // window, and the entry box's cursor blinks.
    Form1->activateWindow();
    run(QTest::qWaitForWindowActive(Form1, 2000));
  }
  FinishApplication();
  return shown ? 0 : 1;
}

namespace {

QString Described(const QWidget* window) {
  QString text = QString::fromLatin1(window->metaObject()->className());
  if (!window->objectName().isEmpty()) text += " " + window->objectName();
  if (!window->windowTitle().isEmpty()) text += " \"" + window->windowTitle() + "\"";
  return text;
}

}  // namespace

int WidgetTest::Exec(WidgetTest& suite, int argc, char** argv) {
  const QMetaObject* type = suite.metaObject();
  for (const char* slot : {"initTestCase()", "cleanupTestCase()", "init()", "cleanup()"}) {
    const int index = type->indexOfMethod(slot);
    if (index >= 0 && type->method(index).enclosingMetaObject() != &staticMetaObject) {
      qCritical("%s declares %s: put its set-up in SetUp, SetUpSuite, TearDown or TearDownSuite", type->className(),
                slot);
      return 1;
    }
  }
  return QTest::qExec(&suite, argc, argv);
}

void WidgetTest::initTestCase() {
  SetUpSuite();
  if (QTest::currentTestFailed() || form_ != Form::WholeSuite) return;
  QVERIFY(ShowMainForm());
}

void WidgetTest::cleanupTestCase() {
  if (form_ == Form::WholeSuite) DeleteMainForm();
  TearDownSuite();
}

void WidgetTest::init() {
  if (form_ == Form::EachFunction) {
    DeleteMainForm();  // should a failed function have skipped its clean-up
    QVERIFY(ShowMainForm());
  }
  SetUp();
}

void WidgetTest::cleanup() {
  TearDown();
  if (form_ == Form::EachFunction) DeleteMainForm();
  const QWidget* kept = form_ == Form::WholeSuite ? Form1 : nullptr;
  // A window that is closing has its moment; one left open stays open.
  QWidgetList open = WindowsLeftOpen(kept);
  for (QDeadlineTimer deadline(500); !open.isEmpty() && !deadline.hasExpired(); open = WindowsLeftOpen(kept)) {
    QTest::qWait(10);
  }
  if (open.isEmpty()) return;
  QStringList names;
  for (QWidget* window : open) {
    names << Described(window);
    window->close();
  }
  QFAIL(qPrintable("windows left open: " + names.join(", ")));
}

}  // namespace fracbase::testing
