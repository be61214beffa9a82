#include "culvert/channels/interrupt_cleanup.hpp"

#include <csignal>
#include <cstring>

#include "culvert/ground/platform.hpp"

namespace culvert {

namespace {

// A signal handler can only reach state of static storage; these are the
// only such variables of the program, written before the handlers can run.
char temporary_path[4096];
volatile std::sig_atomic_t temporary_registered = 0;
volatile std::sig_atomic_t progress_shown = 0;
volatile std::sig_atomic_t handlers_installed = 0;

extern "C" void tidy_and_resignal(int signal_number) {
    if (temporary_registered) platform::remove_file_in_handler(temporary_path);
    if (progress_shown) {
        constexpr char clear[] = "\r\033[K";
        platform::write_error_in_handler(clear, sizeof clear - 1);
    }
    std::signal(signal_number, SIG_DFL);
    std::raise(signal_number);
}

void install_handlers() noexcept {
    if (handlers_installed) return;
    handlers_installed = 1;
    platform::on_interrupt(tidy_and_resignal);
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
