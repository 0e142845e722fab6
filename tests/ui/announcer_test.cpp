// The announcer: what a screen reader hears of it (a notification inside a
// status bar, its name the text, heard at every announcement, the same text
// too), and that nothing of it shows or takes the focus.
#include <QAccessible>
#include <QLibraryInfo>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <QVersionNumber>

#include <memory>

#include "framework/announcer.h"
#include "heard_announcements.h"
#include "widget_test.h"

using fracbase::TAnnouncer;

namespace {

// A window with a button in its layout and an announcer outside it.
struct Window {
  Window() : widget(std::make_unique<QWidget>()) {
    auto* layout = new QVBoxLayout(widget.get());
    button = new QPushButton(QStringLiteral("Press"), widget.get());
    layout->addWidget(button);
    announcer = new TAnnouncer(widget.get());
    widget->show();
  }
  std::unique_ptr<QWidget> widget;
  QPushButton* button;
  TAnnouncer* announcer;
};

}  // namespace

class AnnouncerTest : public fracbase::testing::WidgetTest {
  Q_OBJECT

 public:
  AnnouncerTest() : WidgetTest(Form::Nothing) {}

 private slots:
  void aNotificationInsideAStatusBar() {
    Window window;
    window.announcer->Announce(QStringLiteral("0. 101"));
    QAccessibleInterface* notice = QAccessible::queryAccessibleInterface(window.announcer->Notice());
    QVERIFY(notice != nullptr);
    QCOMPARE(notice->role(), QAccessible::Notification);
    QCOMPARE(notice->text(QAccessible::Name), QStringLiteral("0. 101"));
    QVERIFY(!notice->state().invisible);
    QCOMPARE(notice->parent()->role(), QAccessible::StatusBar);
    QCOMPARE(notice->parent()->parent()->object(), window.widget.get());
    QCOMPARE(window.announcer->Announced(), QStringLiteral("0. 101"));
  }

  void everyAnnouncementIsHeardOnce() {
    fracbase::testing::HeardAnnouncements heard;
    Window window;
    QVERIFY(QTest::qWaitForWindowExposed(window.widget.get()));
    window.announcer->Announce(QStringLiteral("a"));
    QCOMPARE(heard.Texts(), QStringList{"a"});
    window.announcer->Announce(QStringLiteral("a"));
    window.announcer->Announce(QStringLiteral("b"));
    QCoreApplication::processEvents();
    QCOMPARE(heard.Texts(), (QStringList{"a", "a", "b"}));
  }

  // No pixel of the window changes, the focus stays and Tab never stops there.
  void nothingShowsAndNothingTakesTheFocus() {
    Window window;
    QVERIFY(QTest::qWaitForWindowExposed(window.widget.get()));
    window.button->setFocus();
    const QImage before = window.widget->grab().toImage();
    window.announcer->Announce(QStringLiteral("a long text that would show if anything of it were drawn"));
    QCOMPARE(window.widget->grab().toImage(), before);
    QVERIFY(window.announcer->geometry().isEmpty());
    QCOMPARE(QApplication::focusWidget(), window.button);
    QCOMPARE(window.announcer->focusPolicy(), Qt::NoFocus);
    QCOMPARE(window.announcer->Notice()->focusPolicy(), Qt::NoFocus);
  }

  // Qt 6.4's bridge sends a changed description in a form Orca cannot
  // speak: a press announces its result even when the description changes.
  void aChangedDescriptionIsNotHeardOnThisQt() {
    if (QLibraryInfo::version() >= QVersionNumber(6, 5)) QSKIP("a later Qt");
    QVERIFY(!fracbase::DescriptionChangesAreHeard());
  }
};

FRACBASE_WIDGET_TEST_MAIN(AnnouncerTest)

#include "announcer_test.moc"
