#pragma once
// The one way a run ends early: a RunEnd travels up to the run driver, which
// flushes and closes the open files, prints the diagnostic on standard error
// and returns the exit status.

#include <stdexcept>
#include <string>

namespace culvert {

enum class ExitStatus : int {
    Completed = 0,     // a report naming a limiting flow condition
    ProgramError = 1,  // the program's own error lines ended the run
    InputOrFile = 2,   // input, open, read and write diagnostics
    SquareRoot = 3,    // square root of a negative number
    IntegerPower = 4,  // zero raised to a negative integer power
};

class RunEnd : public std::runtime_error {
public:
    RunEnd(ExitStatus status, const std::string& diagnostic)
        : std::runtime_error(diagnostic), status_(status) {}
    ExitStatus status() const noexcept { return status_; }

private:
    ExitStatus status_;
};

}  // namespace culvert
