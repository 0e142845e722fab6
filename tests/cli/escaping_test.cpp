// The quoting of entries in the lines written for people, by the rule of
// `ls --quoting-style=c` inside its quotes in the same locale, whole and in
// pieces.
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "cli/escaping.h"

namespace {

using fracbase::cli::AppendEscaped;
using fracbase::cli::Escaping;
using fracbase::cli::EscapingWriter;
using fracbase::cli::Quoted;
using fracbase::cli::ReadPrintableCharacters;
using namespace std::string_literals;

const char* const kLocales[] = {"C.UTF-8", "ru_RU.UTF-8", "C"};

bool Utf8(std::string_view locale) { return locale.ends_with(".UTF-8"); }

// The process's locale for one test, and back to C after it.
class InLocale : public testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    if (std::setlocale(LC_ALL, GetParam()) == nullptr) GTEST_SKIP() << GetParam() << " is missing";
    ReadPrintableCharacters();
  }
  void TearDown() override {
    std::setlocale(LC_ALL, "C");
    ReadPrintableCharacters();
  }
};

std::string LocaleName(const testing::TestParamInfo<const char*>& info) {
  std::string name = info.param;
  for (char& c : name) {
    if (c == '.' || c == '-') c = '_';
  }
  return name;
}

struct Row {
  std::string text;
  std::string quoted;            // in a UTF-8 locale
  std::string quoted_in_c = {};  // in C, where no byte beyond ASCII is printable; empty when the same
};

const Row kRows[] = {
    {"0.5 +-eE'\"?", "0.5 +-eE'\"?"},  // printable ASCII, quotes too, as it is
    {"a\\b", "a\\\\b"},
    {"\a\b\t\n\v\f\r", "\\a\\b\\t\\n\\v\\f\\r"},
    {"\0\x01\x1b\x1f\x7f"s, "\\000\\001\\033\\037\\177"},
    {"\x1b]0;x\x07", "\\033]0;x\\a"},                                // a terminal's title
    {"\xc2\x80\xc2\x9b\xc2\x9f", "\\302\\200\\302\\233\\302\\237"},  // C1
    {"\xc2\xa0\xd0\xb6\xe2\x80\xa6\xf0\x9f\x98\x80", "\xc2\xa0\xd0\xb6\xe2\x80\xa6\xf0\x9f\x98\x80",
     "\\302\\240\\320\\266\\342\\200\\246\\360\\237\\230\\200"},
    {"\xc3\xa9t\xc3\xa9", "\xc3\xa9t\xc3\xa9", "\\303\\251t\\303\\251"},  // é
    {"\xd1\x87\xd0\xb8\xd1\x81\xd0\xbb\xd0\xbe", "\xd1\x87\xd0\xb8\xd1\x81\xd0\xbb\xd0\xbe",
     "\\321\\207\\320\\270\\321\\201\\320\\273\\320\\276"},  // Cyrillic
    {"1\xe2\x80\xa8"
     "2\xe2\x80\xa9",
     "1\\342\\200\\2502\\342\\200\\251"},  // line and paragraph separators
    {"\xef\xbf\xbf\xef\xbf\xbe\xef\xb7\x90", "\\357\\277\\277\\357\\277\\276\\357\\267\\220"},  // noncharacters
    {"\xcd\xb8\xf0\x9f\xaf\xbf", "\\315\\270\\360\\237\\257\\277"},  // unassigned: U+0378, U+1FBFF
    {"\xff\xfe\x80", "\\377\\376\\200"},
    {"\xe2\x80x", "\\342\\200x"},                                    // cut short
    {"\xed\xa0\x80", "\\355\\240\\200"},                             // a surrogate
    {"\xc0\xaf\xf4\x90\x80\x80", "\\300\\257\\364\\220\\200\\200"},  // overlong, beyond U+10FFFF
    {"1\xe2\x80", "1\\342\\200"},                                    // cut by the end
    {"\\0015", "\\\\0015"},
};

std::string Expected(const Row& row, std::string_view locale) {
  return Utf8(locale) || row.quoted_in_c.empty() ? row.quoted : row.quoted_in_c;
}

using CQuoting = InLocale;

TEST_P(CQuoting, EachRow) {
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.quoted);
    EXPECT_EQ(Quoted(row.text), Expected(row, GetParam()));
  }
}

// Split anywhere, a character cut between two pieces is judged whole.
TEST_P(CQuoting, InPiecesAsWhole) {
  for (const Row& row : kRows) {
    for (std::size_t cut = 0; cut <= row.text.size(); ++cut) {
      SCOPED_TRACE(row.quoted + " cut at " + std::to_string(cut));
      std::string out;
      EscapingWriter writer(out, Escaping::C);
      writer.Add(std::string_view(row.text).substr(0, cut));
      writer.Add(std::string_view(row.text).substr(cut));
      writer.Finish();
      EXPECT_EQ(out, Expected(row, GetParam()));
    }
  }
}

// What ls writes between its quotes for dir/name, or nothing when there is
// no ls that takes --quoting-style.
std::optional<std::string> ListedByLs(const std::string& dir, const std::string& name, const char* locale) {
  const std::string out_path = dir + ".out";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  std::string path = dir + "/" + name;
  std::string lc_all = "LC_ALL="s + locale;
  std::string path_var = "PATH="s + (std::getenv("PATH") != nullptr ? std::getenv("PATH") : "/usr/bin:/bin");
  std::string ls = "ls";
  std::string style = "--quoting-style=c";
  std::string directory = "-d";
  std::string end = "--";
  char* argv[] = {ls.data(), style.data(), directory.data(), end.data(), path.data(), nullptr};
  char* envp[] = {lc_all.data(), path_var.data(), nullptr};
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, "ls", &actions, nullptr, argv, envp);
  posix_spawn_file_actions_destroy(&actions);
  int wstatus = 0;
  if (spawned != 0 || ::waitpid(pid, &wstatus, 0) != pid || !WIFEXITED(wstatus) || WEXITSTATUS(wstatus) != 0) {
    std::remove(out_path.c_str());
    return std::nullopt;
  }
  std::string out;
  if (std::FILE* file = std::fopen(out_path.c_str(), "rb")) {
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) out.append(buffer, n);
    std::fclose(file);
  }
  std::remove(out_path.c_str());
  // "DIR/NAME"\n, the directory printable ASCII.
  const std::string head = "\"" + dir + "/";
  if (!out.starts_with(head) || !out.ends_with("\"\n")) return std::nullopt;
  return out.substr(head.size(), out.size() - head.size() - 2);
}

// Names as files, each listed by ls and quoted by us in the same locale.
// Not '"', which ls escapes as the quote it writes around a name.
const std::string kNames[] = {
    "x\x1b[31m\t\n\x7f",
    "x\\y'z ?\?=",
    "x\xc2\x85\xc2\x9b",                      // C1
    "x\xc2\xa0\xc2\xad\xc3\xa9",              // no-break space, soft hyphen, é
    "xe\xcc\x81\xd0\xb6",                     // e and a combining acute, ж
    "x\xe2\x80\x8b\xe2\x80\x8e\xe2\x80\xa6",  // zero width space, left-to-right mark, …
    "x\xe2\x80\xa8\xe2\x80\xa9\xe3\x80\x80",  // line and paragraph separators, ideographic space
    "x\xee\x80\x80\xef\xbb\xbf",              // private use, byte order mark
    "x\xef\xb7\x90\xef\xbf\xbe\xef\xbf\xbf",  // noncharacters
    "x\xcd\xb8\xf0\x9f\xaf\xbf",              // unassigned
    "x\xf0\x9f\x98\x80\xf3\xa0\x80\x81",      // an emoji, a tag
    "x\xf4\x8f\xbf\xbf\xf3\xb0\x80\x80",      // U+10FFFF, plane 15 private use
    "x\xff\xe2\x80.\xed\xa0\x80\xc0\xaf",     // no UTF-8
    "x\xf4\x90\x80\x80",                      // beyond U+10FFFF
};

TEST_P(CQuoting, AsLsInTheSameLocale) {
  std::string dir = testing::TempDir() + "fracbase_escaping_XXXXXX";
  ASSERT_NE(::mkdtemp(dir.data()), nullptr);
  const std::string in_dir = dir + "/";
  for (const std::string& name : kNames) {
    SCOPED_TRACE(Quoted(name));
    const std::string path = in_dir + name;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    ASSERT_GE(fd, 0);
    ::close(fd);
    const std::optional<std::string> listed = ListedByLs(dir, name, GetParam());
    ::unlink(path.c_str());
    if (!listed) {
      ::rmdir(dir.c_str());
      GTEST_SKIP() << "no ls that takes --quoting-style=c";
    }
    EXPECT_EQ(Quoted(name), *listed);
  }
  ::rmdir(dir.c_str());
}

// A message that shows a long entry by its ends: each end quoted as the
// locale says, and the mark between them ours, never escaped as if it were
// the entry's own "…" (which is, in C).
TEST_P(CQuoting, AMessageKeepsItsMarkBetweenTheQuotedEnds) {
  const std::string entry = "\u2026\t" + std::string(1500, 'x') + std::string(1500, 'y') + "\u2028";
  const fracbase::KeptEnds ends = fracbase::KeptEndsOf(entry);
  ASSERT_TRUE(ends.cut);
  const std::string message = "'" + fracbase::Joined(ends) + "' is not a valid floating point value.";
  const bool utf8 = Utf8(GetParam());
  const std::string expected = "'" + std::string(utf8 ? "\u2026" : "\\342\\200\\246") + "\\t" + std::string(996, 'x') +
                               (utf8 ? "\u2026" : "...") + std::string(997, 'y') +
                               "\\342\\200\\250' is not a valid floating point value.";
  EXPECT_EQ(fracbase::cli::QuotedMessage(message, ends), expected);
  // Whole, the entry is quoted as any text.
  EXPECT_EQ(fracbase::cli::QuotedMessage("'x\ty'", fracbase::KeptEndsOf("x\ty")), "'x\\ty'");
}

INSTANTIATE_TEST_SUITE_P(Locales, CQuoting, testing::ValuesIn(kLocales), LocaleName);

TEST(JsonEscaping, ControlsQuotesAndIllFormedBytes) {
  std::string out;
  AppendEscaped(out, "a\"\\\n\x01\x7f\xc2\x85\xff\xd0\xb6"s, Escaping::Json);
  EXPECT_EQ(out, "a\\\"\\\\\\n\\u0001\\u007f\\u0085\xef\xbf\xbd\xd0\xb6");
}

}  // namespace
