#pragma once
// The six flow-condition residuals of the width sizing, and the terms they
// share that depend on the design only.

#include "culvert/hydraulics/box_groups.hpp"
#include "culvert/hydraulics/design.hpp"
#include "culvert/numeric/float_rules.hpp"

namespace culvert {

// The terms of the width residuals that do not depend on the trial width,
// formed once per design with the operations and in the order the residuals
// used to form them at every trial, so every double is the same. A term whose
// forming can end the run is a checked value: each residual reads it where it
// took that root or reciprocal, and so ends the run at the same point. The
// powers that only the unsubmerged equations read are formed unless INLET is
// 2; otherwise they are NOT_FORMED.
struct WidthTerms {
    explicit WidthTerms(const DESIGN& design, int INLET = 0);

    DESIGN design;
    BoxGroups groups;           // sqrt(CLEN * GRAV), xl and xb
    double friction_scale;      // RN * RN * GRAV, of both friction factors
    CheckedRoot root_given;     // sqrt(GIVEN), of the full-section radius
    double given_length_ratio;  // gl = GIVEN / CLEN

    double A;                        // HW / CLEN + S0, the head available per unit length
    CheckedReciprocal inverse_A;     // A^-1
    CheckedReciprocal inverse_A_tail;  // ((HW - TW) / CLEN + S0)^-1, the tailwater taken off
    double half_entrance_loss;       // KE * 0.5
    double half_entrance_exit_loss;  // (KE + KX) * 0.5
    double critical_head;            // 1.5 * gl^0.666666 (CBNWIDTH, CRWIDTH)
    double cbn_given_power;          // gl^-0.333333
    double cbn_length_power;         // xl^0.666666
    double cba_given_power;          // gl^-0.33333334
    double cba_length_power;         // xl^0.6666667

    CheckedReciprocal inverse_given_length_ratio;  // gl^-1
    CheckedRoot root_given_group;                  // sqrt(xb)
    double half_given_length_ratio;                // gl * 0.5
    CheckedRoot opening_root;  // sqrt((KE + 1.0) / (HW / CLEN * 2.0 - gl)) of PRWIDTH
};

// A residual of the width sizing.
using WidthResidual = double (*)(double trial, const WidthTerms& terms, FaultRecord& faults);

// Unsubmerged inlet (INLET 1).
double CBNWIDTH(double trial, const WidthTerms& terms, FaultRecord& faults);
double CBAWIDTH(double trial, const WidthTerms& terms, FaultRecord& faults);
double CRWIDTH(double trial, const WidthTerms& terms, FaultRecord& faults);

// Submerged inlet (INLET 2).
double PFNWIDTH(double trial, const WidthTerms& terms, FaultRecord& faults);
double PFAWIDTH(double trial, const WidthTerms& terms, FaultRecord& faults);
double PRWIDTH(double trial, const WidthTerms& terms, FaultRecord& faults);

}  // namespace culvert
