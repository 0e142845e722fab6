#include <cstdio>
#include <new>

#include "cli/cli.h"

int main(int argc, char** argv) {
  try {
    return fracbase::cli::Run(argc, argv);
  } catch (const std::bad_alloc&) {
    // A line of standard input is held whole, so a huge one can exhaust memory.
    std::fputs("fracbase-cli: out of memory\n", stderr);
    return 1;
  }
}
