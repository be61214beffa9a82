#include "culvert/table/csv_writer.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>


namespace culvert {

namespace {

// One pass with the four characters written out: find_first_of would
// search the set of them for every character of the field.
bool needs_quotes(std::string_view field, char separator) {
    return std::any_of(field.begin(), field.end(),
                       [separator](char c) { return c == separator || c == '"' || c == '\r' || c == '\n'; });
}

char* write_word(char* out, std::string_view text) {
    std::memcpy(out, text.data(), text.size());
    return out + text.size();
}

// NaN and the infinities as the tables write them, or null for a finite value.
const char* word_for(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    return nullptr;
}

}  // namespace

void append_csv_field(std::string& out, std::string_view field, char separator) {
    if (!needs_quotes(field, separator)) {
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

char* write_csv_field(char* out, std::string_view field, char separator) {
    if (!needs_quotes(field, separator)) {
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

char* write_number(char* out, double value, char decimal_mark) {
    if (const char* word = word_for(value)) return write_word(out, word);
    char* const end = write_shortest_decimal(out, value);
    if (decimal_mark != '.') std::replace(out, end, '.', decimal_mark);
    return end;
}

void append_number(std::string& out, double value, char decimal_mark) {
    char text[NUMBER_SIZE];
    out.append(text, static_cast<std::size_t>(write_number(text, value, decimal_mark) - text));
}

void append_fixed_number(std::string& out, double value, int decimals, char decimal_mark) {
    if (const char* word = word_for(value)) {
        out.append(word);
        return;
    }
    std::string text = fixed_decimal(value, decimals);
    // The report prints a negative value that rounds to zero without its sign.
    if (text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
    if (decimal_mark != '.') std::replace(text.begin(), text.end(), '.', decimal_mark);
    out.append(text);
}

}  // namespace culvert
