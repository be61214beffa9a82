#pragma once
// The pieces of JSON text the explanation is written with. Three functions
// rather than a JSON library: the numbers must be the program's own shortest
// decimals (the batch's and the page's figures), which no library writes.

#include <string>
#include <string_view>

namespace culvert {

// A JSON string: the quotes, the escapes RFC 8259 requires (quote, backslash,
// control characters), UTF-8 passed through and any byte that is not part of
// well-formed UTF-8 replaced with U+FFFD, so that the text stays valid JSON
// whatever an input file held.
std::string json_string(std::string_view text);

// A JSON number in the shortest form that reads back to the same double
// ("5", "0.013", "1.5e-05"); "null" for not-a-number and the infinities,
// which JSON cannot write.
std::string json_number(double value);

inline std::string json_bool(bool value) { return value ? "true" : "false"; }

}  // namespace culvert
