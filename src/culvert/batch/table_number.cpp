#include "culvert/batch/table_number.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "culvert/decimal/decimal_value.hpp"

namespace culvert {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

std::string_view trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

}  // namespace

NumberParse parse_number(std::string_view text, double& value, char decimal_mark) {
    text = trim(text);
    if (text.empty()) return NumberParse::Empty;
    const char* p = text.data();
    const char* const end = p + text.size();
    const bool negative = *p == '-';
    if (*p == '+' || *p == '-') ++p;
    // The digits as a whole number (exact up to 19 digits) and the power of
    // ten that scales it.
    std::uint64_t whole = 0;
    const char* const integer_digits = p;
    while (p != end && is_digit(*p)) whole = whole * 10 + static_cast<std::uint64_t>(*p++ - '0');
    auto digits = static_cast<std::size_t>(p - integer_digits);
    std::size_t fraction_digits = 0;
    if (p != end && *p == decimal_mark) {
        const char* const fraction = ++p;
        while (p != end && is_digit(*p)) whole = whole * 10 + static_cast<std::uint64_t>(*p++ - '0');
        fraction_digits = static_cast<std::size_t>(p - fraction);
        digits += fraction_digits;
    }
    if (digits == 0) return NumberParse::NotANumber;
    int exponent = 0;
    if (p != end && (*p == 'e' || *p == 'E')) {
        ++p;
        const bool exponent_negative = p != end && *p == '-';
        if (p != end && (*p == '+' || *p == '-')) ++p;
        const char* const exponent_digits = p;
        while (p != end && is_digit(*p)) {
            if (exponent < 10000) exponent = exponent * 10 + (*p - '0');
            ++p;
        }
        if (p == exponent_digits) return NumberParse::NotANumber;
        if (exponent_negative) exponent = -exponent;
    }
    if (p != end) return NumberParse::NotANumber;
    constexpr std::size_t EXACT_DIGITS = 19;  // below 2^64 whatever they are
    // A whole number and a power of ten that are both doubles: one
    // multiplication or division rounds their product correctly, to the
    // value decimal_value would give.
    if (double magnitude = 0.0;
        digits <= EXACT_DIGITS &&
        exact_decimal_value(whole, exponent - static_cast<int>(fraction_digits), magnitude)) {
        value = negative ? -magnitude : magnitude;
        return NumberParse::Ok;
    }
    // Rounded correctly, as the report run's reader does; a value too small
    // for a double becomes 0 there too. It reads a point.
    std::string with_point;
    if (decimal_mark != '.') {
        with_point.assign(text);
        std::replace(with_point.begin(), with_point.end(), decimal_mark, '.');
        text = with_point;
    }
    const double parsed = decimal_value(text);
    if (std::isinf(parsed)) return NumberParse::TooLarge;
    value = parsed;
    return NumberParse::Ok;
}

}  // namespace culvert
