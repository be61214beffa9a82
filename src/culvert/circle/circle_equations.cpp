#include "culvert/circle/circle_equations.hpp"

// Every constant below is a single-precision literal widened to double, and
// every expression keeps the operand order of the hand-derived equations:
// products and sums run left to right, so regrouping would move the last bits
// of the residuals and, through the bisection, of the diameters found. The
// terms that do not depend on D are formed once, in CircleTerms; a product
// keeps a precomputed term only where it stands first.

namespace culvert {

CircleTerms::CircleTerms(const DESIGN& d, int INLET)
    : design(d),
      friction_scale(d.RN * d.RN * GRAV),
      root_gravity_length(GRAV * d.CLEN),
      length_group(d.CLEN * d.CLEN * root_gravity_length.unchecked() / d.Q),
      length_power(INLET != 2 ? real_power(length_group, double(0.4f)) : NOT_FORMED),
      cbn_slope(double(0.83f) * d.S0),
      entrance_loss(double(0.75f) * d.KE),
      cba_tail(length_power * (double(0.83f) * (d.TW / d.CLEN - d.S0))),
      entrance_exit_loss(double(0.75f) * (d.KE + d.KX)),
      pfn_A(d.HW / d.CLEN + d.S0),
      full_entrance_exit_loss(double(0.81f) * (d.KE + d.KX)),
      pfa_A((d.HW - d.TW) / d.CLEN + d.S0),
      pr_A(d.HW / d.CLEN),
      pr_entrance_loss(double(0.81f) * d.KE),
      pr_length_power(INLET != 1 ? real_power(length_group, double(-0.2f)) : NOT_FORMED) {}

namespace {

// Reciprocal of the discharge intensity of the pipe: D^2.5 * sqrt(g) / Q.
double pipe_trial_group(double D, const CircleTerms& t, FaultRecord& faults) {
    return D * D * checked_sqrt(GRAV * D, faults) / t.design.Q;
}

// g * n^2 / R^(1/3) with the hydraulic radius of the part-full pipe at the
// inlet, R = 0.298 D.
double part_full_friction(double D, const CircleTerms& t) {
    return t.friction_scale * real_power(double(0.298f) * D, double(-0.33333334f));
}

// The same friction group for the full pipe, R = D / 4.
double full_friction(double D, const CircleTerms& t) {
    return t.friction_scale * real_power(double(0.25f) * D, double(-0.33333334f));
}

}  // namespace

double CBNCIRCLE(double trial, const CircleTerms& t, FaultRecord& faults) {
    const double D = trial;
    const double XD = pipe_trial_group(D, t, faults);
    t.root_gravity_length.check(faults);  // XLEN, formed from it, enters through its power
    const double FPART = part_full_friction(D, t);
    // A steep slope makes the bracket negative for large D; the outer power
    // then gives NaN and the search stops there.
    const double T = t.length_power * (double(5.03f) * FPART - t.cbn_slope * (XD * XD));
    const double U = double(1.25f) * real_power(XD, double(1.5f)) + t.entrance_loss;
    return real_power(real_power(XD, double(0.4f)) * U + T, double(0.42f)) - XD;
}

double CBACIRCLE(double trial, const CircleTerms& t, FaultRecord& faults) {
    const double D = trial;
    const double XD = pipe_trial_group(D, t, faults);
    t.root_gravity_length.check(faults);  // as in CBNCIRCLE
    const double FPART = part_full_friction(D, t);
    // Tailwater gradient less the bed slope: below zero it drives the sum
    // under the outer power negative once D is large enough.
    double T = t.cba_tail * (XD * XD);
    T = real_power(XD, double(0.4f)) * t.entrance_exit_loss + T;
    return real_power(t.length_power * (double(5.03f) * FPART) + T, double(0.42f)) - XD;
}

double CRCIRCLE(double trial, const CircleTerms& t, FaultRecord& faults) {
    const double XD = pipe_trial_group(trial, t, faults);
    // Entrance loss only: no friction, slope or tailwater term.
    return checked_sqrt(double(1.25f) * real_power(XD, double(1.5f)) + t.entrance_loss, faults) - XD;
}

double PFNCIRCLE(double trial, const CircleTerms& t, FaultRecord& faults) {
    const double D = trial;
    const double XD = pipe_trial_group(D, t, faults);
    const double FPIPE = full_friction(D, t);
    // Available head per unit length: headwater plus the fall of the culvert.
    const double T = (D / t.design.CLEN) * (double(0.75f) * (XD * XD) + t.full_entrance_exit_loss);
    return checked_sqrt((double(6.48f) * FPIPE + T) / t.pfn_A, faults) - XD;
}

double PFACIRCLE(double trial, const CircleTerms& t, FaultRecord& faults) {
    const double D = trial;
    const double XD = pipe_trial_group(D, t, faults);
    const double FPIPE = full_friction(D, t);
    // A tailwater above HW + S0 * CLEN makes A negative and the square root
    // below ends the run: there is no head left to drive the flow.
    const double T = (D / t.design.CLEN) * t.full_entrance_exit_loss + double(6.51f) * FPIPE;
    return checked_sqrt(T / t.pfa_A, faults) - XD;
}

double PRCIRCLE(double trial, const CircleTerms& t, FaultRecord& faults) {
    const double XD = pipe_trial_group(trial, t, faults);
    t.root_gravity_length.check(faults);  // as in CBNCIRCLE
    // Inlet control under head: neither slope, roughness, tailwater nor exit
    // loss enters.
    const double T = double(0.5f) * real_power(XD, double(2.4f)) + real_power(XD, double(0.4f)) * t.pr_entrance_loss;
    return t.pr_length_power * checked_sqrt(T / t.pr_A, faults) - XD;
}

}  // namespace culvert
