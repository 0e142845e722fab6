/*
 * Writes the failed condition to stderr, then aborts, which keeps the declaration's promise not to
 * return.
 */
#include "runtime/assertions.h"

#include <cstdio>
#include <cstdlib>

namespace fracbase {

#ifdef FRACBASE_ASSERTIONS
void AssertionFailed(const char* condition, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: assertion failed: %s\n", file, line, condition);
  std::abort();
}
#endif

}  // namespace fracbase
