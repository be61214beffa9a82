#pragma once
// A file written whole: its text goes to a temporary file beside it, which is
// renamed over it only once complete, so that a failed write never leaves a
// truncated file in place of an earlier one.

#include <string>
#include <string_view>

namespace culvert {

// Writes `text` as the new content of `path`. Where `path` is a link, the file
// it points to is replaced and the link stays; where it names something that
// is not a regular file (a device, a pipe), it is written directly. A failure
// ends the run (RunEnd, status 2) naming `path`, and removes the temporary
// file.
void replace_file(const std::string& path, std::string_view text);

}  // namespace culvert
