#pragma once
// The two ways a line is written, and where lines go.
//
// Every line ends with CR LF. A list-style line write puts one blank before
// its text (or writes a lone blank); a formatted write follows an edit list of
// texts, nX, Fw.d, Aw and / items and adds nothing of its own.

#include <array>
#include <cstddef>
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
class EditList {
public:
    EditList& text(std::string_view characters);
    EditList& x(int blanks);                     // nX
    EditList& f(int w, int d, double value);     // Fw.d
    EditList& a(int w, std::string_view value);  // Aw
    EditList& slash();                           // ends the current line
    // The lines so far; the end of the list ends the last one.
    std::string_view text() const { return long_.empty() ? std::string_view(short_.data(), size_) : long_; }

private:
    void append(std::string_view characters);
    void append(std::size_t count, char c);

    // The lines on the stack while they are short, as every edit list of the
    // report is; in long_ from the first character that does not fit.
    std::array<char, 512> short_;
    std::size_t size_ = 0;
    std::string long_;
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
