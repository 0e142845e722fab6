// The explanation window: a toggle of a bit and a step to the next float,
// each until the text, the number line and the cuts have been repainted, in
// binary32 and in other formats; a new format chosen; and the window opened
// on an entry until all three are painted.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPushButton>
#include <QTextEdit>

#include <memory>

#include "ui/Unit1.h"
#include "ui/bits_row.h"
#include "ui/cut_drawing.h"
#include "ui/explanation_window.h"
#include "ui/number_line.h"
#include "widget_benchmark.h"

using fracbase::Form1;
using fracbase::TExplanationForm;

namespace {

// Counts the paints of the widgets it watches, each on its own.
class PaintCounter : public QObject {
 public:
  explicit PaintCounter(const QList<QWidget*>& watched) : watched_(watched) {
    for (QWidget* widget : watched_) widget->installEventFilter(this);
  }
  ~PaintCounter() override {
    for (QWidget* widget : watched_) widget->removeEventFilter(this);
  }
  PaintCounter(const PaintCounter&) = delete;
  PaintCounter& operator=(const PaintCounter&) = delete;

  // Runs the event loop until every widget has been painted since Reset.
  void WaitForAll() {
    while (painted_.size() < watched_.size()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
  void Reset() { painted_.clear(); }

 protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() == QEvent::Paint) painted_.insert(object);
    return false;
  }

 private:
  QList<QWidget*> watched_;
  QSet<QObject*> painted_;
};

QList<QWidget*> Drawn(TExplanationForm* window) {
  return {window->View()->viewport(), window->NumberLine(), window->Cut()};
}

TExplanationForm* OpenOn(const std::string& entry) {
  auto* window = new TExplanationForm(Form1);
  PaintCounter counter(Drawn(window));
  window->Explain(entry);
  counter.WaitForAll();
  return window;
}

void BM_ToggleRedrawn(benchmark::State& state) {
  std::unique_ptr<TExplanationForm> window(OpenOn("0.1"));
  PaintCounter counter(Drawn(window.get()));
  const int bit = static_cast<int>(state.range(0));
  for (auto _ : state) {
    counter.Reset();
    window->BitsRow()->Toggle(bit)->click();
    counter.WaitForAll();
  }
}
BENCHMARK(BM_ToggleRedrawn)->Arg(0)->Arg(30)->Unit(benchmark::kMicrosecond);

// Up and down in turn, from the smallest subnormal, whose labels are the
// longest, or from 0.1.
void BM_StepRedrawn(benchmark::State& state) {
  std::unique_ptr<TExplanationForm> window(OpenOn("0.1"));
  window->ExplainFloat(state.range(0) == 0 ? 0x00000001U : 0x3dcccccdU);
  PaintCounter counter(Drawn(window.get()));
  bool up = true;
  for (auto _ : state) {
    counter.Reset();
    (up ? window->NextFloat() : window->PreviousFloat())->click();
    up = !up;
    counter.WaitForAll();
  }
}
BENCHMARK(BM_StepRedrawn)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The same step in other formats, from 0.1 as each has it: binary16, e4m3,
// binary64, x87, binary128.
constexpr const char* kFormats[] = {"binary16", "e4m3", "binary64", "x87", "binary128"};

void BM_StepInFormatRedrawn(benchmark::State& state) {
  std::unique_ptr<TExplanationForm> window(OpenOn("0.1"));
  window->ChoosePath(kFormats[state.range(0)]);
  PaintCounter counter(Drawn(window.get()));
  bool up = true;
  for (auto _ : state) {
    counter.Reset();
    (up ? window->NextFloat() : window->PreviousFloat())->click();
    up = !up;
    counter.WaitForAll();
  }
  state.SetLabel(kFormats[state.range(0)]);
}
BENCHMARK(BM_StepInFormatRedrawn)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

// A new format, its row of bits made anew: binary32 and binary128 in turn.
void BM_FormatChosen(benchmark::State& state) {
  std::unique_ptr<TExplanationForm> window(OpenOn("0.1"));
  PaintCounter counter(Drawn(window.get()));
  bool wide = true;
  for (auto _ : state) {
    counter.Reset();
    window->ChoosePath(wide ? "binary128" : "binary32");
    wide = !wide;
    counter.WaitForAll();
  }
}
BENCHMARK(BM_FormatChosen)->Unit(benchmark::kMillisecond);

void BM_WindowOpened(benchmark::State& state) {
  for (auto _ : state) {
    std::unique_ptr<TExplanationForm> window(OpenOn("0.1"));
    state.PauseTiming();
    window.reset();
    QCoreApplication::processEvents();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_WindowOpened)->Unit(benchmark::kMillisecond);

}  // namespace

FRACBASE_WIDGET_BENCHMARK_MAIN()
