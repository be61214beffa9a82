#pragma once
// What an interrupted run leaves tidy: on SIGINT, SIGTERM or SIGHUP the
// temporary file of a file being replaced is removed and a batch's progress
// line cleared before the signal takes its ordinary course. A signal that was
// ignored when the program started (nohup) stays ignored.

namespace culvert {

// Registers the temporary file to remove (or none, with a null path) and
// installs the handlers the first time.
void set_temporary_file_to_remove(const char* path) noexcept;

// Whether a progress line stands on standard error, to be cleared.
void set_progress_line_shown(bool shown) noexcept;

}  // namespace culvert
