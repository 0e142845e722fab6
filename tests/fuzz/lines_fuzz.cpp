// The converter's line loop on arbitrary lines, in every output (labels in
// one base or three, JSON, the facts for people), with and without --bits,
// with "." and with "," as separator. Checks that the lines read in pieces
// of any size, across blocks of any size, give the bytes and the outcome
// they give read whole; that every JSON line parses, as an object whose
// entry is the line; and that each entry gives as many label or JSON lines
// as it should.

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "check.h"
#include "cli/arguments.h"
#include "cli/line_loop.h"
#include "cli/line_reader.h"
#include "cli/output_buffer.h"

namespace fracbase::fuzz {
namespace {

struct Mode {
  cli::Options options;
  char separator = '.';
};

// The formats and paths of --format, --via and --overflow the first byte
// picks: the window's own without them, then a few of each kind.
struct PathOption {
  const char* format;
  const char* via;
  OverflowMode overflow;
};
constexpr PathOption kPaths[] = {
    {"", "", OverflowMode::Ieee},                  // none of the options
    {"binary16", "", OverflowMode::Ieee},          // a small format, exact labels
    {"bfloat16", "binary32", OverflowMode::Ieee},  // a double rounding
    {"e4m3", "", OverflowMode::Saturate},          // no infinity, saturated
    {"x87", "", OverflowMode::Ieee},               // 80-bit patterns
    {"binary32", "binary64", OverflowMode::Ieee},  // the window's format on another path
};

// The first byte: the output, the base, --bits, the separator and the path.
Mode ModeOf(std::uint8_t byte) {
  constexpr cli::Output kOutputs[] = {cli::Output::Labels, cli::Output::Json, cli::Output::Explain};
  constexpr float kBases[] = {0.0f, 2.0f, 8.0f, 16.0f};
  Mode mode;
  mode.options.output = kOutputs[byte % 3];
  mode.options.base = kBases[byte / 3 % 4];
  mode.options.bits = byte / 12 % 2 != 0;
  mode.separator = byte / 24 % 2 != 0 ? ',' : '.';
  const PathOption& path = kPaths[byte / 48 % std::size(kPaths)];
  if (path.format[0] != '\0') {
    mode.options.formatted = true;
    Check(MakePath(path.format, path.via, path.overflow, mode.options.path) == PathError::None, "a bad path", {});
  }
  return mode;
}

std::string Describe(const Mode& mode) {
  const cli::Options& o = mode.options;
  std::string text = o.output == cli::Output::Json      ? "--json"
                     : o.output == cli::Output::Explain ? "--explain"
                                                        : "labels";
  if (o.base != 0) text += " -b " + std::to_string(static_cast<int>(o.base));
  if (o.bits) text += " --bits";
  if (o.formatted) {
    text += " --format ";
    text += o.path.format->name;
    text += " --via ";
    text += o.path.via != nullptr ? o.path.via->name : "none";
    if (o.path.overflow == OverflowMode::Saturate) text += " --overflow saturate";
  }
  text += " with '";
  text += mode.separator;
  return text + "'";
}

// Piece and block sizes from a seed: mostly a few bytes, now and then more.
class Sizes {
 public:
  explicit Sizes(std::uint32_t seed) : state_(seed | 1) {}
  std::size_t Next(std::size_t most) {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    const std::size_t limit = state_ % 8 == 0 ? most : std::min<std::size_t>(most, 9);
    return 1 + (state_ >> 3) % limit;
  }

 private:
  std::uint32_t state_;
};

struct Outcome {
  std::string out;
  bool converted = false;
};

// The answers written to a memory file, as to standard output.
class MemoryFile {
 public:
  MemoryFile() : fd_(::memfd_create("fuzz_lines", 0)) { Check(fd_ >= 0, "memfd_create failed", {}); }
  ~MemoryFile() { ::close(fd_); }
  MemoryFile(const MemoryFile&) = delete;
  MemoryFile& operator=(const MemoryFile&) = delete;

  int Empty() const {
    Check(::ftruncate(fd_, 0) == 0 && ::lseek(fd_, 0, SEEK_SET) == 0, "cannot empty the memory file", {});
    return fd_;
  }
  std::string Contents() const {
    std::string text(static_cast<std::size_t>(::lseek(fd_, 0, SEEK_END)), '\0');
    Check(::pread(fd_, text.data(), text.size(), 0) == static_cast<ssize_t>(text.size()), "short pread", {});
    return text;
  }

 private:
  int fd_;
};

// The loop over input, a read at most piece() bytes long, in blocks of
// block bytes, the answers flushed every flush bytes.
template <class Piece>
Outcome Answer(const Mode& mode, std::string_view input, std::size_t block, std::size_t flush, Piece piece) {
  const MemoryFile file;
  std::size_t at = 0;
  cli::LineReader lines(
      [&](char* buffer, std::size_t size) {
        const std::size_t n = std::min({size, piece(), input.size() - at});
        std::memcpy(buffer, input.data() + at, n);
        at += n;
        return static_cast<ssize_t>(n);
      },
      nullptr, block);
  Outcome outcome;
  {
    cli::OutputBuffer out(file.Empty(), flush);
    outcome.converted = cli::AnswerLines(lines, mode.options, mode.separator, out);
    Check(out.Flush() && lines.error() == 0, "a read or write error", input);
  }
  outcome.out = file.Contents();
  return outcome;
}

// The lines as LineReader splits them.
std::vector<std::string_view> LinesOf(std::string_view input) {
  std::vector<std::string_view> lines;
  while (!input.empty()) {
    const std::size_t newline = input.find('\n');
    std::string_view line = input.substr(0, newline);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (newline == std::string_view::npos) break;
    input.remove_prefix(newline + 1);
  }
  return lines;
}

bool IsUtf8(std::string_view text) {
  try {
    static_cast<void>(nlohmann::json(std::string(text)).dump());
    return true;
  } catch (const nlohmann::json::type_error&) {
    return false;
  }
}

void CheckShape(const Mode& mode, std::string_view input, std::string_view out) {
  const std::vector<std::string_view> entries = LinesOf(input);
  const std::size_t newlines = static_cast<std::size_t>(std::count(out.begin(), out.end(), '\n'));
  Check(out.empty() || out.back() == '\n', "the answers do not end a line", input);
  if (mode.options.output == cli::Output::Labels) {
    const std::size_t each = mode.options.base == 0 ? 3 : 1;
    Check(newlines == entries.size() * each, "not a label line per entry and base", input, Describe(mode));
    return;
  }
  if (mode.options.output != cli::Output::Json) return;
  Check(newlines == entries.size(), "not one JSON line per entry", input);
  std::size_t i = 0;
  for (std::size_t start = 0; start < out.size(); ++i) {
    const std::size_t newline = out.find('\n', start);
    const std::string_view line = out.substr(start, newline - start);
    start = newline + 1;
    const nlohmann::json object = nlohmann::json::parse(line, nullptr, false);
    Check(!object.is_discarded(), "a JSON line does not parse", input, Printable(line));
    Check(object.is_object() && object.contains("entry") && object["entry"].is_string(),
          "a JSON line is no object with an entry", input, Printable(line));
    if (IsUtf8(entries[i])) {
      Check(object["entry"].get<std::string>() == entries[i], "the JSON entry is not the line", input, Printable(line));
    }
  }
}

}  // namespace
}  // namespace fracbase::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace fracbase::fuzz;
  if (size < 5) return 0;
  const Mode mode = ModeOf(data[0]);
  std::uint32_t seed = 0;
  std::memcpy(&seed, data + 1, sizeof seed);
  const std::string_view input(reinterpret_cast<const char*>(data) + 5, size - 5);

  const Outcome whole =
      Answer(mode, input, std::max<std::size_t>(input.size(), 1), std::size_t{256} * 1024, [] { return SIZE_MAX; });
  CheckShape(mode, input, whole.out);

  // Blocks of a byte up to a few lines; pieces mostly shorter than a line.
  const std::size_t block = 1 + seed % 512;
  const std::size_t flush = 1 + (seed >> 9) % 4096;
  Sizes sizes(seed >> 3);
  const Outcome pieces = Answer(mode, input, block, flush, [&] { return sizes.Next(600); });
  Check(pieces.out == whole.out, "the answers in pieces differ from the answers whole", input,
        Describe(mode) + ", blocks of " + std::to_string(block) + ":\n" + Printable(pieces.out) + "\nwhole:\n" +
            Printable(whole.out));
  Check(pieces.converted == whole.converted, "the outcome in pieces differs from the outcome whole", input,
        Describe(mode));
  return 0;
}
