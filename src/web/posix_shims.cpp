// What the C library of Debian's emscripten (3.1.6) declares but does not
// define, for the program's own code in the WebAssembly build.

#include <unistd.h>
// After unistd.h: emscripten's sys/random.h needs size_t declared before it.
#include <sys/random.h>

extern "C" {

// getrandom, for the names of temporary files: emscripten's getentropy
// draws from the browser's or node's cryptographic random source.
ssize_t getrandom(void* buffer, size_t length, unsigned /*flags*/) {
    if (length > 256) length = 256;  // getentropy's limit; callers take what they get
    if (getentropy(buffer, length) != 0) return -1;
    return static_cast<ssize_t>(length);
}

}  // extern "C"
