// The rows a batch tells of as it writes them (the page's progress): after
// every block, in input order, with the bytes read through the last row, so
// that the table up to those bytes, sized alone, gives the whole output's
// first rows. And a table shared out in ranges of rows (the page's workers):
// the outputs joined are the whole table's output.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "../support/fresh_directory.hpp"
#include "culvert/batch/batch_run.hpp"

namespace {

using culvert_test::read_file;
using culvert_test::write_file;

struct Told {
    culvert::RowCounts written;
    std::uint64_t bytes_read;
};

class BatchRowsWritten : public culvert_test::InFreshDirectory {
protected:
    // Runs the batch on `table` (a file in the directory) into `output`; the
    // rows told of go to `told` when it is given.
    int run(const std::string& table, const std::string& output, std::vector<Told>* told = nullptr,
            culvert::RowRange rows = {}) {
        culvert::BatchSettings settings;
        settings.input = (dir_ / table).string();
        settings.output = (dir_ / output).string();
        settings.rows = rows;
        if (told != nullptr) {
            settings.rows_written = [told](const culvert::RowCounts& written, std::uint64_t bytes_read) {
                told->push_back({written, bytes_read});
            };
        }
        culvert::StringSink out;
        culvert::StringSink err;
        return culvert::run_batch(settings, out, err);
    }
};

// A quoted line break, empty rows, a row without a size and a typing error
// among 700 rows: three blocks of up to 256. `separator` between the fields,
// after a byte-order mark and an empty line. After the first block the
// numbers have no decimal mark: they settle none, and the first block's holds.
std::string mixed_table(char separator = ',') {
    struct Row {
        const char* start;  // after the id; the empty row has no id
        const char* marked;
        const char* unmarked;
    };
    static constexpr Row ROWS[7] = {
        {",\"two\r\nlines\",2,1,", "5.0,0.01,30,1.0,0.3,0.013,0.5,1.0,2.0", "5,1e-2,30,1,3e-1,13e-3,5e-1,1,2"},
        {nullptr, ",,,,,,,,,,,,", ",,,,,,,,,,,,"},
        {",,2,1,", "5.O,0.01,30,1.0,0.3,0.013,0.5,1.0,2.0", "5O,1e-2,30,1,3e-1,13e-3,5e-1,1,2"},
        {",,2,2,", "5.68,0.01,30.0,2.447,1.0,0.013,0.5,1.0,2.0", "568e-2,1e-2,30,2447e-3,1,13e-3,5e-1,1,2"},
        {",,3,1,", "3.0,0.005,40.0,1.5,0.4,0.013,0.5,1.0,", "3,5e-3,40,15e-1,4e-1,13e-3,5e-1,1,"},
        {",,3,1,", "3.0,0.005,40.0,1.5,0.4,0.013,0.5,1.0,", "3,5e-3,40,15e-1,4e-1,13e-3,5e-1,1,"},
        {",,3,1,", "3.0,0.005,40.0,1.5,0.4,0.013,0.5,1.0,", "3,5e-3,40,15e-1,4e-1,13e-3,5e-1,1,"},
    };
    std::string table = "\xEF\xBB\xBF\r\nid,note,mode,inlet,Q,S0,L,HW,TW,n,Ke,Kx,given\r\n";
    for (int i = 0; i < 700; ++i) {
        const Row& row = ROWS[i % 7];
        if (row.start != nullptr) table += std::to_string(i) + row.start;
        table += i < 256 ? row.marked : row.unmarked;
        table += "\r\n";
    }
    for (char& c : table) {
        if (c == ',') c = separator;
    }
    return table;
}

TEST_F(BatchRowsWritten, AfterEveryBlockTheRowsSoFarAndTheBytesThroughThem) {
    const std::string table = mixed_table();
    write_file(dir_ / "table.csv", table);
    std::vector<Told> told;
    EXPECT_EQ(run("table.csv", "sized.csv", &told), 1);
    const std::string sized = read_file(dir_ / "sized.csv");

    ASSERT_EQ(told.size(), 3u);
    EXPECT_EQ(told[0].written.rows(), 256u);
    EXPECT_EQ(told[1].written.rows(), 512u);
    const culvert::RowCounts& all = told.back().written;
    EXPECT_EQ(all.rows(), 700u);
    EXPECT_EQ(all.empty, 100u);
    EXPECT_EQ(all.error, 100u);
    EXPECT_EQ(all.none, 100u);
    EXPECT_EQ(all.ok, 400u);
    EXPECT_EQ(told.back().bytes_read, table.size());

    // A range tells of its own rows only.
    std::vector<Told> told_of_range;
    EXPECT_EQ(run("table.csv", "range.csv", &told_of_range, {300, 400}), 1);
    ASSERT_FALSE(told_of_range.empty());
    EXPECT_EQ(told_of_range.back().written.rows(), 100u);

    // The table through a block's last row, sized alone: the output's rows so far.
    for (const Told& block : told) {
        ASSERT_EQ(table.substr(block.bytes_read - 2, 2), "\r\n");
        write_file(dir_ / "first.csv", table.substr(0, block.bytes_read));
        run("first.csv", "first-sized.csv");
        const std::string first = read_file(dir_ / "first-sized.csv");
        EXPECT_EQ(first, sized.substr(0, first.size()));
        EXPECT_EQ(first.size() == sized.size(), block.bytes_read == table.size());
    }
}

// The ranges that the page's workers size, joined in order, give the output
// of the whole table: cut at and beside the blocks' edges, among the rows
// that fail, in tables whose decimal mark the first block settles (a point
// after semicolons, where a table that began later would take a comma).
TEST_F(BatchRowsWritten, RangesJoinedAreTheWholeOutput) {
    for (const char separator : {',', ';'}) {
        SCOPED_TRACE(std::string("separated by ") + separator);
        write_file(dir_ / "table.csv", mixed_table(separator));
        ASSERT_EQ(run("table.csv", "whole.csv"), 1);
        const std::string whole = read_file(dir_ / "whole.csv");
        const std::vector<std::vector<std::uint64_t>> cuts = {
            {0}, {1}, {2}, {255}, {256}, {257}, {350}, {699}, {700}, {701}, {256, 512}, {100, 101, 600}};
        for (const std::vector<std::uint64_t>& at : cuts) {
            SCOPED_TRACE("cut at " + std::to_string(at.front()) + (at.size() > 1 ? " and on" : ""));
            std::string joined;
            int worst = 0;
            std::uint64_t first = 0;
            for (std::size_t i = 0; i <= at.size(); ++i) {
                const std::uint64_t end = i < at.size() ? at[i] : UINT64_MAX;
                worst = std::max(worst, run("table.csv", "part.csv", nullptr, {first, end}));
                joined += read_file(dir_ / "part.csv");
                first = end;
            }
            EXPECT_EQ(worst, 1);
            EXPECT_EQ(joined, whole);
        }
    }
}

}  // namespace
