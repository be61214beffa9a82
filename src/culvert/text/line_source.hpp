#pragma once
// Where the input reader takes its lines from, one at a time.
//
// A source hands out the lines of a stream without their line ends ('\n'; a
// carriage return before it stays in the line). A last line without a line
// end is a line like any other; a line end at the very end of the stream does
// not start another line. A line longer than the caller's limit is never held
// whole: the source stops reading it as soon as it passes the limit.

#include <cstddef>
#include <memory>
#include <string>

namespace culvert {

class LineSource {
public:
    enum class Result {
        Line,     // `line` holds the next line
        TooLong,  // the next line is longer than the limit (its start is dropped)
        End,      // no line left
    };

    virtual ~LineSource() = default;

    // Replaces the content of `line` with the next line, when it has at most
    // `limit` bytes.
    virtual Result next_line(std::string& line, std::size_t limit) = 0;
};

// Splits what a stream delivers into lines through a fixed buffer, so that
// at most one line and one buffer are held whatever the stream holds.
class BufferedLineSource : public LineSource {
public:
    Result next_line(std::string& line, std::size_t limit) final;

protected:
    explicit BufferedLineSource(std::size_t buffer_size = 65536);
    // Through the caller's buffer, which outlives the source.
    BufferedLineSource(char* buffer, std::size_t buffer_size);
    // Fills up to `size` bytes of `buffer`; 0 at the end of the stream.
    virtual std::size_t read_some(char* buffer, std::size_t size) = 0;

private:
    std::unique_ptr<char[]> owned_;  // the buffer, unless the caller gave one
    char* buffer_;                   // not cleared: only what was read is looked at
    std::size_t size_;
    std::size_t start_ = 0;  // first byte of the buffer not yet handed out
    std::size_t end_ = 0;    // end of the bytes the buffer holds
    bool at_end_ = false;
};

// The lines of a string, delivered `chunk` bytes at a time like a stream
// that returns short reads: for tests and the fuzz targets, which drive the
// reader on text and not on a file.
class StringLineSource final : public BufferedLineSource {
public:
    explicit StringLineSource(std::string text, std::size_t chunk = 65536);

private:
    std::size_t read_some(char* buffer, std::size_t size) override;

    std::string text_;
    std::size_t chunk_;
    std::size_t offset_ = 0;
};

}  // namespace culvert
