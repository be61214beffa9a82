// The engine against its reference, bit for bit: the plain search
// (reference_search.hpp) and the equations and sizings as they were before
// their design-only terms were formed once per design, copied here, size a
// large generated table of designs of every run kind and inlet option; every
// candidate size, critical and normal value, how each search stopped, the
// limiting condition, and for a run-ending design its status and diagnostic,
// must be the same as the engine's.

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <initializer_list>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "../support/mixed_designs.hpp"
#include "culvert/circle/circle_equations.hpp"
#include "culvert/circle/circle_sizing.hpp"
#include "culvert/ground/run_end.hpp"
#include "culvert/height/height_equations.hpp"
#include "culvert/height/height_sizing.hpp"
#include "culvert/hydraulics/design.hpp"
#include "culvert/hydraulics/normal_depth.hpp"
#include "culvert/selection/flow_conditions.hpp"
#include "culvert/selection/limit_selection.hpp"
#include "culvert/width/width_equations.hpp"
#include "culvert/width/width_sizing.hpp"
#include "reference_search.hpp"

namespace culvert {
namespace reference {
namespace {

// A failure of the arithmetic ended the run as it was met: the diagnostic
// travelled up as an exception, and each step it left named itself on the
// way (the innermost place wins).
template <class Compute>
decltype(auto) while_computing(std::initializer_list<std::string_view> place, Compute&& compute) {
    try {
        return compute();
    } catch (const RunEnd& end) {
        const std::string what = end.what();
        if (what.find(" while computing ") != std::string::npos) throw;
        std::string words;
        for (std::string_view part : place) words += part;
        throw RunEnd(end.status(), what + " while computing " + words);
    }
}

// The integer power and the checked square root as they were.
double int_power(double x, int n) {
    if (n < 0) {
        if (x == 0.0) {
            throw RunEnd(ExitStatus::IntegerPower,
                         "integer power: zero raised to a negative power");
        }
        x = 1.0 / x;
    }
    // Count in unsigned arithmetic so that n = INT_MIN has a magnitude too.
    unsigned count = n < 0 ? 0u - static_cast<unsigned>(n) : static_cast<unsigned>(n);
    double result = 1.0;
    if (count > 0) {
        result = x;
        for (unsigned i = 1; i < count; ++i) result *= x;
    }
    return result;
}

double checked_sqrt(double x) {
    if (std::isnan(x) || x < 0.0) {
        throw RunEnd(ExitStatus::SquareRoot,
                     "square root: domain error (argument is negative or not a number)");
    }
    return std::sqrt(x);
}

// The groups shared by the box equations, the critical flow of a rectangle
// and the Manning normal depth, as they were.
double root_length_gravity(const DESIGN& design) { return checked_sqrt(design.CLEN * GRAV); }

double trial_group(double trial, const DESIGN& design) {
    return design.GIVEN * trial * root_length_gravity(design) / design.Q;
}

double length_group(const DESIGN& design) {
    return design.GIVEN * design.CLEN * root_length_gravity(design) / design.Q;
}

double given_group(const DESIGN& design) {
    return design.GIVEN * design.GIVEN * root_length_gravity(design) / design.Q;
}

double rectangle_critical_depth(double B, const DESIGN& design) {
    return real_power(design.Q * design.Q / (B * B * GRAV), double(0.33333334f));
}

struct CriticalFlow {
    double depth;
    double velocity;
    double slope;
};

CriticalFlow rectangle_critical_flow(double B, const DESIGN& design) {
    CriticalFlow c{};
    c.depth = reference::rectangle_critical_depth(B, design);
    c.velocity = checked_sqrt(c.depth * GRAV);
    // Manning's slope for the critical velocity and the hydraulic radius of
    // the critical section.
    const double critical_radius = B * c.depth / (double(2.0f) * c.depth + B);
    c.slope = (design.RN * c.velocity) * (design.RN * c.velocity) /
              real_power(critical_radius, double(1.3333334f));
    return c;
}

double NORMDEPTH(double y, double B, const DESIGN& design) {
    const double wetted_perimeter = double(2.0f) * y + B;
    const double area = y * B;
    const double hydraulic_radius = area / wetted_perimeter;
    const double t = (double(1.0f) / design.RN) * area * real_power(hydraulic_radius, double(0.6666667f));
    const double manning_discharge = checked_sqrt(design.S0) * t;
    return manning_discharge - design.Q;
}

double normal_depth(double B, const DESIGN& design, SearchStop* stop) {
    return BINORM(NORMDEPTH, B, design, stop);
}

namespace height {


namespace {

// Friction factor of the part-full box, RN^2 * GRAV / R1^(1/3) with the
// stand-in radius R1 = (GIVEN^2 * h)^(1/3) / 3.
double part_full_friction(double h, const DESIGN& d) {
    const double R1 = real_power(d.GIVEN * h * d.GIVEN, double(0.33333334f)) * double(0.33333334f);
    return d.RN * d.RN * GRAV * real_power(R1, double(-0.33333334f));
}

// Friction factor of the full box, RN^2 * GRAV / R2^(1/3) with the stand-in
// radius R2 = sqrt(GIVEN * h) / 4.
double full_friction(double h, const DESIGN& d) {
    const double R2 = checked_sqrt(h) * checked_sqrt(d.GIVEN) * double(0.25f);
    return d.RN * d.RN * GRAV * real_power(R2, double(-0.333333f));
}

}  // namespace

// Inlet unsubmerged, critical depth at the outlet: 1.2 h must equal
// 1.5 YCR + entrance loss + friction - fall of the bed.
double CBNHEIGHT(double h, const DESIGN& d) {
    const double XH = trial_group(h, d);
    const double XL = length_group(d);
    const double XB = given_group(d);
    const double YCR = reference::rectangle_critical_depth(d.GIVEN, d);
    const double FOPEN = part_full_friction(h, d);

    const double A = double(1.5f) * YCR / d.CLEN - d.S0;
    const double friction = real_power(XH, double(-0.33333334f)) * real_power(XB, double(-0.6666667f)) *
                            (double(3.0f) * FOPEN * XL);
    const double K = d.KE * double(0.5f) + friction;
    const double velocity_head = int_power(XH, -2);
    return double(0.83333f) * XL * (velocity_head * K + A) - XH;
}

// Inlet unsubmerged, tailwater at the outlet: as CBNHEIGHT with TW in place
// of the critical depth and the exit loss added.
double CBAHEIGHT(double h, const DESIGN& d) {
    const double XH = trial_group(h, d);
    const double XL = length_group(d);
    const double XB = given_group(d);
    const double FOPEN = part_full_friction(h, d);

    const double A = d.TW / d.CLEN - d.S0;
    // These exponents are the typed decimals, not the single-precision thirds.
    const double friction = real_power(XH, double(-0.333333f)) * real_power(XB, double(-0.666666f)) *
                            (double(3.0f) * FOPEN * XL);
    const double K = (d.KE + d.KX) * double(0.5f) + friction;
    const double velocity_head = int_power(XH, -2);
    return double(0.83333f) * XL * (velocity_head * K + A) - XH;
}

// Inlet unsubmerged, critical depth at the inlet: 1.2 h must equal
// 1.5 YCR + entrance loss; neither slope nor friction enters.
double CRHEIGHT(double h, const DESIGN& d) {
    const double XH = trial_group(h, d);
    const double XL = length_group(d);
    const double YCR = reference::rectangle_critical_depth(d.GIVEN, d);

    const double A = double(1.5f) * YCR / d.CLEN;
    const double velocity_head = int_power(XH, -2);
    return double(0.83333f) * XL * (velocity_head * d.KE * double(0.5f) + A) - XH;
}

// Inlet submerged, barrel full, outlet level at 0.8 h:
// HW + S0 CLEN must equal 0.8 h + entrance and exit losses + friction.
double PFNHEIGHT(double h, const DESIGN& d) {
    const double XH = trial_group(h, d);
    const double XL = length_group(d);
    const double XB = given_group(d);
    const double FFULL = full_friction(h, d);

    const double A = d.HW / d.CLEN + d.S0;
    const double outlet_level = int_power(XL, -1) * (real_power(XH, double(3.5f)) * double(0.8f));
    const double losses = checked_sqrt(XH) * (d.KE + d.KX) * double(0.5f);
    const double friction = real_power(XB, double(-0.5f)) * (double(4.0f) * FFULL) * XL;
    const double K = outlet_level + losses + friction;
    // A negative A (HW below -S0 CLEN) makes this power NaN, quietly.
    return real_power(int_power(A, -1) * K, double(0.4f)) - XH;
}

// Inlet submerged, barrel full, outlet under the tailwater:
// HW - TW + S0 CLEN must equal entrance and exit losses + friction.
double PFAHEIGHT(double h, const DESIGN& d) {
    const double XH = trial_group(h, d);
    const double XL = length_group(d);
    const double XB = given_group(d);
    const double FFULL = full_friction(h, d);

    const double A = (d.HW - d.TW) / d.CLEN + d.S0;
    const double losses = checked_sqrt(XH) * (d.KE + d.KX) * double(0.5f);
    const double friction = real_power(XB, double(-0.5f)) * (double(4.0f) * FFULL) * XL;
    const double K = losses + friction;
    // TW above HW + S0 CLEN makes A negative and the residual NaN.
    return real_power(int_power(A, -1) * K, double(0.4f)) - XH;
}

// Inlet submerged, flow controlled at the opening: HW must equal the head
// over half the height plus the velocity head and the entrance loss.
double PRHEIGHT(double h, const DESIGN& d) {
    const double XH = trial_group(h, d);
    const double XL = length_group(d);

    const double A = d.HW / d.CLEN;
    const double heads = d.KE + double(1.0f) + int_power(XH, 3) / XL;
    return checked_sqrt(heads * (double(0.5f) * int_power(A, -1))) - XH;
}


constexpr std::array<std::array<Residual, 3>, 2> EQUATIONS = {{
    {CBNHEIGHT, CBAHEIGHT, CRHEIGHT},
    {PFNHEIGHT, PFAHEIGHT, PRHEIGHT},
}};

Candidates size_height(int INLET, const DESIGN& d) {
    Candidates r;
    if (INLET == 1 || INLET == 2) {
        const auto family = static_cast<std::size_t>(INLET - 1);
        for (std::size_t k = 0; k < 3; ++k) {
            // KIND is the inlet option: 2 searches [0.1, HW].
            r.SIZE[k] = while_computing({"the ", CANDIDATE_LABELS[family][k], " height"}, [&] {
                return BIHEIGHT(EQUATIONS[family][k], INLET, d, &r.SIZE_STOP[k]);
            });
        }
    }
    // The critical and normal values belong to the given width, not to the
    // candidate heights: computed once, the three entries are equal.
    const CriticalFlow critical = while_computing({"the critical values of the given width"},
                                                  [&] { return reference::rectangle_critical_flow(d.GIVEN, d); });
    SearchStop depth_stop = SearchStop::NotSearched;
    const double depth = while_computing({"the normal depth of the given width"},
                                         [&] { return reference::normal_depth(d.GIVEN, d, &depth_stop); });
    r.YC.fill(critical.depth);
    r.VC.fill(critical.velocity);
    r.SC.fill(critical.slope);
    r.YN.fill(depth);
    r.YN_STOP.fill(depth_stop);
    r.LIMIT = select_limit_by_candidate_size(INLET, r, d);
    return r;
}

}  // namespace height

namespace width {


namespace {

// The given height over the culvert length.
double given_length_ratio(const DESIGN& design) { return design.GIVEN / design.CLEN; }

// Manning factor of the part-full section, hydraulic radius (GIVEN w^2)^(1/3) / 3.
double part_full_friction(double w, const DESIGN& design) {
    return design.RN * design.RN * GRAV *
           real_power(double(0.333333f) * real_power(design.GIVEN * w * w, double(0.333333f)),
                      double(-0.333333f));
}

// Manning factor of the full section, hydraulic radius sqrt(GIVEN w) / 4.
double full_friction(double w, const DESIGN& design) {
    return design.RN * design.RN * GRAV *
           real_power(checked_sqrt(design.GIVEN) * checked_sqrt(w) * double(0.25f), double(-0.333333f));
}

}  // namespace

// HW + S0 CLEN against 1.5 yc, the entrance loss and friction.
double CBNWIDTH(double trial, const DESIGN& design) {
    const double xw = trial_group(trial, design);
    const double xl = length_group(design);
    const double gl = given_length_ratio(design);
    const double fopenw = part_full_friction(trial, design);
    const double A = design.HW / design.CLEN + design.S0;
    const double K = int_power(xw, -2) *
                     (design.KE * double(0.5f) * real_power(xw, double(0.666666f)) +
                      double(3.0f) * fopenw * real_power(gl, double(-0.333333f)) *
                          real_power(xl, double(0.666666f)));
    // A divides here rather than being inverted: a zero A gives an infinity.
    return real_power((double(1.5f) * real_power(gl, double(0.666666f)) + K) / A, double(1.5f)) - xw;
}

// HW - TW + S0 CLEN against the entrance and exit losses and friction; the
// exponents are the single-precision thirds, not the typed ones of CBNWIDTH.
double CBAWIDTH(double trial, const DESIGN& design) {
    const double xw = trial_group(trial, design);
    const double xl = length_group(design);
    const double gl = given_length_ratio(design);
    const double fopenw = part_full_friction(trial, design);
    const double A = (design.HW - design.TW) / design.CLEN + design.S0;
    const double K = int_power(xw, -2) *
                     ((design.KE + design.KX) * double(0.5f) * real_power(xw, double(0.6666667f)) +
                      double(3.0f) * fopenw * real_power(gl, double(-0.33333334f)) *
                          real_power(xl, double(0.6666667f)));
    // A tailwater above the head available makes A negative and the result NaN.
    return real_power(int_power(A, -1) * K, double(1.5f)) - xw;
}

// HW + S0 CLEN against 1.5 yc and the entrance loss: a short barrel, no friction.
double CRWIDTH(double trial, const DESIGN& design) {
    const double xw = trial_group(trial, design);
    const double gl = given_length_ratio(design);
    const double A = design.HW / design.CLEN + design.S0;
    const double K = double(1.5f) * real_power(gl, double(0.666666f)) +
                     design.KE * double(0.5f) * real_power(xw, double(-1.333333f));
    return real_power(int_power(A, -1) * K, double(1.5f)) - xw;
}

namespace {

// The entrance and exit losses and the full-barrel friction of PFNWIDTH and
// PFAWIDTH, scaled by XW^-2. The terms that can end the run are taken in
// reading order, so the diagnostic does not depend on the compiler's order of
// evaluation.
double full_barrel_losses(double trial, double xw, const DESIGN& design) {
    const double xb = given_group(design);
    const double gl = given_length_ratio(design);
    const double ffullw = full_friction(trial, design);
    const double xw_inverse_square = int_power(xw, -2);
    const double root_xw = checked_sqrt(xw);
    const double gl_inverse = int_power(gl, -1);
    const double root_xb = checked_sqrt(xb);
    return xw_inverse_square * ((design.KE + design.KX) * double(0.5f) * root_xw +
                                double(4.0f) * ffullw * gl_inverse * root_xb);
}

}  // namespace

// HW + S0 CLEN against half the height, the entrance and exit losses and
// full-barrel friction.
double PFNWIDTH(double trial, const DESIGN& design) {
    const double xw = trial_group(trial, design);
    const double A = design.HW / design.CLEN + design.S0;
    const double K = full_barrel_losses(trial, xw, design);
    // X is squared, so the sign of A does not reach the residual.
    const double X = int_power(A, -1) * (given_length_ratio(design) * double(0.5f) * checked_sqrt(xw) + K);
    return X * X - xw;
}

// HW - TW + S0 CLEN against the entrance and exit losses and full-barrel friction.
double PFAWIDTH(double trial, const DESIGN& design) {
    const double xw = trial_group(trial, design);
    const double A = (design.HW - design.TW) / design.CLEN + design.S0;
    const double K = full_barrel_losses(trial, xw, design);
    // Squared as in PFNWIDTH: a tailwater above the head available is no failure here.
    const double X = int_power(A, -1) * K;
    return X * X - xw;
}

// HW against half the height plus the velocity head and entrance loss; the
// bed slope and the barrel length do not enter the balance.
double PRWIDTH(double trial, const DESIGN& design) {
    const double xw = trial_group(trial, design);
    const double gl = given_length_ratio(design);
    const double A = design.HW / design.CLEN * double(2.0f) - gl;
    return checked_sqrt((design.KE + double(1.0f)) / A) - xw;
}


constexpr std::array<std::array<Residual, 3>, 2> EQUATIONS = {{
    {CBNWIDTH, CBAWIDTH, CRWIDTH},
    {PFNWIDTH, PFAWIDTH, PRWIDTH},
}};

Candidates size_width(int INLET, const DESIGN& d) {
    Candidates r;
    // An INLET other than 1 or 2 leaves the widths at zero; their critical
    // and normal values are still computed.
    const bool known_inlet = INLET == 1 || INLET == 2;
    const auto family = static_cast<std::size_t>(known_inlet ? INLET - 1 : 0);
    if (known_inlet) {
        for (std::size_t k = 0; k < 3; ++k) {
            r.SIZE[k] = while_computing({"the ", CANDIDATE_LABELS[family][k], " width"},
                                        [&] { return BIWIDTH(EQUATIONS[family][k], d, &r.SIZE_STOP[k]); });
        }
    }
    for (std::size_t i = 0; i < 3; ++i) {
        const std::string_view label = known_inlet ? CANDIDATE_LABELS[family][i] : std::string_view("zero");
        const CriticalFlow critical = while_computing({"the critical values of the ", label, " width"},
                                                      [&] { return reference::rectangle_critical_flow(r.SIZE[i], d); });
        r.YC[i] = critical.depth;
        r.VC[i] = critical.velocity;
        r.SC[i] = critical.slope;
        r.YN[i] = while_computing({"the normal depth of the ", label, " width"},
                                  [&] { return reference::normal_depth(r.SIZE[i], d, &r.YN_STOP[i]); });
    }
    r.LIMIT = select_limit_by_given_height(INLET, r, d);
    return r;
}

}  // namespace width

namespace circle {


namespace {

// Reciprocal of the discharge intensity of the pipe: D^2.5 * sqrt(g) / Q.
double pipe_trial_group(double D, const DESIGN& design) {
    return D * D * checked_sqrt(GRAV * D) / design.Q;
}

// The same group formed with the culvert length in place of the diameter.
double pipe_length_group(const DESIGN& design) {
    return design.CLEN * design.CLEN * checked_sqrt(GRAV * design.CLEN) / design.Q;
}

// g * n^2 / R^(1/3) with the hydraulic radius of the part-full pipe at the
// inlet, R = 0.298 D.
double part_full_friction(double D, const DESIGN& design) {
    return design.RN * design.RN * GRAV * real_power(double(0.298f) * D, double(-0.33333334f));
}

// The same friction group for the full pipe, R = D / 4.
double full_friction(double D, const DESIGN& design) {
    return design.RN * design.RN * GRAV * real_power(double(0.25f) * D, double(-0.33333334f));
}

}  // namespace

double CBNCIRCLE(double trial, const DESIGN& design) {
    const double D = trial;
    const double XD = pipe_trial_group(D, design);
    const double XLEN = pipe_length_group(design);
    const double FPART = part_full_friction(D, design);
    // A steep slope makes the bracket negative for large D; the outer power
    // then gives NaN and the search stops there.
    const double T = real_power(XLEN, double(0.4f)) *
                     (double(5.03f) * FPART - double(0.83f) * design.S0 * (XD * XD));
    const double U = double(1.25f) * real_power(XD, double(1.5f)) + double(0.75f) * design.KE;
    return real_power(real_power(XD, double(0.4f)) * U + T, double(0.42f)) - XD;
}

double CBACIRCLE(double trial, const DESIGN& design) {
    const double D = trial;
    const double XD = pipe_trial_group(D, design);
    const double XLEN = pipe_length_group(design);
    const double FPART = part_full_friction(D, design);
    // Tailwater gradient less the bed slope: below zero it drives the sum
    // under the outer power negative once D is large enough.
    const double A = design.TW / design.CLEN - design.S0;
    double T = real_power(XLEN, double(0.4f)) * (double(0.83f) * A) * (XD * XD);
    T = real_power(XD, double(0.4f)) * (double(0.75f) * (design.KE + design.KX)) + T;
    return real_power(real_power(XLEN, double(0.4f)) * (double(5.03f) * FPART) + T, double(0.42f)) - XD;
}

double CRCIRCLE(double trial, const DESIGN& design) {
    const double XD = pipe_trial_group(trial, design);
    // Entrance loss only: no friction, slope or tailwater term.
    return checked_sqrt(double(1.25f) * real_power(XD, double(1.5f)) + double(0.75f) * design.KE) - XD;
}

double PFNCIRCLE(double trial, const DESIGN& design) {
    const double D = trial;
    const double XD = pipe_trial_group(D, design);
    const double FPIPE = full_friction(D, design);
    // Available head per unit length: headwater plus the fall of the culvert.
    const double A = design.HW / design.CLEN + design.S0;
    const double T = (D / design.CLEN) *
                     (double(0.75f) * (XD * XD) + double(0.81f) * (design.KE + design.KX));
    return checked_sqrt((double(6.48f) * FPIPE + T) / A) - XD;
}

double PFACIRCLE(double trial, const DESIGN& design) {
    const double D = trial;
    const double XD = pipe_trial_group(D, design);
    const double FPIPE = full_friction(D, design);
    // A tailwater above HW + S0 * CLEN makes this negative and the square
    // root below ends the run: there is no head left to drive the flow.
    const double A = (design.HW - design.TW) / design.CLEN + design.S0;
    const double T = (D / design.CLEN) * (double(0.81f) * (design.KE + design.KX)) + double(6.51f) * FPIPE;
    return checked_sqrt(T / A) - XD;
}

double PRCIRCLE(double trial, const DESIGN& design) {
    const double XD = pipe_trial_group(trial, design);
    const double XLEN = pipe_length_group(design);
    // Inlet control under head: neither slope, roughness, tailwater nor exit
    // loss enters.
    const double A = design.HW / design.CLEN;
    const double T = double(0.5f) * real_power(XD, double(2.4f)) +
                     real_power(XD, double(0.4f)) * (double(0.81f) * design.KE);
    return real_power(XLEN, double(-0.2f)) * checked_sqrt(T / A) - XD;
}


constexpr std::array<std::array<Residual, 3>, 2> EQUATIONS = {{
    {CBNCIRCLE, CBACIRCLE, CRCIRCLE},
    {PFNCIRCLE, PFACIRCLE, PRCIRCLE},
}};

void pipe_values(double D, const DESIGN& d, Candidates& r, std::size_t i) {
    r.YC[i] = checked_sqrt(d.Q / (D * GRAV));
    r.VC[i] = checked_sqrt(r.YC[i] * GRAV);
    // Manning's slope for the critical velocity, hydraulic radius 0.298 D.
    r.SC[i] = d.RN * d.RN * r.VC[i] * r.VC[i] / real_power(D * double(0.298f), double(1.3333334f));
    // Manning's discharge of the pipe flowing full: area 0.7853975 D^2,
    // hydraulic radius D / 4.
    const double QFULL = checked_sqrt(d.S0) * (real_power(D * double(0.25f), double(0.6666667f)) *
                                               ((double(1.0f) / d.RN) * (D * double(0.7853975f) * D)));
    // At least D exactly when Q is at least the full-pipe discharge.
    r.YN[i] = (d.Q - QFULL) / D + D;
}
Candidates size_circle(int INLET, const DESIGN& d) {
    Candidates r;
    const bool known_inlet = INLET == 1 || INLET == 2;
    const auto family = static_cast<std::size_t>(known_inlet ? INLET - 1 : 0);
    if (known_inlet) {
        for (std::size_t k = 0; k < 3; ++k) {
            // KIND is the inlet option: 2 searches [0.1, HW].
            r.SIZE[k] = while_computing({"the ", CANDIDATE_LABELS[family][k], " diameter"}, [&] {
                return BICIRCLE(EQUATIONS[family][k], INLET, d, &r.SIZE_STOP[k]);
            });
        }
    }
    for (std::size_t i = 0; i < 3; ++i) {
        const double D = r.SIZE[i];
        if (D == SEARCH_FAILED) {
            // No diameter was found: its critical values would be the square
            // root of a negative number. NaN makes every selection test fail.
            r.YC[i] = r.VC[i] = r.SC[i] = r.YN[i] = std::numeric_limits<double>::quiet_NaN();
            continue;
        }
        const std::string_view label = known_inlet ? CANDIDATE_LABELS[family][i] : std::string_view("zero");
        while_computing({"the critical and normal values of the ", label, " diameter"},
                        [&] { pipe_values(D, d, r, i); });
    }
    r.LIMIT = select_limit_by_candidate_size(INLET, r, d);
    return r;
}

}  // namespace circle

}  // namespace
}  // namespace reference

namespace {

using testing_support::MixedDesigns;
using testing_support::OrdinaryRows;
using testing_support::TableDesign;

// What a sizing gives: its candidates, or the run-ending status and diagnostic.
struct Outcome {
    std::optional<Candidates> results;
    ExitStatus status = ExitStatus::Completed;
    std::string diagnostic;
};

template <class Size>
Outcome outcome_of(Size size) {
    Outcome outcome;
    try {
        outcome.results = size();
    } catch (const RunEnd& end) {
        outcome.status = end.status();
        outcome.diagnostic = end.diagnostic();
    }
    return outcome;
}

// The engine returns a failure as a value, with where it was met.
Outcome engine(const TableDesign& row) {
    Outcome outcome;
    const Candidates results = [&] {
        switch (row.MODE) {
            case 1: return size_width(row.INLET, row.design);
            case 2: return size_height(row.INLET, row.design);
            default: return size_circle(row.INLET, row.design);
        }
    }();
    if (results.failure) {
        outcome.status = exit_status_of(results.failure.fault);
        outcome.diagnostic =
            std::string(diagnostic_of(results.failure.fault)) + " while computing " + results.failure.place_text();
    } else {
        outcome.results = results;
    }
    return outcome;
}

Outcome as_it_was(const TableDesign& row) {
    return outcome_of([&] {
        switch (row.MODE) {
            case 1: return reference::width::size_width(row.INLET, row.design);
            case 2: return reference::height::size_height(row.INLET, row.design);
            default: return reference::circle::size_circle(row.INLET, row.design);
        }
    });
}

std::uint64_t bits(double value) { return std::bit_cast<std::uint64_t>(value); }

// Every double compared by its bits: NaN to NaN, -0.0 apart from 0.0.
::testing::AssertionResult same_outcome(const Outcome& engine, const Outcome& reference) {
    if (engine.results.has_value() != reference.results.has_value() || engine.status != reference.status ||
        engine.diagnostic != reference.diagnostic) {
        return ::testing::AssertionFailure()
               << "the engine " << (engine.results ? "sized the design" : "ended the run: " + engine.diagnostic)
               << "; the reference " << (reference.results ? "sized it" : "ended the run: " + reference.diagnostic);
    }
    if (!engine.results) return ::testing::AssertionSuccess();
    const Candidates& e = *engine.results;
    const Candidates& r = *reference.results;
    for (std::size_t k = 0; k < 3; ++k) {
        const struct {
            const char* name;
            double engine;
            double reference;
        } values[] = {{"SIZE", e.SIZE[k], r.SIZE[k]}, {"YC", e.YC[k], r.YC[k]}, {"VC", e.VC[k], r.VC[k]},
                      {"SC", e.SC[k], r.SC[k]},       {"YN", e.YN[k], r.YN[k]}};
        for (const auto& v : values) {
            if (bits(v.engine) != bits(v.reference)) {
                return ::testing::AssertionFailure() << v.name << "(" << k + 1 << ") is " << std::hexfloat
                                                     << v.engine << ", the reference " << v.reference;
            }
        }
        if (e.SIZE_STOP[k] != r.SIZE_STOP[k] || e.YN_STOP[k] != r.YN_STOP[k]) {
            return ::testing::AssertionFailure() << "the searches of candidate " << k + 1 << " stopped otherwise";
        }
    }
    if (e.LIMIT != r.LIMIT) return ::testing::AssertionFailure() << "LIMIT " << e.LIMIT << ", the reference " << r.LIMIT;
    return ::testing::AssertionSuccess();
}

std::string describe(const TableDesign& row) {
    const DESIGN& d = row.design;
    std::ostringstream text;
    text << std::hexfloat << "MODE " << row.MODE << " INLET " << row.INLET << ": Q " << d.Q << " S0 " << d.S0
         << " CLEN " << d.CLEN << " HW " << d.HW << " TW " << d.TW << " RN " << d.RN << " KE " << d.KE << " KX "
         << d.KX << " GIVEN " << d.GIVEN;
    return text.str();
}

// The sanitizer build is many times slower: a tenth of the tables there. The
// residuals are compared on fewer designs, at thirteen trial values each, a
// good part of which end the run (an exception is slow).
#if defined(__SANITIZE_ADDRESS__)
constexpr int DESIGNS_PER_TABLE = 2000;
constexpr int RESIDUAL_DESIGNS_PER_TABLE = 200;
#else
constexpr int DESIGNS_PER_TABLE = 20000;
constexpr int RESIDUAL_DESIGNS_PER_TABLE = 2000;
#endif

// How often each way of ending showed up, so that the table keeps covering them.
struct Coverage {
    std::array<int, 6> size_stops{};
    std::array<int, 6> depth_stops{};
    std::array<int, 6> statuses{};
    int limits = 0;
};

Coverage compare_table(OrdinaryRows ordinary) {
    Coverage seen;
    MixedDesigns designs(ordinary);
    int differences = 0;
    for (int i = 0; i < DESIGNS_PER_TABLE; ++i) {
        const TableDesign row = designs.next();
        const Outcome ours = engine(row);
        const ::testing::AssertionResult same = same_outcome(ours, as_it_was(row));
        if (!same && ++differences <= 10) ADD_FAILURE() << describe(row) << ": " << same.message();
        ++seen.statuses[static_cast<std::size_t>(ours.status)];
        if (!ours.results) continue;
        for (std::size_t k = 0; k < 3; ++k) {
            ++seen.size_stops[static_cast<std::size_t>(ours.results->SIZE_STOP[k])];
            ++seen.depth_stops[static_cast<std::size_t>(ours.results->YN_STOP[k])];
        }
        if (ours.results->LIMIT != 0) ++seen.limits;
    }
    EXPECT_EQ(differences, 0) << "designs whose results differ from the reference";
    return seen;
}

// Every way a search ends, both run-ending diagnostics and designs with and
// without a limiting condition occur in the tables, or the comparison would
// prove less than it says.
void expect_coverage(const Coverage& seen) {
    const auto stop = [](SearchStop s) { return static_cast<std::size_t>(s); };
    for (SearchStop s : {SearchStop::Converged, SearchStop::NotANumber, SearchStop::ExhaustedPositive,
                         SearchStop::ExhaustedNegative}) {
        EXPECT_GT(seen.size_stops[stop(s)], 0) << "size searches ending " << int(s);
    }
    for (SearchStop s : {SearchStop::Converged, SearchStop::ExhaustedPositive, SearchStop::ExhaustedNegative}) {
        EXPECT_GT(seen.depth_stops[stop(s)], 0) << "normal-depth searches ending " << int(s);
    }
    for (ExitStatus s : {ExitStatus::Completed, ExitStatus::SquareRoot, ExitStatus::IntegerPower}) {
        EXPECT_GT(seen.statuses[static_cast<std::size_t>(s)], 0) << "designs with status " << int(s);
    }
    EXPECT_GT(seen.limits, 0);
}

TEST(EngineAgainstReference, CulvertTableBitForBit) { expect_coverage(compare_table(OrdinaryRows::Culverts)); }

TEST(EngineAgainstReference, WideRangesTableBitForBit) { expect_coverage(compare_table(OrdinaryRows::Anything)); }

// What one residual gives at one trial value: its bits, or how it ended the run.
struct Evaluation {
    std::uint64_t value = 0;
    ExitStatus status = ExitStatus::Completed;
    std::string diagnostic;
    bool operator==(const Evaluation&) const = default;
};

// The engine's residual, which notes a failure rather than throwing it.
template <class Residual>
Evaluation evaluate_engine(const Residual& F) {
    Evaluation e;
    FaultRecord faults;
    const double value = F(faults);
    if (faults) {
        e.status = exit_status_of(faults.fault());
        e.diagnostic = diagnostic_of(faults.fault());
    } else {
        e.value = bits(value);
    }
    return e;
}

template <class Residual>
Evaluation evaluate(const Residual& F) {
    Evaluation e;
    try {
        e.value = bits(F());
    } catch (const RunEnd& end) {
        e.status = end.status();
        e.diagnostic = end.diagnostic();
    }
    return e;
}

// The trial values: the lower end, the first midpoints, zero and a negative
// value (a bracket [0.1, HW] runs below zero when HW is), and values spread
// over the bracket.
std::vector<double> trial_values(const DESIGN& d, int index) {
    std::vector<double> trials = {double(0.1f), (double(0.1f) + double(10.0f)) / 2.0, (double(0.1f) + d.HW) / 2.0,
                                  0.0, -0.75};
    std::uint64_t state = static_cast<std::uint64_t>(index) * 0x9E3779B97F4A7C15u + 1u;
    for (int i = 0; i < 8; ++i) {
        state = state * 6364136223846793005u + 1442695040888963407u;
        trials.push_back(0.1 + 9.9 * static_cast<double>(state >> 11) * 0x1.0p-53);
    }
    return trials;
}

// The residuals themselves, bit for bit at many trial values: a change in
// the last bit of a residual seldom moves a search, so the sizings alone
// would not show it.
TEST(EngineAgainstReference, ResidualsBitForBit) {
    const std::array<HeightResidual, 6> height = {CBNHEIGHT, CBAHEIGHT, CRHEIGHT, PFNHEIGHT, PFAHEIGHT, PRHEIGHT};
    const std::array<reference::Residual, 6> old_height = {reference::height::CBNHEIGHT, reference::height::CBAHEIGHT,
                                                reference::height::CRHEIGHT,  reference::height::PFNHEIGHT,
                                                reference::height::PFAHEIGHT, reference::height::PRHEIGHT};
    const std::array<WidthResidual, 6> width = {CBNWIDTH, CBAWIDTH, CRWIDTH, PFNWIDTH, PFAWIDTH, PRWIDTH};
    const std::array<reference::Residual, 6> old_width = {reference::width::CBNWIDTH, reference::width::CBAWIDTH,
                                               reference::width::CRWIDTH,  reference::width::PFNWIDTH,
                                               reference::width::PFAWIDTH, reference::width::PRWIDTH};
    const std::array<CircleResidual, 6> circle = {CBNCIRCLE, CBACIRCLE, CRCIRCLE, PFNCIRCLE, PFACIRCLE, PRCIRCLE};
    const std::array<reference::Residual, 6> old_circle = {reference::circle::CBNCIRCLE, reference::circle::CBACIRCLE,
                                                reference::circle::CRCIRCLE,  reference::circle::PFNCIRCLE,
                                                reference::circle::PFACIRCLE, reference::circle::PRCIRCLE};
    int differences = 0;
    const auto expect_same = [&](const Evaluation& ours, const Evaluation& old, const TableDesign& row,
                                 const char* what, std::size_t k, double trial) {
        if (ours == old || ++differences > 10) return;
        ADD_FAILURE() << describe(row) << ": " << what << " residual " << k + 1 << " at " << std::hexfloat << trial
                      << " gives " << std::bit_cast<double>(ours.value) << " " << ours.diagnostic << ", the reference "
                      << std::bit_cast<double>(old.value) << " " << old.diagnostic;
    };
    for (OrdinaryRows ordinary : {OrdinaryRows::Culverts, OrdinaryRows::Anything}) {
        MixedDesigns designs(ordinary, 7);
        for (int i = 0; i < RESIDUAL_DESIGNS_PER_TABLE; ++i) {
            const TableDesign row = designs.next();
            const DESIGN& d = row.design;
            const HeightTerms height_terms(d);
            const WidthTerms width_terms(d);
            const CircleTerms circle_terms(d);
            const ChannelTerms channel_terms(d);
            for (double x : trial_values(d, i)) {
                for (std::size_t k = 0; k < 6; ++k) {
                    expect_same(evaluate_engine([&](FaultRecord& faults) { return height[k](x, height_terms, faults); }),
                                evaluate([&] { return old_height[k](x, d); }), row, "height", k, x);
                    expect_same(evaluate_engine([&](FaultRecord& faults) { return width[k](x, width_terms, faults); }),
                                evaluate([&] { return old_width[k](x, d); }), row, "width", k, x);
                    expect_same(evaluate_engine([&](FaultRecord& faults) { return circle[k](x, circle_terms, faults); }),
                                evaluate([&] { return old_circle[k](x, d); }), row, "circle", k, x);
                }
                for (double B : {d.GIVEN, x}) {
                    expect_same(evaluate_engine([&](FaultRecord& faults) { return NORMDEPTH(x, B, channel_terms, faults); }),
                                evaluate([&] { return reference::NORMDEPTH(x, B, d); }), row, "normal-depth", 0, x);
                }
            }
        }
    }
    EXPECT_EQ(differences, 0) << "residual values that differ from the reference";
}

// The plain search and the engine's search on residuals made to end each way.
TEST(EngineAgainstReference, SearchesEndTheSameWayAsThePlainSearch) {
    struct Case {
        const char* name;
        double (*F)(double);
        double upper;
    };
    const Case cases[] = {
        {"root inside", [](double x) { return x - 3.3; }, 10.0},
        {"root at a midpoint", [](double x) { return x - (double(0.1f) + 10.0) / 2.0; }, 10.0},
        {"above zero throughout", [](double x) { return 1.0 + x; }, 10.0},
        {"below zero throughout", [](double x) { return -1.0 - x; }, 10.0},
        {"NaN beyond 4", [](double x) { return x > 4.0 ? std::nan("") : 1.0; }, 10.0},
        {"product underflows", [](double) { return 1.0e-25; }, 10.0},
        {"bracket running down", [](double x) { return x - 0.07; }, 0.05},
        {"huge bracket, ends adjacent", [](double x) { return x - 1.0e300; }, 1.0e301},
        {"sign change below the tolerance", [](double x) { return x < 7.0 ? -1.0 : 1.0; }, 10.0},
    };
    for (const Case& c : cases) {
        for (WhenExhausted exhausted : {WhenExhausted::Failure, WhenExhausted::LastMidpoint}) {
            const SearchResult ours = search_bracket(c.F, c.upper, exhausted);
            const SearchResult plain = reference::plain_search(c.F, c.upper, exhausted);
            EXPECT_EQ(bits(ours.value), bits(plain.value)) << c.name;
            EXPECT_EQ(ours.stop, plain.stop) << c.name;
        }
    }
}

}  // namespace
}  // namespace culvert
