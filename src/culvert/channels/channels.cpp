#include "culvert/channels/channels.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "culvert/ground/run_end.hpp"

namespace culvert {

namespace {

std::string describe(int error) {
    switch (error) {
        case ENOENT: return "file not found";
        case EACCES: return "permission denied";
        default: return std::strerror(error);
    }
}

// Reads the whole of INPUT.TXT; it is small, and reading it at once keeps the
// file closed for the rest of the run.
std::string read_whole_file(const std::string& path) {
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        throw RunEnd(ExitStatus::InputOrFile,
                     "cannot open channel 5, file " + path + ": " + describe(errno));
    }
    std::string text;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(descriptor, buffer, sizeof buffer);
        if (got > 0) {
            text.append(buffer, static_cast<std::size_t>(got));
        } else if (got == 0) {
            break;
        } else if (errno != EINTR) {
            const int error = errno;
            ::close(descriptor);
            throw RunEnd(ExitStatus::InputOrFile,
                         "cannot read channel 5, file " + path + ": " + describe(error));
        }
    }
    ::close(descriptor);
    return text;
}

// The full path of a file of the run directory, as diagnostics name it.
std::string full_path(const std::filesystem::path& directory, const char* name) {
    std::error_code error;
    std::filesystem::path path = std::filesystem::absolute(directory / name, error);
    if (error) path = directory / name;
    return path.lexically_normal().string();
}

}  // namespace

ReportFile::ReportFile(std::string path) : path_(std::move(path)) {}

ReportFile::~ReportFile() { close_quietly(); }

void ReportFile::open() {
    descriptor_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    if (descriptor_ < 0) fail("open", errno);
}

void ReportFile::empty() {
    struct stat status {};
    // Only a regular file can be emptied; a device such as /dev/null is written as it is.
    if (::fstat(descriptor_, &status) == 0 && S_ISREG(status.st_mode) && ::ftruncate(descriptor_, 0) != 0) {
        fail("empty", errno);
    }
}

void ReportFile::write(std::string_view bytes) { pending_.append(bytes); }

void ReportFile::flush() {
    std::size_t done = 0;
    while (done < pending_.size()) {
        const ssize_t put = ::write(descriptor_, pending_.data() + done, pending_.size() - done);
        if (put > 0) {
            done += static_cast<std::size_t>(put);
        } else if (put < 0 && errno == EINTR) {
            continue;
        } else {
            const int error = put < 0 ? errno : EIO;
            pending_.erase(0, done);
            fail("write", error);
        }
    }
    pending_.clear();
}

void ReportFile::close() {
    if (descriptor_ < 0) return;
    flush();
    const int descriptor = descriptor_;
    descriptor_ = -1;
    if (::close(descriptor) != 0 && errno != EINTR) fail("close", errno);
}

void ReportFile::close_quietly() noexcept {
    if (descriptor_ < 0) return;
    try {
        flush();
    } catch (...) {
        // The run is already ending with its own diagnostic.
    }
    ::close(descriptor_);
    descriptor_ = -1;
}

void ReportFile::fail(const char* action, int error) const {
    throw RunEnd(ExitStatus::InputOrFile,
                 std::string("cannot ") + action + " channel 6, file " + path_ + ": " + describe(error));
}

Channels::Channels(const std::filesystem::path& directory, TextSink& console, TextSink& diagnostics)
    : directory_(directory), console_(console), diagnostics_(diagnostics) {}

void Channels::open_input() {
    const std::string path = full_path(directory_, "INPUT.TXT");
    input_.emplace(read_whole_file(path), path);
}

InputReader& Channels::input() { return *input_; }

void Channels::open_report() {
    report_ = std::make_unique<ReportFile>(full_path(directory_, "OUTPUT.TXT"));
    report_->open();
}

void Channels::begin_report() { report_->empty(); }

void Channels::flush_report() {
    if (report_) report_->flush();
}

void Channels::close() {
    if (report_) report_->close();
}

void Channels::close_quietly() noexcept {
    if (report_) report_->close_quietly();
}

}  // namespace culvert
