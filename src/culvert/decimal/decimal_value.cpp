#include "culvert/decimal/decimal_value.hpp"

#include <cfloat>
#include <charconv>
#include <cstdlib>
#include <string>
#include <system_error>

namespace culvert {

double decimal_value(std::string_view text) {
#if defined(__cpp_lib_to_chars)
    // std::from_chars takes no plus sign.
    const char* first = text.data() + (!text.empty() && text[0] == '+' ? 1 : 0);
    const char* last = text.data() + text.size();
    double value = 0.0;
    if (std::from_chars(first, last, value) == std::from_chars_result{last, std::errc()}) return value;
#endif
    // strtod rounds as correctly; it alone where the C++ library has no
    // floating-point from_chars (libc++ 13, the WebAssembly build's).
    const std::string terminated(text);
    return std::strtod(terminated.c_str(), nullptr);
}

bool exact_decimal_value(std::uint64_t whole, int scale, double& value) {
#if FLT_EVAL_METHOD == 0  // one rounding to double for each operation
    // The powers of ten that a double holds exactly.
    static constexpr double EXACT_POWERS_OF_TEN[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                     1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                     1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    constexpr int MOST_EXACT_POWER = 22;
    constexpr std::uint64_t EXACT_INTEGERS = std::uint64_t{1} << 53;  // every whole number up to it is a double
    if (whole > EXACT_INTEGERS || scale < -MOST_EXACT_POWER || scale > MOST_EXACT_POWER) return false;
    const auto w = static_cast<double>(whole);
    value = scale < 0 ? w / EXACT_POWERS_OF_TEN[-scale] : w * EXACT_POWERS_OF_TEN[scale];
    return true;
#else
    (void)whole;
    (void)scale;
    (void)value;
    return false;
#endif
}

}  // namespace culvert
