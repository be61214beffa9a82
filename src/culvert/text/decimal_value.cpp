#include "culvert/text/decimal_value.hpp"

#include <charconv>
#include <cstdlib>
#include <string>
#include <system_error>

namespace culvert {

double decimal_value(std::string_view text) {
#if defined(__cpp_lib_to_chars)
    // std::from_chars takes no plus sign.
    const char* first = text.data() + (!text.empty() && text[0] == '+' ? 1 : 0);
    const char* last = text.data() + text.size();
    double value = 0.0;
    if (std::from_chars(first, last, value) == std::from_chars_result{last, std::errc()}) return value;
#endif
    // strtod rounds as correctly; it alone where the C++ library has no
    // floating-point from_chars (libc++ 13, the WebAssembly build's).
    const std::string terminated(text);
    return std::strtod(terminated.c_str(), nullptr);
}

}  // namespace culvert
