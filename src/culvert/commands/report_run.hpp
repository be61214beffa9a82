#pragma once
// One run of the program without arguments (run_program), declared in the
// engine's public header with the command line.

#include "culvert/api/culvert.hpp"

#include <string>
#include <vector>

namespace culvert {

// `culvert --catalogue FILE`: the run without arguments, then, for a report
// the run wrote (status 0, 1 or 5), the size to order of its design from the
// catalogue on `diagnostics` ("culvert: the size to order is ..."). A file
// that is no catalogue ends with status 2 before anything is run; otherwise
// the status is the run's.
int run_program_with_catalogues(const std::vector<std::string>& files, TextSink& console, TextSink& diagnostics) noexcept;

}  // namespace culvert
