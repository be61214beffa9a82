// Sizes a large generated table of designs and prints every result bit for
// bit, so that two builds (the native one and the WebAssembly one under node)
// can be compared: scripts/compare-web-numbers.
//
// random_designs [COUNT] prints one line per design: MODE, INLET, the nine
// design values, then either the fifteen candidate values and LIMIT, or END
// with the exit status of a run-ending diagnostic. Every double is written in
// hexadecimal (%a), so nothing is rounded on the way; after them come the
// fifteen values as the report prints them and as the shortest decimal text,
// each made by the build's own formatting. The designs are drawn with
// integer arithmetic only, the same on every C++ library.
//
// random_designs COUNT --table prints the same designs as a batch table
// instead (each value in the shortest text that reads back to it), for
// comparing `culvert batch` of two builds.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "culvert/circle/circle_sizing.hpp"
#include "culvert/ground/run_end.hpp"
#include "culvert/height/height_sizing.hpp"
#include "culvert/text/decimal_text.hpp"
#include "culvert/text/line_output.hpp"
#include "culvert/width/width_sizing.hpp"

using namespace culvert;

namespace {

class Draw {
public:
    explicit Draw(std::uint64_t seed) : bits_(seed) {}
    // Uniform on [a, b) from 53 random bits.
    double uniform(double a, double b) { return a + (b - a) * (static_cast<double>(bits_() >> 11) * 0x1p-53); }
    unsigned below(unsigned n) { return static_cast<unsigned>(bits_() % n); }

private:
    std::mt19937_64 bits_;
};

// A value as the report's Fw.d field prints it, without the blanks.
std::string printed(double value, int decimals) {
    const std::string field = fixed_field(value, 12, decimals);
    const std::size_t first = field.find_first_not_of(' ');
    return field.substr(first, field.find_last_not_of(' ') - first + 1);
}

DESIGN draw_design(Draw& draw, int MODE) {
    DESIGN d{.Q = draw.uniform(0.05, 60), .S0 = draw.uniform(0.0, 0.06), .CLEN = draw.uniform(5, 120),
             .HW = draw.uniform(0.3, 8), .TW = draw.uniform(0, 6), .RN = draw.uniform(0.009, 0.03),
             .KE = draw.uniform(0.1, 1.0), .KX = draw.uniform(0.5, 1.0),
             .GIVEN = MODE == 3 ? 0.0 : draw.uniform(0.5, 5)};
    // One design in five has a value no engineer means: the searches fail,
    // the equations meet NaN, or the run ends with a diagnostic.
    if (draw.below(5) == 0) {
        switch (draw.below(8)) {
            case 0: d.S0 = -draw.uniform(0, 0.01); break;
            case 1: d.GIVEN = 0; break;
            case 2: d.TW = d.HW + draw.uniform(0, 5); break;
            case 3: d.Q = draw.uniform(100, 1000); break;
            case 4: d.S0 = 0; break;
            case 5: d.HW = draw.uniform(0.01, 0.2); break;
            case 6: d.Q = draw.uniform(0.0001, 0.01); break;
            default: d.S0 = draw.uniform(0.1, 2); break;
        }
    }
    return d;
}

}  // namespace

int main(int argc, char** argv) {
    const long count = argc > 1 ? std::atol(argv[1]) : 100000;
    const bool table = argc > 2 && std::string(argv[2]) == "--table";
    Draw draw(20261216);
    if (table) std::printf("id,mode,inlet,Q,S0,L,HW,TW,n,Ke,Kx,given\n");
    for (long i = 0; i < count; ++i) {
        const int MODE = 1 + static_cast<int>(draw.below(3));
        const int INLET = 1 + static_cast<int>(draw.below(2));
        const DESIGN d = draw_design(draw, MODE);
        if (table) {
            std::printf("%ld,%d,%d", i + 1, MODE, INLET);
            for (double v : {d.Q, d.S0, d.CLEN, d.HW, d.TW, d.RN, d.KE, d.KX}) {
                std::printf(",%s", shortest_decimal(v).c_str());
            }
            std::printf(",%s\n", MODE == 3 ? "" : shortest_decimal(d.GIVEN).c_str());
            continue;
        }
        std::printf("%d %d %a %a %a %a %a %a %a %a %a", MODE, INLET, d.Q, d.S0, d.CLEN, d.HW, d.TW, d.RN, d.KE,
                    d.KX, d.GIVEN);
        try {
            const Candidates r = MODE == 1 ? size_width(INLET, d) : MODE == 2 ? size_height(INLET, d)
                                                                             : size_circle(INLET, d);
            for (std::size_t k = 0; k < 3; ++k) {
                std::printf(" %a %a %a %a %a", r.SIZE[k], r.YC[k], r.VC[k], r.SC[k], r.YN[k]);
            }
            std::printf(" L%d ", r.LIMIT);
            // As the report's table prints them (F12.3, F12.5 for the slope),
            // blanks taken out, and as shortest text, '|' before each.
            for (std::size_t k = 0; k < 3; ++k) {
                for (double v : {r.SIZE[k], r.YC[k], r.VC[k]}) std::printf("|%s", printed(v, 3).c_str());
                std::printf("|%s|%s", printed(r.SC[k], 5).c_str(), printed(r.YN[k], 3).c_str());
            }
            std::printf(" ");
            for (std::size_t k = 0; k < 3; ++k) {
                for (double v : {r.SIZE[k], r.YC[k], r.VC[k], r.SC[k], r.YN[k]}) {
                    std::printf("|%s", shortest_decimal(v).c_str());
                }
            }
            std::printf("\n");
        } catch (const RunEnd& end) {
            std::printf(" END %d\n", static_cast<int>(end.status()));
        }
    }
    return 0;
}
