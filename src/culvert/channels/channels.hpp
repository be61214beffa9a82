#pragma once
// The text channels of a run: the input channel 5 on INPUT.TXT, the report
// channel 6 (the console until a sizing driver connects it to OUTPUT.TXT) and
// the console.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "culvert/replace/replacing_file.hpp"
#include "culvert/text/input_reader.hpp"
#include "culvert/text/line_output.hpp"
#include "culvert/text/line_source.hpp"

namespace culvert {

class Channels {
public:
    // The files INPUT.TXT and OUTPUT.TXT of `directory`; of the current
    // directory without one.
    Channels(const std::filesystem::path& directory, TextSink& console, TextSink& diagnostics);
    Channels(TextSink& console, TextSink& diagnostics);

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
    // until the new one is complete: the file is replaced whole (see
    // ReplacingFile). Every failure to open or write it ends the run.
    void open_report();
    // Puts the report of channel 6 in place of OUTPUT.TXT.
    void complete_report();

    // The end of a run that ends with its status: the report is put in place.
    void close();
    // The end of a run that ends with a diagnostic: the report is dropped.
    void abandon() noexcept;

private:
    // INPUT.TXT, read through a buffer of its own as the run asks for its
    // lines; the run ends where it cannot be opened or read.
    class InputFile final : public BufferedLineSource {
    public:
        explicit InputFile(std::string path);
        ~InputFile() override;
        InputFile(const InputFile&) = delete;
        InputFile& operator=(const InputFile&) = delete;

    private:
        std::size_t read_some(char* buffer, std::size_t size) override;

        char buffer_[4096];
        std::string path_;
        int descriptor_ = -1;
    };

    std::string path_of(std::string_view name);
    void open_file_as_input(std::string path);

    std::filesystem::path directory_;  // empty: the current directory
    // The current directory's path, once asked for; empty where it is not in
    // normal form (the general way then).
    std::string current_directory_;
    bool current_directory_known_ = false;
    TextSink& console_;
    TextSink& diagnostics_;
    std::optional<InputFile> input_file_;
    std::optional<InputReader> input_;  // reads input_file_
    std::optional<ReplacingFile> report_;
};

}  // namespace culvert
