// The interrupt clean-up: registrations of any length, the bound on how many
// at once, and a signal held back while a temporary file is being created.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "culvert/ground/platform.hpp"
#include "culvert/interrupt/interrupt_cleanup.hpp"

namespace fs = std::filesystem;
using culvert::RemovalOnInterrupt;
using culvert::temporary_files_to_remove;

namespace {

TEST(RemovalOnInterrupt, PathsOfAnyLengthAreRegisteredWholeUntilForgotten) {
    // 4096 bytes and more: as long as the system's own bound on a path, and past it.
    for (const std::size_t length : {std::size_t{1}, std::size_t{4095}, std::size_t{4096}, std::size_t{100000}}) {
        std::string path(length, 'x');
        path.front() = '/';
        {
            const RemovalOnInterrupt removal(path);
            EXPECT_EQ(temporary_files_to_remove(), std::vector<std::string>{path}) << length;
        }
        EXPECT_EQ(temporary_files_to_remove(), std::vector<std::string>{}) << length;
    }
}

TEST(RemovalOnInterrupt, SeveralAtOnceUpToTheBoundThenARefusal) {
    std::vector<std::unique_ptr<RemovalOnInterrupt>> removals;
    for (std::size_t i = 0; i < RemovalOnInterrupt::MOST_FILES; ++i) {
        removals.push_back(std::make_unique<RemovalOnInterrupt>("/tmp/file" + std::to_string(i)));
    }
    EXPECT_EQ(temporary_files_to_remove().size(), RemovalOnInterrupt::MOST_FILES);
    EXPECT_THROW(RemovalOnInterrupt("/tmp/one too many"), std::length_error);
    removals.erase(removals.begin() + 3);
    const RemovalOnInterrupt again("/tmp/again");  // in the slot set free
    const std::vector<std::string> registered = temporary_files_to_remove();
    EXPECT_EQ(registered.size(), RemovalOnInterrupt::MOST_FILES);
    EXPECT_EQ(std::count(registered.begin(), registered.end(), "/tmp/file3"), 0);
    EXPECT_EQ(std::count(registered.begin(), registered.end(), "/tmp/again"), 1);
}

// A signal that comes while a file is being created waits until the
// creation and the registration are both done, then removes the file.
TEST(RemovalOnInterruptDeathTest, ASignalHeldBackDuringTheCreationRemovesTheFileAfterwards) {
    char pattern[] = "/tmp/culvert-interrupt-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const fs::path directory = pattern;
    const std::string file = (directory / ".out.txt.abcdef").string();
    EXPECT_EXIT(
        {
            std::unique_ptr<RemovalOnInterrupt> removal;
            {
                const culvert::platform::InterruptsHeld held;
                std::raise(SIGTERM);  // held back: nothing happens yet
                std::ofstream(file) << "half";
                removal = std::make_unique<RemovalOnInterrupt>(file);
                if (!fs::exists(file)) std::_Exit(1);
            }
            std::_Exit(2);  // not reached: the signal is handled as the hold ends
        },
        testing::KilledBySignal(SIGTERM), "");
    EXPECT_FALSE(fs::exists(file));
    fs::remove_all(directory);
}

}  // namespace
