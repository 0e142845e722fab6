// Writes COUNT entries of typical form, one a line: "0", the separator and
// 1 to 8 random digits. The same seed gives the same file on every machine.
//   make_entries COUNT [SEED [SEPARATOR]]
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fputs("usage: make_entries COUNT [SEED [SEPARATOR]]\n", stderr);
    return 2;
  }
  const unsigned long count = std::strtoul(argv[1], nullptr, 10);
  const unsigned long seed = argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 42;
  const char separator = argc > 3 && argv[3][0] != '\0' ? argv[3][0] : '.';
  std::mt19937 random(static_cast<std::mt19937::result_type>(seed));
  std::string out;
  for (unsigned long i = 0; i < count; ++i) {
    out += '0';
    out += separator;
    // mt19937's output is fixed by the standard; its distributions are not.
    const auto digits = 1 + random() % 8;
    for (unsigned long d = 0; d < digits; ++d) out += static_cast<char>('0' + random() % 10);
    out += '\n';
  }
  return std::fwrite(out.data(), 1, out.size(), stdout) == out.size() ? 0 : 1;
}
