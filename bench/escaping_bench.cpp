// The quoting of entries for people: printable ASCII, which is nearly all
// input, and text beyond ASCII judged by the locale.
#include <clocale>
#include <cstddef>
#include <cstdint>
#include <string>

#include <benchmark/benchmark.h>

#include "cli/escaping.h"

namespace {

std::string Repeated(const std::string& unit, std::size_t bytes) {
  std::string text;
  while (text.size() < bytes) text += unit;
  return text;
}

void QuoteIn(benchmark::State& state, const char* locale, const std::string& text) {
  if (std::setlocale(LC_ALL, locale) == nullptr) {
    state.SkipWithError("locale missing");
    return;
  }
  fracbase::cli::ReadPrintableCharacters();
  std::string out;
  for (auto _ : state) {
    out.clear();
    fracbase::cli::AppendEscaped(out, text, fracbase::cli::Escaping::C);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
  std::setlocale(LC_ALL, "C");
  fracbase::cli::ReadPrintableCharacters();
}

// A typical refused entry, and a long one of digits and tabs.
void QuoteAsciiShort(benchmark::State& state) { QuoteIn(state, "C.UTF-8", "0.5x\t1"); }
void QuoteAsciiLong(benchmark::State& state) { QuoteIn(state, "C.UTF-8", Repeated("0123456789\t", 4096)); }
// Cyrillic words, each character decoded and asked about.
void QuoteCyrillic(benchmark::State& state) {
  QuoteIn(state, "C.UTF-8", Repeated("\xd1\x87\xd0\xb8\xd1\x81\xd0\xbb\xd0\xbe ", 4096));
}

BENCHMARK(QuoteAsciiShort);
BENCHMARK(QuoteAsciiLong);
BENCHMARK(QuoteCyrillic);

}  // namespace
