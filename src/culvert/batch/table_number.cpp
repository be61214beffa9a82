#include "culvert/batch/table_number.hpp"

#include <cmath>
#include <cstdint>

#include "culvert/text/decimal_value.hpp"

namespace culvert {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

std::string_view trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// The powers of ten that a double holds exactly.
constexpr double EXACT_POWERS_OF_TEN[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                          1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int MOST_EXACT_POWER = 22;
constexpr std::uint64_t EXACT_INTEGERS = std::uint64_t{1} << 53;  // every whole number below is a double

}  // namespace

NumberParse parse_number(std::string_view text, double& value) {
    text = trim(text);
    if (text.empty()) return NumberParse::Empty;
    std::size_t i = 0;
    const bool negative = text[i] == '-';
    if (text[i] == '+' || text[i] == '-') ++i;
    // The digits as a whole number while it stays below 2^53, and the power
    // of ten that scales it.
    std::uint64_t whole = 0;
    int scale = 0;
    bool exact = true;
    const auto take = [&](char c, int point_shift) {
        const auto digit = static_cast<std::uint64_t>(c - '0');
        if (whole < EXACT_INTEGERS / 10) {
            whole = whole * 10 + digit;
            scale -= point_shift;
        } else if (digit != 0 || point_shift == 0) {
            exact = false;  // more digits than the quick way takes
        }
    };
    std::size_t digits = 0;
    while (i < text.size() && is_digit(text[i])) take(text[i++], 0), ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && is_digit(text[i])) take(text[i++], 1), ++digits;
    }
    if (digits == 0) return NumberParse::NotANumber;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool exponent_negative = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) exponent_negative = text[i++] == '-';
        std::size_t exponent_digits = 0;
        int exponent = 0;
        while (i < text.size() && is_digit(text[i])) {
            if (exponent < 10000) exponent = exponent * 10 + (text[i] - '0');
            ++i, ++exponent_digits;
        }
        if (exponent_digits == 0) return NumberParse::NotANumber;
        scale += exponent_negative ? -exponent : exponent;
    }
    if (i != text.size()) return NumberParse::NotANumber;
    if (exact && scale >= -MOST_EXACT_POWER && scale <= MOST_EXACT_POWER) {
        // A whole number and a power of ten that are both doubles: one
        // multiplication or division rounds their product correctly, to the
        // value the reader below would give.
        const auto w = static_cast<double>(whole);
        const double magnitude = scale < 0 ? w / EXACT_POWERS_OF_TEN[-scale] : w * EXACT_POWERS_OF_TEN[scale];
        value = negative ? -magnitude : magnitude;
        return NumberParse::Ok;
    }
    // Rounded correctly, as the report run's reader does; a value too small
    // for a double becomes 0 there too.
    const double parsed = decimal_value(text);
    if (std::isinf(parsed)) return NumberParse::TooLarge;
    value = parsed;
    return NumberParse::Ok;
}

}  // namespace culvert
