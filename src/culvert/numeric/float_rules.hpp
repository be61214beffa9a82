#pragma once
// Floating-point conventions shared by every equation.
//
// All arithmetic is double precision; out-of-domain values are never tested in
// advance. A real power of a negative base quietly gives NaN, while a square
// root of a negative (or NaN) argument and zero raised to a negative integer
// power end the sizing of a design with their own diagnostics.
//
// Those two failures are values, not exceptions: a check that fails notes it
// in the FaultRecord of the sizing and goes on with NaN, and the sizing stops
// at its next look at the record (after every trial of a search), so the
// failure noted is the first one met, as when it ended the run on the spot.
// The checks are inline, as the equations take them at every trial.

#include <cfloat>
#include <cmath>
#include <limits>
#include <string_view>

#include "culvert/ground/run_end.hpp"

namespace culvert {

// The arithmetic failures that end the sizing of a design.
enum class ArithmeticFault : unsigned char {
    None,
    SquareRoot,    // the square root of a negative number or of NaN (status 3)
    IntegerPower,  // zero raised to a negative integer power (status 4)
};

// The exit status of a run that a failure ends, the first words of its
// diagnostic ("square root: domain error ..."), and the failure in words for
// a sentence ("the square root of a negative number").
ExitStatus exit_status_of(ArithmeticFault fault);
std::string_view diagnostic_of(ArithmeticFault fault);
std::string_view words_of(ArithmeticFault fault);

// The first arithmetic failure met while one design is sized. Each sizing
// keeps its own on its stack and hands it to the equations beside their
// const data, so designs sized on several threads never share one.
class FaultRecord {
public:
    void note(ArithmeticFault fault) {
        if (fault_ == ArithmeticFault::None) fault_ = fault;
    }
    ArithmeticFault fault() const { return fault_; }
    explicit operator bool() const { return fault_ != ArithmeticFault::None; }

private:
    ArithmeticFault fault_ = ArithmeticFault::None;
};

// x^y through the math library: a negative base with a fractional exponent
// yields NaN and the run goes on.
double real_power(double x, double y);

// x^n by repeated multiplication, the reciprocal of x taken first when n is
// negative (so x^-2 is (1/x)*(1/x), not 1/(x*x)). Zero to a negative power
// is noted as the integer-power failure and gives NaN.
inline double int_power(double x, int n, FaultRecord& faults) {
    if (n < 0) {
        if (x == 0.0) {
            faults.note(ArithmeticFault::IntegerPower);
            return std::numeric_limits<double>::quiet_NaN();
        }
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

// Square root that notes the square-root failure for a negative or NaN
// argument (and gives NaN). -0.0 is not negative and gives -0.0.
inline double checked_sqrt(double x, FaultRecord& faults) {
    if (!(x >= 0.0)) {  // negative or NaN
        faults.note(ArithmeticFault::SquareRoot);
        return std::numeric_limits<double>::quiet_NaN();
    }
    return std::sqrt(x);
}

// A square root of a value that is fixed for a whole design, taken once.
// Reading it takes checked_sqrt's check: an equation that reads it where it
// took the root before fails at the same point, with the same failure. The
// root is NaN exactly when the check fails.
class CheckedRoot {
public:
    CheckedRoot() = default;
    explicit CheckedRoot(double x) : root_(std::sqrt(x)) {}
    double operator()(FaultRecord& faults) const {
        check(faults);
        return root_;
    }
    // The check alone, where an equation formed the root but reads only
    // terms formed from it.
    void check(FaultRecord& faults) const {
        if (std::isnan(root_)) faults.note(ArithmeticFault::SquareRoot);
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
    double operator()(FaultRecord& faults) const {
        if (zero_) faults.note(ArithmeticFault::IntegerPower);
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
