#include "culvert/ending/run_end_line.hpp"

#include <exception>
#include <new>
#include <string_view>

#include "culvert/ground/run_end.hpp"

namespace culvert {

int end_with(TextSink& diagnostics, ExitStatus status, std::string_view what, std::string_view detail) noexcept {
    try {
        diagnostics.write("culvert: ");
        diagnostics.write(what);
        if (!detail.empty()) diagnostics.write(detail);
        diagnostics.write("\n");
    } catch (...) {
        // Nowhere left to say it: the status still tells.
    }
    return static_cast<int>(status);
}

int end_run_on_exception(TextSink& diagnostics) noexcept {
    try {
        throw;
    } catch (const RunEnd& end) {
        try {
            return end_with(diagnostics, end.status(), end.diagnostic());
        } catch (...) {
            return end_with(diagnostics, end.status(), end.what());
        }
    } catch (const std::bad_alloc&) {
        return end_with(diagnostics, ExitStatus::Unexpected, "out of memory");
    } catch (const std::exception& failure) {
        return end_with(diagnostics, ExitStatus::Unexpected, "unexpected failure: ", failure.what());
    } catch (...) {
        return end_with(diagnostics, ExitStatus::Unexpected, "unexpected failure");
    }
}

}  // namespace culvert
