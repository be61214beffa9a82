/*
 * Checks the progress line of a batch in two steps: first its wording, as computed from rows,
 * bytes, total size and elapsed seconds, then when it is drawn to a sink and erased.
 */
#include "culvert/batch/progress.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

namespace culvert {
namespace {

TEST(BatchProgress, LineShowsRowsRateShareAndTimeLeftWhereTheSizeIsKnown) {
    struct Case {
        std::uint64_t rows, bytes;
        std::optional<std::uint64_t> total;
        double seconds;
        const char* line;
    };
    // Share and time left come from bytes, not rows: 250 of 1000 bytes in 10 s leave 750, hence
    // 25% and 30 s. Fractions are cut, not rounded: 99.9% shows as 99%.
    const Case cases[] = {
        {1234567, 250, 1000, 10.0, "culvert batch: 1,234,567 rows (25%), 123,456 rows/s, 0:30 left"},
        {999, 999, 1000, 1.5, "culvert batch: 999 rows (99%), 666 rows/s, 0:00 left"},
        {1, 1, 3000, 1.0, "culvert batch: 1 row (0%), 1 rows/s, 49:59 left"},
        {5000, 10, 400000, 1.0, "culvert batch: 5,000 rows (0%), 5,000 rows/s, 11:06:39 left"},
        // A pipe or a device: no share and no time left.
        {42000, 5000000, std::nullopt, 2.0, "culvert batch: 42,000 rows, 21,000 rows/s"},
        {0, 0, 1000, 0.0, "culvert batch: 0 rows"},
    };
    for (const Case& c : cases) EXPECT_EQ(ProgressLine::text(c.rows, c.bytes, c.total, c.seconds), c.line);
}

TEST(BatchProgress, DrawnOnlyAfterASecondAndClearedAtTheEnd) {
    StringSink terminal;
    // Times are passed in as offsets from this start, so the test needs no waiting.
    const auto start = ProgressLine::Clock::now();
    {
        ProgressLine progress(&terminal, 1000, start);
        progress.update(10, 100, start + std::chrono::milliseconds(900));
        EXPECT_EQ(terminal.text, "");
        progress.update(20, 200, start + std::chrono::milliseconds(1000));
        // The carriage return overwrites the line in place, and the escape erases what a longer
        // earlier line would leave behind.
        EXPECT_EQ(terminal.text, "\rculvert batch: 20 rows (20%), 20 rows/s, 0:04 left\033[K");
        progress.update(30, 300, start + std::chrono::milliseconds(1100));  // too soon to redraw
        EXPECT_EQ(terminal.text.find("30 rows"), std::string::npos);
    }
    // The inner block has ended, so the destructor has written this; the sink is declared outside
    // to outlive it.
    EXPECT_EQ(terminal.text.substr(terminal.text.size() - 4), "\r\033[K") << "cleared when it goes";
}

}  // namespace
}  // namespace culvert
