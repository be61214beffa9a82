// The rows a batch tells of as it writes them (the page's progress): after
// every block, in input order, with the bytes read through the last row, so
// that the table up to those bytes, sized alone, gives the whole output's
// first rows.

#include <gtest/gtest.h>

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
    int run(const std::string& table, const std::string& output, std::vector<Told>* told = nullptr) {
        culvert::BatchSettings settings;
        settings.input = (dir_ / table).string();
        settings.output = (dir_ / output).string();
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

TEST_F(BatchRowsWritten, AfterEveryBlockTheRowsSoFarAndTheBytesThroughThem) {
    // A quoted line break, empty rows, a row without a size and a typing
    // error among 700 rows: three blocks of up to 256.
    std::string table = "\xEF\xBB\xBFid,note,mode,inlet,Q,S0,L,HW,TW,n,Ke,Kx,given\r\n";
    for (int i = 0; i < 700; ++i) {
        const std::string id = std::to_string(i);
        switch (i % 7) {
            case 0: table += id + ",\"two\r\nlines\",2,1,5.0,0.01,30,1.0,0.3,0.013,0.5,1.0,2.0\r\n"; break;
            case 1: table += ",,,,,,,,,,,,\r\n"; break;
            case 2: table += id + ",,2,1,5.O,0.01,30,1.0,0.3,0.013,0.5,1.0,2.0\r\n"; break;
            case 3: table += id + ",,2,2,5.68,0.01,30.0,2.447,1.0,0.013,0.5,1.0,2.0\r\n"; break;
            default: table += id + ",,3,1,3.0,0.005,40.0,1.5,0.4,0.013,0.5,1.0,\r\n"; break;
        }
    }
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

}  // namespace
