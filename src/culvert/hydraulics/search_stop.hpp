#pragma once
// How a bisection search ended; kept with each value a search gives.

namespace culvert {

// How a search stopped. Only Converged and Zero found a root: a product that
// is not a number stops the search at a midpoint that is no root, and an
// exhausted search never saw a sign change (its residual kept the sign of
// F(0.1): above zero throughout, or below zero throughout).
enum class SearchStop : unsigned char {
    NotSearched,        // no search was made for this value
    Converged,          // a sign change narrowed to the tolerance
    Zero,               // the single-precision product was zero
    NotANumber,         // the product was not a number
    ExhaustedPositive,  // 100 iterations, the residual above zero throughout
    ExhaustedNegative,  // 100 iterations, the residual below zero throughout
};

inline constexpr bool found_root(SearchStop stop) {
    return stop == SearchStop::Converged || stop == SearchStop::Zero;
}

}  // namespace culvert
