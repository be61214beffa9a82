#include "culvert/commands/batch.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>
#include <thread>

#include "culvert/batch/batch_run.hpp"

namespace culvert {

namespace {

// The terminal behind standard error, written directly: the progress line
// has no line end, and standard error's stdio buffer keeps a line until it
// ends (diagnostics are whole lines, so the two never interleave badly).
class TerminalLine final : public TextSink {
public:
    void write(std::string_view bytes) override {
        while (!bytes.empty()) {
            const ssize_t put = ::write(STDERR_FILENO, bytes.data(), bytes.size());
            if (put < 0 && errno == EINTR) continue;
            if (put <= 0) return;  // a progress line is not worth a failure
            bytes.remove_prefix(static_cast<std::size_t>(put));
        }
    }
};

// Whether two descriptors are the same terminal.
bool same_terminal(int a, int b) {
    struct stat first {};
    struct stat second {};
    return ::isatty(a) && ::isatty(b) && ::fstat(a, &first) == 0 && ::fstat(b, &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino && first.st_rdev == second.st_rdev;
}

}  // namespace

unsigned default_jobs() {
    const unsigned cores = std::thread::hardware_concurrency();
    return cores == 0 ? 1 : cores;
}

int run_batch_command(const BatchOptions& options, TextSink& out, TextSink& err) {
    BatchSettings settings;
    settings.input = options.file;
    if (!options.output.empty()) settings.output = options.output;
    settings.jobs = options.jobs == 0 ? default_jobs() : options.jobs;
    // A table scrolling on the same terminal would tear the progress line.
    const bool table_on_that_terminal = !settings.output && same_terminal(STDOUT_FILENO, STDERR_FILENO);
    TerminalLine terminal;
    if (!options.quiet && ::isatty(STDERR_FILENO) && !table_on_that_terminal) settings.progress = &terminal;
    return run_batch(settings, out, err);
}

}  // namespace culvert
