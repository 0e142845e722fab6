#pragma once

namespace fracbase::cli {

// The whole program on the standard streams; returns the exit status.
int Run(int argc, const char* const* argv);

}  // namespace fracbase::cli
