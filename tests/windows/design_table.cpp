// Writes a table of generated designs as CSV (the columns `culvert batch`
// reads), for comparing the arithmetic of two builds of the program:
//
//   design_table [ROWS [SEED]] > designs.csv        (100000 rows, seed 12 by default)
//
// Every run kind and inlet option, with values as an engineer types them
// (three decimals) and at full precision, and a share of designs the method
// handles badly: searches that find no root, powers of negative bases (NaN),
// square roots of negative numbers, zero dimensions, an inlet option other
// than 1 or 2. The same ROWS and SEED give the same table on every machine:
// the generator is its own (splitmix64) and draws on integers only.

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

class Generator {
public:
    explicit Generator(std::uint64_t seed) : state_(seed) {}

    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15u);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
        return z ^ (z >> 31);
    }
    // 0 <= n < bound.
    unsigned below(unsigned bound) { return static_cast<unsigned>(next() % bound); }
    // Uniform on [low, high), 53 random bits.
    double uniform(double low, double high) {
        const double unit = static_cast<double>(next() >> 11) * 0x1p-53;
        return low + (high - low) * unit;
    }

private:
    std::uint64_t state_;
};

struct Row {
    int mode;
    int inlet;
    double Q, S0, L, HW, TW, n, Ke, Kx, G;
};

// As typed: rounded to a number of decimals.
double typed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return std::strtod(text, nullptr);
}

Row generate(Generator& random) {
    Row r{};
    r.mode = 1 + static_cast<int>(random.below(3));
    const unsigned inlet_draw = random.below(100);
    r.inlet = inlet_draw < 49 ? 1 : inlet_draw < 98 ? 2 : 3;
    r.Q = random.uniform(0.05, 60.0);
    r.S0 = random.uniform(0.0, 0.06);
    r.L = random.uniform(5.0, 120.0);
    r.HW = random.uniform(0.3, 8.0);
    r.TW = random.uniform(0.0, 6.0);
    r.n = random.uniform(0.009, 0.03);
    r.Ke = random.uniform(0.1, 1.0);
    r.Kx = random.uniform(0.5, 1.0);
    r.G = random.uniform(0.5, 5.0);

    // One design in five gets a value the method handles badly.
    if (random.below(5) == 0) {
        switch (random.below(9)) {
            case 0: r.S0 = -random.uniform(0.0001, 0.01); break;   // square root of a negative slope
            case 1: r.G = 0.0; break;                             // zero raised to a negative power
            case 2: r.TW = r.HW + random.uniform(0.0, 5.0); break;  // negative head: NaN powers
            case 3: r.Q = random.uniform(100.0, 2000.0); break;   // beyond the bracket: failed searches
            case 4: r.S0 = 0.0; break;                            // a flat barrel
            case 5: r.HW = random.uniform(0.01, 0.2); break;      // a shallow headwater
            case 6: r.Q = random.uniform(0.0001, 0.01); break;    // a trickle
            case 7: r.n = random.uniform(0.05, 0.2); break;       // a rough barrel
            default: r.HW = 1.2 * r.G * random.uniform(0.99, 1.01); break;  // near the inlet's limit
        }
    }
    // Half the rows as typed, with three decimals (the slope and the
    // roughness with four), the other half at full precision.
    if (random.below(2) == 0) {
        r.Q = typed(r.Q, 3);
        r.S0 = typed(r.S0, 4);
        r.L = typed(r.L, 3);
        r.HW = typed(r.HW, 3);
        r.TW = typed(r.TW, 3);
        r.n = typed(r.n, 4);
        r.Ke = typed(r.Ke, 3);
        r.Kx = typed(r.Kx, 3);
        r.G = typed(r.G, 3);
    }
    return r;
}

// The shortest text that reads back to the same double.
void append_number(std::string& line, double value) {
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    line.append(text, result.ptr);
}

}  // namespace

int main(int argc, char** argv) {
    const long rows = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 100000;
    const std::uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 12;
    Generator random(seed);
    std::string out = "mode,inlet,Q,S0,L,HW,TW,n,Ke,Kx,given\n";
    for (long i = 0; i < rows; ++i) {
        const Row r = generate(random);
        out += std::to_string(r.mode) + "," + std::to_string(r.inlet);
        for (double value : {r.Q, r.S0, r.L, r.HW, r.TW, r.n, r.Ke, r.Kx, r.G}) {
            out += ',';
            append_number(out, value);
        }
        out += '\n';
        if (out.size() > (1u << 16)) {
            std::fwrite(out.data(), 1, out.size(), stdout);
            out.clear();
        }
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
