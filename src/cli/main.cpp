#include "cli/cli.h"

int main(int argc, char** argv) { return fracbase::cli::Run(argc, argv); }
