// The two implementations of platform.hpp: Windows (MinGW-w64, the C runtime
// msvcrt and the Win32 API) and POSIX.

#ifdef _WIN32
#define _CRT_RAND_S  // rand_s in <stdlib.h>
#endif

#include "culvert/ground/platform.hpp"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <exception>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#endif

namespace culvert::platform {

std::string utf8_path(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

std::filesystem::path path_from_utf8(std::string_view text) {
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

namespace {

// The most bytes one call reads or writes: Windows counts them in an int.
constexpr std::size_t LARGEST_TRANSFER = std::size_t{1} << 30;

std::size_t bounded(std::size_t size) { return size < LARGEST_TRANSFER ? size : LARGEST_TRANSFER; }

}  // namespace

#ifdef _WIN32

namespace {

// The errno value nearest to a Win32 error code.
int errno_of(DWORD error) {
    switch (error) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_DRIVE:
        case ERROR_BAD_NETPATH: return ENOENT;
        case ERROR_ACCESS_DENIED:
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
        case ERROR_WRITE_PROTECT: return EACCES;
        case ERROR_FILE_EXISTS:
        case ERROR_ALREADY_EXISTS: return EEXIST;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL: return ENOSPC;
        case ERROR_NOT_SAME_DEVICE: return EXDEV;
        case ERROR_INVALID_NAME:
        case ERROR_DIRECTORY: return EINVAL;
        case ERROR_FILENAME_EXCED_RANGE: return ENAMETOOLONG;
        default: return EIO;
    }
}

// The UTF-16 path Windows opens files by; false (errno EINVAL) when the text
// is not UTF-8.
bool wide_path(const std::string& path, std::wstring& wide) {
    try {
        wide = path_from_utf8(path).native();
        return true;
    } catch (const std::exception&) {
        errno = EINVAL;
        return false;
    }
}

int open_wide(const std::string& path, int flags) {
    std::wstring wide;
    if (!wide_path(path, wide)) return -1;
    return ::_wopen(wide.c_str(), flags | _O_BINARY | _O_NOINHERIT, _S_IREAD | _S_IWRITE);
}

}  // namespace

int open_for_reading(const std::string& path) { return open_wide(path, _O_RDONLY); }

int open_for_writing(const std::string& path, Creation creation) {
    switch (creation) {
        case Creation::OpenExisting: return open_wide(path, _O_WRONLY);
        case Creation::OpenOrCreate: return open_wide(path, _O_WRONLY | _O_CREAT);
        case Creation::CreateNew: return open_wide(path, _O_WRONLY | _O_CREAT | _O_EXCL);
    }
    errno = EINVAL;
    return -1;
}

std::ptrdiff_t read_some(int descriptor, char* buffer, std::size_t size) {
    return ::_read(descriptor, buffer, static_cast<unsigned>(bounded(size)));
}

std::ptrdiff_t write_some(int descriptor, const char* bytes, std::size_t size) {
    return ::_write(descriptor, bytes, static_cast<unsigned>(bounded(size)));
}

int close_file(int descriptor) { return ::_close(descriptor); }

int truncate_file(int descriptor) { return ::_chsize(descriptor, 0); }

int sync_file(int descriptor) { return ::_commit(descriptor); }

int remove_file(const std::string& path) {
    std::wstring wide;
    if (!wide_path(path, wide)) return -1;
    return ::_wunlink(wide.c_str());
}

int is_regular_file(int descriptor) {
    struct _stat64 status {};
    if (::_fstat64(descriptor, &status) != 0) return -1;
    return (status.st_mode & _S_IFMT) == _S_IFREG ? 1 : 0;
}

void copy_owner_and_permissions(int, int) noexcept {}

int replace_file(const std::string& from, const std::string& to) {
    std::wstring wide_from;
    std::wstring wide_to;
    if (!wide_path(from, wide_from) || !wide_path(to, wide_to)) return -1;
    // Through the file system's cache to the disk before it returns, as a
    // rename on POSIX is once the file was synced.
    if (::MoveFileExW(wide_from.c_str(), wide_to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        return 0;
    }
    errno = errno_of(::GetLastError());
    return -1;
}

std::uint64_t random_bits(unsigned attempt) {
    unsigned high = 0;
    unsigned low = 0;
    if (::rand_s(&high) == 0 && ::rand_s(&low) == 0) {
        return (std::uint64_t{high} << 32) | low;
    }
    return (std::uint64_t{::GetCurrentProcessId()} << 32) ^ ::GetTickCount64() ^
           (std::uint64_t{attempt} * 0x9E3779B97F4A7C15u);
}

bool is_terminal(std::FILE* stream) {
    // _isatty also says yes for the NUL device: only a console has a mode.
    const intptr_t handle = ::_get_osfhandle(::_fileno(stream));
    DWORD mode = 0;
    return handle != -1 && ::GetConsoleMode(reinterpret_cast<HANDLE>(handle), &mode) != 0;
}

void use_binary_standard_streams() {
    ::_setmode(::_fileno(stdout), _O_BINARY);
    ::_setmode(::_fileno(stderr), _O_BINARY);
}

void write_text(std::FILE* stream, std::string_view text) {
    const intptr_t handle = ::_get_osfhandle(::_fileno(stream));
    DWORD mode = 0;
    const int length = text.size() < LARGEST_TRANSFER ? static_cast<int>(text.size()) : 0;
    if (handle == -1 || ::GetConsoleMode(reinterpret_cast<HANDLE>(handle), &mode) == 0 || length == 0) {
        std::fwrite(text.data(), 1, text.size(), stream);
        return;
    }
    const int wide_length = ::MultiByteToWideChar(CP_UTF8, 0, text.data(), length, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(wide_length), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, text.data(), length, wide.data(), wide_length);
    std::fflush(stream);  // what stdio holds goes first
    DWORD written = 0;
    if (::WriteConsoleW(reinterpret_cast<HANDLE>(handle), wide.data(), static_cast<DWORD>(wide.size()), &written,
                        nullptr) == 0) {
        std::fwrite(text.data(), 1, text.size(), stream);  // as bytes after all
    }
}

#else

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
        const ssize_t got = ::read(descriptor, buffer, bounded(size));
        if (got >= 0 || errno != EINTR) return got;
    }
}

std::ptrdiff_t write_some(int descriptor, const char* bytes, std::size_t size) {
    for (;;) {
        const ssize_t put = ::write(descriptor, bytes, bounded(size));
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

std::uint64_t random_bits(unsigned attempt) {
    std::uint64_t bits = 0;
    if (::getrandom(&bits, sizeof bits, GRND_NONBLOCK) == static_cast<ssize_t>(sizeof bits)) return bits;
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return (static_cast<std::uint64_t>(::getpid()) << 32) ^ static_cast<std::uint64_t>(now.tv_nsec) ^
           (static_cast<std::uint64_t>(now.tv_sec) << 20) ^ (std::uint64_t{attempt} * 0x9E3779B97F4A7C15u);
}

bool is_terminal(std::FILE* stream) { return ::isatty(::fileno(stream)) != 0; }

void use_binary_standard_streams() {}

void write_text(std::FILE* stream, std::string_view text) { std::fwrite(text.data(), 1, text.size(), stream); }

#endif

}  // namespace culvert::platform
