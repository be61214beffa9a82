#include "culvert/standard/standard_check.hpp"

#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <string>

#include "culvert/decimal/decimal_text.hpp"
#include "culvert/numeric/portable_pow.hpp"

namespace culvert {

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// KuX = KU Q / (A sqrt(D)) in SI units; the equations' ranges in KuX.
constexpr double KU = 1.811;
constexpr double UNSUBMERGED_UP_TO = 3.5;
constexpr double SUBMERGED_FROM = 4.0;

double velocity_head(double V) { return V * V / (2.0 * STANDARD_G); }

// The unsubmerged inlet's HWi / D for discharge Q.
double unsubmerged_ratio(const Section& culvert, const Entrance& e, double Q, double S0, double KuX) {
    const double power = portable_pow(KuX, e.M);
    if (e.form == 2) return e.K * power;
    const double dc = critical_depth(culvert, Q);
    const double Hc = dc + velocity_head(Q / flow_area(culvert, dc));
    return Hc / culvert.rise + e.K * power + e.Ks * S0;
}

// The submerged inlet's HWi / D.
double submerged_ratio(const Entrance& e, double S0, double KuX) { return e.c * KuX * KuX + e.Y + e.Ks * S0; }

}  // namespace

const char* control_word(Control control) { return control == Control::Outlet ? "outlet" : "inlet"; }

Section culvert_of_run_kind(int MODE, double size, const DESIGN& design) {
    switch (MODE) {
        case WIDTH_SOUGHT: return box_section(size, design.GIVEN);
        case HEIGHT_SOUGHT: return box_section(design.GIVEN, size);
        default: return pipe_section(size);
    }
}

double inlet_control_headwater(const Section& culvert, const Entrance& e, double Q, double S0) {
    const double D = culvert.rise;
    // The discharge per KuX: Q = KuX A sqrt(D) / KU.
    const double per_KuX = full_area(culvert) * std::sqrt(D) / KU;
    const double KuX = Q / per_KuX;
    if (KuX <= UNSUBMERGED_UP_TO) return D * unsubmerged_ratio(culvert, e, Q, S0, KuX);
    if (KuX >= SUBMERGED_FROM) return D * submerged_ratio(e, S0, KuX);
    if (!(KuX > UNSUBMERGED_UP_TO)) return NaN;  // not a number
    const double low = unsubmerged_ratio(culvert, e, UNSUBMERGED_UP_TO * per_KuX, S0, UNSUBMERGED_UP_TO);
    const double high = submerged_ratio(e, S0, SUBMERGED_FROM);
    const double along = (KuX - UNSUBMERGED_UP_TO) / (SUBMERGED_FROM - UNSUBMERGED_UP_TO);
    return D * (low + (high - low) * along);
}

double outlet_control_headwater(const Section& culvert, const DESIGN& d, double Q) {
    const double D = culvert.rise;
    const double A = full_area(culvert);
    const double R = A / full_perimeter(culvert);
    const double V = Q / A;
    double dc = critical_depth(culvert, Q);
    if (std::isnan(dc)) return NaN;
    if (dc > D) dc = D;
    const double h0 = d.TW > (dc + D) / 2.0 ? d.TW : (dc + D) / 2.0;
    const double friction = 2.0 * STANDARD_G * d.RN * d.RN * d.CLEN / portable_pow(R, 4.0 / 3.0);
    return h0 + (d.KE + d.KX + friction) * velocity_head(V) - d.S0 * d.CLEN;
}

Headwaters headwaters(const Section& culvert, const Entrance& entrance, const DESIGN& design) {
    return {inlet_control_headwater(culvert, entrance, design.Q, design.S0),
            outlet_control_headwater(culvert, design, design.Q)};
}

std::optional<double> least_size(int MODE, const Entrance& entrance, const DESIGN& design) {
    // Grid point i is i mm, from 100 (0.1 m) to 10000 (10 m).
    constexpr int FIRST = 100;
    const auto size_at = [](int i) { return i / 1000.0; };
    const auto headwater_at = [&](int i) {
        return headwaters(culvert_of_run_kind(MODE, size_at(i), design), entrance, design).controlling();
    };
    // The inlet's headwater first: below the least size it is most often
    // too high already, and it needs no critical depth where the inlet is
    // submerged.
    const auto enough_at = [&](int i) {
        const Section culvert = culvert_of_run_kind(MODE, size_at(i), design);
        return inlet_control_headwater(culvert, entrance, design.Q, design.S0) <= design.HW &&
               outlet_control_headwater(culvert, design, design.Q) <= design.HW;
    };
    // The first grid point that is enough in (lo, hi], lo not enough and hi
    // enough, by bisection: the headwater falls with the size there.
    const auto first_enough = [&](int lo, int hi) {
        while (hi - lo > 1) {
            const int mid = lo + (hi - lo) / 2;
            if (enough_at(mid)) {
                hi = mid;
            } else {
                lo = mid;
            }
        }
        return size_at(hi);
    };
    // Coarse points a quarter apart from below: the first that is enough
    // brackets the least size with the point before it.
    constexpr std::array<int, 22> COARSE = {100,  125,  156,  195,  244,  305,  381,  476,  595,  744,  930,
                                            1163, 1453, 1816, 2270, 2838, 3547, 4434, 5542, 6928, 8660, 10000};
    for (std::size_t k = 0; k < COARSE.size(); ++k) {
        if (enough_at(COARSE[k])) return k == 0 ? size_at(FIRST) : first_enough(COARSE[k - 1], COARSE[k]);
    }
    // None is: the headwater falls, then rises as h0 grows with the size,
    // and a window that is enough may lie between two coarse points. Look
    // for the least headwater around the lowest coarse point.
    std::array<double, COARSE.size()> coarse_headwater{};
    for (std::size_t k = 0; k < COARSE.size(); ++k) coarse_headwater[k] = headwater_at(COARSE[k]);
    std::size_t lowest = 0;
    for (std::size_t k = 1; k < COARSE.size(); ++k) {
        if (coarse_headwater[k] < coarse_headwater[lowest]) lowest = k;
    }
    if (std::isnan(coarse_headwater[lowest])) return std::nullopt;
    int lo = COARSE[lowest == 0 ? 0 : lowest - 1];
    int hi = COARSE[lowest + 1 < COARSE.size() ? lowest + 1 : lowest];
    // A ternary search on the grid for the least headwater; lo is never enough.
    while (hi - lo > 2) {
        const int a = lo + (hi - lo) / 3;
        const int b = hi - (hi - lo) / 3;
        const double at_a = headwater_at(a);
        const double at_b = headwater_at(b);
        if (at_a <= design.HW) return first_enough(lo, a);
        if (at_b <= design.HW) return first_enough(a, b);
        if (at_a < at_b) {
            hi = b;
        } else {
            lo = a;
        }
    }
    for (int i = lo; i <= hi; ++i) {
        if (enough_at(i)) return size_at(i);
    }
    return std::nullopt;
}

StandardCheck check_culvert(int MODE, double size, const Entrance& entrance, const DESIGN& d) {
    StandardCheck check = check_culvert(MODE, size, entrance, d, std::nullopt);
    check.least_size = least_size(MODE, entrance, d);
    return check;
}

StandardCheck check_culvert(int MODE, double size, const Entrance& entrance, const DESIGN& d,
                            std::optional<double> known_least_size) {
    StandardCheck check;
    check.entrance = &entrance;
    check.MODE = MODE;
    check.size = size;
    check.given = d.GIVEN;
    check.allowed = d.HW;
    const Section culvert = culvert_of_run_kind(MODE, size, d);
    check.hw = headwaters(culvert, entrance, d);
    check.enough = check.hw.controlling() <= d.HW;
    const double D = culvert.rise;
    if (check.hw.control() == Control::Inlet) {
        const double yn = normal_depth_in(culvert, d.Q, d.RN, d.S0);
        check.outlet_depth = std::isnan(yn) ? D : yn;
    } else {
        double dc = critical_depth(culvert, d.Q);
        if (dc > D) dc = D;
        double depth = d.TW > dc ? d.TW : dc;
        if (depth > D) depth = D;
        check.outlet_depth = depth;
    }
    check.outlet_velocity = d.Q / flow_area(culvert, check.outlet_depth);
    check.least_size = known_least_size;
    return check;
}

std::string standard_check_warning(const StandardCheck& c) {
    if (c.enough) return {};
    const std::string dimension(dimension_name(c.MODE));
    const bool outlet = c.hw.control() == Control::Outlet;
    std::string sentence = std::string("by the ") + control_word(c.hw.control()) + "-control equation the " +
                           dimension + " " + sentence_figure(c.size) + " m needs HW = " +
                           sentence_figure(c.hw.controlling()) + " m (" + control_word(outlet ? Control::Inlet : Control::Outlet) +
                           " control " + sentence_figure(outlet ? c.hw.inlet : c.hw.outlet) + " m); with HW = " +
                           shortest_decimal(c.allowed) + " m ";
    if (c.least_size) {
        sentence += "the least " + dimension + " is " + sentence_figure(*c.least_size) + " m";
    } else {
        sentence += "no " + dimension + " from 0.1 m to 10 m is enough";
        if (c.MODE == WIDTH_SOUGHT) sentence += " with the given height " + shortest_decimal(c.given) + " m";
        if (c.MODE == HEIGHT_SOUGHT) sentence += " with the given width " + shortest_decimal(c.given) + " m";
    }
    return sentence + " (" + std::string(c.entrance->description) + ")";
}

}  // namespace culvert
