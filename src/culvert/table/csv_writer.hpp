#pragma once
// Writing comma-separated tables (RFC 4180): a field is put in double quotes,
// its quotes doubled, only when it holds a comma, a quote or a line break.

#include <string>
#include <string_view>

namespace culvert {

// Appends one field, quoted when it needs to be; the caller writes the commas.
void append_csv_field(std::string& out, std::string_view field);

// A number as the tables write it (the batch table, the points of a curve):
// the shortest text that reads back to the same double; NaN, Infinity and
// -Infinity in words.
void append_number(std::string& out, double value);

// The end of every record of a written table.
inline constexpr std::string_view CSV_RECORD_END = "\r\n";

}  // namespace culvert
