// Arbitrary bytes as INPUT.TXT through the reads the run makes: three lines
// skipped, MODE and INLET, one more line skipped, then the nine design values.
// The reader either fills its targets or ends the run with an input
// diagnostic; anything else is a fault. The bytes are read twice more, in
// pieces of a few bytes as a pipe may deliver them: with the run's line limit
// the outcome must be the same, and with a small limit it must be the same or
// end on the limit.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "culvert/ground/run_end.hpp"
#include "culvert/text/input_reader.hpp"
#include "fuzz_check.hpp"

namespace {

// The values read, or the diagnostic that ended the reads.
std::string run_reads(culvert::InputReader& input) {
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
        return "diagnostic: " + diagnostic;
    }
    // A value too large for a double is a diagnostic, never an infinity; and
    // nothing the reader accepts spells a NaN.
    std::string read = std::to_string(MODE);
    read.append(1, ' ').append(std::to_string(INLET));
    for (const double value : values) {
        FUZZ_CHECK(std::isfinite(value));
        char bits[32];
        std::snprintf(bits, sizeof bits, " %a", value);
        read += bits;
    }
    return read;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    culvert::InputReader whole(text, "/fuzz/INPUT.TXT");
    const std::string outcome = run_reads(whole);

    // The piece size and the small limit follow from the input, so that a
    // finding replays.
    const std::size_t piece = 1 + size % 7;
    culvert::InputReader pieces(std::make_unique<culvert::StringLineSource>(text, piece), "/fuzz/INPUT.TXT");
    FUZZ_CHECK(run_reads(pieces) == outcome);

    const std::size_t limit = 8 + size % 24;
    culvert::InputReader limited(std::make_unique<culvert::StringLineSource>(text, piece), "/fuzz/INPUT.TXT",
                                 limit);
    const std::string limited_outcome = run_reads(limited);
    FUZZ_CHECK(limited_outcome == outcome || limited_outcome.find("too long on channel 5") != std::string::npos);
    return 0;
}
