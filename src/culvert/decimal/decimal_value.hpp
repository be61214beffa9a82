#pragma once
// The value of a decimal number already checked to have the form
// [+-] digits [. digits] [e [+-] digits], with at least one digit.

#include <cstdint>
#include <string_view>

namespace culvert {

// The double nearest to `text`, rounded correctly: through std::from_chars
// where it takes the text whole, which is quick, otherwise through strtod in
// the "C" locale, which the program never changes (a value beyond the range
// of a double: an infinity above it, zero or a denormal below it). Both round
// correctly, so which one reads a number never changes its value.
double decimal_value(std::string_view text);

// The same value for a decimal already split into its digits as a whole
// number and the power of ten that scales them (digits 1234, scale -2 for
// 12.34), where both are doubles exactly: a whole number up to 2^53 and a
// scale from -22 to 22. One multiplication or division rounds their product
// correctly, so it is the double decimal_value gives, without reading the
// text again. False, and `value` untouched, for any other.
bool exact_decimal_value(std::uint64_t whole, int scale, double& value);

}  // namespace culvert
