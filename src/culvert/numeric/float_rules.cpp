#include "culvert/numeric/float_rules.hpp"

#include "culvert/ground/run_end.hpp"
#include "culvert/numeric/portable_pow.hpp"

namespace culvert {

void end_run_square_root() {
    throw RunEnd(ExitStatus::SquareRoot, "square root: domain error (argument is negative or not a number)");
}

void end_run_integer_power() {
    throw RunEnd(ExitStatus::IntegerPower, "integer power: zero raised to a negative power");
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
