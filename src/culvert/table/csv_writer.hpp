#pragma once
// Writing delimited tables (RFC 4180, with the separator of the table): a
// field is put in double quotes, its quotes doubled, only when it holds the
// separator, a quote or a line break.

#include <cstddef>
#include <string>
#include <string_view>

#include "culvert/decimal/decimal_text.hpp"

namespace culvert {

// The end of every record of a written table, unless it follows its input's.
inline constexpr std::string_view CSV_RECORD_END = "\r\n";

// How a table is written, so that a spreadsheet opens its output as it
// opened its input: the separator of the fields, the decimal mark of the
// numbers, the end of each record and whether it begins with a UTF-8
// byte-order mark.
struct CsvDialect {
    char separator = ',';
    char decimal_mark = '.';
    std::string_view record_end = CSV_RECORD_END;
    bool byte_order_mark = false;
};

// Appends one field, quoted when it needs to be; the caller writes the separators.
void append_csv_field(std::string& out, std::string_view field, char separator = ',');

// The same written at `out`, which has room for csv_field_room(field)
// characters; returns the end of the text.
char* write_csv_field(char* out, std::string_view field, char separator = ',');
constexpr std::size_t csv_field_room(std::string_view field) { return 2 * field.size() + 2; }

// A number as the tables write it (the batch table, the points of a curve):
// the shortest text that reads back to the same double, with `decimal_mark`
// for its point; NaN, Infinity and -Infinity in words.
void append_number(std::string& out, double value, char decimal_mark = '.');

// The same written at `out`, which has room for NUMBER_SIZE characters;
// returns the end of the text.
inline constexpr std::size_t NUMBER_SIZE = SHORTEST_DECIMAL_SIZE;  // "-Infinity" is shorter
char* write_number(char* out, double value, char decimal_mark = '.');

// A number rounded to `decimals` places as the report prints it (the exact
// binary value rounded, ties to even; no minus sign on a value that rounds
// to zero), with `decimal_mark` for its point; NaN and the infinities in
// words as above.
void append_fixed_number(std::string& out, double value, int decimals, char decimal_mark = '.');

}  // namespace culvert
