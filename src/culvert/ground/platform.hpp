#pragma once
// What differs between the systems the program runs on, POSIX (Linux) and
// Windows, in one place: files opened by UTF-8 paths as raw bytes (no CR LF
// translation, not inherited by child processes), a file replaced by a
// rename, terminals, signals and the standard streams. Every other source
// file is the same on both systems. What both share is in platform.cpp, each
// system's own half in platform_posix.cpp and platform_windows.cpp.
//
// Failures are reported as errno values (ENOENT, EACCES...); on Windows the
// system's own error codes are translated to the nearest one.

#ifndef _WIN32
#include <signal.h>  // sigset_t
#endif

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace culvert::platform {

// The characters that end a directory name in a path.
#ifdef _WIN32
inline constexpr std::string_view PATH_SEPARATORS = "\\/";
#else
inline constexpr std::string_view PATH_SEPARATORS = "/";
#endif

// Whether the build can start threads. WebAssembly built without thread
// support (the page and the node program) has std::thread, but its
// constructor always fails.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool HAS_THREADS = false;
#else
inline constexpr bool HAS_THREADS = true;
#endif

// A path as UTF-8 text (diagnostics name files this way), and back.
std::string utf8_path(const std::filesystem::path& path);
std::filesystem::path path_from_utf8(std::string_view text);

enum class Creation {
    OpenExisting,  // fails with ENOENT when the file is missing
    OpenOrCreate,  // creates the file when missing
    CreateNew,     // fails with EEXIST when the file exists (a temporary file)
};

// A descriptor, or -1 with errno set. A file created is readable and writable
// by everyone the system's defaults allow (0666 less the umask on POSIX).
int open_for_reading(const std::string& path);
int open_for_writing(const std::string& path, Creation creation);

// Bytes read (0 at the end of the file) or written, or -1 with errno set; an
// interrupted call is retried here.
std::ptrdiff_t read_some(int descriptor, char* buffer, std::size_t size);
std::ptrdiff_t write_some(int descriptor, const char* bytes, std::size_t size);

// 0, or -1 with errno set.
int close_file(int descriptor);
int truncate_file(int descriptor);  // to length zero
int sync_file(int descriptor);      // to the disk, before it replaces anything
int remove_file(const std::string& path);

// Gives the file `made` the owner and the permissions of `existing`, as far
// as the user may (POSIX); nothing on Windows, where a new file takes its
// directory's.
void copy_owner_and_permissions(int existing, int made) noexcept;

// 1 for a regular file, 0 for anything else (a device, a pipe), -1 with errno set.
int is_regular_file(int descriptor);

// Renames `from` over `to`, replacing `to` when it exists (Windows' own
// rename refuses to). 0, or -1 with errno set.
int replace_file(const std::string& from, const std::string& to);

// Syncs to the disk the directory that holds `path` (the directory part of
// the path; the current directory without one), so that a rename into it
// survives a crash of the system. 0, or -1 with errno set where the sync
// itself failed. POSIX; on Windows the rename went through to the disk
// already (replace_file). A directory that cannot be opened for reading (a
// drop box: writable, not readable) or a file system that cannot sync one
// is left to the system: 0.
int sync_directory_of(const std::string& path);

// What a path names, its links followed (Missing also when that cannot be
// told), and what an open file is, with its size when it is a regular file.
enum class FileKind { Missing, Regular, Directory, Other };
FileKind kind_of(const std::string& path);
struct FileStatus {
    FileKind kind = FileKind::Missing;
    std::uint64_t size = 0;
};
// 0, or -1 with errno set.
int status_of(int descriptor, FileStatus& status);

// Whether two paths name one file, their links followed: one device and one
// file number, so that a second name (a hard link) counts for every kind of
// file, a named pipe's too. Nothing is opened, so a pipe is not waited on. A
// path that names nothing is no file of the other.
bool same_file(const std::string& first, const std::string& second);

// The process's id, for names unique to it.
unsigned long process_id();

// The path of the current directory as the system gives it (POSIX getcwd:
// absolute and in normal form), or empty when it cannot be told; always
// empty on Windows, where paths take the general way.
std::string current_directory();

// The file a link leads to once its links are followed (at most 40); where
// the last link leads nowhere yet, the file it would create. A relative link
// is taken from the directory of the link. Empty where `path` is no link.
std::string link_destination(const std::string& path);

// Random bits for the name of a temporary file; never fails (falls back on
// the clock and the process id).
std::uint64_t random_bits(unsigned attempt);

// Whether the stream is a terminal (a console on Windows) where a progress
// line may redraw itself.
bool is_terminal(std::FILE* stream);

// Whether both streams are the same terminal (on Windows: both the console).
bool same_terminal(std::FILE* first, std::FILE* second);

// Makes the terminal behind the stream understand the escape that erases
// to the end of the line ("\033[K"; a Windows console needs it switched on);
// false when it cannot.
bool enable_line_erasing(std::FILE* stream);

// Writes on the stream's file at once, past stdio's buffer (flushed first),
// as a progress line that has no line end must be. Failures are ignored.
void write_now(std::FILE* stream, std::string_view text);

// Interrupt and termination signals (Ctrl+C; SIGTERM; SIGHUP on POSIX,
// Ctrl+Break on Windows) call `handler` with the signal's number. On POSIX
// the handler may run on any thread of the process; on Windows Ctrl+C and
// Ctrl+Break run it on a thread of its own.
void on_interrupt(void (*handler)(int));

// A file's path made ready beforehand for its removal by such a handler,
// which may not allocate: the path's bytes on POSIX, its UTF-16 on Windows,
// whatever its length.
class PathToRemove {
public:
    // The path in UTF-8. Allocates (std::bad_alloc).
    explicit PathToRemove(const std::string& path);
    // Removes the file; what a handler may call.
    void remove() const noexcept;
    // The path in UTF-8 again.
    std::string utf8() const;

private:
    // Empty for a name that is not UTF-8 (Windows), which no file can have.
    std::filesystem::path::string_type native_;
};

// What else such a handler may do: write bytes on standard error.
void write_error_in_handler(const char* bytes, std::size_t size) noexcept;

// Holds the interrupt and termination signals back from the calling thread
// while it lives; one that comes meanwhile is handled once it ends. POSIX;
// nothing on Windows, whose handler runs on a thread of its own.
class InterruptsHeld {
public:
    InterruptsHeld() noexcept;
    ~InterruptsHeld();
    InterruptsHeld(const InterruptsHeld&) = delete;
    InterruptsHeld& operator=(const InterruptsHeld&) = delete;

private:
#ifndef _WIN32
    sigset_t previous_{};
#endif
};

// The program's arguments in UTF-8: on Windows read again from the command
// line in UTF-16, as main's are in the code page of the moment.
std::vector<std::string> utf8_arguments(int argc, char** argv);

// Standard output and standard error take the program's bytes as they are:
// the console lines end in CR LF on every system, never CR CR LF.
void use_binary_standard_streams();

// Writes UTF-8 text on a standard stream: its bytes as they are, except on a
// Windows console, which is given the text as UTF-16 so that a path with
// accents shows as it is whatever the console's code page.
void write_text(std::FILE* stream, std::string_view text);

}  // namespace culvert::platform
