// Resident memory of the real window after twenty select-all + pastes of a
// 10 MiB entry, each a different one: what the entry box keeps for Undo is
// bounded, and so is what the allocator keeps of what it frees. Undo still
// brings back the entry before the last paste. About 1 GB of copying in all, so it
// stands apart from the quick tier (label "memory"; it is in the default run).
#include <unistd.h>

#include <QApplication>
#include <QClipboard>
#include <QTest>

#if __has_include(<valgrind/valgrind.h>)
#include <valgrind/valgrind.h>
#endif

#include <cstdio>

#include "ui/Unit1.h"
#include "widget_test.h"

using fracbase::Form1;
using fracbase::TEdit;

namespace {

constexpr qsizetype kEntry = qsizetype{10} << 20;
constexpr int kPastes = 20;
constexpr double kCeilingMb = 400;

struct Resident {
  double now_mb = 0;
  double peak_mb = 0;
};

Resident ResidentNow() {
  Resident resident;
  if (FILE* status = std::fopen("/proc/self/status", "r")) {
    char line[256];
    while (std::fgets(line, sizeof line, status) != nullptr) {
      long kb = 0;
      if (std::sscanf(line, "VmRSS: %ld kB", &kb) == 1) resident.now_mb = double(kb) / 1024;
      if (std::sscanf(line, "VmHWM: %ld kB", &kb) == 1) resident.peak_mb = double(kb) / 1024;
    }
    std::fclose(status);
  }
  return resident;
}

// The i-th entry: "0." and digits, each entry its own, so that no two share
// a buffer.
QString Entry(int i) {
  QString entry(kEntry, QChar(u'0' + char16_t(i % 10)));
  entry[0] = QLatin1Char('0');
  entry[1] = QLatin1Char('.');
  entry[2] = QChar(u'1' + char16_t(i / 10));
  return entry;
}

// AddressSanitizer and valgrind hold freed memory back.
bool MemoryWatched() {
#if defined(__SANITIZE_ADDRESS__)
  return true;
#elif __has_include(<valgrind/valgrind.h>)
  return RUNNING_ON_VALGRIND != 0;
#else
  return false;
#endif
}

}  // namespace

class PasteMemoryTest : public fracbase::testing::WidgetTest {
  Q_OBJECT

 public:
  PasteMemoryTest() : WidgetTest(Form::EachFunction) {}

 private slots:
  void twentyLongPastesStayBounded() {
    TEdit* box = Form1->Edit1;
    box->setFocus(Qt::MouseFocusReason);
    QClipboard* clipboard = QGuiApplication::clipboard();
    for (int i = 0; i < kPastes; ++i) {
      clipboard->setText(Entry(i));
      QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
      QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
      QCOMPARE(box->text().size(), kEntry);
      QCoreApplication::processEvents();
    }
    clipboard->clear();
    QCoreApplication::processEvents();
    const Resident after = ResidentNow();
    std::printf("%d pastes of %lld characters: resident %.1f MB, peak %.1f MB\n", kPastes,
                static_cast<long long>(kEntry), after.now_mb, after.peak_mb);
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    QVERIFY2(box->text() == Entry(kPastes - 2), "Undo did not bring back the entry before the last paste");
    if (MemoryWatched()) QSKIP("a memory checker holds freed memory back");
    QVERIFY2(after.now_mb < kCeilingMb, "the window keeps more than 400 MB resident");
  }
};

FRACBASE_WIDGET_TEST_MAIN(PasteMemoryTest)

#include "paste_memory_test.moc"
