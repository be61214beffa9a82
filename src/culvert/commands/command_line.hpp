#pragma once
// The program's command line: the commands and options after `culvert`.
// (Without any argument the program makes its report run instead, and this
// is never reached.)

#include "culvert/text/line_output.hpp"

namespace culvert {

// Parses the arguments and runs the command they name; returns the exit
// status. --help and --version print on `out` and return 0; a usage error
// prints one line naming the problem on `err`, with a hint to --help, and
// returns 2.
int run_command_line(int argc, const char* const* argv, TextSink& out, TextSink& err);

}  // namespace culvert
