#pragma once
// Floating-point conventions shared by every equation.
//
// All arithmetic is double precision; out-of-domain values are never tested in
// advance. A real power of a negative base quietly gives NaN, while a square
// root of a negative (or NaN) argument and zero raised to a negative integer
// power end the run with their own diagnostics.
//
// The checks are inline, as the equations take them at every trial; the run
// ends out of line.

#include <cfloat>
#include <cmath>
#include <limits>

namespace culvert {

// End the run with the square-root diagnostic (status 3) or the
// integer-power diagnostic (status 4).
[[noreturn]] void end_run_square_root();
[[noreturn]] void end_run_integer_power();

// x^y through the math library: a negative base with a fractional exponent
// yields NaN and the run goes on.
double real_power(double x, double y);

// x^n by repeated multiplication, the reciprocal of x taken first when n is
// negative (so x^-2 is (1/x)*(1/x), not 1/(x*x)). Zero to a negative power
// ends the run with the integer-power diagnostic.
inline double int_power(double x, int n) {
    if (n < 0) {
        if (x == 0.0) end_run_integer_power();
        x = 1.0 / x;
    }
    // Count in unsigned arithmetic so that n = INT_MIN has a magnitude too.
    const unsigned count = n < 0 ? 0u - static_cast<unsigned>(n) : static_cast<unsigned>(n);
    double result = 1.0;
    if (count > 0) {
        result = x;
        for (unsigned i = 1; i < count; ++i) result *= x;
    }
    return result;
}

// Square root that ends the run with the square-root diagnostic (status 3)
// for a negative or NaN argument. -0.0 is not negative and gives -0.0.
inline double checked_sqrt(double x) {
    if (!(x >= 0.0)) end_run_square_root();  // negative or NaN
    return std::sqrt(x);
}

// A square root of a value that is fixed for a whole design, taken once.
// Reading it takes checked_sqrt's check: an equation that reads it where it
// took the root before ends the run at the same point, with the same
// diagnostic. The root is NaN exactly when the check fails.
class CheckedRoot {
public:
    CheckedRoot() = default;
    explicit CheckedRoot(double x) : root_(std::sqrt(x)) {}
    double operator()() const {
        check();
        return root_;
    }
    // The check alone, where an equation formed the root but reads only
    // terms formed from it.
    void check() const {
        if (std::isnan(root_)) end_run_square_root();
    }
    // The root without the check, for terms computed from it ahead of the
    // equations that read it checked first.
    double unchecked() const { return root_; }

private:
    double root_ = 0.0;
};

// int_power(x, -1) of a value that is fixed for a whole design, taken once.
// Reading it takes int_power's check as CheckedRoot takes checked_sqrt's.
class CheckedReciprocal {
public:
    CheckedReciprocal() = default;
    explicit CheckedReciprocal(double x) : zero_(x == 0.0), reciprocal_(1.0 / x) {}
    double operator()() const {
        if (zero_) end_run_integer_power();
        return reciprocal_;
    }

private:
    bool zero_ = false;
    double reciprocal_ = 0.0;
};

// The value of a design-only term that a sizing does not form because the
// equations of its inlet option do not read it.
inline constexpr double NOT_FORMED = std::numeric_limits<double>::quiet_NaN();

// Rounds a double to single precision as the hardware does (nearest, ties to
// even, overflow to infinity), without the undefined behaviour a plain cast of
// an out-of-range value would have in C++.
inline float to_single(double x) {
    // Halfway between FLT_MAX and 2^128: from here on, nearest rounding gives
    // infinity (the tie goes to infinity because FLT_MAX has an odd mantissa).
    constexpr double overflow_threshold = 0x1.ffffffp127;
    if (std::fabs(x) <= double(FLT_MAX)) return static_cast<float>(x);  // the usual case
    if (std::isnan(x)) return NAN;
    if (x >= overflow_threshold) return INFINITY;
    if (x <= -overflow_threshold) return -INFINITY;
    if (x > double(FLT_MAX)) return FLT_MAX;
    if (x < -double(FLT_MAX)) return -FLT_MAX;
    return static_cast<float>(x);
}

}  // namespace culvert
