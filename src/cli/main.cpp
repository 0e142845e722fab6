#include <cstdio>
#include <new>

#include "cli/cli.h"

int main(int argc, char** argv) {
  try {
    return fracbase::cli::Run(argc, argv);
  } catch (const std::bad_alloc&) {
    // Lines are read in bounded pieces; what is left is an exhausted machine.
    std::fputs("fracbase-cli: out of memory\n", stderr);
    return 1;
  }
}
