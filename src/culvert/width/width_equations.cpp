#include "culvert/width/width_equations.hpp"

// Each residual is an energy balance over the barrel, divided through by the
// culvert length and written in the scaled groups below, so that it is zero
// where the head available equals the head used by a box of width w and the
// given height. Products and sums run left to right as written; the constants
// are single-precision literals, and the look-alike thirds are kept apart on
// purpose because they move the zeros in the last digits. The terms that do
// not depend on w are formed once, in WidthTerms; a product keeps a
// precomputed term only where it stands first.

namespace culvert {

WidthTerms::WidthTerms(const DESIGN& d, int INLET)
    : design(d),
      groups(d),
      friction_scale(d.RN * d.RN * GRAV),
      root_given(d.GIVEN),
      given_length_ratio(d.GIVEN / d.CLEN),
      A(d.HW / d.CLEN + d.S0),
      inverse_A(A),
      inverse_A_tail((d.HW - d.TW) / d.CLEN + d.S0),
      half_entrance_loss(d.KE * double(0.5f)),
      half_entrance_exit_loss((d.KE + d.KX) * double(0.5f)),
      critical_head(INLET != 2 ? double(1.5f) * real_power(given_length_ratio, double(0.666666f)) : NOT_FORMED),
      cbn_given_power(INLET != 2 ? real_power(given_length_ratio, double(-0.333333f)) : NOT_FORMED),
      cbn_length_power(INLET != 2 ? real_power(groups.length_group, double(0.666666f)) : NOT_FORMED),
      cba_given_power(INLET != 2 ? real_power(given_length_ratio, double(-0.33333334f)) : NOT_FORMED),
      cba_length_power(INLET != 2 ? real_power(groups.length_group, double(0.6666667f)) : NOT_FORMED),
      inverse_given_length_ratio(given_length_ratio),
      root_given_group(groups.given_group),
      half_given_length_ratio(given_length_ratio * double(0.5f)),
      opening_root((d.KE + double(1.0f)) / (d.HW / d.CLEN * double(2.0f) - given_length_ratio)) {}

namespace {

// Manning factor of the part-full section, hydraulic radius (GIVEN w^2)^(1/3) / 3.
double part_full_friction(double w, const WidthTerms& t) {
    return t.friction_scale *
           real_power(double(0.333333f) * real_power(t.design.GIVEN * w * w, double(0.333333f)),
                      double(-0.333333f));
}

// Manning factor of the full section, hydraulic radius sqrt(GIVEN w) / 4.
double full_friction(double w, const WidthTerms& t, FaultRecord& faults) {
    return t.friction_scale * real_power(t.root_given(faults) * checked_sqrt(w, faults) * double(0.25f), double(-0.333333f));
}

}  // namespace

// HW + S0 CLEN against 1.5 yc, the entrance loss and friction.
double CBNWIDTH(double trial, const WidthTerms& t, FaultRecord& faults) {
    const double xw = trial_group(trial, t.design, t.groups, faults);
    const double fopenw = part_full_friction(trial, t);
    const double K = int_power(xw, -2, faults) * (t.half_entrance_loss * real_power(xw, double(0.666666f)) +
                                          double(3.0f) * fopenw * t.cbn_given_power * t.cbn_length_power);
    // A divides here rather than being inverted: a zero A gives an infinity.
    return real_power((t.critical_head + K) / t.A, double(1.5f)) - xw;
}

// HW - TW + S0 CLEN against the entrance and exit losses and friction; the
// exponents are the single-precision thirds, not the typed ones of CBNWIDTH.
double CBAWIDTH(double trial, const WidthTerms& t, FaultRecord& faults) {
    const double xw = trial_group(trial, t.design, t.groups, faults);
    const double fopenw = part_full_friction(trial, t);
    const double K = int_power(xw, -2, faults) * (t.half_entrance_exit_loss * real_power(xw, double(0.6666667f)) +
                                          double(3.0f) * fopenw * t.cba_given_power * t.cba_length_power);
    // A tailwater above the head available makes A negative and the result NaN.
    return real_power(t.inverse_A_tail(faults) * K, double(1.5f)) - xw;
}

// HW + S0 CLEN against 1.5 yc and the entrance loss: a short barrel, no friction.
double CRWIDTH(double trial, const WidthTerms& t, FaultRecord& faults) {
    const double xw = trial_group(trial, t.design, t.groups, faults);
    const double K = t.critical_head + t.half_entrance_loss * real_power(xw, double(-1.333333f));
    return real_power(t.inverse_A(faults) * K, double(1.5f)) - xw;
}

namespace {

// The entrance and exit losses and the full-barrel friction of PFNWIDTH and
// PFAWIDTH, scaled by XW^-2. The terms that can end the run are taken in
// reading order, so the diagnostic does not depend on the compiler's order of
// evaluation.
double full_barrel_losses(double trial, double xw, const WidthTerms& t, FaultRecord& faults) {
    const double ffullw = full_friction(trial, t, faults);
    const double xw_inverse_square = int_power(xw, -2, faults);
    const double root_xw = checked_sqrt(xw, faults);
    const double gl_inverse = t.inverse_given_length_ratio(faults);
    const double root_xb = t.root_given_group(faults);
    return xw_inverse_square *
           (t.half_entrance_exit_loss * root_xw + double(4.0f) * ffullw * gl_inverse * root_xb);
}

}  // namespace

// HW + S0 CLEN against half the height, the entrance and exit losses and
// full-barrel friction.
double PFNWIDTH(double trial, const WidthTerms& t, FaultRecord& faults) {
    const double xw = trial_group(trial, t.design, t.groups, faults);
    const double K = full_barrel_losses(trial, xw, t, faults);
    // X is squared, so the sign of A does not reach the residual.
    const double X = t.inverse_A(faults) * (t.half_given_length_ratio * checked_sqrt(xw, faults) + K);
    return X * X - xw;
}

// HW - TW + S0 CLEN against the entrance and exit losses and full-barrel friction.
double PFAWIDTH(double trial, const WidthTerms& t, FaultRecord& faults) {
    const double xw = trial_group(trial, t.design, t.groups, faults);
    const double K = full_barrel_losses(trial, xw, t, faults);
    // Squared as in PFNWIDTH: a tailwater above the head available is no failure here.
    const double X = t.inverse_A_tail(faults) * K;
    return X * X - xw;
}

// HW against half the height plus the velocity head and entrance loss; the
// bed slope and the barrel length do not enter the balance, and only the
// trial group depends on w.
double PRWIDTH(double trial, const WidthTerms& t, FaultRecord& faults) {
    const double xw = trial_group(trial, t.design, t.groups, faults);
    return t.opening_root(faults) - xw;
}

}  // namespace culvert
