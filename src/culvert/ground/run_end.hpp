#pragma once
// The one way a run ends early: a RunEnd travels up to the run driver, which
// drops the unfinished report, prints the diagnostic on standard error and
// returns the exit status. Any other exception (out of memory above all) takes
// the same way there, with the status Unexpected.

#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace culvert {

enum class ExitStatus : int {
    Completed = 0,     // a report naming a limiting flow condition
    ProgramError = 1,  // the program's own error lines ended the run
    InputOrFile = 2,   // input, open, read and write diagnostics
    SquareRoot = 3,    // square root of a negative number
    IntegerPower = 4,  // zero raised to a negative integer power
    SearchLimit = 5,   // the report names a condition that rests on a search that found no root
    Unexpected = 6,    // out of memory, or a failure the program has no diagnostic for
};

class RunEnd : public std::runtime_error {
public:
    RunEnd(ExitStatus status, const std::string& diagnostic)
        : std::runtime_error(diagnostic), status_(status) {}
    ExitStatus status() const noexcept { return status_; }

    // Where the failure was met ("the CBa height"); the innermost place wins.
    void note_place(std::string_view place) {
        if (place_.empty()) place_ = place;
    }
    // A hint for the user ("the slope S0 = -0.01 is negative").
    void set_hint(std::string hint) { hint_ = std::move(hint); }

    // The whole diagnostic: the failure, where it was met, the hint.
    std::string diagnostic() const {
        std::string line = what();
        if (!place_.empty()) line += " while computing " + place_;
        if (!hint_.empty()) line += "; " + hint_;
        return line;
    }

private:
    ExitStatus status_;
    std::string place_;
    std::string hint_;
};

// Runs `compute`; a RunEnd leaving it names the place, written as the
// concatenation of `place` ({"the ", label, " height"}), as where it was met.
template <class Compute>
decltype(auto) while_computing(std::initializer_list<std::string_view> place, Compute&& compute) {
    try {
        return compute();
    } catch (RunEnd& end) {
        std::string words;
        for (std::string_view part : place) words += part;
        end.note_place(words);
        throw;
    }
}

}  // namespace culvert
