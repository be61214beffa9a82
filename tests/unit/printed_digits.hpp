#pragma once
// Comparison of a computed value with the digits printed for it in a worked
// example: the value must round to the printed text, that is lie within half
// a unit of the last printed digit.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace culvert {

inline double half_last_digit(const char* printed) {
    const char* point = std::strchr(printed, '.');
    const int decimals = point == nullptr ? 0 : static_cast<int>(std::strlen(point + 1));
    return 0.5 * std::pow(10.0, -decimals);
}

// For EXPECT_PRED_FORMAT2(RoundsTo, value, "1.0142").
inline ::testing::AssertionResult RoundsTo(const char* value_text, const char*, double value,
                                           const char* printed) {
    const double expected = std::strtod(printed, nullptr);
    const double tolerance = half_last_digit(printed);
    if (std::fabs(value - expected) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << value_text << " is " << ::testing::PrintToString(value)
                                         << ", which does not round to " << printed << " (tolerance "
                                         << tolerance << ")";
}

}  // namespace culvert
