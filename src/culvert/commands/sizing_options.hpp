#pragma once
// The options that choose how a design is built beyond its values, shared by
// the commands that size: the entrance of the standard check, the user's
// catalogues of standard sizes and the number of barrels.

#include <string>
#include <vector>

#include "culvert/api/culvert.hpp"

namespace culvert {

struct SizingOptions {
    std::string entrance;                 // empty: the default of the run kind's shape
    std::vector<std::string> catalogues;  // --catalogue FILE, at most one of pipes and one of boxes
    int barrels = 1;                      // --barrels N, 1 to MAX_BARRELS
};

// The choices of a single design of run kind MODE: the entrance, the
// catalogue of its shape (the user's, or the shipped series) and the
// barrels; or the sentence that says why not (an entrance of another shape,
// a file that is no catalogue, only catalogues of the other shape). The
// catalogues read stay in `catalogues`, which the choices point into.
struct ChosenSizing {
    SizingChoices choices;
    std::string problem;  // empty when the choices hold
    bool entrance_problem = false;  // the problem is the entrance's (a usage error, with the hint to --help)
};
ChosenSizing choose_sizing(int MODE, const SizingOptions& options, CatalogueChoice& catalogues);

}  // namespace culvert
