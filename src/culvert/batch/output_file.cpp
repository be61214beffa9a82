#include "culvert/batch/output_file.hpp"

#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include "culvert/batch/interrupt_cleanup.hpp"
#include "culvert/ground/platform.hpp"
#include "culvert/ground/run_end.hpp"
#include "culvert/table/file_errors.hpp"

namespace culvert {

namespace {

constexpr std::size_t FLUSH_SIZE = 64 * 1024;

// The file a path names in the end: itself, or where its link points.
std::string resolve_link(const std::string& path) {
    try {
        const std::filesystem::path named = platform::path_from_utf8(path);
        std::error_code error;
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(named, error))) return path;
        const std::filesystem::path resolved = std::filesystem::canonical(named, error);
        if (error) return path;  // a dangling link is replaced
        return platform::utf8_path(resolved);
    } catch (const std::exception&) {  // a name that is not UTF-8 (Windows)
        return path;
    }
}

std::string directory_of(const std::string& path) {
    const std::size_t slash = path.find_last_of(platform::PATH_SEPARATORS);
    if (slash == std::string::npos) return "";
    return path.substr(0, slash + 1);
}

std::string name_of(const std::string& path) {
    const std::size_t slash = path.find_last_of(platform::PATH_SEPARATORS);
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

ReplacingFile::ReplacingFile(std::string path) : path_(std::move(path)), target_(resolve_link(path_)) {
    const platform::FileKind kind = platform::kind_of(target_);
    if (kind != platform::FileKind::Missing && kind != platform::FileKind::Regular) {
        if (kind == platform::FileKind::Directory) fail("write", EISDIR);
        descriptor_ = platform::open_for_writing(target_, platform::Creation::OpenExisting);
        if (descriptor_ < 0) fail("open", errno);
        return;
    }
    // A hidden name beside the target, unique to this process.
    std::string stem = directory_of(target_);
    stem += '.';
    stem += name_of(target_);
    stem += '.';
    stem += std::to_string(platform::process_id());
    for (int attempt = 0; descriptor_ < 0; ++attempt) {
        temporary_ = stem;
        if (attempt > 0) temporary_.append("-").append(std::to_string(attempt));
        temporary_ += ".tmp";
        descriptor_ = platform::open_for_writing(temporary_, platform::Creation::CreateNew);
        if (descriptor_ < 0 && (errno != EEXIST || attempt == 100)) {
            const int error = errno;
            temporary_.clear();
            fail("create", error);
        }
    }
    set_temporary_file_to_remove(temporary_.c_str());
}

ReplacingFile::~ReplacingFile() {
    if (descriptor_ >= 0) platform::close_file(descriptor_);
    if (!committed_ && !temporary_.empty()) {
        set_temporary_file_to_remove(nullptr);
        platform::remove_file(temporary_);
    }
}

void ReplacingFile::write(std::string_view bytes) {
    pending_.append(bytes);
    if (pending_.size() >= FLUSH_SIZE) flush();
}

void ReplacingFile::flush() {
    std::size_t done = 0;
    while (done < pending_.size()) {
        const std::ptrdiff_t put = platform::write_some(descriptor_, pending_.data() + done, pending_.size() - done);
        if (put > 0) {
            done += static_cast<std::size_t>(put);
        } else {
            fail("write", put < 0 ? errno : EIO);
        }
    }
    pending_.clear();
}

void ReplacingFile::commit() {
    flush();
    if (!temporary_.empty() && platform::sync_file(descriptor_) != 0) fail("write", errno);
    const int descriptor = descriptor_;
    descriptor_ = -1;
    if (platform::close_file(descriptor) != 0) fail("write", errno);
    if (!temporary_.empty() && platform::replace_file(temporary_, target_) != 0) fail("replace", errno);
    committed_ = true;
    set_temporary_file_to_remove(nullptr);
}

void ReplacingFile::fail(const char* action, int error) const {
    std::string reason = describe_error(error);
    if (error == ENOENT) reason = "no such directory";
    throw RunEnd(ExitStatus::InputOrFile, std::string("cannot ") + action + " " + path_ + ": " + reason);
}

}  // namespace culvert
