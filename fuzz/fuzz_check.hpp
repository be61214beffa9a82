#pragma once
// A check that stays on in every build type (assert is gone under NDEBUG) and
// aborts, so that libFuzzer records the input that broke it.

#include <cstdio>
#include <cstdlib>

[[noreturn]] inline void fuzz_check_failed(const char* condition, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: fuzz check failed: %s\n", file, line, condition);
    std::abort();
}

#define FUZZ_CHECK(condition) ((condition) ? void(0) : fuzz_check_failed(#condition, __FILE__, __LINE__))
