#pragma once
// A reproducible table of designs of every run kind and inlet option, for the
// comparisons of the engine with its reference and for cost measurements. Nine
// rows in ten are ordinary culverts (a width run's given height suits its
// inlet option); the tenth has one or two values out of the ordinary: negative
// or zero slopes, lengths, widths and headwaters, a tailwater above the
// headwater, discharges no bracket holds, an inlet option other than 1 or 2.
// Such rows make searches fail or stop on NaN, and runs end with the
// square-root or the integer-power diagnostic.

#include <cstdint>

#include "culvert/hydraulics/design.hpp"

namespace culvert::testing_support {

struct TableDesign {
    int MODE = 0;   // 1 width, 2 height, 3 diameter sought
    int INLET = 0;  // 1 unsubmerged, 2 submerged (3 now and then)
    DESIGN design;
    bool odd = false;  // a row out of the ordinary
};

// Ordinary rows are culverts an engineer might draw (Culverts), or values
// drawn anywhere in wide ranges (Anything), which makes many more searches
// fail.
enum class OrdinaryRows { Culverts, Anything };

class MixedDesigns {
public:
    explicit MixedDesigns(OrdinaryRows ordinary = OrdinaryRows::Culverts, std::uint64_t seed = 20261216)
        : ordinary_(ordinary), state_(seed) {}

    TableDesign next() {
        TableDesign row;
        row.MODE = 1 + static_cast<int>(below(3));
        row.INLET = 1 + static_cast<int>(below(2));
        if (ordinary_ == OrdinaryRows::Culverts) {
            ordinary_culvert(row);
        } else {
            anything(row);
        }
        if (below(10) == 0) {
            row.odd = true;
            const int changes = 1 + static_cast<int>(below(2));
            for (int i = 0; i < changes; ++i) make_odd(row);
        }
        return row;
    }

private:
    void ordinary_culvert(TableDesign& row) {
        DESIGN& d = row.design;
        // A culvert an engineer might draw: a size, a velocity through it,
        // the discharge they give, and a headwater that suits the inlet.
        const double velocity = uniform(0.8, 3.5);
        double rise = 0.0;  // the height or diameter the design should come to
        if (row.MODE == 3) {
            rise = uniform(0.4, 3.0);
            d.Q = velocity * 0.785 * rise * rise;
        } else {
            const double width = uniform(0.6, 4.0);
            rise = uniform(0.5, 3.5);
            d.Q = velocity * width * rise;
            d.GIVEN = row.MODE == 1 ? rise : width;
        }
        d.S0 = uniform(0.002, 0.04);
        d.CLEN = uniform(8.0, 80.0);
        d.HW = rise * (row.INLET == 1 ? uniform(0.6, 1.2) : uniform(1.25, 2.5));
        d.TW = rise * uniform(0.1, 1.0);
        d.RN = uniform(0.011, 0.02);
        d.KE = uniform(0.2, 0.7);
        d.KX = uniform(0.8, 1.0);
    }

    void anything(TableDesign& row) {
        DESIGN& d = row.design;
        d.Q = uniform(0.05, 60.0);
        d.S0 = uniform(0.0, 0.06);
        d.CLEN = uniform(5.0, 120.0);
        d.HW = uniform(0.3, 8.0);
        d.TW = uniform(0.0, 6.0);
        d.RN = uniform(0.009, 0.03);
        d.KE = uniform(0.1, 1.0);
        d.KX = uniform(0.5, 1.0);
        d.GIVEN = row.MODE == 3 ? 0.0 : uniform(0.5, 5.0);
    }

    void make_odd(TableDesign& row) {
        DESIGN& d = row.design;
        switch (below(16)) {
            case 0: d.S0 = -uniform(0.0, 0.01); break;       // square root of a negative slope
            case 1: d.GIVEN = 0.0; break;                    // zero to a negative power
            case 2: d.TW = d.HW + uniform(0.0, 5.0); break;  // no head left: NaN residuals
            case 3: d.Q = uniform(100.0, 1000.0); break;     // no sign change in the bracket
            case 4: d.S0 = 0.0; break;
            case 5: d.HW = uniform(0.01, 0.2); break;        // a bracket [0.1, HW] that is short or runs down
            case 6: d.Q = below(2) == 0 ? 0.0 : uniform(1.0e-6, 1.0e-3); break;
            case 7: d.RN = 0.0; break;
            case 8: d.CLEN = 0.0; break;
            case 9: d.HW = 0.0; break;
            case 10: d.Q = -uniform(0.1, 10.0); break;
            case 11: d.Q = 1.0e30; break;                    // overflows to infinity on the way
            case 12: d.GIVEN = -uniform(0.1, 3.0); break;
            case 13: row.INLET = 3; break;                   // sized as nothing, LIMIT 0
            case 14: d.CLEN = -uniform(1.0, 50.0); break;
            default: d.TW = d.HW; break;
        }
    }

    // splitmix64: the same numbers on every platform and library.
    std::uint64_t bits() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15u);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
        return z ^ (z >> 31);
    }
    std::uint64_t below(std::uint64_t n) { return bits() % n; }
    double uniform(double a, double b) {
        return a + (b - a) * (static_cast<double>(bits() >> 11) * 0x1.0p-53);
    }

    OrdinaryRows ordinary_;
    std::uint64_t state_;
};

}  // namespace culvert::testing_support
