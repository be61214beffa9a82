#include "culvert/text/input_reader.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "culvert/decimal/decimal_value.hpp"
#include "culvert/ground/run_end.hpp"

namespace culvert {

namespace {

// What a character is to a list-directed read, one table look-up each.
enum CharacterClass : unsigned char { BLANK = 1, SEPARATOR = 2, STAR = 4 };
constexpr std::array<unsigned char, 256> CHARACTER_CLASSES = [] {
    std::array<unsigned char, 256> classes{};
    classes[' '] = classes['\t'] = classes['\r'] = BLANK;
    classes[','] = classes['/'] = SEPARATOR;
    classes['*'] = STAR;
    return classes;
}();
unsigned char class_of(char c) { return CHARACTER_CLASSES[static_cast<unsigned char>(c)]; }

bool is_blank(char c) { return (class_of(c) & BLANK) != 0; }
bool is_digit(char c) { return static_cast<unsigned char>(c - '0') < 10; }

// The characters of a value a diagnostic shows.
constexpr std::size_t SHOWN = 32;

// The value as it may safely appear in a one-line diagnostic.
std::string printable(std::string_view value) {
    std::string out;
    for (char c : value.substr(0, SHOWN)) out += (c >= ' ' && c <= '~') ? c : '?';
    if (value.size() > SHOWN) out += "...";
    return out;
}

// An optional sign and digits only.
bool is_integer_form(std::string_view s) {
    if (!s.empty() && (s[0] == '+' || s[0] == '-')) s.remove_prefix(1);
    return !s.empty() && std::all_of(s.begin(), s.end(), is_digit);
}

enum class RealParse { Ok, NotANumber, TooLarge };

// Optional sign, digits with or without a decimal point (at least one digit),
// optional exponent letter E, D or Q (either case), optional sign, digits.
RealParse parse_real(std::string_view s, double& out) {
    // The digits as an integer while it stays exact (up to 2^53), the
    // decimals after the point and the exponent given.
    constexpr std::uint64_t EXACT_LIMIT = std::uint64_t{1} << 53;
    std::uint64_t mantissa = 0;
    bool exact = true;
    int decimals = 0;
    std::size_t i = 0;
    const bool negative = i < s.size() && s[i] == '-';
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t digits = 0;
    const auto take_digit = [&](char c) {
        mantissa = mantissa * 10 + static_cast<std::uint64_t>(c - '0');
        if (mantissa > EXACT_LIMIT) exact = false;
        ++digits;
    };
    while (i < s.size() && is_digit(s[i]) && exact) take_digit(s[i++]);
    while (i < s.size() && is_digit(s[i])) { ++i; ++digits; }
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && is_digit(s[i]) && exact) { take_digit(s[i++]); ++decimals; }
        while (i < s.size() && is_digit(s[i])) { ++i; ++digits; }
    }
    if (digits == 0) return RealParse::NotANumber;
    std::size_t letter = std::string_view::npos;
    int exponent = 0;
    if (i < s.size()) {
        if (std::string_view("EeDdQq").find(s[i]) == std::string_view::npos) return RealParse::NotANumber;
        letter = i++;
        const bool negative_exponent = i < s.size() && s[i] == '-';
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        std::size_t exponent_digits = 0;
        for (; i < s.size() && is_digit(s[i]); ++i, ++exponent_digits) {
            if (exponent < 100000) exponent = exponent * 10 + (s[i] - '0');
        }
        if (exponent_digits == 0 || i != s.size()) return RealParse::NotANumber;
        if (negative_exponent) exponent = -exponent;
    }
    // Digits and power of ten both exact: one rounding, without the text.
    if (double value = 0.0; exact && exact_decimal_value(mantissa, exponent - decimals, value)) {
        out = negative ? -value : value;
        return RealParse::Ok;
    }
    // The decimal text in the C library's form: the exponent letter as 'e'.
    std::string normal(s);
    if (letter != std::string_view::npos) normal[letter] = 'e';
    const double value = decimal_value(normal);
    if (std::isinf(value)) return RealParse::TooLarge;
    out = value;
    return RealParse::Ok;
}

}  // namespace

InputReader::InputReader(std::unique_ptr<LineSource> source, std::string path, std::size_t line_limit)
    : InputReader(*source, std::move(path), line_limit) {
    owned_source_ = std::move(source);
}

InputReader::InputReader(LineSource& source, std::string path, std::size_t line_limit)
    : source_(&source), path_(std::move(path)), line_limit_(line_limit) {
    line_.reserve(128);  // the lines of a design file, without growing
}

InputReader::InputReader(std::string text, std::string path)
    : InputReader(std::make_unique<StringLineSource>(std::move(text)), std::move(path)) {}

// Makes the next line the current one; false at the end of the file.
bool InputReader::take_line() {
    switch (source_->next_line(line_, line_limit_)) {
        case LineSource::Result::Line: break;
        case LineSource::Result::End: return false;
        case LineSource::Result::TooLong: ++line_number_; fail_line_too_long();
    }
    ++line_number_;
    cursor_ = 0;
    return true;
}

void InputReader::skip_line() {
    if (!take_line()) fail_end_of_file();
}

[[gnu::always_inline]] inline void InputReader::skip_separating_blanks() {
    for (;;) {
        while (cursor_ < line_.size() && is_blank(line_[cursor_])) ++cursor_;
        if (cursor_ < line_.size()) return;
        if (!next_line()) fail_end_of_file();
    }
}

[[gnu::always_inline]] inline std::string_view InputReader::take_token(bool& starred) {
    const std::size_t start = cursor_;
    unsigned char seen = 0;
    for (; cursor_ < line_.size(); ++cursor_) {
        const unsigned char kind = class_of(line_[cursor_]);
        if ((kind & (BLANK | SEPARATOR)) != 0) break;
        seen |= kind;
    }
    starred = (seen & STAR) != 0;
    return std::string_view(line_).substr(start, cursor_ - start);
}

void InputReader::read(std::initializer_list<Target> targets) {
    if (targets.size() == 0) {
        skip_line();
        return;
    }
    if (!take_line()) fail_end_of_file();
    read_first_line_ = line_number_;
    read_span_ = line_.size();
    // The texts are kept as read and made printable only for a message:
    // every run reads its values, few refuse one.
    written_.clear();
    written_.reserve(targets.size());

    const Target* target = targets.begin();
    while (target != targets.end()) {
        skip_separating_blanks();
        const char c = line_[cursor_];
        if (c == ',') {  // an empty value: the target keeps what it had
            ++cursor_;
            ++target;
            continue;
        }
        if (c == '/') break;

        bool starred = false;
        const std::string_view token = take_token(starred);
        if (!starred) {
            assign(*target++, token);
        } else {
            const std::size_t star = token.find('*');
            const std::string_view count_text = token.substr(0, star);
            const std::string_view value = token.substr(star + 1);
            if (count_text.empty() || !std::all_of(count_text.begin(), count_text.end(), is_digit)) {
                fail_syntax(token, "has a bad repeat count");
            }
            // Only as many repeats as there are targets left matter.
            std::size_t count = 0;
            const auto left = static_cast<std::size_t>(targets.end() - target);
            for (char d : count_text) {
                count = std::min<std::size_t>(count * 10 + static_cast<std::size_t>(d - '0'), left + 1);
            }
            if (count == 0) fail_syntax(token, "has a zero repeat count");
            for (std::size_t k = 0; k < count && target != targets.end(); ++k, ++target) {
                if (!value.empty()) assign(*target, value);
            }
        }
        if (target == targets.end()) break;

        // The separator after a value: blanks, at most one comma, or a slash.
        skip_separating_blanks();
        if (line_[cursor_] == ',') {
            ++cursor_;
        } else if (line_[cursor_] == '/') {
            break;
        }
    }
    // The rest of the current line is dropped: the next read takes the next line.
}

// The read goes on to the next line.
bool InputReader::next_line() {
    if (!take_line()) return false;
    read_span_ += 1 + line_.size();
    if (read_span_ > line_limit_) fail_read_too_long();
    return true;
}

void InputReader::assign(const Target& target, std::string_view value) {
    double real = 0.0;
    if (double* const* real_target = std::get_if<double*>(&target)) {
        switch (parse_real(value, real)) {
            case RealParse::Ok:
                **real_target = real;
                written_.emplace_back(*real_target, value.substr(0, SHOWN + 1));  // enough to show it
                return;
            case RealParse::TooLarge: fail_syntax(value, "is too large for a real number");
            case RealParse::NotANumber: fail_syntax(value, "is not a number");
        }
    }
    int* const integer_target = std::get<int*>(target);
    if (is_integer_form(value)) {
        // Accumulate in 64 bits, stopping as soon as the 32-bit range is left.
        const bool negative = value[0] == '-';
        std::int64_t magnitude = 0;
        for (char d : value) {
            if (!is_digit(d)) continue;
            magnitude = magnitude * 10 + (d - '0');
            if (magnitude > std::int64_t{INT32_MAX} + 1) fail_syntax(value, "is out of range for an integer");
        }
        const std::int64_t signed_value = negative ? -magnitude : magnitude;
        if (signed_value > INT32_MAX) fail_syntax(value, "is out of range for an integer");
        *integer_target = static_cast<int>(signed_value);
        return;
    }
    // A real form for an integer: truncated toward zero.
    switch (parse_real(value, real)) {
        case RealParse::Ok: break;
        case RealParse::TooLarge: fail_syntax(value, "is out of range for an integer");
        case RealParse::NotANumber: fail_syntax(value, "is not a number");
    }
    const double truncated = std::trunc(real);
    if (truncated < double(INT32_MIN) || truncated > double(INT32_MAX)) {
        fail_syntax(value, "is out of range for an integer");
    }
    *integer_target = static_cast<int>(truncated);
}

namespace {

// The values a line holds for the list-directed reader up to a slash: runs
// of characters between blanks and commas.
std::size_t count_values(std::string_view text) {
    std::size_t values = 0;
    bool in_value = false;
    for (const char c : text) {
        if (c == '/') break;
        const bool separator = is_blank(c) || c == ',';
        if (!separator && !in_value) ++values;
        in_value = !separator;
    }
    return values;
}

// The first "digits,digits" of a line, as a decimal comma writes a number.
std::string_view decimal_comma(std::string_view line) {
    for (std::size_t i = 1; i + 1 < line.size(); ++i) {
        if (line[i] != ',' || !is_digit(line[i - 1]) || !is_digit(line[i + 1])) continue;
        std::size_t start = i;
        while (start > 0 && (is_digit(line[start - 1]) || line[start - 1] == '.' || line[start - 1] == '-')) --start;
        std::size_t end = i + 1;
        while (end < line.size() && is_digit(line[end])) ++end;
        return line.substr(start, end - start);
    }
    return {};
}

}  // namespace

std::string InputReader::unread_values_note(std::size_t spare) const {
    const std::size_t unread = count_values(std::string_view(line_).substr(cursor_));
    if (unread == 0) return {};
    const std::string_view comma = decimal_comma(line_);
    if (unread <= spare && comma.empty()) return {};
    const std::size_t values = count_values(line_);
    std::string note = "line " + std::to_string(line_number_) + " holds " + std::to_string(values) +
                       " values, the run reads " + std::to_string(values - unread);
    if (!comma.empty()) {
        return note + ": is " + printable(comma) + " a decimal comma? values are separated by commas and blanks";
    }
    return note + "; the rest of the line is not read";
}

std::string InputReader::written(const double* target) const {
    // The last text given it: a repeat count may fill a target twice.
    for (auto it = written_.rbegin(); it != written_.rend(); ++it) {
        if (it->first == target) return printable(it->second);
    }
    return {};
}

void InputReader::fail_value(const std::string& problem) const {
    const std::string lines = read_first_line_ == line_number_
                                  ? "line " + std::to_string(line_number_)
                                  : "lines " + std::to_string(read_first_line_) + " to " + std::to_string(line_number_);
    throw RunEnd(ExitStatus::InputOrFile,
                 "value out of its range on channel 5, file " + path_ + ", " + lines + ": " + problem);
}

void InputReader::fail_end_of_file() const {
    throw RunEnd(ExitStatus::InputOrFile, "end of file on channel 5, file " + path_ +
                                              ": the file holds fewer lines or values than the run reads");
}

void InputReader::fail_syntax(std::string_view value, const char* why) const {
    throw RunEnd(ExitStatus::InputOrFile, "list-input syntax error on channel 5, file " + path_ + ", line " +
                                              std::to_string(line_number_) + ": \"" + printable(value) + "\" " +
                                              why);
}

void InputReader::fail_line_too_long() const {
    throw RunEnd(ExitStatus::InputOrFile, "line too long on channel 5, file " + path_ + ", line " +
                                              std::to_string(line_number_) + ": longer than " +
                                              std::to_string(line_limit_) + " bytes");
}

void InputReader::fail_read_too_long() const {
    throw RunEnd(ExitStatus::InputOrFile, "list input too long on channel 5, file " + path_ + ", lines " +
                                              std::to_string(read_first_line_) + " to " +
                                              std::to_string(line_number_) + ": one read runs on past " +
                                              std::to_string(line_limit_) + " bytes");
}

}  // namespace culvert
