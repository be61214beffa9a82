#include "culvert/batch/progress.hpp"

#include <cmath>

#include "culvert/interrupt/interrupt_cleanup.hpp"

namespace culvert {

namespace {

constexpr auto FIRST_DRAWING = std::chrono::seconds(1);
constexpr auto REDRAWING = std::chrono::milliseconds(250);
constexpr std::string_view CLEAR_LINE = "\r\033[K";

// 1234567 as 1,234,567.
std::string grouped(std::uint64_t value) {
    const std::string digits = std::to_string(value);
    std::string text;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) text.push_back(',');
        text.push_back(digits[i]);
    }
    return text;
}

// Seconds as m:ss or h:mm:ss.
std::string clock_time(double seconds) {
    const auto total = static_cast<std::uint64_t>(std::llround(std::max(seconds, 0.0)));
    const std::uint64_t hours = total / 3600;
    const std::uint64_t minutes = total / 60 % 60;
    const std::uint64_t rest = total % 60;
    std::string text;
    if (hours > 0) text.append(std::to_string(hours)).append(minutes < 10 ? ":0" : ":");
    text.append(std::to_string(minutes)).append(rest < 10 ? ":0" : ":").append(std::to_string(rest));
    return text;
}

}  // namespace

ProgressLine::ProgressLine(TextSink* terminal, std::optional<std::uint64_t> total_bytes, Clock::time_point start)
    : terminal_(terminal), total_bytes_(total_bytes), start_(start) {}

ProgressLine::~ProgressLine() { clear(); }

std::string ProgressLine::text(std::uint64_t rows, std::uint64_t bytes_read, std::optional<std::uint64_t> total_bytes,
                               double seconds) {
    std::string line = "culvert batch: ";
    line += grouped(rows);
    line += rows == 1 ? " row" : " rows";
    const bool known = total_bytes && *total_bytes > 0 && bytes_read > 0 && bytes_read <= *total_bytes;
    if (known) {
        const auto percent = static_cast<unsigned>(100.0 * static_cast<double>(bytes_read) /
                                                   static_cast<double>(*total_bytes));
        line.append(" (").append(std::to_string(percent)).append("%)");
    }
    if (seconds > 0.0) {
        line.append(", ").append(grouped(static_cast<std::uint64_t>(static_cast<double>(rows) / seconds)));
        line += " rows/s";
    }
    if (known && seconds > 0.0) {
        const double left =
            seconds * static_cast<double>(*total_bytes - bytes_read) / static_cast<double>(bytes_read);
        line.append(", ").append(clock_time(left)).append(" left");
    }
    return line;
}

void ProgressLine::update(std::uint64_t rows, std::uint64_t bytes_read, Clock::time_point now) {
    if (terminal_ == nullptr || now - start_ < FIRST_DRAWING) return;
    if (shown_ && now - last_drawn_ < REDRAWING) return;
    last_drawn_ = now;
    const double seconds = std::chrono::duration<double>(now - start_).count();
    std::string line(CLEAR_LINE.substr(0, 1));
    line += text(rows, bytes_read, total_bytes_, seconds);
    line += CLEAR_LINE.substr(1);  // erase what a longer line left
    terminal_->write(line);
    shown_ = true;
    set_progress_line_shown(true);
}

void ProgressLine::clear() {
    if (!shown_) return;
    terminal_->write(CLEAR_LINE);
    shown_ = false;
    set_progress_line_shown(false);
}

}  // namespace culvert
