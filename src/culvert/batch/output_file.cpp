#include "culvert/batch/output_file.hpp"

#include <cerrno>
#include <string>

#include "culvert/table/file_errors.hpp"

namespace culvert {

namespace {

// Written out in pieces of this size: a table may be far larger than memory.
constexpr std::size_t FLUSH_SIZE = 64 * 1024;

std::string output_file_diagnostic(std::string_view path, ReplacingFile::Step step, int error) {
    const char* action = "write";
    switch (step) {
        // A directory cannot be written.
        case ReplacingFile::Step::Open: action = error == EISDIR ? "write" : "open"; break;
        case ReplacingFile::Step::Create: action = "create"; break;
        case ReplacingFile::Step::Write:
        case ReplacingFile::Step::Close: break;
        case ReplacingFile::Step::Replace: action = "replace"; break;
        case ReplacingFile::Step::SyncDirectory: action = "sync the directory of"; break;
        case ReplacingFile::Step::Empty: action = "empty"; break;
    }
    std::string text = "cannot ";
    text.append(action).append(" ").append(path).append(": ");
    // A file that cannot be created where its directory is missing.
    text.append(error == ENOENT ? "no such directory" : describe_error(error));
    return text;
}

}  // namespace

const ReplacingFile::Style OUTPUT_FILE{output_file_diagnostic, FLUSH_SIZE};

}  // namespace culvert
