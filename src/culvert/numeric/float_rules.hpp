#pragma once
// Floating-point conventions shared by every equation.
//
// All arithmetic is double precision; out-of-domain values are never tested in
// advance. A real power of a negative base quietly gives NaN, while a square
// root of a negative (or NaN) argument and zero raised to a negative integer
// power end the run with their own diagnostics.

namespace culvert {

// x^y through the math library: a negative base with a fractional exponent
// yields NaN and the run goes on.
double real_power(double x, double y);

// x^n by repeated multiplication, the reciprocal of x taken first when n is
// negative (so x^-2 is (1/x)*(1/x), not 1/(x*x)). Zero to a negative power
// ends the run with the integer-power diagnostic.
double int_power(double x, int n);

// Square root that ends the run with the square-root diagnostic (status 3)
// for a negative or NaN argument. -0.0 is not negative and gives -0.0.
double checked_sqrt(double x);

// Rounds a double to single precision as the hardware does (nearest, ties to
// even, overflow to infinity), without the undefined behaviour a plain cast of
// an out-of-range value would have in C++.
float to_single(double x);

}  // namespace culvert
