// Runs the built fracbase-cli for the CLI's tests: a given locale,
// arguments and standard input, its output and exit status.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <locale.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

extern char** environ;

namespace fracbase::cli_test {

inline constexpr const char* kCommaLocale = "ru_RU.UTF-8";
// Numbers with a comma, the program's own texts in English.
inline constexpr const char* kCommaNumbers = "LC_NUMERIC=ru_RU.UTF-8";

struct Result {
  int status = -1;  // exit status, or minus the signal that ended the program
  std::string out;
  std::string err;
};

inline std::string TempPath(const char* name) {
  return testing::TempDir() + "fracbase_cli_test_" + std::to_string(::getpid()) + "_" + name;
}

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The program with the given arguments, under LC_ALL=locale (or, for an
// assignment such as kCommaNumbers, under that over LANG=C.UTF-8) and
// otherwise the test's own environment (which carries the sanitizers'
// options).
inline pid_t Start(const std::vector<std::string>& args, const char* locale, const posix_spawn_file_actions_t& actions,
                   const std::vector<std::string>& extra_env = {}) {
  std::vector<std::string> env = extra_env;
  for (char** var = environ; *var != nullptr; ++var) {
    const std::string_view entry = *var;
    if (entry.starts_with("LC_") || entry.starts_with("LANG=") || entry.starts_with("LANGUAGE=")) continue;
    env.emplace_back(entry);
  }
  if (std::strchr(locale, '=') != nullptr) {
    env.emplace_back("LANG=C.UTF-8");
    env.emplace_back(locale);
  } else {
    env.push_back(std::string("LC_ALL=") + locale);
  }
  std::vector<std::string> argv_text{FRACBASE_CLI_PATH};
  argv_text.insert(argv_text.end(), args.begin(), args.end());
  std::vector<char*> argv;
  argv.reserve(argv_text.size() + 1);
  for (std::string& arg : argv_text) argv.push_back(arg.data());
  argv.push_back(nullptr);
  std::vector<char*> envp;
  envp.reserve(env.size() + 1);
  for (std::string& var : env) envp.push_back(var.data());
  envp.push_back(nullptr);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  if (spawned != 0) {
    ADD_FAILURE() << "cannot start " << argv[0] << ": " << std::strerror(spawned);
    return -1;
  }
  return pid;
}

inline int Wait(pid_t pid) {
  int wstatus = 0;
  if (pid < 0 || ::waitpid(pid, &wstatus, 0) != pid) return -1;
  return WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -WTERMSIG(wstatus);
}

// Standard input and output go through files, so neither side can block on a
// full pipe however large they are. extra_env comes before the rest of the
// environment.
inline Result RunCli(const std::vector<std::string>& args, const std::string& input = "", const char* locale = "C",
                     std::string out_path = "", const std::vector<std::string>& extra_env = {}) {
  const std::string in_path = TempPath("in");
  const std::string err_path = TempPath("err");
  const bool own_out = out_path.empty();
  if (own_out) out_path = TempPath("out");
  std::ofstream(in_path, std::ios::binary) << input;

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, in_path.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  Result result;
  result.status = Wait(Start(args, locale, actions, extra_env));
  posix_spawn_file_actions_destroy(&actions);
  if (own_out) result.out = ReadFile(out_path);
  result.err = ReadFile(err_path);
  std::remove(in_path.c_str());
  std::remove(err_path.c_str());
  if (own_out) std::remove(out_path.c_str());
  return result;
}

class CliTest : public testing::Test {
 protected:
  void SetUp() override {
    locale_t comma = ::newlocale(LC_ALL_MASK, kCommaLocale, nullptr);
    ASSERT_NE(comma, nullptr) << kCommaLocale << " is missing; script/bootstrap generates it";
    ::freelocale(comma);
  }
};

inline std::string Refused(const std::string& entry) {
  return "error: '" + entry + "' is not a valid floating point value.";
}

inline std::string Shortened(const std::string& head, const std::string& tail) { return head + "\u2026" + tail; }

}  // namespace fracbase::cli_test
