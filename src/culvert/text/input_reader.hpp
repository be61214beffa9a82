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
//
// Lines are taken one at a time from a LineSource and only the current one is
// held, so memory stays bounded whatever the file holds: a line longer than
// the line limit (1 MiB), or a read whose lines together run past it (a value
// read across an endless run of blank lines), ends the run with a diagnostic
// naming the line.

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "culvert/text/line_source.hpp"

namespace culvert {

class InputReader {
public:
    using Target = std::variant<int*, double*>;

    // The longest line, and the longest stretch of lines one read may span
    // (line ends between them included): far above any design file.
    static constexpr std::size_t LINE_LIMIT = std::size_t{1} << 20;

    // source: the lines of the file; path: the file's full path, for diagnostics.
    InputReader(std::unique_ptr<LineSource> source, std::string path, std::size_t line_limit = LINE_LIMIT);
    // The same on a source that the caller keeps and that outlives the reader.
    InputReader(LineSource& source, std::string path, std::size_t line_limit = LINE_LIMIT);
    // text: the whole file, for tests.
    InputReader(std::string text, std::string path);

    // A read with no targets: consumes exactly one line without scanning it.
    void skip_line();

    // A read that fills the targets in order (or ends at a slash).
    void read(std::initializer_list<Target> targets);

    // After a read: when the line it ended on holds values it left unread,
    // a sentence that says so ("line 6 holds 10 values, the run reads 9: is
    // 2,5 a decimal comma? values are separated by commas and blanks");
    // empty otherwise. Up to `spare` unread values are no news (a pipe's line
    // often keeps the column of a box's given dimension), unless the line
    // holds a decimal comma. Changes nothing of what the read did.
    std::string unread_values_note(std::size_t spare = 0) const;

    // After a read: the text it gave `target` as the file has it ("1.20",
    // "-1.5D0"; the value of "3*1.5" is "1.5"), shortened and made printable
    // as a diagnostic shows a value; empty where the read left the target
    // as it was.
    std::string written(const double* target) const;

    // Ends the run (RunEnd, status 2) on a value the last read gave that no
    // design can have, naming the file and the lines of the read:
    // "value out of its range on channel 5, file .../INPUT.TXT, line 6: the
    // discharge Q = -1.5 m3/s must be above 0".
    [[noreturn]] void fail_value(const std::string& problem) const;

    static constexpr int CHANNEL = 5;

private:
    bool take_line();
    void skip_separating_blanks();
    bool next_line();
    std::string_view take_token(bool& starred);  // starred: the value holds a '*'
    void assign(const Target& target, std::string_view value);
    [[noreturn]] void fail_end_of_file() const;
    [[noreturn]] void fail_syntax(std::string_view value, const char* why) const;
    [[noreturn]] void fail_line_too_long() const;
    [[noreturn]] void fail_read_too_long() const;

    std::unique_ptr<LineSource> owned_source_;
    LineSource* source_;
    std::string path_;
    std::size_t line_limit_;
    std::string line_;                // the current line, without its line end
    std::size_t line_number_ = 0;     // of the current line, from 1
    std::size_t cursor_ = 0;          // scan position in the current line
    std::size_t read_first_line_ = 0; // the line the current read started on
    std::size_t read_span_ = 0;       // bytes of the current read's lines so far
    // The real targets the current read filled and the texts it filled them from.
    std::vector<std::pair<const double*, std::string>> written_;
};

}  // namespace culvert
