#pragma once
// A number in a field of a batch table.

#include <string_view>

namespace culvert {

enum class NumberParse { Ok, Empty, NotANumber, TooLarge };

// A plain decimal with an optional exponent, blanks around it allowed:
// [+-] digits [. digits] [e [+-] digits], with at least one digit before or
// after the point, which is `decimal_mark` (the comma of a table that writes
// 5,0; the other mark is then no number). Its value is the double nearest to it, as decimal_value
// gives it (the report run's reader); a value too small for a double is 0
// or a subnormal, one too large is TooLarge. A decimal of at most fifteen
// or sixteen digits and a power of ten up to 22 is read without
// decimal_value, by one correctly rounded multiplication or division.
NumberParse parse_number(std::string_view text, double& value, char decimal_mark = '.');

}  // namespace culvert
