// platform.hpp on Windows: MinGW-w64, the C runtime msvcrt and the Win32 API.
// The whole file is empty elsewhere.

#ifdef _WIN32

#define _CRT_RAND_S  // rand_s in <stdlib.h>

#include "culvert/ground/platform.hpp"

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <exception>
#include <initializer_list>
#include <system_error>
#include <utility>

#include "culvert/ground/transfer_size.hpp"

// msvcrt's own split of the UTF-16 command line, by the rules of argv.
extern "C" int __wgetmainargs(int* argc, wchar_t*** argv, wchar_t*** environment, int expand_wildcards,
                              int* startup_info);

namespace culvert::platform {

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

// A descriptor on a file opened by CreateFileW: shared for deletion too, so
// that a temporary file can be removed while it is open (by an interrupt
// handler), as on POSIX; not inherited by child processes.
int open_wide(const std::string& path, DWORD access, DWORD disposition) {
    std::wstring wide;
    if (!wide_path(path, wide)) return -1;
    const HANDLE handle = ::CreateFileW(wide.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                        nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        errno = errno_of(::GetLastError());
        return -1;
    }
    const int flags = _O_BINARY | (access == GENERIC_READ ? _O_RDONLY : _O_WRONLY);
    const int descriptor = ::_open_osfhandle(reinterpret_cast<intptr_t>(handle), flags);
    if (descriptor < 0) {
        const int error = errno;
        ::CloseHandle(handle);
        errno = error;
    }
    return descriptor;
}

}  // namespace

int open_for_reading(const std::string& path) { return open_wide(path, GENERIC_READ, OPEN_EXISTING); }

int open_for_writing(const std::string& path, Creation creation) {
    switch (creation) {
        case Creation::OpenExisting: return open_wide(path, GENERIC_WRITE, OPEN_EXISTING);
        case Creation::OpenOrCreate: return open_wide(path, GENERIC_WRITE, OPEN_ALWAYS);
        case Creation::CreateNew: return open_wide(path, GENERIC_WRITE, CREATE_NEW);
    }
    errno = EINVAL;
    return -1;
}

std::ptrdiff_t read_some(int descriptor, char* buffer, std::size_t size) {
    return ::_read(descriptor, buffer, static_cast<unsigned>(bounded_transfer(size)));
}

std::ptrdiff_t write_some(int descriptor, const char* bytes, std::size_t size) {
    return ::_write(descriptor, bytes, static_cast<unsigned>(bounded_transfer(size)));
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

int sync_directory_of(const std::string&) { return 0; }

std::uint64_t random_bits(unsigned attempt) {
    unsigned high = 0;
    unsigned low = 0;
    if (::rand_s(&high) == 0 && ::rand_s(&low) == 0) {
        return (std::uint64_t{high} << 32) | low;
    }
    return (std::uint64_t{::GetCurrentProcessId()} << 32) ^ ::GetTickCount64() ^
           (std::uint64_t{attempt} * 0x9E3779B97F4A7C15u);
}

int status_of(int descriptor, FileStatus& status) {
    struct _stat64 raw {};
    if (::_fstat64(descriptor, &raw) != 0) return -1;
    switch (raw.st_mode & _S_IFMT) {
        case _S_IFREG: status = {FileKind::Regular, static_cast<std::uint64_t>(raw.st_size)}; break;
        case _S_IFDIR: status = {FileKind::Directory, 0}; break;
        default: status = {FileKind::Other, 0}; break;
    }
    return 0;
}

// The standard library compares the file numbers of files and directories.
// Where it cannot (a device), the paths are compared once their links are
// followed; a named pipe lives outside the file system here, so it has no
// second name to find.
bool same_file(const std::string& first, const std::string& second) {
    try {
        const std::filesystem::path a = path_from_utf8(first);
        const std::filesystem::path b = path_from_utf8(second);
        std::error_code error;
        if (std::filesystem::equivalent(a, b, error)) return true;
        if (!error) return false;
        std::error_code first_error;
        std::error_code second_error;
        const std::filesystem::path first_path = std::filesystem::canonical(a, first_error);
        const std::filesystem::path second_path = std::filesystem::canonical(b, second_error);
        return !first_error && !second_error && first_path == second_path;
    } catch (const std::exception&) {  // a name that is not UTF-8, which no file has
        return false;
    }
}

unsigned long process_id() { return ::GetCurrentProcessId(); }

std::string current_directory() { return {}; }

std::string link_destination(const std::string& path) {
    try {
        std::filesystem::path followed = path_from_utf8(path);
        int depth = 0;
        for (; depth < 40; ++depth) {  // the bound POSIX systems put on a chain of links
            std::error_code error;
            if (!std::filesystem::is_symlink(std::filesystem::symlink_status(followed, error))) break;
            const std::filesystem::path link = std::filesystem::read_symlink(followed, error);
            if (error) break;
            followed = link.is_absolute() ? link : followed.parent_path() / link;
        }
        return depth == 0 ? std::string() : utf8_path(followed);
    } catch (const std::exception&) {  // a name that is not UTF-8
        return {};
    }
}

namespace {

// The console behind a stream, or nullptr.
HANDLE console_of(std::FILE* stream) {
    const intptr_t handle = ::_get_osfhandle(::_fileno(stream));
    DWORD mode = 0;
    if (handle == -1 || ::GetConsoleMode(reinterpret_cast<HANDLE>(handle), &mode) == 0) return nullptr;
    return reinterpret_cast<HANDLE>(handle);
}

// UTF-8 text on a console, as UTF-16; false when the console refuses it.
bool write_console(HANDLE console, std::string_view text) {
    if (text.size() >= LARGEST_TRANSFER) return false;
    const int length = static_cast<int>(text.size());
    const int wide_length = ::MultiByteToWideChar(CP_UTF8, 0, text.data(), length, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(wide_length), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, text.data(), length, wide.data(), wide_length);
    DWORD written = 0;
    return ::WriteConsoleW(console, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr) != 0;
}

// The console mode to give back at exit, once line erasing was switched on.
HANDLE erasing_console = nullptr;
DWORD erasing_console_mode = 0;

void restore_console_mode() { ::SetConsoleMode(erasing_console, erasing_console_mode); }

}  // namespace

bool is_terminal(std::FILE* stream) {
    // _isatty also says yes for the NUL device: only a console has a mode.
    return console_of(stream) != nullptr;
}

bool same_terminal(std::FILE* first, std::FILE* second) {
    return console_of(first) != nullptr && console_of(second) != nullptr;
}

bool enable_line_erasing(std::FILE* stream) {
    const HANDLE console = console_of(stream);
    DWORD mode = 0;
    if (console == nullptr || ::GetConsoleMode(console, &mode) == 0) return false;
    if ((mode & ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0) return true;
    if (::SetConsoleMode(console, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING) == 0) return false;
    if (erasing_console == nullptr) {
        erasing_console = console;
        erasing_console_mode = mode;
        std::atexit(restore_console_mode);
    }
    return true;
}

void write_now(std::FILE* stream, std::string_view text) {
    std::fflush(stream);
    const HANDLE console = console_of(stream);
    if (console != nullptr && write_console(console, text)) return;
    while (!text.empty()) {
        const std::ptrdiff_t put = write_some(::_fileno(stream), text.data(), text.size());
        if (put <= 0) return;
        text.remove_prefix(static_cast<std::size_t>(put));
    }
}

void on_interrupt(void (*handler)(int)) {
    for (const int signal_number : {SIGINT, SIGTERM, SIGBREAK}) {
        // A signal ignored from the start stays ignored.
        if (std::signal(signal_number, handler) == SIG_IGN) std::signal(signal_number, SIG_IGN);
    }
}

PathToRemove::PathToRemove(const std::string& path) {
    std::wstring wide;
    if (wide_path(path, wide)) native_ = std::move(wide);
}

void PathToRemove::remove() const noexcept {
    if (!native_.empty()) ::_wunlink(native_.c_str());
}

std::string PathToRemove::utf8() const { return utf8_path(std::filesystem::path(native_)); }

InterruptsHeld::InterruptsHeld() noexcept {}

InterruptsHeld::~InterruptsHeld() {}

void write_error_in_handler(const char* bytes, std::size_t size) noexcept {
    ::_write(2, bytes, static_cast<unsigned>(bounded_transfer(size)));
}

std::vector<std::string> utf8_arguments(int argc, char** argv) {
    // msvcrt splits the UTF-16 command line by the rules it used for argv.
    int count = 0;
    wchar_t** wide = nullptr;
    wchar_t** environment = nullptr;
    int new_mode = 0;
    if (__wgetmainargs(&count, &wide, &environment, 0, &new_mode) < 0 || count != argc || wide == nullptr) {
        return std::vector<std::string>(argv, argv + argc);
    }
    std::vector<std::string> arguments;
    for (int i = 0; i < count; ++i) {
        const int length = ::WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, nullptr, 0, nullptr, nullptr);
        std::string text(length > 0 ? static_cast<std::size_t>(length - 1) : 0, '\0');
        if (length > 1) ::WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, text.data(), length, nullptr, nullptr);
        arguments.push_back(std::move(text));
    }
    return arguments;
}

void use_binary_standard_streams() {
    ::_setmode(::_fileno(stdout), _O_BINARY);
    ::_setmode(::_fileno(stderr), _O_BINARY);
}

void write_text(std::FILE* stream, std::string_view text) {
    const HANDLE console = console_of(stream);
    if (console != nullptr) {
        std::fflush(stream);  // what stdio holds goes first
        if (write_console(console, text)) return;
    }
    std::fwrite(text.data(), 1, text.size(), stream);  // bytes as they are
}

}  // namespace culvert::platform

#endif  // _WIN32
