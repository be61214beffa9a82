#pragma once
// The progress line of a long batch on a terminal: rows done, rows per
// second and, where the size of the input is known, the share done and the
// time left. It appears once the batch has run for a second, is redrawn a
// few times a second in place, and is cleared at the end.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "culvert/text/line_output.hpp"

namespace culvert {

class ProgressLine {
public:
    using Clock = std::chrono::steady_clock;

    // `terminal` null: no progress line at all. `total_bytes`: the size of
    // the input when it is a regular file.
    ProgressLine(TextSink* terminal, std::optional<std::uint64_t> total_bytes, Clock::time_point start);
    ~ProgressLine();
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    void update(std::uint64_t rows, std::uint64_t bytes_read, Clock::time_point now);
    // Clears the line if it was shown.
    void clear();

    // The text of the line (without the carriage return and the erasing).
    static std::string text(std::uint64_t rows, std::uint64_t bytes_read, std::optional<std::uint64_t> total_bytes,
                            double seconds);

private:
    TextSink* terminal_;
    std::optional<std::uint64_t> total_bytes_;
    Clock::time_point start_;
    Clock::time_point last_drawn_{};
    bool shown_ = false;
};

}  // namespace culvert
