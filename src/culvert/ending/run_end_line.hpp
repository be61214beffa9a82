#pragma once
// The last words of a run that ends early: one line on standard error and
// the exit status, the same for every command, whether the end arrives as an
// exception (a diagnostic of the input, a file, memory) or as a value (a
// failure of the arithmetic in a design).

#include <string_view>

#include "culvert/ground/run_end.hpp"
#include "culvert/text/line_output.hpp"

namespace culvert {

// Call only while an exception is being handled. A RunEnd gives its own
// diagnostic and status; running out of memory or any other failure gives
// "out of memory" or "unexpected failure..." and status 6. The line is
// written in pieces, so nothing is allocated once memory may have run out.
int end_run_on_exception(TextSink& diagnostics) noexcept;

// "culvert: " what detail, on its own line; returns the status.
int end_with(TextSink& diagnostics, ExitStatus status, std::string_view what, std::string_view detail = {}) noexcept;

}  // namespace culvert
