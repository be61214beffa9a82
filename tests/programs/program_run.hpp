#pragma once
// The fixture of the whole-program tests: a fresh directory per test, and the
// built binary run in it with its console and diagnostics captured.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "../support/fresh_directory.hpp"

namespace culvert_test {

struct Outcome {
    int status = -1;
    std::string console;
    std::string diagnostics;
};

// The parts of `text` between the separators (one part more than separators).
inline std::vector<std::string> split(const std::string& text, const std::string& separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find(separator, start)) != std::string::npos; start = end + separator.size()) {
        parts.push_back(text.substr(start, end - start));
    }
    parts.push_back(text.substr(start));
    return parts;
}

class ProgramRun : public InFreshDirectory {
protected:
    void SetUp() override {
        InFreshDirectory::SetUp();
        // The console and the diagnostics are caught beside it, so that the run
        // directory holds only what the program makes, whatever its permissions.
        make_directory("culvert-streams", streams_);
    }
    void TearDown() override {
        InFreshDirectory::TearDown();
        remove_directory(streams_);
    }

    // `before`: shell commands run in the directory just before the program,
    // in the same shell ("umask 027; "), or a prefix of its command line.
    Outcome run(const std::string& before = "") const { return run_with("", before); }

    // The binary with `arguments` (written as a shell would take them).
    Outcome run_with(const std::string& arguments, const std::string& before = "") const {
        return launch(dir_, arguments, before, "");
    }

    // The same in another directory, such as one inside dir_.
    Outcome run_in(const fs::path& directory, const std::string& arguments) const {
        return launch(directory, arguments, "", "");
    }

    // The console sent to `file` (such as /dev/full) instead of caught.
    Outcome run_console_to(const std::string& file, const std::string& arguments) const {
        return launch(dir_, arguments, "", file);
    }

    // The temporary files of a report (hidden, named after the report) in a directory.
    static std::string temporaries(const fs::path& directory) {
        return names_in(directory, [](const std::string& name) { return name.starts_with("."); });
    }

    fs::path streams_;

private:
    Outcome launch(const fs::path& directory, const std::string& arguments, const std::string& before,
                   std::string console_to) const {
        const fs::path console = streams_ / "console.out";
        const fs::path diagnostics = streams_ / "diagnostics.out";
        if (console_to.empty()) console_to = console.string();
        const std::string command = "cd '" + directory.string() + "' && { " + before + " '" CULVERT_BINARY "' " +
                                    arguments + " </dev/null >'" + console_to + "' 2>'" + diagnostics.string() +
                                    "'; }";
        const int raw = std::system(command.c_str());
        Outcome outcome;
        outcome.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        outcome.console = read_file(console);
        outcome.diagnostics = read_file(diagnostics);
        fs::remove(console);
        fs::remove(diagnostics);
        EXPECT_EQ(temporaries(directory), "") << "left behind by a run";
        return outcome;
    }
};

}  // namespace culvert_test
