#include "culvert/curve/performance_csv.hpp"

#include "culvert/table/csv_writer.hpp"

namespace culvert {

std::string performance_csv(const PerformanceCurve& curve) {
    std::string out = "Q,hw_inlet,hw_outlet,hw,control";
    out.append(CSV_RECORD_END);
    for (const PerformancePoint& point : curve.points) {
        append_number(out, point.Q);
        for (const double value : {point.hw_inlet, point.hw_outlet, point.hw}) {
            out.push_back(',');
            append_number(out, value);
        }
        out.push_back(',');
        out.append(control_word(point.control));
        out.append(CSV_RECORD_END);
    }
    return out;
}

}  // namespace culvert
