#include "culvert/selection/limit_selection.hpp"

namespace culvert {

int select_limit_by_candidate_size(int INLET, const Candidates& r, const DESIGN& d) {
    // Every comparison is false when either side is NaN. Tests 2 to 4 replace
    // the choice only with a strictly larger size, so the largest candidate
    // that qualifies wins and a tie stays with the earlier test.
    const double factor = double(1.2f);
    int LIMIT = 0;
    double CHOSEN = double(0.0f);
    if (INLET == 1) {
        // The inlet stays unsubmerged: HW must not exceed 1.2 times the size.
        if (d.TW < r.YC[0] && d.S0 < r.SC[0] && factor * r.SIZE[0] >= d.HW) {
            LIMIT = 1;
            CHOSEN = r.SIZE[0];
        }
        if (CHOSEN < r.SIZE[1] && d.TW < r.SIZE[1] && r.YC[1] <= d.TW && d.S0 < r.SC[1] &&
            factor * r.SIZE[1] >= d.HW) {
            LIMIT = 2;
            CHOSEN = r.SIZE[1];
        }
        if (CHOSEN < r.SIZE[2] && d.TW <= r.SIZE[2] && d.S0 >= r.SC[2] && factor * r.SIZE[2] >= d.HW) {
            LIMIT = 3;
            CHOSEN = r.SIZE[2];
        }
        if (CHOSEN < r.SIZE[2] && d.TW > r.SIZE[2] && d.S0 >= r.SC[2] && factor * r.SIZE[2] >= d.HW) {
            LIMIT = 4;
        }
    } else if (INLET == 2) {
        // The inlet is submerged: HW must exceed 1.2 times the size.
        if (r.YN[0] >= r.SIZE[0] && d.TW < r.SIZE[0] && factor * r.SIZE[0] < d.HW) {
            LIMIT = 1;
            CHOSEN = r.SIZE[0];
        }
        if (CHOSEN < r.SIZE[1] && r.YN[1] >= r.SIZE[1] && d.TW >= r.SIZE[1] && factor * r.SIZE[1] < d.HW) {
            LIMIT = 2;
            CHOSEN = r.SIZE[1];
        }
        if (CHOSEN < r.SIZE[2] && r.YN[2] < r.SIZE[2] && d.TW < r.SIZE[2] && factor * r.SIZE[2] < d.HW) {
            LIMIT = 3;
            CHOSEN = r.SIZE[2];
        }
        if (CHOSEN < r.SIZE[2] && r.YN[2] < r.SIZE[2] && d.TW >= r.SIZE[2] && factor * r.SIZE[2] < d.HW) {
            LIMIT = 4;
        }
    }
    return LIMIT;
}

int select_limit_by_given_height(int INLET, const Candidates& r, const DESIGN& d) {
    int LIMIT = 0;
    double CHOSEN = double(0.0f);
    if (INLET == 1) {
        if (d.S0 < r.SC[0] && d.TW < r.YC[0]) {
            LIMIT = 1;
            CHOSEN = r.SIZE[0];
        }
        if (CHOSEN < r.SIZE[1] && d.TW < d.GIVEN && d.S0 < r.SC[1] && r.YC[1] <= d.TW) {
            LIMIT = 2;
            CHOSEN = r.SIZE[1];
        }
        if (CHOSEN < r.SIZE[2] && d.TW <= d.GIVEN && d.S0 >= r.SC[2]) {
            LIMIT = 3;
            CHOSEN = r.SIZE[2];
        }
        if (CHOSEN < r.SIZE[2] && d.TW > d.GIVEN && d.S0 >= r.SC[2]) LIMIT = 4;
    } else if (INLET == 2) {
        if (d.TW < d.GIVEN && r.YN[0] >= d.GIVEN) {
            LIMIT = 1;
            CHOSEN = r.SIZE[0];
        }
        if (CHOSEN < r.SIZE[1] && d.TW > d.GIVEN && r.YN[1] >= d.GIVEN) {
            LIMIT = 2;
            CHOSEN = r.SIZE[1];
        }
        if (CHOSEN < r.SIZE[2] && d.TW < d.GIVEN && r.YN[2] < d.GIVEN) {
            LIMIT = 3;
            CHOSEN = r.SIZE[2];
        }
        if (CHOSEN < r.SIZE[2] && d.TW >= d.GIVEN && r.YN[2] < d.GIVEN) LIMIT = 4;
    }
    return LIMIT;
}

}  // namespace culvert
