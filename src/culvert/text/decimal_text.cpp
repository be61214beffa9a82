#include "culvert/text/decimal_text.hpp"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace culvert {

namespace portable {

namespace {

// The words std::to_chars writes for a value that is not finite.
std::string special_text(double value) {
    if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
    return value < 0 ? "-inf" : "inf";
}

// A finite nonzero magnitude as `digits` significant digits d1 d2 ... dn
// (d1 not 0) times 10^(exponent - n + 1): exponent is that of d1.
struct Digits {
    std::uint64_t digits;
    int count;
    int exponent;
};

// The magnitude rounded to `count` significant digits, by printf's exact
// conversion (correctly rounded, ties to even).
Digits rounded_digits(double magnitude, int count) {
    char text[40];
    std::snprintf(text, sizeof text, "%.*e", count - 1, magnitude);
    Digits d{0, count, 0};
    const char* c = text;
    for (; *c != 'e'; ++c) {
        if (*c >= '0' && *c <= '9') d.digits = d.digits * 10 + static_cast<std::uint64_t>(*c - '0');
    }
    d.exponent = std::atoi(c + 1);
    return d;
}

std::uint64_t power_of_ten(int n) {
    std::uint64_t p = 1;
    for (int i = 0; i < n; ++i) p *= 10;
    return p;
}

// The next value with the same number of digits, up or down (10^n - 1 below
// 10^(n-1) takes the exponent below, 10^n above 10^n - 1 the one above).
Digits neighbour(Digits d, bool up) {
    const std::uint64_t low = power_of_ten(d.count - 1);
    if (up) {
        if (++d.digits == low * 10) {
            d.digits = low;
            ++d.exponent;
        }
    } else if (d.digits == low) {
        d.digits = low * 10 - 1;
        --d.exponent;
    } else {
        --d.digits;
    }
    return d;
}

double value_of(const Digits& d) {
    char text[48];
    std::snprintf(text, sizeof text, "%llue%d", static_cast<unsigned long long>(d.digits),
                  d.exponent - d.count + 1);
    return std::strtod(text, nullptr);
}

// The closest value of `count` digits that reads back to the magnitude, if
// any: the correctly rounded one, or else its neighbour on the other side of
// the magnitude (the interval that reads back to a power of two is narrower
// below it than above).
bool reads_back(double magnitude, int count, Digits& found) {
    const Digits rounded = rounded_digits(magnitude, count);
    const double back = value_of(rounded);
    if (back == magnitude) {
        found = rounded;
        return true;
    }
    const Digits other = neighbour(rounded, back < magnitude);
    if (value_of(other) == magnitude) {
        found = other;
        return true;
    }
    return false;
}

std::string digit_text(const Digits& d) {
    char text[24];
    std::snprintf(text, sizeof text, "%llu", static_cast<unsigned long long>(d.digits));
    std::string s(text);
    // Trailing zeros of the digits are not significant.
    while (s.size() > 1 && s.back() == '0') s.pop_back();
    return s;
}

std::string fixed_form(const std::string& digits, int exponent) {
    const int n = static_cast<int>(digits.size());
    if (exponent >= n - 1) return digits + std::string(static_cast<std::size_t>(exponent - n + 1), '0');
    if (exponent >= 0) {
        const auto point = static_cast<std::size_t>(exponent + 1);
        return digits.substr(0, point) + "." + digits.substr(point);
    }
    return "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
}

std::string scientific_form(const std::string& digits, int exponent) {
    std::string s(1, digits[0]);
    if (digits.size() > 1) {
        s.push_back('.');
        s.append(digits, 1);
    }
    char tail[16];
    std::snprintf(tail, sizeof tail, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    s.append(tail);
    return s;
}

// The shortest digits of a finite nonzero magnitude that read back to it.
Digits shortest_digits(double magnitude) {
    // Whether some decimal of n digits reads back grows with n: search the
    // least n (17 digits always read back).
    int low = 1;
    int high = 17;
    while (low < high) {
        const int middle = (low + high) / 2;
        Digits trial{};
        if (reads_back(magnitude, middle, trial)) {
            high = middle;
        } else {
            low = middle + 1;
        }
    }
    Digits found{};
    if (!reads_back(magnitude, low, found)) found = rounded_digits(magnitude, 17);
    return found;
}

}  // namespace

std::string shortest_decimal(double value) {
    if (!std::isfinite(value)) return special_text(value);
    const std::string sign = std::signbit(value) ? "-" : "";
    if (value == 0.0) return sign + "0";
    const Digits found = shortest_digits(std::fabs(value));
    const std::string digits = digit_text(found);
    const std::string fixed = fixed_form(digits, found.exponent);
    const std::string scientific = scientific_form(digits, found.exponent);
    if (fixed.size() > scientific.size()) return sign + scientific;
    // A fixed form padded with zeros is written as the exact integer value,
    // as std::to_chars does (a large double is an integer, and the zeros
    // would not be its digits).
    if (found.exponent > static_cast<int>(digits.size()) - 1) return fixed_decimal(value, 0);
    return sign + fixed;
}

std::string shortest_scientific(double value) {
    if (!std::isfinite(value)) return special_text(value);
    const std::string sign = std::signbit(value) ? "-" : "";
    if (value == 0.0) return sign + "0e+00";
    const Digits found = shortest_digits(std::fabs(value));
    return sign + scientific_form(digit_text(found), found.exponent);
}

std::string fixed_decimal(double value, int decimals) {
    if (!std::isfinite(value)) return special_text(value);
    const int length = std::snprintf(nullptr, 0, "%.*f", decimals, value);
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    std::snprintf(text.data(), text.size(), "%.*f", decimals, value);
    text.pop_back();
    return text;
}

}  // namespace portable

#if defined(__cpp_lib_to_chars)

std::string shortest_decimal(double value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string shortest_scientific(double value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    return std::string(buffer, result.ptr);
}

std::string fixed_decimal(double value, int decimals) {
    // A double has at most 309 integer digits.
    std::string text(static_cast<std::size_t>(320 + (decimals > 0 ? decimals : 0)), '\0');
    const auto result =
        std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed, decimals);
    text.resize(static_cast<std::size_t>(result.ptr - text.data()));
    return text;
}

#else

std::string shortest_decimal(double value) { return portable::shortest_decimal(value); }
std::string shortest_scientific(double value) { return portable::shortest_scientific(value); }
std::string fixed_decimal(double value, int decimals) { return portable::fixed_decimal(value, decimals); }

#endif

}  // namespace culvert
