#include "cli/messages.h"

#include <libintl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <string>

#ifndef FRACBASE_LOCALEDIR
#error "FRACBASE_LOCALEDIR must be defined by the build"
#endif

namespace fracbase::cli {

namespace {

constexpr const char* kDomain = "fracbase-cli";

// <prefix>/share/locale beside <prefix>/bin of the program, wherever it was
// installed or unpacked (the build tree keeps the same layout); else the
// place it was built for.
std::string LocaleDir() {
  char exe[PATH_MAX];
  const ssize_t length = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
  if (length > 0) {
    std::string dir(exe, static_cast<std::size_t>(length));
    for (int up = 0; up < 2 && dir.rfind('/') != std::string::npos; ++up) dir.erase(dir.rfind('/'));
    dir += "/share/locale";
    struct stat info {};
    if (::stat(dir.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) return dir;
  }
  return FRACBASE_LOCALEDIR;
}

bool BindCatalogues() {
  // A failure leaves the English texts, which is all a catalogue could add.
  return ::bindtextdomain(kDomain, LocaleDir().c_str()) != nullptr;
}

}  // namespace

const char* Translated(const char* msgid) {
  [[maybe_unused]] static const bool kCataloguesBound = BindCatalogues();
  return ::dgettext(kDomain, msgid);
}

const char* TranslatedPlural(const char* msgid, const char* plural, unsigned long n) {
  [[maybe_unused]] static const bool kCataloguesBound = BindCatalogues();
  return ::dngettext(kDomain, msgid, plural, n);
}

std::string Formatted(const char* format, ...) {
  std::va_list args;
  va_start(args, format);
  std::va_list again;
  va_copy(again, args);
  const int length = std::vsnprintf(nullptr, 0, format, args);
  va_end(args);
  std::string text;
  if (length > 0) {
    text.resize(static_cast<std::size_t>(length));
    std::vsnprintf(text.data(), text.size() + 1, format, again);
  }
  va_end(again);
  return text;
}

}  // namespace fracbase::cli
