// A pasted entry of 10 MiB in the real window: the paste until the entry box
// is repainted, a click on Button1 until it is answered (the error box is
// painted, or Label1 with the result); and the window's responsiveness: a key
// typed into the box, the text deleted, a repaint of the box. Four entries: junk and a long run of
// digits (both refused), and two that convert (zeros, trailing spaces).
// The error box must lie within the screen, or the benchmark fails.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QScreen>
#include <QTest>

#include <cstdint>
#include <random>
#include <string>

#include "ui/Unit1.h"
#include "widget_benchmark.h"

using fracbase::Form1;

namespace {

constexpr qsizetype kSize = qsizetype{10} << 20;

QString Entry(const std::string& kind) {
  if (kind == "junk") return QString(kSize, QLatin1Char('x'));
  if (kind == "zeros") return "0." + QString(kSize - 3, QLatin1Char('0')) + "1";
  if (kind == "spaces") return "0.5" + QString(kSize - 3, QLatin1Char(' '));
  QString digits = QStringLiteral("0.");
  digits.reserve(kSize);
  std::mt19937 rng(1);
  while (digits.size() < kSize) digits += QChar(u'0' + char16_t(rng() % 10));
  return digits;
}

// Notes when a widget has been painted, and closes each error box once it has
// been painted, checking that it lies within the screen.
class Watch : public QObject {
 public:
  QElapsedTimer clock;
  qint64 painted_ns = -1;
  QObject* target = nullptr;  // nullptr: any error box
  bool box_off_screen = false;

  void Start(QObject* what) {
    target = what;
    painted_ns = -1;
    clock.start();
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Paint || painted_ns >= 0) return false;
    auto* box = qobject_cast<QMessageBox*>(watched);
    if (target == nullptr ? box == nullptr : watched != target) return false;
    painted_ns = clock.nsecsElapsed();
    if (box != nullptr) {
      const QRect screen = box->screen()->availableGeometry();
      if (!screen.contains(box->frameGeometry())) box_off_screen = true;
      QMetaObject::invokeMethod(box, "done", Qt::QueuedConnection, Q_ARG(int, QMessageBox::Ok));
    }
    return false;
  }
};

void WaitUntilPainted(const Watch& watch) {
  while (watch.painted_ns < 0) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// The entry pasted into the empty box, as the user does it.
void PasteEntry(const QString& entry, Watch& watch) {
  Form1->Edit1->setText(QString());
  QCoreApplication::processEvents();
  QGuiApplication::clipboard()->setText(entry);
  Form1->Edit1->setFocus(Qt::MouseFocusReason);
  watch.Start(Form1->Edit1);
  QTest::keyClick(Form1->Edit1, Qt::Key_V, Qt::ControlModifier);
  WaitUntilPainted(watch);
}

void BM_Paste(benchmark::State& state, const std::string& kind) {
  const QString entry = Entry(kind);
  Watch watch;
  qApp->installEventFilter(&watch);
  for (auto _ : state) {
    PasteEntry(entry, watch);
    state.SetIterationTime(double(watch.painted_ns) * 1e-9);
  }
  qApp->removeEventFilter(&watch);
  if (Form1->Edit1->text().size() != kSize) state.SkipWithError("the entry box does not hold the pasted text");
}

void BM_Click(benchmark::State& state, const std::string& kind) {
  const QString entry = Entry(kind);
  Watch watch;
  qApp->installEventFilter(&watch);
  PasteEntry(entry, watch);
  const bool refused = kind == "junk" || kind == "digits";
  for (auto _ : state) {
    Form1->Label1->clear();
    QCoreApplication::processEvents();
    watch.Start(refused ? nullptr : static_cast<QObject*>(Form1->Label1));
    QTest::mouseClick(Form1->Button1, Qt::LeftButton);
    WaitUntilPainted(watch);
    state.SetIterationTime(double(watch.painted_ns) * 1e-9);
  }
  qApp->removeEventFilter(&watch);
  const QString expected = kind == "zeros" ? "0. " : kind == "spaces" ? "0. 1" : "";
  if (Form1->Label1->text() != expected) state.SkipWithError("Label1 does not show the answer");
  if (watch.box_off_screen) state.SkipWithError("the error box reaches past the screen");
}

// A digit typed at the end of the entry until the box is repainted, then
// taken back with Backspace.
void BM_TypeIntoEntry(benchmark::State& state, const std::string& kind) {
  const QString entry = Entry(kind);
  Watch watch;
  qApp->installEventFilter(&watch);
  PasteEntry(entry, watch);
  QTest::keyClick(Form1->Edit1, Qt::Key_End);
  for (auto _ : state) {
    watch.Start(Form1->Edit1);
    QTest::keyClick(Form1->Edit1, Qt::Key_1);
    WaitUntilPainted(watch);
    state.SetIterationTime(double(watch.painted_ns) * 1e-9);
    QTest::keyClick(Form1->Edit1, Qt::Key_Backspace);
    QCoreApplication::processEvents();
  }
  qApp->removeEventFilter(&watch);
  if (Form1->Edit1->text() != entry) state.SkipWithError("the entry box lost its text");
}

// Ctrl+A and Delete, the way out of a paste made by mistake, until the
// emptied box is repainted.
void BM_DeleteEntry(benchmark::State& state, const std::string& kind) {
  const QString entry = Entry(kind);
  Watch watch;
  qApp->installEventFilter(&watch);
  for (auto _ : state) {
    state.PauseTiming();
    PasteEntry(entry, watch);
    QTest::keyClick(Form1->Edit1, Qt::Key_A, Qt::ControlModifier);
    QCoreApplication::processEvents();
    state.ResumeTiming();
    watch.Start(Form1->Edit1);
    QTest::keyClick(Form1->Edit1, Qt::Key_Delete);
    WaitUntilPainted(watch);
    state.SetIterationTime(double(watch.painted_ns) * 1e-9);
  }
  qApp->removeEventFilter(&watch);
  if (!Form1->Edit1->text().isEmpty()) state.SkipWithError("the entry box was not emptied");
}

// What every blink of the cursor and every change of the window's state costs.
void BM_RepaintEntry(benchmark::State& state, const std::string& kind) {
  const QString entry = Entry(kind);
  Watch watch;
  qApp->installEventFilter(&watch);
  PasteEntry(entry, watch);
  qApp->removeEventFilter(&watch);
  QElapsedTimer clock;
  for (auto _ : state) {
    clock.start();
    Form1->Edit1->repaint();
    state.SetIterationTime(double(clock.nsecsElapsed()) * 1e-9);
  }
}

// Each entry in turn, its steps in the order a user takes them.
#define PASTE_BENCHMARK(step, kind)                 \
  BENCHMARK_CAPTURE(step, kind, std::string(#kind)) \
      ->UseManualTime()                             \
      ->Unit(benchmark::kMillisecond)               \
      ->Iterations(5)                               \
      ->Repetitions(5)                              \
      ->ReportAggregatesOnly(true)
#define PASTE_BENCHMARKS(kind)             \
  PASTE_BENCHMARK(BM_Paste, kind);         \
  PASTE_BENCHMARK(BM_Click, kind);         \
  PASTE_BENCHMARK(BM_TypeIntoEntry, kind); \
  PASTE_BENCHMARK(BM_DeleteEntry, kind);   \
  PASTE_BENCHMARK(BM_RepaintEntry, kind)
PASTE_BENCHMARKS(junk);
PASTE_BENCHMARKS(digits);
PASTE_BENCHMARKS(zeros);
PASTE_BENCHMARKS(spaces);

}  // namespace

FRACBASE_WIDGET_BENCHMARK_MAIN()
