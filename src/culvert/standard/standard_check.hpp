#pragma once
// The standard check of a culvert: the headwater that a box of span B and
// rise D, or a pipe of diameter D, needs to pass the design discharge, by
// the inlet-control and the outlet-control equations of the US Federal
// Highway Administration's culvert design manual (HDS-5, 3rd edition, 2012).
// It reads HW as the allowed headwater, where the sizing method reads it as
// the design headwater. Pure functions of the culvert, the entrance and the
// design values; no input or output.
//
// Inlet control, KuX = 1.811 Q / (A sqrt(D)), A the full area:
//   unsubmerged (KuX <= 3.5), form 1: HWi/D = Hc/D + K KuX^M + Ks S0,
//                             form 2: HWi/D = K KuX^M;
//   submerged (KuX >= 4.0):   HWi/D = c KuX^2 + Y + Ks S0;
//   between: the straight line from the unsubmerged value at KuX = 3.5 to
//   the submerged value at KuX = 4.0.
// Outlet control, the barrel full:
//   HWo = h0 + (KE + KX + 2 g n^2 L / R^(4/3)) V^2 / 2g - S0 L,
//   h0 = max(TW, (dc + D) / 2), dc at most D.

#include <optional>

#include "culvert/hydraulics/design.hpp"
#include "culvert/standard/entrances.hpp"
#include "culvert/standard/sections.hpp"

namespace culvert {

enum class Control : unsigned char { Inlet, Outlet };

// The culvert of run kind MODE whose sought dimension is `size`: a box of
// span `size` and rise GIVEN (MODE 1), of span GIVEN and rise `size`
// (MODE 2), a pipe of diameter `size` (MODE 3).
Section culvert_of_run_kind(int MODE, double size, const DESIGN& design);

// The headwaters by each control for discharge Q.
double inlet_control_headwater(const Section& culvert, const Entrance& entrance, double Q, double S0);
double outlet_control_headwater(const Section& culvert, const DESIGN& design, double Q);

struct Headwaters {
    double inlet;
    double outlet;
    // The greater of the two; the inlet's where they are equal.
    double controlling() const { return outlet > inlet ? outlet : inlet; }
    Control control() const { return outlet > inlet ? Control::Outlet : Control::Inlet; }
};
Headwaters headwaters(const Section& culvert, const Entrance& entrance, const DESIGN& design);

// The least size on a 1 mm grid in [0.1, 10] m, of the run kind's shape and
// given dimension, whose controlling headwater is at most HW; none when no
// grid size is. The first such grid point from below, also where the
// headwater does not fall steadily with the size.
std::optional<double> least_size(int MODE, const Entrance& entrance, const DESIGN& design);

// The check of one culvert.
struct StandardCheck {
    const Entrance* entrance = nullptr;
    int MODE = 0;
    double size = 0.0;   // the dimension checked: a width, a height or a diameter
    double given = 0.0;  // a box's other dimension (the design's GIVEN)
    Headwaters hw{};
    double allowed = 0.0;  // the design's HW
    bool enough = false;   // hw.controlling() <= allowed
    // Where the water leaves the barrel: at normal depth under inlet
    // control (the full section where there is none), at
    // min(max(dc, TW), D) under outlet control.
    double outlet_depth = 0.0;
    double outlet_velocity = 0.0;
    std::optional<double> least_size;
};
StandardCheck check_culvert(int MODE, double size, const Entrance& entrance, const DESIGN& design);
// The same where the least size of the design is known already (the check
// of another size of the same design).
StandardCheck check_culvert(int MODE, double size, const Entrance& entrance, const DESIGN& design,
                            std::optional<double> known_least_size);

// "inlet" or "outlet".
const char* control_word(Control control);

// The standard check's warning for a check that is not enough: "by the
// outlet-control equation the height 0.656 m needs HW = 3.003 m (inlet
// control 2.871 m); with HW = 1.7 m the least height is 1.116 m (box, 90
// and 15 degree wingwall flares)". Empty when HW is enough.
std::string standard_check_warning(const StandardCheck& check);


}  // namespace culvert
