#pragma once

// main() of a benchmark of the window: the main form up as for a widget
// test (offscreen unless a platform is given; the Xvfb scripts give xcb),
// then the registered benchmarks.
#include <benchmark/benchmark.h>

#include "widget_test.h"

#define FRACBASE_WIDGET_BENCHMARK_MAIN()                                   \
  int main(int argc, char** argv) {                                        \
    return fracbase::testing::RunOnMainForm([&](bool active) {             \
      benchmark::AddCustomContext("window active", active ? "yes" : "no"); \
      benchmark::Initialize(&argc, argv);                                  \
      benchmark::RunSpecifiedBenchmarks();                                 \
      benchmark::Shutdown();                                               \
    });                                                                    \
  }
