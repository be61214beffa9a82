#include "culvert/hydraulics/normal_depth.hpp"

#include "culvert/hydraulics/bisection.hpp"

namespace culvert {

ChannelTerms::ChannelTerms(const DESIGN& design)
    : Q(design.Q), inverse_roughness(double(1.0f) / design.RN), root_slope(design.S0) {}

double NORMDEPTH(double y, double B, const ChannelTerms& channel, FaultRecord& faults) {
    const double wetted_perimeter = double(2.0f) * y + B;
    const double area = y * B;
    const double hydraulic_radius = area / wetted_perimeter;
    const double t = channel.inverse_roughness * area * real_power(hydraulic_radius, double(0.6666667f));
    const double manning_discharge = channel.root_slope(faults) * t;
    return manning_discharge - channel.Q;
}

double normal_depth(double B, const ChannelTerms& channel, FaultRecord& faults, SearchStop* stop) {
    return BINORM(NORMDEPTH, B, channel, faults, stop);
}

double normal_depth(double B, const DESIGN& design, FaultRecord& faults, SearchStop* stop) {
    return normal_depth(B, ChannelTerms(design), faults, stop);
}

}  // namespace culvert
