#include "culvert/commands/deferred_start.hpp"

#ifdef __ELF__
// The linker names the bounds of a section whose name is a C identifier;
// weak, so that a build without the section links too. (Other object
// formats, such as Windows', keep the constructors at start-up: the build
// renames no section there.)
extern "C" {
extern void (*const __start_culvert_deferred_init[])() __attribute__((weak));
extern void (*const __stop_culvert_deferred_init[])() __attribute__((weak));
}
#endif

namespace culvert {

void run_deferred_constructors() noexcept {
    // Constant-initialised: not itself one of the deferred objects.
    static bool done = false;
    if (done) return;
    done = true;
#ifdef __ELF__
    if (__start_culvert_deferred_init == nullptr) return;
    for (auto constructor = __start_culvert_deferred_init; constructor != __stop_culvert_deferred_init; ++constructor) {
        (*constructor)();
    }
#endif
}

}  // namespace culvert
