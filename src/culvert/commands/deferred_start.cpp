#include "culvert/commands/deferred_start.hpp"

// The linker names the bounds of a section whose name is a C identifier;
// weak, so that a build without the section links too.
extern "C" {
extern void (*const __start_culvert_deferred_init[])() __attribute__((weak));
extern void (*const __stop_culvert_deferred_init[])() __attribute__((weak));
}

namespace culvert {

void run_deferred_constructors() noexcept {
    // Constant-initialised: not itself one of the deferred objects.
    static bool done = false;
    if (done) return;
    done = true;
    if (__start_culvert_deferred_init == nullptr) return;
    for (auto constructor = __start_culvert_deferred_init; constructor != __stop_culvert_deferred_init; ++constructor) {
        (*constructor)();
    }
}

}  // namespace culvert
