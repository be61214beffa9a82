#pragma once
// `culvert explain`: why the design of INPUT.TXT gets its result, for a
// person or, with --json, for a program.

#include <string>

#include "culvert/api/culvert.hpp"
#include "culvert/commands/sizing_options.hpp"

namespace culvert {

struct ExplainOptions {
    std::string input = "INPUT.TXT";  // the design, read as the run without arguments reads it
    bool json = false;                // one JSON object instead of the text
    SizingOptions sizing;             // the entrance, the catalogues and the barrels
};

// Reads the design as the run without arguments does, sizes it once with
// its explanation and writes the explanation on `out`; writes no file.
// Returns the exit status the run without arguments would have for this
// design: 0, 1, 3, 4 or 5 with the explanation written; 2 an input
// diagnostic, an entrance the run kind's shape does not have or a file that
// is no catalogue of its shape on `err` (nothing on `out`); 6 out of memory.
int run_explain_command(const ExplainOptions& options, TextSink& out, TextSink& err);

}  // namespace culvert
