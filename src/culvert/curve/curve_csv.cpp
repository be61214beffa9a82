#include "culvert/curve/curve_csv.hpp"

#include <charconv>
#include <cmath>

namespace culvert {

namespace {

constexpr std::string_view RECORD_END = "\r\n";

std::string_view status_word(PointStatus status) {
    switch (status) {
        case PointStatus::Ok: return "ok";
        case PointStatus::None: return "none";
        case PointStatus::Error: break;
    }
    return "error";
}

}  // namespace

void append_table_number(std::string& out, double value) {
    if (std::isnan(value)) {
        out.append("NaN");
    } else if (std::isinf(value)) {
        out.append(value < 0 ? "-Infinity" : "Infinity");
    } else {
        char buffer[32];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
        out.append(buffer, result.ptr);
    }
}

std::string curve_csv(const Curve& curve) {
    std::string out;
    out.append(quantity_info(curve.quantity).name);
    out.append(",status,limiting,size,size_1,size_2,size_3");
    out.append(RECORD_END);
    for (const CurvePoint& point : curve.points) {
        append_table_number(out, point.x);
        out.push_back(',');
        out.append(status_word(point.status));
        out.push_back(',');
        if (point.status == PointStatus::Ok) {
            out.append(point.condition->FLOWLABEL);
            out.push_back(',');
            append_table_number(out, point.size);
        } else {
            out.push_back(',');
        }
        for (const double size : point.results.SIZE) {
            out.push_back(',');
            // A design that could not be sized has no candidates.
            if (point.status != PointStatus::Error) append_table_number(out, size);
        }
        out.append(RECORD_END);
    }
    return out;
}

}  // namespace culvert
