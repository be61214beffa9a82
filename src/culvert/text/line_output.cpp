#include "culvert/text/line_output.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "culvert/decimal/decimal_text.hpp"

namespace culvert {

namespace {

// The word of a NaN or infinite value, after one blank when it fits.
void append_special_field(std::string& out, std::string_view word, int w) {
    const auto width = static_cast<std::size_t>(w);
    if (word.size() > width) {
        out.append(width, '*');
        return;
    }
    const std::size_t start = out.size();
    if (word.size() < width) out.push_back(' ');
    out.append(word);
    out.append(width - (out.size() - start), ' ');
}

// The field from the exact decimal expansion of the binary value, rounded to
// nearest with ties to even.
void append_expanded_field(std::string& out, double value, int w, int d) {
    const auto width = static_cast<std::size_t>(w);
    const std::string expansion = fixed_decimal(value, d);
    std::string_view text(expansion);
    // A result that rounds to zero carries no minus sign.
    if (text[0] == '-' && text.find_first_not_of("-0.") == std::string_view::npos) text.remove_prefix(1);
    std::string_view sign;
    if (text[0] == '-') {
        sign = text.substr(0, 1);
        text.remove_prefix(1);
    }
    if (sign.size() + text.size() == width + 1 && text.substr(0, 2) == "0.") text.remove_prefix(1);
    if (sign.size() + text.size() > width) {
        out.append(width, '*');
        return;
    }
    out.append(width - sign.size() - text.size(), ' ').append(sign).append(text);
}

// The widest field formed on the stack; wider ones go the general way.
constexpr std::size_t WIDEST_SHORT_FIELD = 64;

// The word of a NaN or infinite value into a field of w characters.
void format_special_field(char* field, std::string_view word, std::size_t width) {
    if (word.size() > width) {
        std::memset(field, '*', width);
        return;
    }
    std::memset(field, ' ', width);
    std::memcpy(field + (word.size() < width ? 1 : 0), word.data(), word.size());
}

#if defined(__SIZEOF_INT128__)
__extension__ typedef unsigned __int128 uint128;

constexpr std::uint64_t POWERS_OF_TEN[] = {
    1u, 10u, 100u, 1000u, 10000u, 100000u, 1000000u, 10000000u, 100000000u, 1000000000u,
    10000000000u, 100000000000u, 1000000000000u, 10000000000000u, 100000000000000u,
    1000000000000000u, 10000000000000000u, 100000000000000000u, 1000000000000000000u,
    10000000000000000000u,
};
constexpr int MOST_DECIMALS = 18;

constexpr char DIGIT_PAIRS[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Fw.d of a finite value into field[0, w) when the value times 10^d, rounded,
// fits 64 bits: the value is M * 2^E exactly, so M * 10^d (at most 113 bits)
// shifted right by -E, rounded to nearest with ties to even, gives the digits
// with integer arithmetic alone. Returns false for the values it leaves to
// the exact decimal expansion (integers of 2^53 and more, digits beyond 64
// bits, more than 18 decimals).
bool format_rounded_field(char* field, double value, std::size_t width, int d) {
    if (d < 0 || d > MOST_DECIMALS) return false;
    std::uint64_t bits = 0;  // std::bit_cast, which libc++ 13 (the WebAssembly build's) lacks
    std::memcpy(&bits, &value, sizeof bits);
    const bool negative = (bits >> 63) != 0;
    const int biased_exponent = static_cast<int>((bits >> 52) & 0x7FF);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    const std::uint64_t M = biased_exponent == 0 ? fraction : fraction | (std::uint64_t{1} << 52);
    const int E = (biased_exponent == 0 ? 1 : biased_exponent) - 1075;
    if (E >= 0) return false;
    const uint128 scaled = uint128{M} * POWERS_OF_TEN[d];
    const int shift = -E;
    uint128 q = 0;
    if (shift < 120) {  // beyond, the scaled value is below half a unit: it rounds to 0
        q = scaled >> shift;
        // The bits shifted out, at the top: above 2^127 is above half a unit.
        const uint128 rest = scaled << (128 - shift);
        constexpr uint128 HALF = uint128{1} << 127;
        if (rest > HALF || (rest == HALF && (q & 1) != 0)) ++q;
    }
    if ((q >> 64) != 0) return false;

    auto rest = static_cast<std::uint64_t>(q);
    const bool minus = negative && rest != 0;  // no minus sign on a result that rounds to zero

    // The text: the sign, the integer digits (at least one, "0" when the
    // rounded value is below 1), the point and d decimals.
    // The number of digits from the number of bits (log10(2) ~ 1233 / 4096), corrected by one.
    const int bits_used = 64 - std::countl_zero(rest | 1);
    auto digits = static_cast<std::size_t>((bits_used * 1233) >> 12);
    if (rest >= POWERS_OF_TEN[digits]) ++digits;
    if (digits == 0) digits = 1;  // a zero
    const auto decimals = static_cast<std::size_t>(d);
    std::size_t integer_digits = digits > decimals ? digits - decimals : 1;
    std::size_t length = (minus ? 1 : 0) + integer_digits + (decimals > 0 ? 1 + decimals : 0);
    // The zero before the point goes only when the field is one too narrow.
    if (length == width + 1 && decimals > 0 && digits <= decimals) {
        integer_digits = 0;
        --length;
    }
    if (length > width) {
        std::memset(field, '*', width);
        return true;
    }
    // Right to left, two digits at a time: the decimals, the point, the
    // integer digits, the sign, the blanks.
    char* p = field + width;
    const auto put_digits = [&](std::size_t count) {
        for (; count >= 2; count -= 2) {
            const auto pair = static_cast<std::size_t>(rest % 100);
            rest /= 100;
            p -= 2;
            std::memcpy(p, DIGIT_PAIRS + 2 * pair, 2);
        }
        if (count == 1) {
            *--p = static_cast<char>('0' + rest % 10);
            rest /= 10;
        }
    };
    put_digits(decimals);
    if (decimals > 0) *--p = '.';
    put_digits(integer_digits);
    if (minus) *--p = '-';
    while (p != field) *--p = ' ';
    return true;
}
#else
bool format_rounded_field(char*, double, std::size_t, int) { return false; }
#endif

// Fw.d into field[0, w) for w up to WIDEST_SHORT_FIELD; false for a value
// left to the exact decimal expansion.
[[gnu::always_inline]] inline bool format_field(char* field, double value, int w, int d) {
    const auto width = static_cast<std::size_t>(w);
    if (std::isnan(value)) {
        format_special_field(field, "NaN", width);
        return true;
    }
    if (std::isinf(value)) {
        format_special_field(field, value < 0 ? "-Infinity" : "Infinity", width);
        return true;
    }
    return format_rounded_field(field, value, width, d);
}

}  // namespace

void append_fixed_field(std::string& out, double value, int w, int d) {
    if (w <= 0) return;
    char field[WIDEST_SHORT_FIELD];
    if (static_cast<std::size_t>(w) <= sizeof field && format_field(field, value, w, d)) {
        out.append(field, static_cast<std::size_t>(w));
    } else if (std::isnan(value)) {
        append_special_field(out, "NaN", w);
    } else if (std::isinf(value)) {
        append_special_field(out, value < 0 ? "-Infinity" : "Infinity", w);
    } else {
        append_expanded_field(out, value, w, d);
    }
}

char* put_fixed_field(char* out, double value, int w, int d) {
    if (w <= 0) return out;
    const auto width = static_cast<std::size_t>(w);
    if (width > WIDEST_SHORT_FIELD || !format_field(out, value, w, d)) {
        const std::string field = fixed_field(value, w, d);
        std::memcpy(out, field.data(), width);
    }
    return out + width;
}

std::string fixed_field(double value, int w, int d) {
    std::string field;
    append_fixed_field(field, value, w, d);
    return field;
}

void EditList::grow(std::size_t count) {
    const auto used = static_cast<std::size_t>(at_ - start());
    const std::size_t size = std::max(2 * static_cast<std::size_t>(end_ - start()), used + count);
    if (long_.empty()) long_.assign(short_, used);
    long_.resize(size);
    at_ = long_.data() + used;
    end_ = long_.data() + size;
}

void write_list(TextSink& channel, std::string_view text) {
    // One write per line, from the stack when the line is short.
    char line[256];
    if (text.size() + 3 <= sizeof line) {
        line[0] = ' ';
        std::memcpy(line + 1, text.data(), text.size());
        line[text.size() + 1] = '\r';
        line[text.size() + 2] = '\n';
        channel.write(std::string_view(line, text.size() + 3));
        return;
    }
    std::string long_line;
    long_line.reserve(text.size() + 3);
    long_line.append(" ").append(text).append("\r\n");
    channel.write(long_line);
}

void write_list(TextSink& channel) { channel.write(" \r\n"); }

void write_formatted(TextSink& channel, const EditList& list) {
    channel.write(list.text());
    channel.write("\r\n");
}

}  // namespace culvert
