#pragma once
// The fixture of the whole-program tests: a fresh directory per test, and the
// built binary run in it with its console and diagnostics captured.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace culvert_test {

namespace fs = std::filesystem;

inline std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void write_file(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

struct Outcome {
    int status = -1;
    std::string console;
    std::string diagnostics;
};

// A fresh directory per test, removed afterwards.
class ProgramRun : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "culvert-test-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        std::error_code ignored;
        fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(dir_, ignored);
    }

    Outcome run() const {
        const std::string command = "cd '" + dir_.string() + "' && '" CULVERT_BINARY "' >console.out 2>diagnostics.out";
        const int raw = std::system(command.c_str());
        Outcome outcome;
        outcome.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        outcome.console = read_file(dir_ / "console.out");
        outcome.diagnostics = read_file(dir_ / "diagnostics.out");
        fs::remove(dir_ / "console.out");
        fs::remove(dir_ / "diagnostics.out");
        return outcome;
    }

    fs::path dir_;
};

}  // namespace culvert_test
