// A whole run on an arbitrary INPUT.TXT, in a scratch directory of this
// process that holds an earlier report. Checks what every run must keep to,
// whatever the input: a known exit status, INPUT.TXT untouched, a report that
// is either complete (closing box in the file, closing line on the console,
// status 0 or 5) or not at all, a diagnostic exactly when the run ended on
// one, the earlier report exactly as it was after a diagnostic, and no file
// left behind.

#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "culvert/commands/report_run.hpp"
#include "culvert/text/line_output.hpp"
#include "fuzz_check.hpp"

namespace {

namespace fs = std::filesystem;

// Lines as a list-style write puts them: one blank, the text, CR LF.
std::string list_line(std::string_view text) {
    std::string line(" ");
    line.append(text).append("\r\n");
    return line;
}

const std::string TERMINATED_LINE = list_line("          ------- Program terminated normally -------");
const std::string CLOSING_BOX = TERMINATED_LINE +
                                list_line("          -------------------------------------------") +
                                list_line("          -    Nature is full of infinite causes    -") +
                                list_line("          - which have never occurred in experience.-") +
                                list_line("          -------------------------------------------");
const std::string CONSOLE_CLOSING_LINE = list_line(" --------Veldramon terminated------------");

// The lines with which the program's own errors end a run (status 1).
const std::string BAD_MODE_LINES = list_line("[ERROR]  Mode optional have only 1, 2 or 3.") +
                                   list_line("                     Check your input data.");
const std::string NO_CONDITION_LINE =
    list_line("  [Error] There's NO suitable flow condtion. Check your input data.");
const std::string HEADWATER_ERROR_END = list_line("     Check your input data");

// One directory per process: made on first use, removed when the process ends.
class ScratchDirectory {
public:
    ScratchDirectory() {
        std::string pattern = (fs::temp_directory_path() / "culvert-run-fuzz-XXXXXX").string();
        FUZZ_CHECK(::mkdtemp(pattern.data()) != nullptr);
        path_ = pattern;
    }
    ~ScratchDirectory() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

std::optional<std::string> read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool contains_line(const std::string& text, const std::string& line) {
    return text.starts_with(line) || text.find("\n" + line) != std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const ScratchDirectory directory;
    const fs::path input_path = directory.path() / "INPUT.TXT";
    const fs::path output_path = directory.path() / "OUTPUT.TXT";
    const std::string input(reinterpret_cast<const char*>(data), size);
    {
        std::ofstream out(input_path, std::ios::binary | std::ios::trunc);
        out.write(input.data(), static_cast<std::streamsize>(input.size()));
        FUZZ_CHECK(out.flush().good());
    }
    const std::string earlier = list_line("earlier report");
    {
        std::ofstream out(output_path, std::ios::binary | std::ios::trunc);
        out.write(earlier.data(), static_cast<std::streamsize>(earlier.size()));
        FUZZ_CHECK(out.flush().good());
    }

    culvert::StringSink console;
    culvert::StringSink diagnostics;
    const int status = culvert::run_program(directory.path(), console, diagnostics);

    FUZZ_CHECK(status >= 0 && status <= 5);
    FUZZ_CHECK(read_file(input_path) == input);

    const std::optional<std::string> output = read_file(output_path);
    FUZZ_CHECK(output.has_value());
    const bool complete = contains_line(*output, TERMINATED_LINE);
    if (complete) {
        FUZZ_CHECK(output->ends_with(CLOSING_BOX));
        // Nothing else of a completed run reaches the console.
        FUZZ_CHECK(console.text == CONSOLE_CLOSING_LINE);
    } else {
        FUZZ_CHECK(console.text.find(CONSOLE_CLOSING_LINE) == std::string::npos);
    }
    // Status 5 is a completed report whose limiting condition rests on a search limit.
    FUZZ_CHECK((status == 0 || status == 5) == complete);
    if (status == 1) {
        const bool bad_mode = console.text == BAD_MODE_LINES && *output == earlier;
        const bool error_ends_report =
            output->ends_with(NO_CONDITION_LINE) || output->ends_with(HEADWATER_ERROR_END);
        FUZZ_CHECK(bad_mode || error_ends_report);
    }
    // Standard error: warnings about implausible values, then at most one
    // line that is not a warning: the diagnostic of statuses 2 to 4, or the
    // note of a status 1 run that wrote its report. Status 5 ends on a warning.
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < diagnostics.text.size();) {
        const std::size_t end = diagnostics.text.find('\n', start);
        FUZZ_CHECK(end != std::string::npos);
        lines.push_back(diagnostics.text.substr(start, end - start));
        start = end + 1;
    }
    std::size_t others = 0;
    for (const std::string& line : lines) {
        FUZZ_CHECK(line.starts_with("culvert: "));
        if (!line.starts_with("culvert: warning: ")) ++others;
    }
    const bool ended_on_diagnostic = status == 2 || status == 3 || status == 4;
    const bool wrote_note = status == 1 && *output != earlier;
    FUZZ_CHECK(others == ((ended_on_diagnostic || wrote_note) ? 1u : 0u));
    if (others == 1) FUZZ_CHECK(!lines.back().starts_with("culvert: warning: "));
    if (status == 5) FUZZ_CHECK(!lines.empty() && lines.back().ends_with(" all the same"));
    if (ended_on_diagnostic) FUZZ_CHECK(*output == earlier);
    // Nothing beside the two files: no temporary report left behind.
    FUZZ_CHECK(std::distance(fs::directory_iterator(directory.path()), fs::directory_iterator()) == 2);
    return 0;
}
