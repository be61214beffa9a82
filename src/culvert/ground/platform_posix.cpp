// platform.hpp on POSIX systems (Linux; also the WebAssembly build's
// emulated system). The whole file is empty on Windows.

#ifndef _WIN32

#include "culvert/ground/platform.hpp"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <ctime>
#include <initializer_list>

#include "culvert/ground/transfer_size.hpp"

namespace culvert::platform {

namespace {

int open_posix(const std::string& path, int flags) {
    for (;;) {
        const int descriptor = ::open(path.c_str(), flags | O_CLOEXEC, 0666);
        if (descriptor >= 0 || errno != EINTR) return descriptor;
    }
}

}  // namespace

int open_for_reading(const std::string& path) { return open_posix(path, O_RDONLY); }

int open_for_writing(const std::string& path, Creation creation) {
    switch (creation) {
        case Creation::OpenExisting: return open_posix(path, O_WRONLY);
        case Creation::OpenOrCreate: return open_posix(path, O_WRONLY | O_CREAT);
        case Creation::CreateNew: return open_posix(path, O_WRONLY | O_CREAT | O_EXCL);
    }
    errno = EINVAL;
    return -1;
}

std::ptrdiff_t read_some(int descriptor, char* buffer, std::size_t size) {
    for (;;) {
        const ssize_t got = ::read(descriptor, buffer, bounded_transfer(size));
        if (got >= 0 || errno != EINTR) return got;
    }
}

std::ptrdiff_t write_some(int descriptor, const char* bytes, std::size_t size) {
    for (;;) {
        const ssize_t put = ::write(descriptor, bytes, bounded_transfer(size));
        if (put >= 0 || errno != EINTR) return put;
    }
}

// A close interrupted by a signal has still closed the descriptor (Linux).
int close_file(int descriptor) { return ::close(descriptor) == 0 || errno == EINTR ? 0 : -1; }

int truncate_file(int descriptor) { return ::ftruncate(descriptor, 0); }

int sync_file(int descriptor) { return ::fsync(descriptor); }

int remove_file(const std::string& path) { return ::unlink(path.c_str()); }

int is_regular_file(int descriptor) {
    struct stat status {};
    if (::fstat(descriptor, &status) != 0) return -1;
    return S_ISREG(status.st_mode) ? 1 : 0;
}

void copy_owner_and_permissions(int existing, int made) noexcept {
    struct stat old_status {};
    struct stat new_status {};
    if (::fstat(existing, &old_status) != 0 || ::fstat(made, &new_status) != 0) return;
    if ((new_status.st_uid != old_status.st_uid || new_status.st_gid != old_status.st_gid) &&
        ::fchown(made, old_status.st_uid, old_status.st_gid) != 0) {
        // Only the superuser gives a file away: it stays the writer's.
    }
    if (::fchmod(made, old_status.st_mode & 07777) != 0) {
        // The made file is the writer's own: this does not fail.
    }
}

int replace_file(const std::string& from, const std::string& to) { return ::rename(from.c_str(), to.c_str()); }

int sync_directory_of(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    std::string directory = ".";
    if (slash != std::string::npos) directory.assign(path, 0, slash == 0 ? 1 : slash);
    const int descriptor = open_posix(directory, O_RDONLY | O_DIRECTORY);
    if (descriptor < 0) return 0;  // not readable: left to the system
    int result = ::fsync(descriptor);
    // EINVAL: a file system that cannot sync a directory.
    if (result != 0 && errno == EINVAL) result = 0;
    const int error = errno;
    close_file(descriptor);
    errno = error;
    return result;
}

std::uint64_t random_bits(unsigned attempt) {
    std::uint64_t bits = 0;
    if (::getrandom(&bits, sizeof bits, GRND_NONBLOCK) == static_cast<ssize_t>(sizeof bits)) return bits;
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return (static_cast<std::uint64_t>(::getpid()) << 32) ^ static_cast<std::uint64_t>(now.tv_nsec) ^
           (static_cast<std::uint64_t>(now.tv_sec) << 20) ^ (std::uint64_t{attempt} * 0x9E3779B97F4A7C15u);
}

int status_of(int descriptor, FileStatus& status) {
    struct stat raw {};
    if (::fstat(descriptor, &raw) != 0) return -1;
    if (S_ISREG(raw.st_mode)) {
        status = {FileKind::Regular, static_cast<std::uint64_t>(raw.st_size)};
    } else {
        status = {S_ISDIR(raw.st_mode) ? FileKind::Directory : FileKind::Other, 0};
    }
    return 0;
}

bool same_file(const std::string& first, const std::string& second) {
    struct stat one {};
    struct stat other {};
    return ::stat(first.c_str(), &one) == 0 && ::stat(second.c_str(), &other) == 0 && one.st_dev == other.st_dev &&
           one.st_ino == other.st_ino;
}

unsigned long process_id() { return static_cast<unsigned long>(::getpid()); }

std::string current_directory() {
    char buffer[4096];
    return ::getcwd(buffer, sizeof buffer) != nullptr ? std::string(buffer) : std::string();
}

std::string link_destination(const std::string& named) {
    struct stat status {};
    if (::lstat(named.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return {};
    std::string path = named;
    for (int depth = 0; depth < 40; ++depth) {  // the kernel's own bound on a chain of links
        if (depth > 0 && (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode))) break;
        char link[4096];
        const ssize_t size = ::readlink(path.c_str(), link, sizeof link);
        if (size <= 0 || static_cast<std::size_t>(size) >= sizeof link) break;
        const std::string_view target(link, static_cast<std::size_t>(size));
        if (target[0] == '/') {
            path.assign(target);
        } else {
            // Relative to the link's own directory (none: the current one).
            const std::size_t slash = path.rfind('/');
            path.erase(slash == std::string::npos ? 0 : slash + 1);
            path.append(target);
        }
    }
    return path;
}

bool is_terminal(std::FILE* stream) { return ::isatty(::fileno(stream)) != 0; }

bool same_terminal(std::FILE* first, std::FILE* second) {
    const int a = ::fileno(first);
    const int b = ::fileno(second);
    struct stat one {};
    struct stat other {};
    return ::isatty(a) != 0 && ::isatty(b) != 0 && ::fstat(a, &one) == 0 && ::fstat(b, &other) == 0 &&
           one.st_dev == other.st_dev && one.st_ino == other.st_ino && one.st_rdev == other.st_rdev;
}

bool enable_line_erasing(std::FILE* stream) { return is_terminal(stream); }

void write_now(std::FILE* stream, std::string_view text) {
    std::fflush(stream);
    while (!text.empty()) {
        const std::ptrdiff_t put = write_some(::fileno(stream), text.data(), text.size());
        if (put <= 0) return;  // not worth a failure
        text.remove_prefix(static_cast<std::size_t>(put));
    }
}

void on_interrupt(void (*handler)(int)) {
    for (const int signal_number : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction action {};
        action.sa_handler = handler;
        sigemptyset(&action.sa_mask);
        struct sigaction previous {};
        // A signal ignored from the start (nohup, a background job) stays ignored.
        if (::sigaction(signal_number, &action, &previous) == 0 && previous.sa_handler == SIG_IGN) {
            ::sigaction(signal_number, &previous, nullptr);
        }
    }
}

PathToRemove::PathToRemove(const std::string& path) : native_(path) {}

void PathToRemove::remove() const noexcept {
    if (!native_.empty()) ::unlink(native_.c_str());
}

std::string PathToRemove::utf8() const { return native_; }

InterruptsHeld::InterruptsHeld() noexcept {
    sigset_t interrupts;
    sigemptyset(&interrupts);
    for (const int signal_number : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&interrupts, signal_number);
    ::pthread_sigmask(SIG_BLOCK, &interrupts, &previous_);
}

InterruptsHeld::~InterruptsHeld() { ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }

void write_error_in_handler(const char* bytes, std::size_t size) noexcept {
    [[maybe_unused]] const ssize_t ignored = ::write(STDERR_FILENO, bytes, size);
}

std::vector<std::string> utf8_arguments(int argc, char** argv) { return std::vector<std::string>(argv, argv + argc); }

void use_binary_standard_streams() {}

void write_text(std::FILE* stream, std::string_view text) { std::fwrite(text.data(), 1, text.size(), stream); }

}  // namespace culvert::platform

#endif  // not _WIN32
