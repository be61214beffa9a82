#include "culvert/numeric/float_rules.hpp"

#include <cfloat>
#include <cmath>

#include "culvert/ground/run_end.hpp"
#include "culvert/numeric/portable_pow.hpp"

namespace culvert {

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

double int_power(double x, int n) {
    if (n < 0) {
        if (x == 0.0) {
            throw RunEnd(ExitStatus::IntegerPower,
                         "integer power: zero raised to a negative power");
        }
        x = 1.0 / x;
    }
    // Count in unsigned arithmetic so that n = INT_MIN has a magnitude too.
    unsigned count = n < 0 ? 0u - static_cast<unsigned>(n) : static_cast<unsigned>(n);
    double result = 1.0;
    if (count > 0) {
        result = x;
        for (unsigned i = 1; i < count; ++i) result *= x;
    }
    return result;
}

double checked_sqrt(double x) {
    if (std::isnan(x) || x < 0.0) {
        throw RunEnd(ExitStatus::SquareRoot,
                     "square root: domain error (argument is negative or not a number)");
    }
    return std::sqrt(x);
}

float to_single(double x) {
    // Halfway between FLT_MAX and 2^128: from here on, nearest rounding gives
    // infinity (the tie goes to infinity because FLT_MAX has an odd mantissa).
    constexpr double overflow_threshold = 0x1.ffffffp127;
    if (std::isnan(x)) return NAN;
    if (x >= overflow_threshold) return INFINITY;
    if (x <= -overflow_threshold) return -INFINITY;
    if (x > double(FLT_MAX)) return FLT_MAX;
    if (x < -double(FLT_MAX)) return -FLT_MAX;
    return static_cast<float>(x);
}

}  // namespace culvert
