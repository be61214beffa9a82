#include "culvert/hydraulics/bisection.hpp"

namespace culvert {

SearchResult search_bracket(TrialFunction f, double upper, WhenExhausted exhausted) {
    return search_bracket_of(f, upper, exhausted);
}

double bisect(TrialFunction f, double upper, WhenExhausted exhausted) {
    return search_bracket(f, upper, exhausted).value;
}

}  // namespace culvert
