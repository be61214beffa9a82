// culvert: sizes a road culvert from INPUT.TXT in the current directory and
// writes the report OUTPUT.TXT beside it.

#include <cstdio>
#include <iostream>
#include <string_view>

#include "culvert/run/run_driver.hpp"

namespace {

// Standard output, unbuffered by the C++ streams: each line goes out as written.
class StandardOutput final : public culvert::TextSink {
public:
    void write(std::string_view bytes) override { std::fwrite(bytes.data(), 1, bytes.size(), stdout); }
};

}  // namespace

int main() {
    StandardOutput console;
    int status = culvert::run_program(".", console, std::cerr);
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::cerr << "culvert: cannot write standard output" << std::endl;
        if (status == 0) status = 2;
    }
    return status;
}
