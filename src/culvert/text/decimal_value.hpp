#pragma once
// The value of a decimal number already checked to have the form
// [+-] digits [. digits] [e [+-] digits], with at least one digit.

#include <string_view>

namespace culvert {

// The double nearest to `text`, rounded correctly: through std::from_chars
// where it takes the text whole, which is quick, otherwise through strtod in
// the "C" locale, which the program never changes (a value beyond the range
// of a double: an infinity above it, zero or a denormal below it). Both round
// correctly, so which one reads a number never changes its value.
double decimal_value(std::string_view text);

}  // namespace culvert
