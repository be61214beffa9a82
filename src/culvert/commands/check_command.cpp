#include "culvert/commands/check_command.hpp"

#include "culvert/api/culvert.hpp"
#include "culvert/ground/platform.hpp"
#include "culvert/ground/run_end.hpp"

namespace culvert {

namespace {

constexpr const char* HELP_HINT = " (see culvert --help)\n";

int usage_problem(TextSink& err, const std::string& problem) {
    err.write("culvert: check: " + problem + HELP_HINT);
    return static_cast<int>(ExitStatus::InputOrFile);
}

class Discard final : public TextSink {
public:
    void write(std::string_view) override {}
};

// The design values on two lines.
std::string design_lines(int MODE, const DESIGN& d) {
    std::string lines = "Design: Q = " + shortest_decimal(d.Q) + " m3/s, S0 = " + shortest_decimal(d.S0) +
                        ", L = " + shortest_decimal(d.CLEN) + " m, TW = " + shortest_decimal(d.TW) + " m\n";
    lines += "  n = " + shortest_decimal(d.RN) + ", Ke = " + shortest_decimal(d.KE) + ", Kx = " +
             shortest_decimal(d.KX) + ", allowed HW = " + shortest_decimal(d.HW) + " m";
    if (MODE == WIDTH_SOUGHT) lines += ", given height " + shortest_decimal(d.GIVEN) + " m";
    if (MODE == HEIGHT_SOUGHT) lines += ", given width " + shortest_decimal(d.GIVEN) + " m";
    return lines + "\n";
}

int check(const CheckOptions& options, TextSink& out, TextSink& err) {
    const std::optional<double> size = parse_range_number(options.size);
    if (!size || !(*size > 0.0)) return usage_problem(err, "--size " + options.size + " is not a positive number");
    Discard console;
    Channels channels(".", console, err);
    int MODE = 0;
    int INLET = 0;
    channels.open_input_file(platform::path_from_utf8(options.input));
    read_mode_and_inlet(channels.input(), MODE, INLET);
    if (MODE < WIDTH_SOUGHT || MODE > DIAMETER_SOUGHT) {
        err.write("culvert: check: " + unknown_run_kind_sentence(MODE, options.input) + "\n");
        return static_cast<int>(ExitStatus::ProgramError);
    }
    const EntranceChoice entrance = choose_entrance(shape_of_run_kind(MODE), options.entrance);
    if (entrance.entrance == nullptr) return usage_problem(err, entrance.problem);
    const DESIGN design = read_design_values(channels.input(), MODE);
    if (const std::string note = unread_design_values_note(channels.input(), MODE); !note.empty()) {
        err.write("culvert: warning: " + note + "\n");
    }
    for (const std::string& warning : plausibility_warnings(MODE, design)) {
        err.write("culvert: warning: " + warning + "\n");
    }
    const StandardCheck result = check_culvert(MODE, *size, *entrance.entrance, design);
    if (const std::string unusable = unusable_check_sentence(result, design); !unusable.empty()) {
        // Values out of their range: no headwater to compare with HW.
        err.write("culvert: check: " + unusable + "\n");
        return static_cast<int>(ExitStatus::ProgramError);
    }
    if (options.json) {
        out.write(standard_check_json(result) + "\n");
    } else {
        out.write(design_lines(MODE, design) + "\n" + standard_check_text(result));
    }
    return static_cast<int>(result.enough ? ExitStatus::Completed : ExitStatus::HeadwaterShort);
}

}  // namespace

int run_check_command(const CheckOptions& options, TextSink& out, TextSink& err) {
    try {
        return check(options, out, err);
    } catch (...) {
        return end_run_on_exception(err);
    }
}

}  // namespace culvert
