#pragma once
// The output table of `batch -o OUT`: written to a temporary file beside OUT
// and renamed over it only once complete, so that a failed or interrupted
// batch never leaves a truncated table in place of an earlier one.

#include <string>
#include <string_view>

#include "culvert/text/line_output.hpp"

namespace culvert {

class ReplacingFile final : public TextSink {
public:
    // Creates the temporary file. Where OUT is a link, the file it points to
    // is the one replaced and the link stays; where OUT exists but is not a
    // regular file (a device, a pipe) it is written directly. Failures end
    // the batch (RunEnd, status 2) naming OUT.
    explicit ReplacingFile(std::string path);
    // Removes the temporary file unless the table was committed.
    ~ReplacingFile() override;
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    void write(std::string_view bytes) override;
    // Writes what is pending, makes it durable and puts the file in place.
    void commit();

private:
    void flush();
    [[noreturn]] void fail(const char* action, int error) const;

    std::string path_;       // OUT as the user named it
    std::string target_;     // the file to replace (OUT, or where its link points)
    std::string temporary_;  // empty when OUT is written directly
    int descriptor_ = -1;
    std::string pending_;
    bool committed_ = false;
};

}  // namespace culvert
