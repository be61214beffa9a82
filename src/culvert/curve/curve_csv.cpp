#include "culvert/curve/curve_csv.hpp"

#include "culvert/table/csv_writer.hpp"

namespace culvert {

namespace {

std::string_view status_word(PointStatus status) {
    switch (status) {
        case PointStatus::Ok: return "ok";
        case PointStatus::None: return "none";
        case PointStatus::Error: break;
    }
    return "error";
}

}  // namespace

std::string curve_csv(const Curve& curve) {
    std::string out;
    out.append(quantity_info(curve.quantity).name);
    out.append(",status,limiting,size,size_1,size_2,size_3");
    const bool ordered = !curve.order_source.empty();
    if (ordered) out.append(",order");
    out.append(CSV_RECORD_END);
    for (const CurvePoint& point : curve.points) {
        append_number(out, point.x);
        out.push_back(',');
        out.append(status_word(point.status));
        out.push_back(',');
        if (point.status == PointStatus::Ok) {
            out.append(point.condition->FLOWLABEL);
            out.push_back(',');
            append_number(out, point.size);
        } else {
            out.push_back(',');
        }
        for (const double size : point.results.SIZE) {
            out.push_back(',');
            // A design that could not be sized has no candidates.
            if (point.status != PointStatus::Error) append_number(out, size);
        }
        if (ordered) {
            out.push_back(',');
            if (point.order) append_number(out, *point.order);
        }
        out.append(CSV_RECORD_END);
    }
    return out;
}

}  // namespace culvert
