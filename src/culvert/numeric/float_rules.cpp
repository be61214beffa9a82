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

// glibc's pow on Linux keeps the reports as they have always been. Elsewhere
// (Windows: msvcrt's pow differs in the last bit in about one call in a
// thousand) the program's own power gives the same results bit for bit.
double real_power(double x, double y) {
#ifdef CULVERT_PORTABLE_POW
    return portable_pow(x, y);
#else
    return std::pow(x, y);
#endif
}

}  // namespace culvert
