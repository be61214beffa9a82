#pragma once
// The last words of a run that ends on an exception: one line on standard
// error and the exit status, the same for every command.

#include "culvert/text/line_output.hpp"

namespace culvert {

// Call only while an exception is being handled. A RunEnd gives its own
// diagnostic and status; running out of memory or any other failure gives
// "out of memory" or "unexpected failure..." and status 6. The line is
// written in pieces, so nothing is allocated once memory may have run out.
int end_run_on_exception(TextSink& diagnostics) noexcept;

}  // namespace culvert
