// The writer that replaces the report and the output files of the commands:
// what the whole-program tests cannot time, an interrupt while the temporary
// file exists, and the size at which a command's output goes out.

#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "culvert/channels/replacing_file.hpp"

namespace fs = std::filesystem;

namespace {

std::string diagnostic(std::string_view name, culvert::ReplacingFile::Step, int) { return std::string(name); }

const culvert::ReplacingFile::Style WHOLE{diagnostic, SIZE_MAX};
const culvert::ReplacingFile::Style STREAMED{diagnostic, 4};

class ReplacingFileTest : public testing::Test {
protected:
    void SetUp() override {
        char name[] = "/tmp/culvert-replacing-XXXXXX";
        ASSERT_NE(::mkdtemp(name), nullptr);
        dir_ = name;
        target_ = (dir_ / "out.txt").string();
        std::ofstream(target_) << "earlier";
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::vector<std::string> names() const {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(dir_)) found.push_back(entry.path().filename().string());
        return found;
    }
    std::string content() const {
        std::ifstream in(target_);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    fs::path dir_;
    std::string target_;
};

using ReplacingFileDeathTest = ReplacingFileTest;

TEST_F(ReplacingFileDeathTest, AnInterruptRemovesTheTemporaryFileAndLeavesTheEarlierOne) {
    for (const int signal_number : {SIGINT, SIGTERM, SIGHUP}) {
        EXPECT_EXIT(
            {
                culvert::ReplacingFile file(target_, WHOLE);
                file.open();
                file.write("half a file");
                if (names().size() != 2) std::_Exit(1);  // the temporary file beside the target
                std::raise(signal_number);
                std::_Exit(2);
            },
            testing::KilledBySignal(signal_number), "")
            << signal_number;
        EXPECT_EQ(names(), std::vector<std::string>{"out.txt"});
        EXPECT_EQ(content(), "earlier");
    }
}

TEST_F(ReplacingFileDeathTest, ASignalIgnoredFromTheStartStaysIgnored) {
    EXPECT_EXIT(
        {
            std::signal(SIGHUP, SIG_IGN);  // as nohup starts a program
            culvert::ReplacingFile file(target_, WHOLE);
            file.open();
            file.write("new");
            std::raise(SIGHUP);
            file.complete();
            std::_Exit(0);
        },
        testing::ExitedWithCode(0), "");
    EXPECT_EQ(names(), std::vector<std::string>{"out.txt"});
    EXPECT_EQ(content(), "new");
}

TEST_F(ReplacingFileTest, AStreamedFileGoesOutInPiecesAndAppearsOnlyWhenComplete) {
    culvert::ReplacingFile file(target_, STREAMED);
    file.open();
    file.write("ab");
    file.write("cdef");  // past the flush size: written to the temporary file
    EXPECT_EQ(content(), "earlier");
    ASSERT_EQ(names().size(), 2u);
    file.write("g");
    file.complete();
    EXPECT_EQ(content(), "abcdefg");
    EXPECT_EQ(names(), std::vector<std::string>{"out.txt"});
}

TEST_F(ReplacingFileTest, AnAbandonedFileLeavesTheEarlierOneAndNoTemporaryFile) {
    {
        culvert::ReplacingFile file(target_, STREAMED);
        file.open();
        file.write("a longer text than the flush size");
    }  // destroyed incomplete, as when a run ends with a diagnostic
    EXPECT_EQ(content(), "earlier");
    EXPECT_EQ(names(), std::vector<std::string>{"out.txt"});
}

}  // namespace
