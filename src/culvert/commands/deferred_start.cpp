#include "culvert/commands/deferred_start.hpp"

#ifdef CULVERT_DEFERRED_START
// The build renamed the constructor list of the command line's object file
// to this section (CMakeLists.txt); the linker names the bounds of a section
// whose name is a C identifier. Not weak: a linker that dropped the section,
// or merged it into another, leaves them undefined and the program does not
// link, where a weak reference would link a --help without its constructors
// (tests/startup/deferred_start_test.sh checks the program as built).
extern "C" {
extern void (*const __start_culvert_deferred_init[])();
extern void (*const __stop_culvert_deferred_init[])();
}
#endif

namespace culvert {

void run_deferred_constructors() noexcept {
    // Constant-initialised: not itself one of the deferred objects.
    static bool done = false;
    if (done) return;
    done = true;
#ifdef CULVERT_DEFERRED_START
    for (auto constructor = __start_culvert_deferred_init; constructor != __stop_culvert_deferred_init; ++constructor) {
        (*constructor)();
    }
#endif
}

}  // namespace culvert
