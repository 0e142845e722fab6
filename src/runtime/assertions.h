#pragma once

// FRACBASE_ASSERT(condition) checks what a comment promises: a function's
// precondition or the range of a step's result. It is active where the build
// defines FRACBASE_ASSERTIONS (the sanitizer and fuzz builds) and aborts with
// the condition, file and line; elsewhere the condition is not evaluated.
#ifdef FRACBASE_ASSERTIONS

namespace fracbase {
[[noreturn]] void AssertionFailed(const char* condition, const char* file, int line);
}  // namespace fracbase

#define FRACBASE_ASSERT(condition) \
  ((condition) ? static_cast<void>(0) : ::fracbase::AssertionFailed(#condition, __FILE__, __LINE__))

#else

#define FRACBASE_ASSERT(condition) static_cast<void>(false && (condition))

#endif

namespace fracbase {
#ifdef FRACBASE_ASSERTIONS
inline constexpr bool kAssertionsActive = true;
#else
inline constexpr bool kAssertionsActive = false;
#endif
}  // namespace fracbase
