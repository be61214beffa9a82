#pragma once
// What an interrupted run leaves tidy: on SIGINT, SIGTERM or SIGHUP (Ctrl+C
// or Ctrl+Break on Windows) the temporary files of the files being replaced
// are removed and a batch's progress line cleared before the signal takes its
// ordinary course. A signal that was ignored when the program started (nohup)
// stays ignored. The handler may run on any thread: what it reads is in
// lock-free atomics, and every path it removes was copied, whatever its
// length, when it was registered.

#include <cstddef>
#include <string>
#include <vector>

namespace culvert {

// A temporary file removed should a signal end the run, for as long as this
// lives. The first registration installs the handlers.
class RemovalOnInterrupt {
public:
    // At most this many files at once (a run replaces one or two).
    static constexpr std::size_t MOST_FILES = 8;

    // Registers `path` (UTF-8). Throws std::bad_alloc, and std::length_error
    // when MOST_FILES are registered already.
    explicit RemovalOnInterrupt(const std::string& path);
    ~RemovalOnInterrupt();
    RemovalOnInterrupt(const RemovalOnInterrupt&) = delete;
    RemovalOnInterrupt& operator=(const RemovalOnInterrupt&) = delete;

private:
    std::size_t slot_;
};

// The paths registered now (for the tests).
std::vector<std::string> temporary_files_to_remove();

// Whether a progress line stands on standard error, to be cleared.
void set_progress_line_shown(bool shown) noexcept;

}  // namespace culvert
