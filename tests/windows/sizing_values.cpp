// Sizes every row of a design table (design_table's CSV) with the engine of
// the report run and prints, one line per row, every value bit for bit and as
// the report prints it, so that the outputs of two builds (Linux and Windows)
// can be compared with tests/windows/compare-values:
//
//   sizing_values designs.csv > values.txt
//
//   ROW in BITS... out LIMIT STOPS BITS... | FIELDS LABEL
//   ROW in BITS... end STATUS DIAGNOSTIC
//
// BITS are the 64 bits of each double in hexadecimal: the nine design values
// as read, then SIZE, YC, VC, SC and YN of the three candidates. FIELDS are
// the same fifteen values in the report's fixed-point fields (three decimals,
// five for the critical slope) and LABEL the limiting flow condition.

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "culvert/circle/circle_sizing.hpp"
#include "culvert/ground/platform.hpp"
#include "culvert/ground/run_end.hpp"
#include "culvert/height/height_sizing.hpp"
#include "culvert/selection/flow_conditions.hpp"
#include "culvert/text/line_output.hpp"
#include "culvert/width/width_sizing.hpp"

namespace {

using culvert::Candidates;
using culvert::DESIGN;

void append_bits(std::string& line, double value) {
    char text[17];
    // The bits through memcpy: libc++ 13 (the WebAssembly build) has no std::bit_cast.
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    const auto result = std::to_chars(text, text + sizeof text, bits, 16);
    line += ' ';
    line.append(16 - static_cast<std::size_t>(result.ptr - text), '0');
    line.append(text, result.ptr);
}

std::vector<std::string_view> split(std::string_view line) {
    std::vector<std::string_view> fields;
    for (;;) {
        const std::size_t comma = line.find(',');
        fields.push_back(line.substr(0, comma));
        if (comma == std::string_view::npos) return fields;
        line.remove_prefix(comma + 1);
    }
}

bool parse(std::string_view text, int& value) {
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

// strtod rounds correctly, as from_chars does (which libc++ 13, the
// WebAssembly build's library, has for integers only).
bool parse(std::string_view text, double& value) {
    const std::string terminated(text);
    char* end = nullptr;
    value = std::strtod(terminated.c_str(), &end);
    return !terminated.empty() && end == terminated.c_str() + terminated.size();
}

std::string size_row(long row, std::string_view line) {
    const std::vector<std::string_view> fields = split(line);
    int MODE = 0;
    int INLET = 0;
    DESIGN d;
    double* values[] = {&d.Q, &d.S0, &d.CLEN, &d.HW, &d.TW, &d.RN, &d.KE, &d.KX, &d.GIVEN};
    bool good = fields.size() == 11 && parse(fields[0], MODE) && parse(fields[1], INLET);
    for (std::size_t k = 0; good && k < 9; ++k) good = parse(fields[k + 2], *values[k]);
    std::string out = std::to_string(row);
    if (!good) return out + " unreadable\n";

    out += " in";
    for (const double* value : values) append_bits(out, *value);
    const culvert::Candidates r = MODE == 1   ? culvert::size_width(INLET, d)
                                  : MODE == 2 ? culvert::size_height(INLET, d)
                                              : culvert::size_circle(INLET, d);
    if (r.failure) {
        out += " end " + std::to_string(static_cast<int>(culvert::exit_status_of(r.failure.fault))) + ' ' +
               std::string(culvert::diagnostic_of(r.failure.fault)) + " while computing " + r.failure.place_text();
    } else {
        out += " out " + std::to_string(r.LIMIT) + ' ';
        for (std::size_t k = 0; k < 3; ++k) out += static_cast<char>('0' + static_cast<int>(r.SIZE_STOP[k]));
        for (std::size_t k = 0; k < 3; ++k) out += static_cast<char>('0' + static_cast<int>(r.YN_STOP[k]));
        for (std::size_t k = 0; k < 3; ++k) {
            for (double value : {r.SIZE[k], r.YC[k], r.VC[k], r.SC[k], r.YN[k]}) append_bits(out, value);
        }
        out += " |";
        for (std::size_t k = 0; k < 3; ++k) {
            out += culvert::fixed_field(r.SIZE[k], 12, 3) + culvert::fixed_field(r.YC[k], 12, 3) +
                   culvert::fixed_field(r.VC[k], 12, 3) + culvert::fixed_field(r.SC[k], 12, 5) +
                   culvert::fixed_field(r.YN[k], 11, 3);
        }
        const culvert::FlowCondition* condition = culvert::find_flow_condition(INLET, r.LIMIT);
        out += ' ';
        out += condition != nullptr ? condition->FLOWLABEL : "none";
    }
    return out + '\n';
}

}  // namespace

int main(int argc, char** argv) {
    culvert::platform::use_binary_standard_streams();
    if (argc != 2) {
        std::fputs("usage: sizing_values TABLE.csv\n", stderr);
        return 2;
    }
    std::FILE* table = std::fopen(argv[1], "rb");
    if (table == nullptr) {
        std::perror(argv[1]);
        return 2;
    }
    std::string text;
    char buffer[65536];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, table)) > 0;) text.append(buffer, got);
    std::fclose(table);

    std::string out;
    long row = 0;
    std::size_t start = text.find('\n');  // after the header
    while (start != std::string::npos && start + 1 < text.size()) {
        const std::size_t end = text.find('\n', start + 1);
        std::string_view line(text.data() + start + 1, (end == std::string::npos ? text.size() : end) - start - 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        out += size_row(++row, line);
        if (out.size() > (1u << 16)) {
            std::fwrite(out.data(), 1, out.size(), stdout);
            out.clear();
        }
        start = end;
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
