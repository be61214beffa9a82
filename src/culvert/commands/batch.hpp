#pragma once
// `culvert batch FILE [-o OUT] [--jobs N] [--quiet]`: sizes every row of a
// table of designs.

#include <string>

#include "culvert/text/line_output.hpp"

namespace culvert {

struct BatchOptions {
    std::string file;
    std::string output;  // empty: standard output
    unsigned jobs = 0;   // 0: one thread per core
    bool quiet = false;
};

// The number of threads when --jobs is not given.
unsigned default_jobs();

// Runs the batch and returns its exit status (see run_batch). The progress
// line goes to standard error when it is a terminal, unless --quiet or the
// table itself goes to that terminal.
int run_batch_command(const BatchOptions& options, TextSink& out, TextSink& err);

}  // namespace culvert
