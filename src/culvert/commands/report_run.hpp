#pragma once
// One run of the program: INPUT.TXT in, OUTPUT.TXT and the console out.

#include <filesystem>

#include "culvert/text/line_output.hpp"

namespace culvert {

// Runs the program on the files of `directory` and returns the exit status:
// 0 a report naming a limiting flow condition, 1 the program's own error
// lines, 2 an input or file diagnostic, 3 the square-root diagnostic, 4 the
// integer-power diagnostic, 5 a report whose limiting condition rests on a
// search that found no root, 6 out of memory or another unexpected failure.
// Diagnostics, warnings and the notes of runs ending with status 1 or 5 go to
// `diagnostics`, one line each. A run that ends with a diagnostic (status 2,
// 3, 4 or 6) leaves an earlier OUTPUT.TXT as it was. No exception leaves it.
int run_program(const std::filesystem::path& directory, TextSink& console, TextSink& diagnostics) noexcept;
// The same on the files of the current directory.
int run_program(TextSink& console, TextSink& diagnostics) noexcept;

}  // namespace culvert
