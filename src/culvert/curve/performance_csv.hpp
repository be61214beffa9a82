#pragma once
// The points of a performance curve as a table: Q, hw_inlet, hw_outlet, hw,
// control (inlet or outlet), one row per step, numbers in the shortest form
// that reads back to the same double, every record ending with CR LF. The
// marks are not in it.

#include <string>

#include "culvert/curve/performance_curve.hpp"

namespace culvert {

std::string performance_csv(const PerformanceCurve& curve);

}  // namespace culvert
