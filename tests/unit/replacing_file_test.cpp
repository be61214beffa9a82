// The writer that replaces the report and the output files of the commands:
// what the whole-program tests cannot time, an interrupt while the temporary
// file exists, and the size at which a command's output goes out.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "culvert/ground/run_end.hpp"
#include "culvert/interrupt/interrupt_cleanup.hpp"
#include "culvert/replace/replacing_file.hpp"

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

TEST_F(ReplacingFileTest, TheTemporaryFileIsRegisteredForRemovalJustWhileItExists) {
    culvert::ReplacingFile file(target_, WHOLE);
    EXPECT_EQ(culvert::temporary_files_to_remove(), std::vector<std::string>{});
    file.open();
    const std::vector<std::string> registered = culvert::temporary_files_to_remove();
    ASSERT_EQ(registered.size(), 1u);
    EXPECT_TRUE(fs::exists(registered[0]));
    EXPECT_EQ(fs::path(registered[0]).parent_path(), dir_);
    file.complete();
    EXPECT_EQ(culvert::temporary_files_to_remove(), std::vector<std::string>{});
    EXPECT_EQ(names(), std::vector<std::string>{"out.txt"});
}

// A file whose temporary name is longer than the system takes (4096 bytes
// with the 8 bytes the name adds): the creation fails loudly, with the
// system's error, and nothing stays registered.
TEST_F(ReplacingFileTest, ATemporaryNameTooLongForTheSystemFailsLoudlyAndLeavesNothingRegistered) {
    fs::path deep = dir_;
    while (deep.string().size() < 3950) deep /= std::string(100, 'd');
    fs::create_directories(deep);
    const std::string target = (deep / std::string(4090 - deep.string().size() - 1, 'x')).string();
    ASSERT_EQ(target.size(), 4090u);
    const culvert::ReplacingFile::Style naming_the_failure{
        [](std::string_view, culvert::ReplacingFile::Step step, int error) {
            return std::to_string(static_cast<int>(step)) + " " + std::to_string(error);
        },
        SIZE_MAX};
    culvert::ReplacingFile file(target, naming_the_failure);
    try {
        file.open();
        ADD_FAILURE() << "opened";
    } catch (const culvert::RunEnd& end) {
        EXPECT_EQ(end.status(), culvert::ExitStatus::InputOrFile);
        EXPECT_EQ(end.diagnostic(), std::to_string(static_cast<int>(culvert::ReplacingFile::Step::Create)) + " " +
                                        std::to_string(ENAMETOOLONG));
    }
    EXPECT_EQ(culvert::temporary_files_to_remove(), std::vector<std::string>{});
    EXPECT_TRUE(fs::is_empty(deep));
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
