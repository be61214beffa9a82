#include "culvert/decimal/decimal_text.hpp"

#include <cstdlib>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "culvert/decimal/powers_of_ten.hpp"

namespace culvert {

namespace {

// ---- The shortest decimal of a double (Schubfach, after R. Giulietti's
// "The Schubfach way to render doubles"): the decimal of fewest digits in
// the interval of reals that round to the double, the closest to it when
// several have that many digits, ties to the even one.

// A finite positive double as f x 10^e.
struct Decimal {
    std::uint64_t f;
    int e;
};

constexpr int Q_MIN = -1074;               // the exponent of the least subnormal's unit
constexpr std::uint64_t C_MIN = std::uint64_t{1} << 52;
constexpr std::uint64_t MASK_63 = (std::uint64_t{1} << 63) - 1;

// g for each power of ten 10^-k, k from K_MIN, in its own file.
using shortest_decimal_table::K_MIN;
using shortest_decimal_table::PowerOfTen;
using shortest_decimal_table::POWERS_OF_TEN;

#if defined(__SIZEOF_INT128__)
__extension__ typedef unsigned __int128 Unsigned128;
std::uint64_t multiply_high(std::uint64_t a, std::uint64_t b) {
    return static_cast<std::uint64_t>((static_cast<Unsigned128>(a) * b) >> 64);
}
#else
std::uint64_t multiply_high(std::uint64_t a, std::uint64_t b) {
    const std::uint64_t a0 = a & 0xFFFFFFFF, a1 = a >> 32, b0 = b & 0xFFFFFFFF, b1 = b >> 32;
    const std::uint64_t middle = (a0 * b0 >> 32) + (a1 * b0 & 0xFFFFFFFF) + a0 * b1;
    return a1 * b1 + (a1 * b0 >> 32) + (middle >> 32);
}
#endif

// floor(q log10 2), floor(q log10 2 + log10 3/4) and floor(e log2 10), for
// the exponents of doubles.
int floor_log10_pow2(int q) { return static_cast<int>(q * std::int64_t{661971961083} >> 41); }
int floor_log10_three_quarters_pow2(int q) {
    return static_cast<int>((q * std::int64_t{661971961083} - std::int64_t{274743187321}) >> 41);
}
int floor_log2_pow10(int e) { return static_cast<int>(e * std::int64_t{913124641741} >> 38); }

// cp g 2^-127, rounded to odd.
std::uint64_t round_to_odd(const PowerOfTen& g, std::uint64_t cp) {
    const std::uint64_t x1 = multiply_high(g.low, cp);
    const std::uint64_t y0 = g.high * cp;
    const std::uint64_t y1 = multiply_high(g.high, cp);
    const std::uint64_t z = (y0 >> 1) + x1;
    const std::uint64_t vbp = y1 + (z >> 63);
    return vbp | (((z & MASK_63) + MASK_63) >> 63);
}

// The shortest decimal of c 2^q. The interval of reals that round to it is
// narrower than 10 units of 10^k, so at most one multiple of 10 lies in it:
// that one if so (its zeros are stripped later), else the nearer of the two
// integers around the value that lie in it.
Decimal schubfach(int q, std::uint64_t c) {
    const std::uint64_t out = c & 1;
    const std::uint64_t cb = c << 2;
    const std::uint64_t cbr = cb + 2;
    std::uint64_t cbl = 0;
    int k = 0;
    if (c != C_MIN || q == Q_MIN) {
        cbl = cb - 2;
        k = floor_log10_pow2(q);
    } else {
        // The interval below a power of two is half as wide.
        cbl = cb - 1;
        k = floor_log10_three_quarters_pow2(q);
    }
    const int h = q + floor_log2_pow10(-k) + 2;
    const PowerOfTen& g = POWERS_OF_TEN[k - K_MIN];
    const std::uint64_t vb = round_to_odd(g, cb << h);
    const std::uint64_t vbl = round_to_odd(g, cbl << h);
    const std::uint64_t vbr = round_to_odd(g, cbr << h);

    const std::uint64_t s = vb >> 2;
    if (s >= 10) {
        const std::uint64_t sp10 = s / 10 * 10;
        const std::uint64_t tp10 = sp10 + 10;
        const bool upin = vbl + out <= sp10 << 2;
        const bool wpin = (tp10 << 2) + out <= vbr;
        if (upin != wpin) return {upin ? sp10 : tp10, k};
    }
    const std::uint64_t t = s + 1;
    const bool uin = vbl + out <= s << 2;
    const bool win = (t << 2) + out <= vbr;
    if (uin != win) return {uin ? s : t, k};
    const auto cmp = static_cast<std::int64_t>(vb - ((s + t) << 1));
    return {cmp < 0 || (cmp == 0 && (s & 1) == 0) ? s : t, k};
}

// A finite nonzero magnitude given by its bits (sign cleared).
Decimal shortest_of(std::uint64_t bits) {
    const std::uint64_t t = bits & (C_MIN - 1);
    const int bq = static_cast<int>(bits >> 52);
    if (bq == 0) return schubfach(Q_MIN, t);  // subnormal
    const int mq = -Q_MIN + 1 - bq;
    const std::uint64_t c = C_MIN | t;
    if (0 < mq && mq < 53) {
        // A whole number below 2^53 is its own shortest decimal.
        const std::uint64_t f = c >> mq;
        if (f << mq == c) return {f, 0};
    }
    return schubfach(-mq, c);
}

constexpr char DIGIT_PAIRS[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Eight digits of v (below 10^8), leading zeros included.
void write_eight_digits(char* p, std::uint32_t v) {
    const std::uint32_t high = v / 10000;
    const std::uint32_t low = v % 10000;
    std::memcpy(p, DIGIT_PAIRS + high / 100 * 2, 2);
    std::memcpy(p + 2, DIGIT_PAIRS + high % 100 * 2, 2);
    std::memcpy(p + 4, DIGIT_PAIRS + low / 100 * 2, 2);
    std::memcpy(p + 6, DIGIT_PAIRS + low % 100 * 2, 2);
}

// The significant digits of a decimal f x 10^e (f from 1 to 10^17 - 1):
// where they begin and end in `text` and the exponent of the first.
struct DigitText {
    const char* first;
    std::size_t count;
    int exponent;
};

constexpr std::size_t MOST_DIGITS = 17;
// The digits' buffer: seventeen places and room for copying seventeen
// bytes from any of them, so that the copies have a constant size.
constexpr std::size_t DIGIT_BUFFER = 2 * MOST_DIGITS;

DigitText digit_text(char (&text)[DIGIT_BUFFER], const Decimal& d) {
    // All seventeen places written, then the zeros at both ends left out.
    const auto high = static_cast<std::uint32_t>(d.f / 100000000);  // below 10^9
    const auto low = static_cast<std::uint32_t>(d.f % 100000000);
    text[0] = static_cast<char>('0' + high / 100000000);
    write_eight_digits(text + 1, high % 100000000);
    write_eight_digits(text + 9, low);
    const char* first = text;
    while (*first == '0') ++first;
    const char* last = text + MOST_DIGITS;
    while (last[-1] == '0') --last;
    return {first, static_cast<std::size_t>(last - first),
            d.e + static_cast<int>(MOST_DIGITS) - 1 - static_cast<int>(first - text)};
}

// "e+05", "e-308".
char* write_exponent(char* out, int exponent) {
    *out++ = 'e';
    *out++ = exponent < 0 ? '-' : '+';
    auto magnitude = static_cast<unsigned>(exponent < 0 ? -exponent : exponent);
    if (magnitude >= 100) {
        *out++ = static_cast<char>('0' + magnitude / 100);
        magnitude %= 100;
    }
    std::memcpy(out, DIGIT_PAIRS + magnitude * 2, 2);
    return out + 2;
}

// d.ddde+XX from n digits.
char* write_scientific(char* out, const char* digits, std::size_t n, int exponent) {
    *out++ = digits[0];
    if (n > 1) {
        *out++ = '.';
        std::memcpy(out, digits + 1, n - 1);
        out += n - 1;
    }
    return write_exponent(out, exponent);
}

// The whole number c 2^q (q from 1 to 21, below 2^75) in full.
char* write_whole_number(char* out, std::uint64_t c, int q) {
    const std::uint64_t low = c << q;
    const std::uint64_t high = c >> (64 - q);
    std::uint32_t limbs[3] = {static_cast<std::uint32_t>(low), static_cast<std::uint32_t>(low >> 32),
                              static_cast<std::uint32_t>(high)};
    char reversed[24];
    std::size_t n = 0;
    while (limbs[0] != 0 || limbs[1] != 0 || limbs[2] != 0) {
        std::uint64_t remainder = 0;
        for (int i = 2; i >= 0; --i) {
            const std::uint64_t current = remainder << 32 | limbs[i];
            limbs[i] = static_cast<std::uint32_t>(current / 10);
            remainder = current % 10;
        }
        reversed[n++] = static_cast<char>('0' + remainder);
    }
    while (n > 0) *out++ = reversed[--n];
    return out;
}

// The words std::to_chars writes for a value that is not finite.
char* write_special(char* out, double value) {
    const char* word = std::isnan(value) ? (std::signbit(value) ? "-nan" : "nan") : (value < 0 ? "-inf" : "inf");
    const std::size_t n = std::strlen(word);
    std::memcpy(out, word, n);
    return out + n;
}

// Writes the minus sign of a negative value (-0 included) and gives the
// bits of its magnitude.
std::uint64_t signed_magnitude(char*& out, double value) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    if (bits >> 63 != 0) *out++ = '-';
    return bits & ~(std::uint64_t{1} << 63);
}

}  // namespace

char* write_shortest_decimal(char* out, double value) {
    if (!std::isfinite(value)) return write_special(out, value);
    const std::uint64_t bits = signed_magnitude(out, value);
    if (bits == 0) {
        *out++ = '0';
        return out;
    }
    char text[DIGIT_BUFFER] = {};
    const DigitText t = digit_text(text, shortest_of(bits));
    const char* const digits = t.first;
    const std::size_t n = t.count;
    const int exponent = t.exponent;  // that of the first digit
    const int ni = static_cast<int>(n);
    // The lengths of the two forms; the fixed one is taken on a tie. The
    // copies below move all seventeen digit places at once (the bytes after
    // the n digits are overwritten or left past the end): with the sign the
    // text stays within SHORTEST_DECIMAL_SIZE.
    const int scientific = ni + (n > 1 ? 1 : 0) + 2 + (exponent >= 100 || exponent <= -100 ? 3 : 2);
    const int fixed = exponent >= 0 ? (exponent >= ni - 1 ? exponent + 1 : ni + 1) : ni + 1 - exponent;
    if (fixed > scientific) {
        std::memcpy(out + 1, digits, MOST_DIGITS);
        out[0] = digits[0];
        if (n == 1) return write_exponent(out + 1, exponent);
        out[1] = '.';
        return write_exponent(out + 1 + n, exponent);
    }
    if (exponent < 0) {
        // 0.d, 0.0d, 0.00d or 0.000d (a fourth zero makes the scientific form shorter).
        std::memcpy(out, "0.000", 5);
        out += 1 - exponent;
        std::memcpy(out, digits, MOST_DIGITS);
        return out + n;
    }
    if (exponent < ni - 1) {
        const auto point = static_cast<std::size_t>(exponent + 1);
        std::memcpy(out + 1, digits, MOST_DIGITS);
        for (std::size_t i = 0; i < point; ++i) out[i] = digits[i];
        out[point] = '.';
        return out + n + 1;
    }
    const int bq = static_cast<int>(bits >> 52);
    if (exponent >= ni && bq > 1075) {
        // Zeros after the digits would not be the double's own digits: a
        // double of 2^53 or more is a whole number, written in full.
        return write_whole_number(out, C_MIN | (bits & (C_MIN - 1)), bq - 1075);
    }
    std::memcpy(out, digits, MOST_DIGITS);
    for (int i = ni; i <= exponent; ++i) out[i] = '0';
    return out + exponent + 1;
}

char* write_shortest_scientific(char* out, double value) {
    if (!std::isfinite(value)) return write_special(out, value);
    const std::uint64_t bits = signed_magnitude(out, value);
    if (bits == 0) {
        std::memcpy(out, "0e+00", 5);
        return out + 5;
    }
    char text[DIGIT_BUFFER] = {};
    const DigitText t = digit_text(text, shortest_of(bits));
    return write_scientific(out, t.first, t.count, t.exponent);
}

std::string shortest_decimal(double value) {
    char buffer[SHORTEST_DECIMAL_SIZE];
    return std::string(buffer, write_shortest_decimal(buffer, value));
}

std::string shortest_scientific(double value) {
    char buffer[SHORTEST_DECIMAL_SIZE];
    return std::string(buffer, write_shortest_scientific(buffer, value));
}

namespace portable {

std::string fixed_decimal(double value, int decimals) {
    if (!std::isfinite(value)) {
        char buffer[SHORTEST_DECIMAL_SIZE];
        return std::string(buffer, write_shortest_decimal(buffer, value));
    }
    const int length = std::snprintf(nullptr, 0, "%.*f", decimals, value);
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    std::snprintf(text.data(), text.size(), "%.*f", decimals, value);
    text.pop_back();
    return text;
}

}  // namespace portable

#if defined(__cpp_lib_to_chars)

std::string fixed_decimal(double value, int decimals) {
    // A double has at most 309 integer digits.
    std::string text(static_cast<std::size_t>(320 + (decimals > 0 ? decimals : 0)), '\0');
    const auto result =
        std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed, decimals);
    text.resize(static_cast<std::size_t>(result.ptr - text.data()));
    return text;
}

#else

std::string fixed_decimal(double value, int decimals) { return portable::fixed_decimal(value, decimals); }

#endif

namespace {

// The most digits a figure for people shows, in a run and in all.
constexpr std::size_t FIGURE_DIGITS = 7;

std::size_t longest_digit_run(const std::string& text) {
    std::size_t longest = 0;
    std::size_t run = 0;
    for (const char c : text) {
        run = c >= '0' && c <= '9' ? run + 1 : 0;
        if (run > longest) longest = run;
    }
    return longest;
}

// The digits of a fixed-point text before its point, a lone 0 not counted.
std::size_t integer_digits(const std::string& text) {
    const std::size_t start = !text.empty() && text[0] == '-' ? 1 : 0;
    const std::size_t point = text.find('.');
    const std::size_t digits = (point == std::string::npos ? text.size() : point) - start;
    return digits == 1 && text[start] == '0' ? 0 : digits;
}

}  // namespace

std::string sentence_figure(double value, int decimals) {
    if (!std::isfinite(value)) return shortest_decimal(value);
    if (value > -1e6 && value < 1e6) {
        // Fewer decimals where the integer digits leave no room for them
        // all (12345.678 is 12345.68); again should rounding carry a digit.
        std::string text = fixed_decimal(value, decimals);
        while (decimals > 0 && integer_digits(text) + static_cast<std::size_t>(decimals) > FIGURE_DIGITS) {
            const std::size_t room = FIGURE_DIGITS - std::min(FIGURE_DIGITS, integer_digits(text));
            decimals = std::min(decimals - 1, static_cast<int>(room));
            text = fixed_decimal(value, decimals);
        }
        return text;
    }
    return seven_digit_figure(value);
}

std::string seven_digit_figure(double value) {
    const double rounded = to_seven_digits(value);
    std::string text = shortest_decimal(rounded);
    // 12345680 and 0.0001234567 read better as 1.234568e+07 and 1.234567e-04.
    if (longest_digit_run(text) > FIGURE_DIGITS) text = shortest_scientific(rounded);
    return text;
}

double to_seven_digits(double value) {
    if (!std::isfinite(value)) return value;
    char text[32];
    std::snprintf(text, sizeof text, "%.7g", value);
    return std::strtod(text, nullptr);
}

}  // namespace culvert
