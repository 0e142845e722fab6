// Preloaded into fracbase-cli by the tests: every read(2) of standard input
// returns at most a few bytes, as a slow pipe would, so that each line comes
// in pieces however it was written.
//   FRACBASE_TEST_READS=3         reads of at most 3 bytes
//   FRACBASE_TEST_READS=random:7  reads of 1 to 9 bytes, drawn from seed 7
// The fortified inline read would clash with the read defined here.
#undef _FORTIFY_SOURCE
#include <dlfcn.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

using ReadFunction = ssize_t (*)(int, void*, size_t);

std::size_t NextLimit() {
  static const char* const kSetting = std::getenv("FRACBASE_TEST_READS");
  static std::uint64_t state = kSetting != nullptr && std::strncmp(kSetting, "random:", 7) == 0
                                   ? std::strtoull(kSetting + 7, nullptr, 10) * 2654435761u + 1
                                   : 0;
  if (kSetting == nullptr) return SIZE_MAX;
  if (state == 0) return std::strtoull(kSetting, nullptr, 10);
  state = state * 6364136223846793005u + 1442695040888963407u;
  return 1 + (state >> 33) % 9;
}

ssize_t LimitedRead(ReadFunction next, int fd, void* buffer, size_t size) {
  if (fd == STDIN_FILENO && size > 0) {
    const std::size_t limit = NextLimit();
    if (limit > 0 && size > limit) size = limit;
  }
  return next(fd, buffer, size);
}

}  // namespace

extern "C" ssize_t read(int fd, void* buffer, size_t size) {
  static const auto kNext = reinterpret_cast<ReadFunction>(dlsym(RTLD_NEXT, "read"));
  return LimitedRead(kNext, fd, buffer, size);
}

// What a fortified build calls where it knows the buffer's size.
// NOLINTNEXTLINE(bugprone-reserved-identifier,readability-identifier-naming): glibc names it
extern "C" ssize_t __read_chk(int fd, void* buffer, size_t size, size_t /*buffer_size*/) {
  return read(fd, buffer, size);
}
