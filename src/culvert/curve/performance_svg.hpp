#pragma once
// The picture of a performance curve: one self-contained SVG file drawn as
// the sizing curve's picture is (chart_svg). The discharge runs along the
// horizontal axis, the headwater up the vertical one: the headwater by
// inlet control and by outlet control as thin lines, the controlling one
// bold in the colour of its control, the allowed headwater HW as a
// labelled horizontal line, the design discharge and the marked flows with
// their headwaters; the culvert and the values held fixed in a caption.

#include <string>

#include "culvert/curve/performance_curve.hpp"

namespace culvert {

std::string performance_svg(const PerformanceCurve& curve);

}  // namespace culvert
