#pragma once
// Writing comma-separated tables (RFC 4180): a field is put in double quotes,
// its quotes doubled, only when it holds a comma, a quote or a line break.

#include <cstddef>
#include <string>
#include <string_view>

#include "culvert/decimal/decimal_text.hpp"

namespace culvert {

// Appends one field, quoted when it needs to be; the caller writes the commas.
void append_csv_field(std::string& out, std::string_view field);

// The same written at `out`, which has room for csv_field_room(field)
// characters; returns the end of the text.
char* write_csv_field(char* out, std::string_view field);
constexpr std::size_t csv_field_room(std::string_view field) { return 2 * field.size() + 2; }

// A number as the tables write it (the batch table, the points of a curve):
// the shortest text that reads back to the same double; NaN, Infinity and
// -Infinity in words.
void append_number(std::string& out, double value);

// The same written at `out`, which has room for NUMBER_SIZE characters;
// returns the end of the text.
inline constexpr std::size_t NUMBER_SIZE = SHORTEST_DECIMAL_SIZE;  // "-Infinity" is shorter
char* write_number(char* out, double value);

// The end of every record of a written table.
inline constexpr std::string_view CSV_RECORD_END = "\r\n";

}  // namespace culvert
