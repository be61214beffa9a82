#pragma once
// The two ways a line is written, and where lines go.
//
// Every line ends with CR LF. A list-style line write puts one blank before
// its text (or writes a lone blank); a formatted write follows an edit list of
// texts, nX, Fw.d, Aw and / items and adds nothing of its own.

#include <array>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

namespace culvert {

// Where the lines of a channel go.
class TextSink {
public:
    virtual ~TextSink() = default;
    virtual void write(std::string_view bytes) = 0;
};

// A sink that keeps what it is given, for tests, measurements and for
// composing a text that is written at once.
class StringSink final : public TextSink {
public:
    void write(std::string_view bytes) override { text.append(bytes); }
    std::string text;
};

// The fixed-point field Fw.d: rounded on the exact binary value (ties to
// even), no minus sign on a result that rounds to zero, the zero before the
// point dropped only when the field is one character too narrow for it,
// w asterisks when it does not fit; NaN and Infinity left-justified after
// one blank.
std::string fixed_field(double value, int w, int d);

// The same field appended to `out`.
void append_fixed_field(std::string& out, double value, int w, int d);

// The same field written over out[0, w) (nothing for w <= 0); returns the
// end of the field.
char* put_fixed_field(char* out, double value, int w, int d);

// An edit list, built item by item in the order it is written:
//   EditList().slash().text("   Inlet Submergence = ...")
//   EditList().x(3).text("CBn").x(2).f(12, 3, size).f(12, 3, yc) ...
// The lines are composed in one buffer, on the stack while they fit (a whole
// report does, some 3 kB), each field formatted in place; the items are
// inlined, so that a constant text is a few moves.
class EditList {
public:
    EditList() : at_(short_), end_(short_ + sizeof short_) {}
    // The buffer points into itself.
    EditList(const EditList&) = delete;
    EditList& operator=(const EditList&) = delete;

    [[gnu::always_inline]] EditList& text(std::string_view characters) {
        std::memcpy(room(characters.size()), characters.data(), characters.size());
        at_ += characters.size();
        return *this;
    }
    // nX
    [[gnu::always_inline]] EditList& x(int blanks) {
        if (blanks <= 0) return *this;
        const auto count = static_cast<std::size_t>(blanks);
        std::memset(room(count), ' ', count);
        at_ += count;
        return *this;
    }
    // Fw.d (see fixed_field)
    [[gnu::always_inline]] EditList& f(int w, int d, double value) {
        if (w <= 0) return *this;
        at_ = put_fixed_field(room(static_cast<std::size_t>(w)), value, w, d);
        return *this;
    }
    // Aw: the value right-justified in w characters, or its first w.
    EditList& a(int w, std::string_view value) {
        if (w <= 0) return *this;
        const auto width = static_cast<std::size_t>(w);
        if (value.size() >= width) return text(value.substr(0, width));
        return x(static_cast<int>(width - value.size())).text(value);
    }
    // / ends the current line.
    [[gnu::always_inline]] EditList& slash() { return text("\r\n"); }
    // A whole list-style line: one blank, the text, the line end.
    EditList& list(std::string_view line) { return text(" ").text(line).slash(); }

    // The lines so far; the end of the list ends the last one.
    std::string_view text() const { return {start(), static_cast<std::size_t>(at_ - start())}; }

private:
    // Where `count` more bytes go.
    [[gnu::always_inline]] char* room(std::size_t count) {
        if (static_cast<std::size_t>(end_ - at_) < count) grow(count);
        return at_;
    }
    void grow(std::size_t count);
    const char* start() const { return long_.empty() ? short_ : long_.data(); }

    char short_[4096];
    std::string long_;
    char* at_;
    char* end_;
};

// List-style line write: one blank and the text, or a lone blank.
void write_list(TextSink& channel, std::string_view text);
void write_list(TextSink& channel);

// Formatted write of an edit list.
void write_formatted(TextSink& channel, const EditList& list);

// List-style lines composed at compile time, to be written at once: each text
// with one blank before it and CR LF after it ("" gives a lone blank).
//   constexpr auto CLOSING = list_lines("first line", "second line");
//   out.write(CLOSING.view());
template <std::size_t Size>
struct ComposedLines {
    std::array<char, Size> bytes{};
    constexpr std::string_view view() const { return {bytes.data(), Size}; }
};

template <std::size_t... N>
consteval ComposedLines<(0 + ... + (N - 1 + 3))> list_lines(const char (&... texts)[N]) {
    ComposedLines<(0 + ... + (N - 1 + 3))> lines;
    std::size_t at = 0;
    const auto put = [&](const char* text, std::size_t size) {
        lines.bytes[at++] = ' ';
        for (std::size_t i = 0; i < size; ++i) lines.bytes[at++] = text[i];
        lines.bytes[at++] = '\r';
        lines.bytes[at++] = '\n';
    };
    (put(texts, N - 1), ...);
    return lines;
}

}  // namespace culvert
