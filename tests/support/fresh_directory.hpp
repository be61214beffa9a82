#pragma once
// A fresh directory per test under the system's temporary directory, removed
// with all it holds afterwards; whole files read and written byte for byte,
// and the names a run may have left in a directory.

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>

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

// A new directory "<prefix>-XXXXXX" under the temporary directory, in `made`;
// a fatal failure when none can be made.
inline void make_directory(const std::string& prefix, fs::path& made) {
    std::string pattern = (fs::temp_directory_path() / (prefix + "-XXXXXX")).string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    made = pattern;
}

// Removes a directory and all it holds, also one a test has closed to writing.
inline void remove_directory(const fs::path& directory) {
    std::error_code ignored;
    fs::permissions(directory, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(directory, ignored);
}

// The names in a directory (not below it) that `pick` takes, each followed by
// a space: "" when there are none.
template <class Pick>
std::string names_in(const fs::path& directory, Pick pick) {
    std::string names;
    for (const fs::directory_entry& entry : fs::directory_iterator(directory)) {
        const std::string name = entry.path().filename().string();
        if (pick(name)) names += name + " ";
    }
    return names;
}

// The names in a directory other than those known.
inline std::string names_other_than(const fs::path& directory, std::initializer_list<std::string_view> known) {
    return names_in(directory, [known](const std::string& name) {
        for (const std::string_view k : known) {
            if (name == k) return false;
        }
        return true;
    });
}

// The fixture: every test in a fresh directory of its own, dir_.
class InFreshDirectory : public testing::Test {
protected:
    void SetUp() override { make_directory("culvert-test", dir_); }
    void TearDown() override { remove_directory(dir_); }

    fs::path dir_;
};

}  // namespace culvert_test
