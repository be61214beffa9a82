#include "culvert/table/csv_writer.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>


namespace culvert {

namespace {

// One pass with the four characters written out: find_first_of would
// search the set of them for every character of the field.
bool needs_quotes(std::string_view field) {
    return std::any_of(field.begin(), field.end(),
                       [](char c) { return c == ',' || c == '"' || c == '\r' || c == '\n'; });
}

}  // namespace

void append_csv_field(std::string& out, std::string_view field) {
    if (!needs_quotes(field)) {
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

char* write_csv_field(char* out, std::string_view field) {
    if (!needs_quotes(field)) {
        if (!field.empty()) std::memcpy(out, field.data(), field.size());
        return out + field.size();
    }
    *out++ = '"';
    for (const char c : field) {
        if (c == '"') *out++ = '"';
        *out++ = c;
    }
    *out++ = '"';
    return out;
}

char* write_number(char* out, double value) {
    const auto word = [out](std::string_view text) {
        std::memcpy(out, text.data(), text.size());
        return out + text.size();
    };
    if (std::isnan(value)) return word("NaN");
    if (std::isinf(value)) return word(value < 0 ? "-Infinity" : "Infinity");
    return write_shortest_decimal(out, value);
}

void append_number(std::string& out, double value) {
    char text[NUMBER_SIZE];
    out.append(text, static_cast<std::size_t>(write_number(text, value) - text));
}

}  // namespace culvert
