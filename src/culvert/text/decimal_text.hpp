#pragma once
// Decimal text of doubles, as std::to_chars writes it: the shortest text that
// reads back to the same value, and the exact fixed-point expansion.
//
// Where the C++ library has no floating-point std::to_chars (libc++ 13, the
// library of the WebAssembly build), the same text is made from the C
// library's exact printf and correctly rounded strtod; the tests compare that
// way with std::to_chars, character for character.

#include <string>

namespace culvert {

// The shortest text that reads back to the same double, in the fixed or the
// scientific form, whichever is shorter (fixed on a tie): "5", "0.013",
// "1.5e-05", "1e+22"; "-0", "inf", "-inf", "nan", "-nan".
std::string shortest_decimal(double value);

// The shortest text that reads back to the same double, always in the
// scientific form: "5e+00", "1.3e-02" (std::chars_format::scientific).
std::string shortest_scientific(double value);

// The exact decimal expansion of the binary value rounded to `decimals`
// places, ties to even ("%.3f" of the C locale): "1.172", "-0.000".
// Infinities and NaN as shortest_decimal writes them.
std::string fixed_decimal(double value, int decimals);

// The same two without std::to_chars, from printf and strtod; used when the
// library lacks floating-point std::to_chars.
namespace portable {
std::string shortest_decimal(double value);
std::string shortest_scientific(double value);
std::string fixed_decimal(double value, int decimals);
}  // namespace portable

}  // namespace culvert
