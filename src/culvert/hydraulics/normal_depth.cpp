#include "culvert/hydraulics/normal_depth.hpp"

#include "culvert/hydraulics/bisection.hpp"
#include "culvert/numeric/float_rules.hpp"

namespace culvert {

double NORMDEPTH(double y, double B, const DESIGN& design) {
    const double wetted_perimeter = double(2.0f) * y + B;
    const double area = y * B;
    const double hydraulic_radius = area / wetted_perimeter;
    const double t = (double(1.0f) / design.RN) * area * real_power(hydraulic_radius, double(0.6666667f));
    const double manning_discharge = checked_sqrt(design.S0) * t;
    return manning_discharge - design.Q;
}

double normal_depth(double B, const DESIGN& design, SearchStop* stop) {
    return BINORM(NORMDEPTH, B, design, stop);
}

}  // namespace culvert
