#include "culvert/commands/batch.hpp"

#include <cerrno>
#include <string>
#include <string_view>
#include <thread>

#include "culvert/api/culvert.hpp"
#include "culvert/ground/platform.hpp"

namespace culvert {

namespace {

// The terminal behind standard error, written directly: the progress line
// has no line end, and standard error's stdio buffer keeps a line until it
// ends (diagnostics are whole lines, so the two never interleave badly).
class TerminalLine final : public TextSink {
public:
    void write(std::string_view bytes) override { platform::write_now(stderr, bytes); }
};

}  // namespace

char separator_named(const std::string& text) {
    if (text == "comma" || text == ",") return ',';
    if (text == "semicolon" || text == ";") return ';';
    if (text == "tab" || text == "\t") return '\t';
    return 0;
}

unsigned default_jobs() {
    if (!platform::HAS_THREADS) return 1;
    const unsigned cores = std::thread::hardware_concurrency();
    return cores == 0 ? 1 : cores;
}

int run_batch_command(const BatchOptions& options, TextSink& out, TextSink& err) {
    BatchSettings settings;
    settings.input = options.file;
    const CatalogueChoiceReading catalogues = read_catalogue_files(options.sizing.catalogues);
    if (!catalogues.problem.empty()) {
        err.write("culvert: batch: " + catalogues.problem + "\n");
        return static_cast<int>(ExitStatus::InputOrFile);
    }
    // Each row's shape takes the user's catalogue of that shape, or the shipped one.
    for (const Shape shape : {Shape::Pipe, Shape::Box}) {
        settings.catalogues[catalogue_index(shape)] = &catalogues.choice.for_shape(shape);
    }
    settings.barrels = options.sizing.barrels;
    if (!options.output.empty()) settings.output = options.output;
    if (!options.separator.empty()) settings.separator = separator_named(options.separator);
    settings.digits = options.digits == "report" ? Digits::Report : Digits::Shortest;
    settings.jobs = options.jobs == 0 ? default_jobs() : options.jobs;
    if (settings.jobs > 1 && !platform::HAS_THREADS) {
        // A script written for the native program runs here too, on one thread.
        err.write("culvert: warning: this build sizes on one thread only; --jobs " + std::to_string(settings.jobs) +
                  " is taken as 1\n");
        settings.jobs = 1;
    }
    // A table scrolling on the same terminal would tear the progress line.
    const bool table_on_that_terminal = !settings.output && platform::same_terminal(stdout, stderr);
    TerminalLine terminal;
    if (!options.quiet && !table_on_that_terminal && platform::enable_line_erasing(stderr)) {
        settings.progress = &terminal;
    }
    return run_batch(settings, out, err);
}

}  // namespace culvert
