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

// OUTPUT.TXT on channel 6. Lines are kept in memory and written when the file
// is flushed; every failure to open or write it ends the run.
class ReportFile final : public TextSink {
public:
    explicit ReportFile(std::string path);
    ~ReportFile() override;
    ReportFile(const ReportFile&) = delete;
    ReportFile& operator=(const ReportFile&) = delete;

    // Opens the file for writing, creating it when missing; keeps its content.
    void open();
    // Empties the file: the lines of the run are written from its start.
    void empty();
    void write(std::string_view bytes) override;
    // Writes what is pending; ends the run when the file refuses it.
    void flush();
    void close();
    // Flushes and closes without raising anything more, once a run is ending.
    void close_quietly() noexcept;

private:
    [[noreturn]] void fail(const char* action, int error) const;

    std::string path_;
    int descriptor_ = -1;
    std::string pending_;
};

class Channels {
public:
    Channels(const std::filesystem::path& directory, TextSink& console, TextSink& diagnostics);

    // Opens INPUT.TXT for reading only (it is never created or written).
    void open_input();
    InputReader& input();

    TextSink& console() { return console_; }
    // Standard error: warnings and the run's closing notes.
    TextSink& diagnostics() { return diagnostics_; }
    TextSink& report() { return report_ ? static_cast<TextSink&>(*report_) : console_; }

    // Connects channel 6 to OUTPUT.TXT (created when missing, not yet emptied).
    void open_report();
    // Empties OUTPUT.TXT once the design values have been read.
    void begin_report();
    void flush_report();

    // The end of every run: flush and close the open files.
    void close();
    void close_quietly() noexcept;

private:
    std::filesystem::path directory_;
    TextSink& console_;
    TextSink& diagnostics_;
    std::optional<InputReader> input_;
    std::unique_ptr<ReportFile> report_;
};

}  // namespace culvert
