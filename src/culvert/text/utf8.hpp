#pragma once
// Well-formed UTF-8, for the writers of text that other programs parse
// (JSON, SVG): a byte that is not part of a well-formed sequence is
// replaced there, so that a name typed in another encoding cannot make the
// whole document unreadable.

#include <cstddef>
#include <string_view>

namespace culvert {

// The length of the well-formed UTF-8 sequence at text[i] (RFC 3629: no
// overlong forms, no surrogates, nothing above U+10FFFF); 0 when there is none.
std::size_t utf8_sequence(std::string_view text, std::size_t i);

}  // namespace culvert
