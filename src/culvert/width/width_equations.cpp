#include "culvert/width/width_equations.hpp"

#include "culvert/hydraulics/box_groups.hpp"
#include "culvert/numeric/float_rules.hpp"

// Each residual is an energy balance over the barrel, divided through by the
// culvert length and written in the scaled groups below, so that it is zero
// where the head available equals the head used by a box of width w and the
// given height. Products and sums run left to right as written; the constants
// are single-precision literals, and the look-alike thirds are kept apart on
// purpose because they move the zeros in the last digits.

namespace culvert {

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

}  // namespace culvert
