#pragma once
// The powers of ten of the shortest decimal (decimal_text.cpp), which only
// indexes them: for each 10^-k with k from K_MIN to K_MAX, written as
// beta 2^r with 2^125 <= beta < 2^126, g = floor(beta) + 1. Their 617 rows
// live in powers_of_ten.cpp, with how they were written out.

#include <cstdint>

namespace culvert::shortest_decimal_table {

// g as its high and its low 63 bits.
struct PowerOfTen {
    std::uint64_t high;
    std::uint64_t low;
};

inline constexpr int K_MIN = -324;
inline constexpr int K_MAX = 292;

// The row of k is POWERS_OF_TEN[k - K_MIN].
extern const PowerOfTen POWERS_OF_TEN[K_MAX - K_MIN + 1];

}  // namespace culvert::shortest_decimal_table
