#include "culvert/report/report_writer.hpp"

#include <array>
#include <string_view>

#include "culvert/selection/flow_conditions.hpp"

namespace culvert {

namespace {

constexpr std::string_view STARS = "          ****************************************";
constexpr std::string_view FRAME = "          *                                      *";

// Six credit lines: ten blanks, an asterisk, 38 characters, an asterisk.
constexpr std::array<std::string_view, 5> CREDITS = {
    "          *        CULVERT SIZING PROGRAM        *",
    "          *   box and pipe culverts for roads    *",
    "          *   sized from the design discharge    *",
    "          * free software under the MIT licence  *",
    "          *        version of 2026-12-16         *",
};
constexpr std::string_view CREDIT_READ_MORE = "          *        read more in README.md        *";

constexpr std::string_view INPUT_BOX_EDGE = "        ******************************** ";
constexpr std::string_view RESULTS_BOX_EDGE = "                     ******************************** ";
constexpr std::string_view TABLE_RULE =
    "---------------------------------------------------------------------------";

void write_banner(TextSink& out) {
    write_list(out, STARS);
    write_list(out, FRAME);
    write_list(out, "          *       HYDRAULIC DESIGN CULVERT OF    *");
    write_list(out, "          *              VELDRAMONIX             *");
    write_list(out, "          *              VERSION 0.7             *");
    write_list(out, FRAME);
    write_list(out, STARS);
    write_list(out);
    write_list(out, "                        Programed  by             ");
    write_list(out);
    write_list(out, STARS);
    write_list(out, FRAME);
    for (std::string_view credit : CREDITS) write_list(out, credit);
    write_list(out, FRAME);
    write_list(out, CREDIT_READ_MORE);
    write_list(out, FRAME);
    write_list(out, STARS);
    for (int i = 0; i < 4; ++i) write_list(out);
}

void write_input_echo(TextSink& out, int MODE, int INLET, const DESIGN& design) {
    write_list(out, INPUT_BOX_EDGE);
    write_list(out, "        *     Input Data of CULVERT    *\t");
    write_list(out, INPUT_BOX_EDGE);

    std::string_view unknown;
    switch (MODE) {
        case WIDTH_SOUGHT: unknown = "   Unknown Variable  = Computation the Width of Culvert "; break;
        case HEIGHT_SOUGHT: unknown = "   Unknown Variable  = Computation the Height of Culvert "; break;
        default: unknown = "   Unknown Variable  = Computation the Diameter of Culvert "; break;
    }
    write_formatted(out, EditList().slash().text(unknown));
    write_formatted(out, EditList().slash().text(INLET == 1
                                                     ? "   Inlet Submergence =        Inlet Unsubmerged         "
                                                     : "   Inlet Submergence =        Inlet  Submerged          "));

    // RN, KE and KX are echoed before HW and TW.
    write_formatted(out, EditList()
                             .slash()
                             .text("     Design Discharge (Cubic-m/sec)  = ").f(8, 3, design.Q).slash()
                             .text("           Culvert Slope (-)         = ").f(9, 4, design.S0).slash()
                             .text("           Culvert Length (m)        = ").f(7, 2, design.CLEN).slash()
                             .text(" Manning's Roughness Coefficient (-) = ").f(9, 4, design.RN).slash()
                             .text("    Entrance Loss Coefficient (-)    = ").f(8, 3, design.KE).slash()
                             .text("       Exit  Loss Coefficient (-)    = ").f(8, 3, design.KX).slash()
                             .text("   Head Water Depth of Culvert (m)   = ").f(8, 3, design.HW).slash()
                             .text("   Tail Water Depth of Culvert (m)   = ").f(8, 3, design.TW));
    if (MODE == WIDTH_SOUGHT) {
        write_formatted(out, EditList().text("   Given Size of Culvert Height (m)  = ").f(8, 3, design.GIVEN));
    } else if (MODE == HEIGHT_SOUGHT) {
        write_formatted(out, EditList().text("   Given Size of Culvert Width  (m)  = ").f(8, 3, design.GIVEN));
    }
    for (int i = 0; i < 4; ++i) write_list(out);
}

void write_table(TextSink& out, int MODE, int INLET, const Candidates& r) {
    switch (MODE) {
        case WIDTH_SOUGHT:
            write_list(out, "  Flow       Width       Critical       Critical      Critical      Normal   ");
            break;
        case HEIGHT_SOUGHT:
            write_list(out, "  Flow       Height      Critical       Critical      Critical      Normal   ");
            break;
        default:
            write_list(out, "  Flow      Diameter     Critical       Critical      Critical      Normal   ");
            break;
    }
    write_list(out, "  Type    Computed (m)   Depth (m)    Velocity(m/s)   Slope (-)    Depth(m)  ");
    write_list(out, TABLE_RULE);

    // The label and the blanks after it; the submerged rows end two columns
    // further left (F11.3 without the 3X).
    const bool unsubmerged = INLET == 1;
    constexpr std::array<std::string_view, 3> unsubmerged_labels = {"CBn  ", "CBa  ", "CR   "};
    constexpr std::array<std::string_view, 3> submerged_labels = {"PFn  ", "PFa  ", "PR   "};
    for (std::size_t k = 0; k < 3; ++k) {
        EditList row;
        row.x(3)
            .text(unsubmerged ? unsubmerged_labels[k] : submerged_labels[k])
            .f(12, 3, r.SIZE[k])
            .f(12, 3, r.YC[k])
            .x(3)
            .f(12, 3, r.VC[k])
            .x(4)
            .f(12, 5, r.SC[k]);
        if (unsubmerged) {
            row.x(3).f(10, 3, r.YN[k]);
        } else {
            row.f(11, 3, r.YN[k]);
        }
        write_formatted(out, row);
    }
    write_list(out, TABLE_RULE);
    write_list(out);
    write_list(out);
}

void write_limiting_condition(TextSink& out, int MODE, int INLET, const Candidates& r, const DESIGN& design) {
    const FlowCondition* condition = find_flow_condition(INLET, r.LIMIT);
    write_formatted(out, EditList()
                             .x(3)
                             .text("Limiting culvert flow condition  =")
                             .x(7)
                             .a(3, condition ? condition->FLOWLABEL : "   "));
    if (condition) {
        const double size = r.SIZE[condition->size_entry];
        switch (MODE) {
            case WIDTH_SOUGHT:
                write_formatted(out, EditList()
                                         .x(3).text("    Given culvert height (m)      = ").f(10, 3, design.GIVEN).slash()
                                         .x(3).text("  Culvert width computed (m)      = ").f(10, 3, size).slash()
                                         .slash());
                break;
            case HEIGHT_SOUGHT:
                write_formatted(out, EditList()
                                         .x(3).text("    Given culvert  width (m)     = ").f(10, 3, design.GIVEN).slash()
                                         .x(3).text(" Culvert height computed (m)     = ").f(10, 3, size).slash()
                                         .slash());
                break;
            default:
                write_formatted(out, EditList()
                                         .x(3).text(" Culvert diameter computed (m)   = ").f(10, 3, size).slash()
                                         .slash());
                break;
        }
    }
    write_list(out);
    write_list(out);
}

void write_closing_box(TextSink& out) {
    write_list(out, "          ------- Program terminated normally -------");
    write_list(out, "          -------------------------------------------");
    write_list(out, "          -    Nature is full of infinite causes    -");
    write_list(out, "          - which have never occurred in experience.-");
    write_list(out, "          -------------------------------------------");
}

}  // namespace

bool write_report(TextSink& report, int MODE, int INLET, const Candidates& results, const DESIGN& design) {
    write_banner(report);
    write_input_echo(report, MODE, INLET, design);

    write_list(report, RESULTS_BOX_EDGE);
    write_list(report, "                     *      Computation Results     * ");
    write_list(report, RESULTS_BOX_EDGE);
    write_list(report);
    if (results.LIMIT == 0) {
        write_list(report, "  [Error] There's NO suitable flow condtion. Check your input data.");
        return false;
    }
    write_table(report, MODE, INLET, results);
    write_limiting_condition(report, MODE, INLET, results, design);
    write_closing_box(report);
    return true;
}

}  // namespace culvert
