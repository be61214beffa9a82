#pragma once
// Writing comma-separated tables (RFC 4180): a field is put in double quotes,
// its quotes doubled, only when it holds a comma, a quote or a line break.

#include <string>
#include <string_view>

namespace culvert {

// Appends one field, quoted when it needs to be; the caller writes the commas.
void append_csv_field(std::string& out, std::string_view field);

// The end of every record of a written table.
inline constexpr std::string_view CSV_RECORD_END = "\r\n";

}  // namespace culvert
