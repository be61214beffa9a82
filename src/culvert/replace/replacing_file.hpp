#pragma once
// A file written whole or not at all: the report OUTPUT.TXT, and the output
// file of a command (`batch -o`, `curve -o`).
//
// A regular file is replaced: what is written goes to a temporary file
// `.NAME.XXXXXX` beside it (beside the file a link leads to; the link stays),
// which is synced and renamed over it once complete, and the directory is
// synced after the rename (POSIX), so that a run ending early leaves an
// earlier file exactly as it was, a full disk never leaves half a file, and
// once the run has ended the new file survives a crash of the system. The
// new file keeps the owner and the permissions of the one it replaces; a new
// one gets 0666 less the umask. The temporary file is registered for removal
// on an interrupt before it is created, and removed on every failure. A
// device or a FIFO cannot be replaced and is written directly; a writable
// file in a directory where no file can be created is written in place,
// emptied only once everything is there, and synced.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "culvert/interrupt/interrupt_cleanup.hpp"
#include "culvert/text/line_output.hpp"

namespace culvert {

class ReplacingFile final : public TextSink {
public:
    // The step that failed, for the words of the diagnostic.
    enum class Step {
        Open,     // the existing file could not be opened for writing
        Create,   // no file could be created (and none existed)
        Write,          // a write, or the sync before the rename
        Close,
        Replace,        // the rename over the file
        SyncDirectory,  // the sync of its directory after the rename (the file is in place)
        Empty,          // emptying a file written in place
    };
    // How a user of the writer names its failures (the run ends with status 2
    // and this diagnostic) and when its lines go out.
    struct Style {
        std::string (*diagnostic)(std::string_view name, Step step, int error);
        // What is written is held until it reaches this many bytes (or until
        // the file is complete); a file written in place holds it all.
        std::size_t flush_size;
    };

    // path: the file to write, as diagnostics name it.
    ReplacingFile(std::string path, const Style& style);
    ~ReplacingFile() override;
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // Opens what will be written to; ends the run where the file can be
    // neither written nor created. Nothing of an earlier file changes.
    void open();
    void write(std::string_view bytes) override;
    // Puts the complete file in place; ends the run when the file refuses
    // it, leaving an earlier file as it was, or when its directory cannot be
    // synced after the rename, the new file in place. Once complete, it
    // takes no more.
    void complete();
    // The end of a run that ended early: the temporary file is removed and
    // an earlier file left as it was; a device or a FIFO gets what is pending.
    void abandon() noexcept;

private:
    enum class Way {
        Replace,  // a temporary file renamed over the target
        InPlace,  // the existing file, emptied and written once complete
        Direct,   // a device or a FIFO, written as it is
    };

    int create_temporary();
    void write_pending();
    void close_descriptor();
    void forget_temporary() noexcept;
    [[noreturn]] void fail(Step step, int error) const;

    std::string path_;
    Style style_;
    std::string target_;     // the file the path's links lead to; empty where it is no link
    std::string temporary_;  // the temporary file while it exists
    std::optional<RemovalOnInterrupt> removal_;  // of temporary_
    Way way_ = Way::Direct;
    int descriptor_ = -1;
    bool completed_ = false;
    std::string pending_;
};

}  // namespace culvert
