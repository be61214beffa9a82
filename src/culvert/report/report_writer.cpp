#include "culvert/report/report_writer.hpp"

#include <array>
#include <string_view>

#include "culvert/selection/flow_conditions.hpp"

namespace culvert {

namespace {

// The fixed parts of the report, composed at compile time so that each is
// written at once.

constexpr char STARS[] = "          ****************************************";
constexpr char FRAME[] = "          *                                      *";

// The banner; the credit lines are ten blanks, an asterisk, 38 characters
// and an asterisk.
constexpr auto BANNER = list_lines(STARS, FRAME,
                                   "          *       HYDRAULIC DESIGN CULVERT OF    *",
                                   "          *              VELDRAMONIX             *",
                                   "          *              VERSION 0.7             *",
                                   FRAME, STARS, "",
                                   "                        Programed  by             ", "",
                                   STARS, FRAME,
                                   "          *        CULVERT SIZING PROGRAM        *",
                                   "          *   box and pipe culverts for roads    *",
                                   "          *   sized from the design discharge    *",
                                   "          * free software under the MIT licence  *",
                                   "          *        version of 2026-12-16         *",
                                   FRAME,
                                   "          *        read more in README.md        *",
                                   FRAME, STARS, "", "", "", "");

constexpr char INPUT_BOX_EDGE[] = "        ******************************** ";
constexpr auto INPUT_BOX = list_lines(INPUT_BOX_EDGE, "        *     Input Data of CULVERT    *\t", INPUT_BOX_EDGE);

constexpr auto FOUR_BLANK_LINES = list_lines("", "", "", "");

constexpr char RESULTS_BOX_EDGE[] = "                     ******************************** ";
constexpr auto RESULTS_BOX =
    list_lines(RESULTS_BOX_EDGE, "                     *      Computation Results     * ", RESULTS_BOX_EDGE, "");

constexpr char TABLE_TYPE_LINE[] = "  Type    Computed (m)   Depth (m)    Velocity(m/s)   Slope (-)    Depth(m)  ";
constexpr char TABLE_RULE[] = "---------------------------------------------------------------------------";
constexpr auto WIDTH_TABLE_HEAD =
    list_lines("  Flow       Width       Critical       Critical      Critical      Normal   ", TABLE_TYPE_LINE,
               TABLE_RULE);
constexpr auto HEIGHT_TABLE_HEAD =
    list_lines("  Flow       Height      Critical       Critical      Critical      Normal   ", TABLE_TYPE_LINE,
               TABLE_RULE);
constexpr auto DIAMETER_TABLE_HEAD =
    list_lines("  Flow      Diameter     Critical       Critical      Critical      Normal   ", TABLE_TYPE_LINE,
               TABLE_RULE);
constexpr auto TABLE_END = list_lines(TABLE_RULE, "", "");

constexpr auto TWO_BLANK_LINES = list_lines("", "");

constexpr auto CLOSING_BOX = list_lines("          ------- Program terminated normally -------",
                                        "          -------------------------------------------",
                                        "          -    Nature is full of infinite causes    -",
                                        "          - which have never occurred in experience.-",
                                        "          -------------------------------------------");

// The line written for an INLET other than 1 or 2; the run goes on with
// zero sizes.
constexpr char BAD_INLET_LINE[] = "INLET SUBMERGED OPTION HAVE ONLY 1 OR 2";

// The second line states the rule the check applies (it once said the
// opposite: "must be great equal than" for the unsubmerged inlet and "must be
// less than" for the submerged one).
constexpr auto UNSUBMERGED_HEADWATER_ERROR = list_lines("     [ERROR]     ",
                                                        "     Headwater depth must be less equal than",
                                                        "     (1.2*Culvert height) when inlet unsubmerged condtion",
                                                        "     Check your input data");
constexpr auto SUBMERGED_HEADWATER_ERROR = list_lines("     [ERROR]     ",
                                                      "     Headwater depth must be greater than",
                                                      "     (1.2*Culvert height) when inlet submerged condition",
                                                      "     Check your input data");

void write_input_echo(EditList& out, int MODE, int INLET, const DESIGN& design) {
    out.text(INPUT_BOX.view());

    std::string_view unknown;
    switch (MODE) {
        case WIDTH_SOUGHT: unknown = "   Unknown Variable  = Computation the Width of Culvert "; break;
        case HEIGHT_SOUGHT: unknown = "   Unknown Variable  = Computation the Height of Culvert "; break;
        default: unknown = "   Unknown Variable  = Computation the Diameter of Culvert "; break;
    }
    out.slash().text(unknown).slash();
    out.slash()
        .text(INLET == 1 ? "   Inlet Submergence =        Inlet Unsubmerged         "
                         : "   Inlet Submergence =        Inlet  Submerged          ")
        .slash();

    // RN, KE and KX are echoed before HW and TW.
    out.slash()
        .text("     Design Discharge (Cubic-m/sec)  = ").f(8, 3, design.Q).slash()
        .text("           Culvert Slope (-)         = ").f(9, 4, design.S0).slash()
        .text("           Culvert Length (m)        = ").f(7, 2, design.CLEN).slash()
        .text(" Manning's Roughness Coefficient (-) = ").f(9, 4, design.RN).slash()
        .text("    Entrance Loss Coefficient (-)    = ").f(8, 3, design.KE).slash()
        .text("       Exit  Loss Coefficient (-)    = ").f(8, 3, design.KX).slash()
        .text("   Head Water Depth of Culvert (m)   = ").f(8, 3, design.HW).slash()
        .text("   Tail Water Depth of Culvert (m)   = ").f(8, 3, design.TW).slash();
    if (MODE == WIDTH_SOUGHT) {
        out.text("   Given Size of Culvert Height (m)  = ").f(8, 3, design.GIVEN).slash();
    } else if (MODE == HEIGHT_SOUGHT) {
        out.text("   Given Size of Culvert Width  (m)  = ").f(8, 3, design.GIVEN).slash();
    }
    out.text(FOUR_BLANK_LINES.view());
}

void write_table(EditList& out, int MODE, int INLET, const Candidates& r) {
    switch (MODE) {
        case WIDTH_SOUGHT: out.text(WIDTH_TABLE_HEAD.view()); break;
        case HEIGHT_SOUGHT: out.text(HEIGHT_TABLE_HEAD.view()); break;
        default: out.text(DIAMETER_TABLE_HEAD.view()); break;
    }

    // The label and the blanks after it; the submerged rows end two columns
    // further left (F11.3 without the 3X).
    const bool unsubmerged = INLET == 1;
    constexpr std::array<std::string_view, 3> unsubmerged_labels = {"CBn  ", "CBa  ", "CR   "};
    constexpr std::array<std::string_view, 3> submerged_labels = {"PFn  ", "PFa  ", "PR   "};
    for (std::size_t k = 0; k < 3; ++k) {
        out.x(3)
            .text(unsubmerged ? unsubmerged_labels[k] : submerged_labels[k])
            .f(12, 3, r.SIZE[k])
            .f(12, 3, r.YC[k])
            .x(3)
            .f(12, 3, r.VC[k])
            .x(4)
            .f(12, 5, r.SC[k]);
        if (unsubmerged) {
            out.x(3).f(10, 3, r.YN[k]);
        } else {
            out.f(11, 3, r.YN[k]);
        }
        out.slash();
    }
    out.text(TABLE_END.view());
}

void write_limiting_condition(EditList& out, int MODE, int INLET, const Candidates& r, const DESIGN& design) {
    const FlowCondition* condition = find_flow_condition(INLET, r.LIMIT);
    out.x(3).text("Limiting culvert flow condition  =").x(7).a(3, condition ? condition->FLOWLABEL : "   ").slash();
    if (condition) {
        const double size = r.SIZE[condition->size_entry];
        switch (MODE) {
            case WIDTH_SOUGHT:
                out.x(3).text("    Given culvert height (m)      = ").f(10, 3, design.GIVEN).slash()
                    .x(3).text("  Culvert width computed (m)      = ").f(10, 3, size).slash()
                    .slash().slash();
                break;
            case HEIGHT_SOUGHT:
                out.x(3).text("    Given culvert  width (m)     = ").f(10, 3, design.GIVEN).slash()
                    .x(3).text(" Culvert height computed (m)     = ").f(10, 3, size).slash()
                    .slash().slash();
                break;
            default:
                out.x(3).text(" Culvert diameter computed (m)   = ").f(10, 3, size).slash()
                    .slash().slash();
                break;
        }
    }
    out.text(TWO_BLANK_LINES.view());
}

}  // namespace

bool write_report(TextSink& report, int MODE, int INLET, const Candidates& results, const DESIGN& design) {
    // Composed in memory and written at once.
    EditList lines;
    lines.text(BANNER.view());
    write_input_echo(lines, MODE, INLET, design);
    lines.text(RESULTS_BOX.view());
    const bool completed = results.LIMIT != 0;
    if (completed) {
        write_table(lines, MODE, INLET, results);
        write_limiting_condition(lines, MODE, INLET, results, design);
        lines.text(CLOSING_BOX.view());
    } else {
        lines.list("  [Error] There's NO suitable flow condtion. Check your input data.");
    }
    report.write(lines.text());
    return completed;
}

void write_headwater_error(TextSink& report, int INLET) {
    report.write(INLET == 1 ? UNSUBMERGED_HEADWATER_ERROR.view() : SUBMERGED_HEADWATER_ERROR.view());
}

void write_bad_inlet_line(TextSink& report) { write_list(report, BAD_INLET_LINE); }

}  // namespace culvert
