#include "culvert/numeric/float_rules.hpp"

#include "culvert/ground/run_end.hpp"
#include "culvert/numeric/portable_pow.hpp"

namespace culvert {

ExitStatus exit_status_of(ArithmeticFault fault) {
    switch (fault) {
        case ArithmeticFault::None: break;
        case ArithmeticFault::SquareRoot: return ExitStatus::SquareRoot;
        case ArithmeticFault::IntegerPower: return ExitStatus::IntegerPower;
    }
    return ExitStatus::Completed;
}

std::string_view diagnostic_of(ArithmeticFault fault) {
    switch (fault) {
        case ArithmeticFault::None: break;
        case ArithmeticFault::SquareRoot: return "square root: domain error (argument is negative or not a number)";
        case ArithmeticFault::IntegerPower: return "integer power: zero raised to a negative power";
    }
    return {};
}

std::string_view words_of(ArithmeticFault fault) {
    switch (fault) {
        case ArithmeticFault::None: break;
        case ArithmeticFault::SquareRoot: return "the square root of a negative number";
        case ArithmeticFault::IntegerPower: return "zero raised to a negative power";
    }
    return "a failure of the arithmetic";
}

// The program's own power gives glibc's results (as on a processor with FMA)
// on every system and processor; the C library's pow when the build asks for
// it (CULVERT_PORTABLE_POW off), to compare with.
double real_power(double x, double y) {
#ifdef CULVERT_PORTABLE_POW
    return portable_pow(x, y);
#else
    return std::pow(x, y);
#endif
}

}  // namespace culvert
