#include "culvert/height/height_equations.hpp"

#include "culvert/hydraulics/box_groups.hpp"
#include "culvert/numeric/float_rules.hpp"

// Every residual is the headwater balance of its flow condition, scaled by
// GIVEN * sqrt(CLEN * GRAV) / Q so that the trial height enters as XH (the
// groups shared with the width equations are in hydraulics/box_groups). The
// operands are multiplied and added in the order written: the last bits of
// the residual, and so the stopping point of the search, depend on it.

namespace culvert {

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
    const double YCR = rectangle_critical_depth(d.GIVEN, d);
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
    const double YCR = rectangle_critical_depth(d.GIVEN, d);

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

}  // namespace culvert
