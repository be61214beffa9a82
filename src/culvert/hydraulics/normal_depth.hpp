#pragma once
// Manning normal depth of a rectangular channel.

#include "culvert/hydraulics/design.hpp"
#include "culvert/numeric/float_rules.hpp"

namespace culvert {

// The terms of NORMDEPTH that depend on the design only, formed once.
struct ChannelTerms {
    explicit ChannelTerms(const DESIGN& design);

    double Q;
    double inverse_roughness;  // 1.0 / RN
    CheckedRoot root_slope;    // sqrt(S0), checked where NORMDEPTH took it
};

// Residual of Manning's discharge at depth y in a channel of width B against
// the design discharge Q; rises with y for a positive width.
double NORMDEPTH(double y, double B, const ChannelTerms& channel, FaultRecord& faults);

// The normal depth for width B, searched by BINORM on [0.1, 10.0]; 10.0 when
// the depth lies outside that bracket (or the slope is zero). How the search
// stopped goes to `stop` when given.
double normal_depth(double B, const ChannelTerms& channel, FaultRecord& faults, SearchStop* stop = nullptr);
double normal_depth(double B, const DESIGN& design, FaultRecord& faults, SearchStop* stop = nullptr);

}  // namespace culvert
