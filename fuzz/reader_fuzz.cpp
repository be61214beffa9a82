// Arbitrary bytes as INPUT.TXT through the reads the run makes: three lines
// skipped, MODE and INLET, one more line skipped, then the nine design values.
// The reader either fills its targets or ends the run with an input
// diagnostic; anything else is a fault.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "culvert/ground/run_end.hpp"
#include "culvert/text/input_reader.hpp"
#include "fuzz_check.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    culvert::InputReader input(std::string(reinterpret_cast<const char*>(data), size), "/fuzz/INPUT.TXT");
    int MODE = 0;
    int INLET = 0;
    double values[9] = {};
    try {
        input.skip_line();
        input.skip_line();
        input.skip_line();
        input.read({&MODE, &INLET});
        input.skip_line();
        input.read({&values[0], &values[1], &values[2], &values[3], &values[4], &values[5], &values[6],
                    &values[7], &values[8]});
    } catch (const culvert::RunEnd& end) {
        FUZZ_CHECK(end.status() == culvert::ExitStatus::InputOrFile);
        const std::string diagnostic = end.what();
        // One line on standard error, naming the channel and the file.
        FUZZ_CHECK(diagnostic.find_first_of("\r\n") == std::string::npos);
        FUZZ_CHECK(diagnostic.find("channel 5") != std::string::npos);
        FUZZ_CHECK(diagnostic.find("/fuzz/INPUT.TXT") != std::string::npos);
        return 0;
    }
    // A value too large for a double is a diagnostic, never an infinity; and
    // nothing the reader accepts spells a NaN.
    for (const double value : values) FUZZ_CHECK(std::isfinite(value));
    return 0;
}
