#include "culvert/circle/circle_equations.hpp"

#include "culvert/numeric/float_rules.hpp"

// Every constant below is a single-precision literal widened to double, and
// every expression keeps the operand order of the hand-derived equations:
// products and sums run left to right, so regrouping would move the last bits
// of the residuals and, through the bisection, of the diameters found.

namespace culvert {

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

}  // namespace culvert
