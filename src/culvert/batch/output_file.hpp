#pragma once
// The output file of a command (`batch -o OUT`, `curve -o OUT`): replaced
// whole once complete (see ReplacingFile), so that a failed or interrupted
// command never leaves a truncated file in place of an earlier one. Its
// failures end the command with status 2 and a line naming OUT as given:
// "cannot create missing/out.csv: no such directory".

#include "culvert/replace/replacing_file.hpp"

namespace culvert {

extern const ReplacingFile::Style OUTPUT_FILE;

}  // namespace culvert
