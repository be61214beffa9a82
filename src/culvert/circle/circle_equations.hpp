#pragma once
// The six flow-condition residuals of the circle sizing, and the terms they
// share that depend on the design only.

#include "culvert/hydraulics/design.hpp"
#include "culvert/numeric/float_rules.hpp"

namespace culvert {

// The terms of the circle residuals that do not depend on the trial
// diameter, formed once per design with the operations and in the order the
// residuals used to form them at every trial, so every double is the same.
// The root of the length group is a checked value: the residuals that form
// XLEN check it there, and so end the run at the same point. The powers that
// only one inlet option's equations read are formed for INLET's option only
// (for both when INLET is neither 1 nor 2); the others are NOT_FORMED.
struct CircleTerms {
    explicit CircleTerms(const DESIGN& design, int INLET = 0);

    DESIGN design;
    double friction_scale;            // RN * RN * GRAV, of both friction factors
    CheckedRoot root_gravity_length;  // sqrt(GRAV * CLEN), of XLEN
    double length_group;              // XLEN = CLEN * CLEN * sqrt(GRAV * CLEN) / Q
    double length_power;              // XLEN^0.4
    double cbn_slope;                 // 0.83 * S0
    double entrance_loss;             // 0.75 * KE
    double cba_tail;                  // XLEN^0.4 * (0.83 * (TW / CLEN - S0))
    double entrance_exit_loss;        // 0.75 * (KE + KX)
    double pfn_A;                     // HW / CLEN + S0
    double full_entrance_exit_loss;   // 0.81 * (KE + KX)
    double pfa_A;                     // (HW - TW) / CLEN + S0
    double pr_A;                      // HW / CLEN
    double pr_entrance_loss;          // 0.81 * KE
    double pr_length_power;           // XLEN^-0.2
};

// A residual of the circle sizing.
using CircleResidual = double (*)(double trial, const CircleTerms& terms, FaultRecord& faults);

// Unsubmerged inlet (INLET 1).
double CBNCIRCLE(double trial, const CircleTerms& terms, FaultRecord& faults);
double CBACIRCLE(double trial, const CircleTerms& terms, FaultRecord& faults);
double CRCIRCLE(double trial, const CircleTerms& terms, FaultRecord& faults);

// Submerged inlet (INLET 2).
double PFNCIRCLE(double trial, const CircleTerms& terms, FaultRecord& faults);
double PFACIRCLE(double trial, const CircleTerms& terms, FaultRecord& faults);
double PRCIRCLE(double trial, const CircleTerms& terms, FaultRecord& faults);

}  // namespace culvert
