#pragma once
// The text channels of a run: the input channel 5 on INPUT.TXT, the report
// channel 6 (the console until a sizing driver connects it to OUTPUT.TXT) and
// the console.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "culvert/text/input_reader.hpp"
#include "culvert/text/line_output.hpp"

namespace culvert {

// OUTPUT.TXT on channel 6. The lines of a run are kept in memory until the
// report is complete, and every failure to open or write the file ends the
// run. A regular file is replaced whole: the report goes to a temporary file
// beside it (beside the file a link named OUTPUT.TXT leads to), which is
// renamed over it once written and synced, so that a run ending with a
// diagnostic leaves an earlier report exactly as it was, and a full disk never
// leaves half a report. A device or a FIFO cannot be replaced and is written
// directly, as is a regular file in a directory where no file can be created.
class ReportFile final : public TextSink {
public:
    // path: the full path of OUTPUT.TXT, as diagnostics name it.
    explicit ReportFile(std::string path);
    ~ReportFile() override;
    ReportFile(const ReportFile&) = delete;
    ReportFile& operator=(const ReportFile&) = delete;

    // Opens what the report will be written to; ends the run where OUTPUT.TXT
    // could be neither written nor created. Nothing of an earlier report changes.
    void open();
    void write(std::string_view bytes) override;
    // Puts the complete report in place of OUTPUT.TXT; ends the run when the
    // file refuses it, leaving an earlier report as it was. Once complete, the
    // report takes no more lines.
    void complete();
    // The end of a run that ended with a diagnostic: the temporary file is
    // removed and an earlier report left as it was; a device or a FIFO gets
    // the lines written so far.
    void abandon() noexcept;

private:
    enum class Way {
        Replace,  // a temporary file renamed over the target
        InPlace,  // the existing file, emptied and written once the report is complete
        Direct,   // a device or a FIFO, written as it is
    };

    int create_temporary();
    void write_pending();
    void close_descriptor();
    [[noreturn]] void fail(const char* action, int error) const;

    std::string path_;
    std::string target_;     // the file replaced: OUTPUT.TXT, or the file its links lead to
    std::string temporary_;  // the temporary file while it exists
    Way way_ = Way::Direct;
    int descriptor_ = -1;
    bool completed_ = false;
    std::string pending_;
};

class Channels {
public:
    Channels(const std::filesystem::path& directory, TextSink& console, TextSink& diagnostics);

    // Opens INPUT.TXT for reading only (it is never created or written); its
    // lines are read as the run needs them.
    void open_input();
    // Opens another file as the input on channel 5, with the same
    // diagnostics (for commands that read a design from a named file).
    void open_input_file(const std::filesystem::path& file);
    InputReader& input();

    TextSink& console() { return console_; }
    // Standard error: warnings and the run's closing notes.
    TextSink& diagnostics() { return diagnostics_; }
    TextSink& report() { return report_ ? static_cast<TextSink&>(*report_) : console_; }

    // Connects channel 6 to OUTPUT.TXT; an earlier report stays as it is
    // until the new one is complete.
    void open_report();
    // Puts the report of channel 6 in place of OUTPUT.TXT.
    void complete_report();

    // The end of a run that ends with its status: the report is put in place.
    void close();
    // The end of a run that ends with a diagnostic: the report is dropped.
    void abandon() noexcept;

private:
    std::filesystem::path directory_;
    TextSink& console_;
    TextSink& diagnostics_;
    std::optional<InputReader> input_;
    std::unique_ptr<ReportFile> report_;
};

}  // namespace culvert
