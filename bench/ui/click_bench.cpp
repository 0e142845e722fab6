// A click on Button1 with the entry of the longest result (149 groups) until
// Label1 has been repainted with it, in the real window.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "ui/Unit1.h"
#include "widget_benchmark.h"

using fracbase::Form1;

namespace {

class PaintCounter : public QObject {
 public:
  int paints = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
};

void BM_ClickLongestResult(benchmark::State& state) {
  PaintCounter counter;
  Form1->Label1->installEventFilter(&counter);
  Form1->Edit1->setText(QStringLiteral("1.4e-45"));
  for (auto _ : state) {
    const int before = counter.paints;
    Form1->Button1->click();
    while (counter.paints == before) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
  Form1->Label1->removeEventFilter(&counter);
  if (Form1->Label1->text().size() != 152) state.SkipWithError("the label does not show the 149 groups");
}
BENCHMARK(BM_ClickLongestResult)->Unit(benchmark::kMicrosecond);

}  // namespace

FRACBASE_WIDGET_BENCHMARK_MAIN()
