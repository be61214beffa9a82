#include "culvert/batch/output_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "culvert/batch/interrupt_cleanup.hpp"
#include "culvert/ground/run_end.hpp"
#include "culvert/table/file_errors.hpp"

namespace culvert {

namespace {

constexpr std::size_t FLUSH_SIZE = 64 * 1024;

// The file a path names in the end: itself, or where its link points.
std::string resolve_link(const std::string& path) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return path;
    char resolved[PATH_MAX];
    if (::realpath(path.c_str(), resolved) == nullptr) return path;  // a dangling link is replaced
    return resolved;
}

std::string directory_of(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return "";
    return path.substr(0, slash + 1);
}

std::string name_of(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

ReplacingFile::ReplacingFile(std::string path) : path_(std::move(path)), target_(resolve_link(path_)) {
    struct stat status {};
    if (::stat(target_.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) {
        if (S_ISDIR(status.st_mode)) fail("write", EISDIR);
        descriptor_ = ::open(target_.c_str(), O_WRONLY | O_CLOEXEC);
        if (descriptor_ < 0) fail("open", errno);
        return;
    }
    // A hidden name beside the target, unique to this process.
    std::string stem = directory_of(target_);
    stem += '.';
    stem += name_of(target_);
    stem += '.';
    stem += std::to_string(::getpid());
    for (int attempt = 0; descriptor_ < 0; ++attempt) {
        temporary_ = stem;
        if (attempt > 0) temporary_.append("-").append(std::to_string(attempt));
        temporary_ += ".tmp";
        descriptor_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descriptor_ < 0 && (errno != EEXIST || attempt == 100)) {
            const int error = errno;
            temporary_.clear();
            fail("create", error);
        }
    }
    set_temporary_file_to_remove(temporary_.c_str());
}

ReplacingFile::~ReplacingFile() {
    if (descriptor_ >= 0) ::close(descriptor_);
    if (!committed_ && !temporary_.empty()) {
        set_temporary_file_to_remove(nullptr);
        ::unlink(temporary_.c_str());
    }
}

void ReplacingFile::write(std::string_view bytes) {
    pending_.append(bytes);
    if (pending_.size() >= FLUSH_SIZE) flush();
}

void ReplacingFile::flush() {
    std::size_t done = 0;
    while (done < pending_.size()) {
        const ssize_t put = ::write(descriptor_, pending_.data() + done, pending_.size() - done);
        if (put > 0) {
            done += static_cast<std::size_t>(put);
        } else if (put < 0 && errno == EINTR) {
            continue;
        } else {
            fail("write", put < 0 ? errno : EIO);
        }
    }
    pending_.clear();
}

void ReplacingFile::commit() {
    flush();
    if (!temporary_.empty() && ::fsync(descriptor_) != 0) fail("write", errno);
    const int descriptor = descriptor_;
    descriptor_ = -1;
    if (::close(descriptor) != 0 && errno != EINTR) fail("write", errno);
    if (!temporary_.empty() && ::rename(temporary_.c_str(), target_.c_str()) != 0) fail("replace", errno);
    committed_ = true;
    set_temporary_file_to_remove(nullptr);
}

void ReplacingFile::fail(const char* action, int error) const {
    std::string reason = describe_error(error);
    if (error == ENOENT) reason = "no such directory";
    throw RunEnd(ExitStatus::InputOrFile, std::string("cannot ") + action + " " + path_ + ": " + reason);
}

}  // namespace culvert
