#include "culvert/batch/interrupt_cleanup.hpp"

#include <unistd.h>

#include <csignal>
#include <cstring>
#include <initializer_list>

namespace culvert {

namespace {

// A signal handler can only reach state of static storage; these are the
// only such variables of the program, written before the handlers can run.
char temporary_path[4096];
volatile std::sig_atomic_t temporary_registered = 0;
volatile std::sig_atomic_t progress_shown = 0;
volatile std::sig_atomic_t handlers_installed = 0;

extern "C" void tidy_and_resignal(int signal_number) {
    if (temporary_registered) ::unlink(temporary_path);
    if (progress_shown) {
        constexpr char clear[] = "\r\033[K";
        [[maybe_unused]] const ssize_t ignored = ::write(STDERR_FILENO, clear, sizeof clear - 1);
    }
    std::signal(signal_number, SIG_DFL);
    std::raise(signal_number);
}

void install_handlers() noexcept {
    if (handlers_installed) return;
    handlers_installed = 1;
    for (const int signal_number : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction action {};
        action.sa_handler = tidy_and_resignal;
        sigemptyset(&action.sa_mask);
        ::sigaction(signal_number, &action, nullptr);
    }
}

}  // namespace

void set_temporary_file_to_remove(const char* path) noexcept {
    temporary_registered = 0;
    if (path == nullptr || std::strlen(path) >= sizeof temporary_path) return;
    std::strcpy(temporary_path, path);
    install_handlers();
    temporary_registered = 1;
}

void set_progress_line_shown(bool shown) noexcept {
    if (shown) install_handlers();
    progress_shown = shown ? 1 : 0;
}

}  // namespace culvert
