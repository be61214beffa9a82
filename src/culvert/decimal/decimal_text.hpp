#pragma once
// Decimal text of doubles, as std::to_chars writes it: the shortest text that
// reads back to the same value, and the exact fixed-point expansion.
//
// The shortest text is the program's own (Schubfach), the same with every
// C++ library and some 340 instructions a number against the 620 of
// libstdc++'s std::to_chars; the tests and the decimal fuzz target compare
// it with std::to_chars character for character. The
// fixed-point expansion is std::to_chars's, or where the C++ library has no
// floating-point std::to_chars (libc++ 13, the library of the WebAssembly
// build) the C library's exact printf.

#include <cstddef>
#include <string>

namespace culvert {

// The shortest text that reads back to the same double, in the fixed or the
// scientific form, whichever is shorter (fixed on a tie): "5", "0.013",
// "1.5e-05", "1e+22"; "-0", "inf", "-inf", "nan", "-nan".
std::string shortest_decimal(double value);

// Room enough for any text of write_shortest_decimal and
// write_shortest_scientific: "-2.2250738585072014e-308" has 24 characters.
inline constexpr std::size_t SHORTEST_DECIMAL_SIZE = 24;

// shortest_decimal written at `out`, which has room for
// SHORTEST_DECIMAL_SIZE characters; returns the end of the text.
char* write_shortest_decimal(char* out, double value);

// The shortest text that reads back to the same double, always in the
// scientific form: "5e+00", "1.3e-02" (std::chars_format::scientific).
std::string shortest_scientific(double value);
char* write_shortest_scientific(char* out, double value);

// The exact decimal expansion of the binary value rounded to `decimals`
// places, ties to even ("%.3f" of the C locale): "1.172", "-0.000".
// Infinities and NaN as shortest_decimal writes them.
std::string fixed_decimal(double value, int decimals);

// A computed figure in a sentence or a table for people: at `decimals`
// places as the report prints it, never more than seven significant digits
// (fewer decimals from 10,000 up: "12345.68"), and from a million up as
// seven_digit_figure writes it, so that nothing holds hundreds of digits:
// "1.172", "2.5e+300".
std::string sentence_figure(double value, int decimals = 3);

// `value` rounded to seven significant digits in its shortest text, with an
// exponent where that would hold a run of more than seven digits:
// "1.8", "2400000", "1.234568e+07", "1.234567e-04".
std::string seven_digit_figure(double value);

// `value` rounded to at most seven significant digits (NaN and the
// infinities as they are): a computed figure a person reads, whose
// shortest form would show the binary value's last digits
// (1.7999999999999998 is 1.8).
double to_seven_digits(double value);

// The same from printf; used where the library lacks floating-point
// std::to_chars.
namespace portable {
std::string fixed_decimal(double value, int decimals);
}  // namespace portable

}  // namespace culvert
