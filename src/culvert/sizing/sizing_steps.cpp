#include "culvert/sizing/sizing_steps.hpp"

namespace culvert {

DESIGN open_report_and_read_design(Channels& channels, bool read_given) {
    channels.open_report();
    DESIGN d;
    InputReader& input = channels.input();
    if (read_given) {
        input.read({&d.Q, &d.S0, &d.CLEN, &d.HW, &d.TW, &d.RN, &d.KE, &d.KX, &d.GIVEN});
    } else {
        input.read({&d.Q, &d.S0, &d.CLEN, &d.HW, &d.TW, &d.RN, &d.KE, &d.KX});
    }
    channels.begin_report();
    return d;
}

}  // namespace culvert
