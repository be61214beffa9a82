#include "culvert/table/csv_writer.hpp"

#include <algorithm>
#include <cmath>

#include "culvert/text/decimal_text.hpp"

namespace culvert {

void append_csv_field(std::string& out, std::string_view field) {
    // One pass with the four characters written out: find_first_of would
    // search the set of them for every character of the field.
    const auto needs_quotes = [](char c) { return c == ',' || c == '"' || c == '\r' || c == '\n'; };
    if (std::none_of(field.begin(), field.end(), needs_quotes)) {
        out.append(field);
        return;
    }
    out.push_back('"');
    for (const char c : field) {
        if (c == '"') out.push_back('"');
        out.push_back(c);
    }
    out.push_back('"');
}

void append_number(std::string& out, double value) {
    if (std::isnan(value)) {
        out.append("NaN");
    } else if (std::isinf(value)) {
        out.append(value < 0 ? "-Infinity" : "Infinity");
    } else {
        char text[SHORTEST_DECIMAL_SIZE];
        out.append(text, static_cast<std::size_t>(write_shortest_decimal(text, value) - text));
    }
}

}  // namespace culvert
