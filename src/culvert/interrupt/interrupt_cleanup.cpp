#include "culvert/interrupt/interrupt_cleanup.hpp"

#include <atomic>
#include <csignal>
#include <stdexcept>

#include "culvert/ground/platform.hpp"

namespace culvert {

namespace {

// A signal handler can only reach state of static storage; these are the
// program's only such variables. Each is a lock-free atomic, since the
// handler may run on another thread than the one that writes it, and what it
// may touch in a handler. Constant-initialised: nothing runs at start-up.
constinit std::atomic<const platform::PathToRemove*> registered[RemovalOnInterrupt::MOST_FILES]{};
constinit std::atomic<bool> progress_shown{false};
// Set by the handler before it reads a slot: a registration cleared after it
// was set may be being read, and is never freed (the process is ending).
constinit std::atomic<bool> handler_started{false};
static_assert(std::atomic<const platform::PathToRemove*>::is_always_lock_free);
static_assert(std::atomic<bool>::is_always_lock_free);

extern "C" void tidy_and_resignal(int signal_number) {
    // Sequentially consistent, as every access below: either this store comes
    // before a registration's check of it, which then keeps what it cleared,
    // or the clearing comes before the loads here, which then see nothing.
    handler_started.store(true);
    for (const std::atomic<const platform::PathToRemove*>& slot : registered) {
        if (const platform::PathToRemove* file = slot.load()) file->remove();
    }
    if (progress_shown.load()) {
        constexpr char clear[] = "\r\033[K";
        platform::write_error_in_handler(clear, sizeof clear - 1);
    }
    std::signal(signal_number, SIG_DFL);
    std::raise(signal_number);
}

void install_handlers() noexcept {
    // Once, whichever thread comes first (the others wait for it).
    static const bool installed = [] {
        platform::on_interrupt(tidy_and_resignal);
        return true;
    }();
    static_cast<void>(installed);
}

}  // namespace

RemovalOnInterrupt::RemovalOnInterrupt(const std::string& path) {
    // Made here, where allocating is allowed, before anything can read it.
    auto* file = new platform::PathToRemove(path);
    install_handlers();
    for (slot_ = 0; slot_ < MOST_FILES; ++slot_) {
        const platform::PathToRemove* free_slot = nullptr;
        if (registered[slot_].compare_exchange_strong(free_slot, file)) return;
    }
    delete file;
    throw std::length_error("more than " + std::to_string(MOST_FILES) + " temporary files at once");
}

RemovalOnInterrupt::~RemovalOnInterrupt() {
    const platform::PathToRemove* file = registered[slot_].exchange(nullptr);
    if (!handler_started.load()) delete file;
}

std::vector<std::string> temporary_files_to_remove() {
    std::vector<std::string> paths;
    for (const std::atomic<const platform::PathToRemove*>& slot : registered) {
        // Read by the thread that registers and forgets (a test's).
        if (const platform::PathToRemove* file = slot.load()) paths.push_back(file->utf8());
    }
    return paths;
}

void set_progress_line_shown(bool shown) noexcept {
    if (shown) install_handlers();
    progress_shown.store(shown);
}

}  // namespace culvert
