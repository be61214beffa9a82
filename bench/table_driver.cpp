// culvert_table_driver: sizes every row of a design table the way a batch of
// designs is sized, so that callgrind can count the instructions per design
// (scripts/measure-engine runs it on tables of two lengths and takes the
// difference, which cancels the start-up).
//
//   culvert_table_driver generate N   writes N rows of the mixed table (CSV)
//   culvert_table_driver size FILE    reads the rows, sizes each, writes one
//                                     result row each on standard output
//
// A row is mode,inlet,Q,S0,L,HW,TW,n,Ke,Kx,given after one header line;
// numbers go out in their shortest form that reads back to the same double.

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <system_error>

#include "../tests/support/mixed_designs.hpp"
#include "culvert/circle/circle_sizing.hpp"
#include "culvert/ground/run_end.hpp"
#include "culvert/height/height_sizing.hpp"
#include "culvert/selection/flow_conditions.hpp"
#include "culvert/width/width_sizing.hpp"

namespace {

using namespace culvert;

constexpr std::string_view HEADER = "mode,inlet,Q,S0,L,HW,TW,n,Ke,Kx,given\n";

void append_number(std::string& out, double value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

int generate(long rows) {
    testing_support::MixedDesigns designs;
    std::string out(HEADER);
    for (long i = 0; i < rows; ++i) {
        const testing_support::TableDesign row = designs.next();
        const DESIGN& d = row.design;
        out.append(std::to_string(row.MODE)).append(",").append(std::to_string(row.INLET));
        for (double value : {d.Q, d.S0, d.CLEN, d.HW, d.TW, d.RN, d.KE, d.KX, d.GIVEN}) {
            out.push_back(',');
            append_number(out, value);
        }
        out.push_back('\n');
    }
    return std::fwrite(out.data(), 1, out.size(), stdout) == out.size() ? 0 : 2;
}

std::string read_file(const char* path) {
    std::string text;
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr) return text;
    char buffer[65536];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, got);
    std::fclose(file);
    return text;
}

// One result row: status, limiting condition, its size, then the five values
// of each candidate.
void size_row(std::string_view line, std::string& out) {
    const char* p = line.data();
    const char* end = line.data() + line.size();
    int choices[2] = {};  // mode, inlet
    double values[9] = {};
    bool read = true;
    for (int& choice : choices) {
        const auto result = std::from_chars(p, end, choice);
        read = read && result.ec == std::errc();
        p = result.ptr + (result.ptr < end ? 1 : 0);
    }
    for (double& value : values) {
        const auto result = std::from_chars(p, end, value);
        read = read && result.ec == std::errc();
        p = result.ptr + (result.ptr < end ? 1 : 0);
    }
    if (!read) {
        out.append("error,,bad number\n");
        return;
    }
    const int MODE = choices[0];
    const int INLET = choices[1];
    const DESIGN d{.Q = values[0], .S0 = values[1], .CLEN = values[2], .HW = values[3], .TW = values[4],
                   .RN = values[5], .KE = values[6], .KX = values[7], .GIVEN = values[8]};
    try {
        Candidates r;
        switch (MODE) {
            case 1:
                if (!headwater_suits_inlet(INLET, d)) {
                    out.append("error,,headwater does not suit the given height\n");
                    return;
                }
                r = size_width(INLET, d);
                break;
            case 2: r = size_height(INLET, d); break;
            default: r = size_circle(INLET, d); break;
        }
        const FlowCondition* condition = find_flow_condition(INLET, r.LIMIT);
        out.append(condition != nullptr ? "ok," : "none,");
        if (condition != nullptr) {
            out.append(condition->FLOWLABEL).push_back(',');
            append_number(out, r.SIZE[condition->size_entry]);
        } else {
            out.push_back(',');
        }
        for (std::size_t k = 0; k < 3; ++k) {
            for (double value : {r.SIZE[k], r.YC[k], r.VC[k], r.SC[k], r.YN[k]}) {
                out.push_back(',');
                append_number(out, value);
            }
        }
        out.push_back('\n');
    } catch (const RunEnd& e) {
        out.append("error,,").append(e.diagnostic()).push_back('\n');
    }
}

int size_table(const char* path) {
    const std::string text = read_file(path);
    std::string out;
    std::size_t start = text.find('\n');
    start = start == std::string::npos ? text.size() : start + 1;
    while (start < text.size()) {
        std::size_t stop = text.find('\n', start);
        if (stop == std::string::npos) stop = text.size();
        size_row(std::string_view(text).substr(start, stop - start), out);
        start = stop + 1;
        if (out.size() >= 60000) {
            std::fwrite(out.data(), 1, out.size(), stdout);
            out.clear();
        }
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "generate") == 0) return generate(std::atol(argv[2]));
    if (argc == 3 && std::strcmp(argv[1], "size") == 0) return size_table(argv[2]);
    std::fputs("usage: culvert_table_driver generate N | size FILE\n", stderr);
    return 2;
}
