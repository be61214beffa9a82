// What the C library of Debian's emscripten (3.1.6) lacks or gets wrong, for
// the program's own code in the WebAssembly build.

#include <emscripten/emscripten.h>
#include <unistd.h>
// After unistd.h: emscripten's sys/random.h needs size_t declared before it.
#include <sys/random.h>

#include <cerrno>

extern "C" {

// getrandom, for the names of temporary files: emscripten's getentropy
// draws from the browser's or node's cryptographic random source.
ssize_t getrandom(void* buffer, size_t length, unsigned /*flags*/) {
    if (length > 256) length = 256;  // getentropy's limit; callers take what they get
    if (getentropy(buffer, length) != 0) return -1;
    return static_cast<ssize_t>(length);
}

// isatty, for the batch's progress line: emscripten's own says yes for the
// standard streams of node even when they go to a file or a pipe. Node knows;
// a page has no terminal. Asked of the descriptor, not of process.stdout:
// touching node's stream objects would put a pipe behind them in
// non-blocking mode.
EM_JS(int, culvert_stream_is_terminal, (int descriptor), {
    if (typeof process === "undefined" || typeof require === "undefined") return 0;
    return require("tty").isatty(descriptor) ? 1 : 0;
});

int isatty(int descriptor) {
    if (descriptor < 0 || descriptor > 2) {
        errno = ENOTTY;
        return 0;
    }
    return culvert_stream_is_terminal(descriptor);
}

}  // extern "C"
