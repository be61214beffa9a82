#include "culvert/text/line_output.hpp"

#include <charconv>
#include <cmath>

namespace culvert {

namespace {

// The word of a NaN or infinite value, after one blank when it fits.
std::string special_field(std::string_view word, int w) {
    const auto width = static_cast<std::size_t>(w);
    if (word.size() > width) return std::string(width, '*');
    std::string field;
    if (word.size() < width) field.push_back(' ');
    field.append(word);
    field.resize(width, ' ');
    return field;
}

}  // namespace

std::string fixed_field(double value, int w, int d) {
    if (w <= 0) return {};
    if (std::isnan(value)) return special_field("NaN", w);
    if (std::isinf(value)) return special_field(value < 0 ? "-Infinity" : "Infinity", w);

    // Exact decimal expansion of the binary value, rounded to nearest with
    // ties to even; a double needs at most 309 integer digits.
    char buffer[512];
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, d);
    if (error != std::errc()) return std::string(static_cast<std::size_t>(w), '*');
    std::string text(buffer, end);

    // A result that rounds to zero carries no minus sign.
    if (text[0] == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);

    const auto width = static_cast<std::size_t>(w);
    if (text.size() == width + 1) {
        const std::size_t zero = text[0] == '-' ? 1 : 0;
        if (text.compare(zero, 2, "0.") == 0) text.erase(zero, 1);
    }
    if (text.size() > width) return std::string(width, '*');
    text.insert(0, width - text.size(), ' ');
    return text;
}

EditList& EditList::text(std::string_view characters) {
    out_.append(characters);
    return *this;
}

EditList& EditList::x(int blanks) {
    out_.append(static_cast<std::size_t>(blanks), ' ');
    return *this;
}

EditList& EditList::f(int w, int d, double value) {
    out_.append(fixed_field(value, w, d));
    return *this;
}

EditList& EditList::a(int w, std::string_view value) {
    const auto width = static_cast<std::size_t>(w);
    if (value.size() >= width) {
        out_.append(value.substr(0, width));
    } else {
        out_.append(width - value.size(), ' ').append(value);
    }
    return *this;
}

EditList& EditList::slash() {
    out_.append("\r\n");
    return *this;
}

void write_list(TextSink& channel, std::string_view text) {
    std::string line;
    line.reserve(text.size() + 3);
    line.append(" ").append(text).append("\r\n");
    channel.write(line);
}

void write_list(TextSink& channel) { channel.write(" \r\n"); }

void write_formatted(TextSink& channel, const EditList& list) { channel.write(list.lines()); }

}  // namespace culvert
