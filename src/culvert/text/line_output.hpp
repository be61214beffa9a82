#pragma once
// The two ways a line is written, and where lines go.
//
// Every line ends with CR LF. A list-style line write puts one blank before
// its text (or writes a lone blank); a formatted write follows an edit list of
// texts, nX, Fw.d, Aw and / items and adds nothing of its own.

#include <string>
#include <string_view>

namespace culvert {

// Where the lines of a channel go.
class TextSink {
public:
    virtual ~TextSink() = default;
    virtual void write(std::string_view bytes) = 0;
};

// A sink that keeps what it is given, for tests and measurements.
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

// An edit list, built item by item in the order it is written:
//   EditList().slash().text("   Inlet Submergence = ...")
//   EditList().x(3).text("CBn").x(2).f(12, 3, size).f(12, 3, yc) ...
class EditList {
public:
    EditList& text(std::string_view characters);
    EditList& x(int blanks);                              // nX
    EditList& f(int w, int d, double value);              // Fw.d
    EditList& a(int w, std::string_view value);           // Aw
    EditList& slash();                                    // ends the current line
    std::string lines() const { return out_ + "\r\n"; }   // the end of the list ends the line

private:
    std::string out_;
};

// List-style line write: one blank and the text, or a lone blank.
void write_list(TextSink& channel, std::string_view text);
void write_list(TextSink& channel);

// Formatted write of an edit list.
void write_formatted(TextSink& channel, const EditList& list);

}  // namespace culvert
