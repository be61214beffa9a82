#pragma once
// List-directed reading of INPUT.TXT.
//
// Every read starts on a new line and fills its targets in order, across as
// many lines as needed; the rest of its last line is dropped. A read with no
// targets consumes one line unseen. Values are separated by blanks (space,
// tab, carriage return), a comma with or without blanks around it, or a line
// end; a comma first in a read or right after another separator is an empty
// value that leaves its target unchanged; a slash ends the read; r*c repeats
// c and r* repeats the empty value. End of file and a malformed value end the
// run with a diagnostic naming channel 5 and the file.

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

namespace culvert {

class InputReader {
public:
    using Target = std::variant<int*, double*>;

    // text: the whole file; path: the file's full path, for diagnostics.
    InputReader(std::string text, std::string path);

    // A read with no targets: consumes exactly one line without scanning it.
    void skip_line();

    // A read that fills the targets in order (or ends at a slash).
    void read(std::initializer_list<Target> targets);

    static constexpr int CHANNEL = 5;

private:
    void skip_separating_blanks();
    bool next_line();
    std::string_view take_token();
    void assign(const Target& target, std::string_view value);
    void finish_read();
    [[noreturn]] void fail_end_of_file() const;
    [[noreturn]] void fail_syntax(std::string_view value, const char* why) const;

    std::string text_;
    std::string path_;
    std::size_t next_line_start_ = 0;  // first byte not yet consumed by a read
    std::size_t cursor_ = 0;           // scan position inside the current read
    std::size_t line_end_ = 0;         // end of the line holding cursor_
};

}  // namespace culvert
