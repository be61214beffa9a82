#pragma once
// The six flow-condition residuals of the height sizing, and the terms they
// share that depend on the design only.

#include "culvert/hydraulics/box_groups.hpp"
#include "culvert/hydraulics/design.hpp"
#include "culvert/numeric/float_rules.hpp"

namespace culvert {

// The terms of the height residuals that do not depend on the trial height,
// formed once per design with the operations and in the order the residuals
// used to form them at every trial, so every double is the same. A term whose
// forming can end the run is a checked value: each residual reads it where it
// took that root or reciprocal, and so ends the run at the same point. The
// powers that only one inlet option's equations read are formed for INLET's
// option only (for both when INLET is neither 1 nor 2); the others are
// NOT_FORMED.
struct HeightTerms {
    explicit HeightTerms(const DESIGN& design, int INLET = 0);

    DESIGN design;
    BoxGroups groups;        // sqrt(CLEN * GRAV), XL and XB
    double friction_scale;   // RN * RN * GRAV, of both friction factors
    CheckedRoot root_given;  // sqrt(GIVEN), of the full-box radius
    double critical_depth;   // YCR, the critical depth of the given width

    // Unsubmerged inlet: 0.83333 XL (XH^-2 K + A) - XH.
    double balance_scale;            // 0.83333 * XL
    double cbn_A;                    // 1.5 YCR / CLEN - S0
    double cbn_given_power;          // XB^-0.6666667
    double half_entrance_loss;       // KE * 0.5
    double cba_A;                    // TW / CLEN - S0
    double cba_given_power;          // XB^-0.666666
    double half_entrance_exit_loss;  // (KE + KX) * 0.5
    double cr_A;                     // 1.5 YCR / CLEN

    // Submerged inlet: (A^-1 K)^0.4 - XH, and the opening's square root.
    CheckedReciprocal inverse_length_group;  // XL^-1
    double full_given_power;                 // XB^-0.5
    CheckedReciprocal pfn_inverse_A;         // (HW / CLEN + S0)^-1
    CheckedReciprocal pfa_inverse_A;         // ((HW - TW) / CLEN + S0)^-1
    double entrance_heads;                   // KE + 1.0
    CheckedReciprocal pr_inverse_A;          // (HW / CLEN)^-1
};

// A residual of the height sizing.
using HeightResidual = double (*)(double trial, const HeightTerms& terms, FaultRecord& faults);

// Unsubmerged inlet (INLET 1).
double CBNHEIGHT(double trial, const HeightTerms& terms, FaultRecord& faults);
double CBAHEIGHT(double trial, const HeightTerms& terms, FaultRecord& faults);
double CRHEIGHT(double trial, const HeightTerms& terms, FaultRecord& faults);

// Submerged inlet (INLET 2).
double PFNHEIGHT(double trial, const HeightTerms& terms, FaultRecord& faults);
double PFAHEIGHT(double trial, const HeightTerms& terms, FaultRecord& faults);
double PRHEIGHT(double trial, const HeightTerms& terms, FaultRecord& faults);

}  // namespace culvert
