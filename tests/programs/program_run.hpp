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
        // The console and the diagnostics are caught beside it, so that the run
        // directory holds only what the program makes, whatever its permissions.
        pattern = (fs::temp_directory_path() / "culvert-streams-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        streams_ = pattern;
    }
    void TearDown() override {
        std::error_code ignored;
        fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(dir_, ignored);
        fs::remove_all(streams_, ignored);
    }

    // `before`: shell commands run in the directory just before the program,
    // in the same shell ("umask 027; "), or a prefix of its command line.
    Outcome run(const std::string& before = "") const { return run_with("", before); }

    // The binary with `arguments` (written as a shell would take them).
    Outcome run_with(const std::string& arguments, const std::string& before = "") const {
        const fs::path console = streams_ / "console.out";
        const fs::path diagnostics = streams_ / "diagnostics.out";
        const std::string command = "cd '" + dir_.string() + "' && { " + before + " '" CULVERT_BINARY "' " +
                                    arguments + " >'" + console.string() + "' 2>'" + diagnostics.string() + "'; }";
        const int raw = std::system(command.c_str());
        Outcome outcome;
        outcome.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        outcome.console = read_file(console);
        outcome.diagnostics = read_file(diagnostics);
        fs::remove(console);
        fs::remove(diagnostics);
        EXPECT_EQ(temporaries(dir_), "") << "left behind by a run";
        return outcome;
    }

    // The temporary files of a report (hidden, named after the report) in a directory.
    static std::string temporaries(const fs::path& directory) {
        std::string names;
        for (const fs::directory_entry& entry : fs::directory_iterator(directory)) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with(".")) names += name + " ";
        }
        return names;
    }

    fs::path dir_;
    fs::path streams_;
};

}  // namespace culvert_test
