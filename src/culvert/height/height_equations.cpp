#include "culvert/height/height_equations.hpp"

// Every residual is the headwater balance of its flow condition, scaled by
// GIVEN * sqrt(CLEN * GRAV) / Q so that the trial height enters as XH (the
// groups shared with the width equations are in hydraulics/box_groups). The
// operands are multiplied and added in the order written: the last bits of
// the residual, and so the stopping point of the search, depend on it. The
// terms that do not depend on h are formed once, in HeightTerms; a product
// keeps a precomputed term only where it stands first (products run left to
// right).

namespace culvert {

HeightTerms::HeightTerms(const DESIGN& d, int INLET)
    : design(d),
      groups(d),
      friction_scale(d.RN * d.RN * GRAV),
      root_given(d.GIVEN),
      critical_depth(rectangle_critical_depth(d.GIVEN, d)),
      balance_scale(double(0.83333f) * groups.length_group),
      cbn_A(double(1.5f) * critical_depth / d.CLEN - d.S0),
      cbn_given_power(INLET != 2 ? real_power(groups.given_group, double(-0.6666667f)) : NOT_FORMED),
      half_entrance_loss(d.KE * double(0.5f)),
      cba_A(d.TW / d.CLEN - d.S0),
      // These exponents are the typed decimals, not the single-precision thirds.
      cba_given_power(INLET != 2 ? real_power(groups.given_group, double(-0.666666f)) : NOT_FORMED),
      half_entrance_exit_loss((d.KE + d.KX) * double(0.5f)),
      cr_A(double(1.5f) * critical_depth / d.CLEN),
      inverse_length_group(groups.length_group),
      full_given_power(INLET != 1 ? real_power(groups.given_group, double(-0.5f)) : NOT_FORMED),
      pfn_inverse_A(d.HW / d.CLEN + d.S0),
      pfa_inverse_A((d.HW - d.TW) / d.CLEN + d.S0),
      entrance_heads(d.KE + double(1.0f)),
      pr_inverse_A(d.HW / d.CLEN) {}

namespace {

// Friction factor of the part-full box, RN^2 * GRAV / R1^(1/3) with the
// stand-in radius R1 = (GIVEN^2 * h)^(1/3) / 3.
double part_full_friction(double h, const HeightTerms& t) {
    const double GIVEN = t.design.GIVEN;
    const double R1 = real_power(GIVEN * h * GIVEN, double(0.33333334f)) * double(0.33333334f);
    return t.friction_scale * real_power(R1, double(-0.33333334f));
}

// Friction factor of the full box, RN^2 * GRAV / R2^(1/3) with the stand-in
// radius R2 = sqrt(GIVEN * h) / 4.
double full_friction(double h, const HeightTerms& t, FaultRecord& faults) {
    const double R2 = checked_sqrt(h, faults) * t.root_given(faults) * double(0.25f);
    return t.friction_scale * real_power(R2, double(-0.333333f));
}

}  // namespace

// Inlet unsubmerged, critical depth at the outlet: 1.2 h must equal
// 1.5 YCR + entrance loss + friction - fall of the bed.
double CBNHEIGHT(double h, const HeightTerms& t, FaultRecord& faults) {
    const double XH = trial_group(h, t.design, t.groups, faults);
    const double XL = t.groups.length_group;
    const double FOPEN = part_full_friction(h, t);

    const double friction =
        real_power(XH, double(-0.33333334f)) * t.cbn_given_power * (double(3.0f) * FOPEN * XL);
    const double K = t.half_entrance_loss + friction;
    const double velocity_head = int_power(XH, -2, faults);
    return t.balance_scale * (velocity_head * K + t.cbn_A) - XH;
}

// Inlet unsubmerged, tailwater at the outlet: as CBNHEIGHT with TW in place
// of the critical depth and the exit loss added.
double CBAHEIGHT(double h, const HeightTerms& t, FaultRecord& faults) {
    const double XH = trial_group(h, t.design, t.groups, faults);
    const double XL = t.groups.length_group;
    const double FOPEN = part_full_friction(h, t);

    // These exponents are the typed decimals, not the single-precision thirds.
    const double friction =
        real_power(XH, double(-0.333333f)) * t.cba_given_power * (double(3.0f) * FOPEN * XL);
    const double K = t.half_entrance_exit_loss + friction;
    const double velocity_head = int_power(XH, -2, faults);
    return t.balance_scale * (velocity_head * K + t.cba_A) - XH;
}

// Inlet unsubmerged, critical depth at the inlet: 1.2 h must equal
// 1.5 YCR + entrance loss; neither slope nor friction enters.
double CRHEIGHT(double h, const HeightTerms& t, FaultRecord& faults) {
    const double XH = trial_group(h, t.design, t.groups, faults);
    const double velocity_head = int_power(XH, -2, faults);
    return t.balance_scale * (velocity_head * t.design.KE * double(0.5f) + t.cr_A) - XH;
}

// Inlet submerged, barrel full, outlet level at 0.8 h:
// HW + S0 CLEN must equal 0.8 h + entrance and exit losses + friction.
double PFNHEIGHT(double h, const HeightTerms& t, FaultRecord& faults) {
    const DESIGN& d = t.design;
    const double XH = trial_group(h, d, t.groups, faults);
    const double XL = t.groups.length_group;
    const double FFULL = full_friction(h, t, faults);

    const double outlet_level = t.inverse_length_group(faults) * (real_power(XH, double(3.5f)) * double(0.8f));
    const double losses = checked_sqrt(XH, faults) * (d.KE + d.KX) * double(0.5f);
    const double friction = t.full_given_power * (double(4.0f) * FFULL) * XL;
    const double K = outlet_level + losses + friction;
    // A negative A (HW below -S0 CLEN) makes this power NaN, quietly.
    return real_power(t.pfn_inverse_A(faults) * K, double(0.4f)) - XH;
}

// Inlet submerged, barrel full, outlet under the tailwater:
// HW - TW + S0 CLEN must equal entrance and exit losses + friction.
double PFAHEIGHT(double h, const HeightTerms& t, FaultRecord& faults) {
    const DESIGN& d = t.design;
    const double XH = trial_group(h, d, t.groups, faults);
    const double XL = t.groups.length_group;
    const double FFULL = full_friction(h, t, faults);

    const double losses = checked_sqrt(XH, faults) * (d.KE + d.KX) * double(0.5f);
    const double friction = t.full_given_power * (double(4.0f) * FFULL) * XL;
    const double K = losses + friction;
    // TW above HW + S0 CLEN makes A negative and the residual NaN.
    return real_power(t.pfa_inverse_A(faults) * K, double(0.4f)) - XH;
}

// Inlet submerged, flow controlled at the opening: HW must equal the head
// over half the height plus the velocity head and the entrance loss.
double PRHEIGHT(double h, const HeightTerms& t, FaultRecord& faults) {
    const double XH = trial_group(h, t.design, t.groups, faults);
    const double XL = t.groups.length_group;

    const double heads = t.entrance_heads + int_power(XH, 3, faults) / XL;
    return checked_sqrt(heads * (double(0.5f) * t.pr_inverse_A(faults)), faults) - XH;
}

}  // namespace culvert
