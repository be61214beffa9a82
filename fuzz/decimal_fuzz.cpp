// Arbitrary bytes as doubles, eight bytes each (every bit pattern: signs,
// subnormals, infinities, NaNs): the program's shortest decimals must be
// std::to_chars's text character for character, and read back to the same
// double. A short tail is taken as the low bytes of one more pattern.
// The same bytes as the text of a batch table's field: a number there must
// have decimal_value's double, however the batch reads it.

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <system_error>

#include "culvert/batch/table_number.hpp"
#include "culvert/decimal/decimal_text.hpp"
#include "culvert/decimal/decimal_value.hpp"
#include "fuzz_check.hpp"

namespace {

using namespace culvert;

void check(double x) {
    char expected[64];
    char written[SHORTEST_DECIMAL_SIZE];
    const std::string_view shortest(expected, std::to_chars(expected, expected + sizeof expected, x).ptr);
    const std::string_view ours(written, write_shortest_decimal(written, x));
    FUZZ_CHECK(ours == shortest);
    if (std::isfinite(x)) {
        double back = 0.0;
        const auto read = std::from_chars(written, written + ours.size(), back);
        FUZZ_CHECK(read.ec == std::errc() && read.ptr == written + ours.size());
        FUZZ_CHECK(std::memcmp(&back, &x, sizeof x) == 0);
    }
    const std::string_view scientific(
        expected, std::to_chars(expected, expected + sizeof expected, x, std::chars_format::scientific).ptr);
    FUZZ_CHECK(std::string_view(written, write_shortest_scientific(written, x)) == scientific);
}

void check_field(std::string_view text) {
    double value = 0.0;
    const NumberParse parse = parse_number(text, value);
    if (parse != NumberParse::Ok && parse != NumberParse::TooLarge) return;
    while (text.front() == ' ' || text.front() == '\t') text.remove_prefix(1);
    while (text.back() == ' ' || text.back() == '\t') text.remove_suffix(1);
    const double expected = decimal_value(text);
    if (parse == NumberParse::TooLarge) {
        FUZZ_CHECK(std::isinf(expected));
    } else {
        FUZZ_CHECK(std::memcmp(&value, &expected, sizeof value) == 0);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    check_field(std::string_view(reinterpret_cast<const char*>(data), size));
    while (size > 0) {
        std::uint64_t bits = 0;
        const std::size_t n = size < sizeof bits ? size : sizeof bits;
        std::memcpy(&bits, data, n);
        double x = 0.0;
        std::memcpy(&x, &bits, sizeof x);
        check(x);
        data += n;
        size -= n;
    }
    return 0;
}
