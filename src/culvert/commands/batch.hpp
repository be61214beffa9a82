#pragma once
// `culvert batch FILE [-o OUT] [--separator SEP] [--digits shortest|report]
// [--jobs N] [--quiet] [--catalogue FILE] [--barrels N]`: sizes every row of
// a table of designs.

#include <string>

#include "culvert/api/culvert.hpp"
#include "culvert/commands/sizing_options.hpp"

namespace culvert {

struct BatchOptions {
    std::string file;
    std::string output;     // empty: standard output
    std::string separator;  // comma, semicolon, tab (or the character); empty: found from the header
    std::string digits;     // shortest or report; empty: shortest
    unsigned jobs = 0;      // 0: one thread per core
    bool quiet = false;
    SizingOptions sizing;   // the catalogues and the barrels (each row names its entrance)
};

// The separator that --separator names (comma, semicolon or tab, or the
// character itself), or 0 for any other text.
char separator_named(const std::string& text);

// The number of threads when --jobs is not given.
unsigned default_jobs();

// Runs the batch and returns its exit status (see run_batch). The progress
// line goes to standard error when it is a terminal, unless --quiet or the
// table itself goes to that terminal.
int run_batch_command(const BatchOptions& options, TextSink& out, TextSink& err);

}  // namespace culvert
