// One whole sizing of each run kind: read the design values, the three
// searches, the critical and normal values, the selection and the report,
// all in memory; and one whole program run on files in a scratch directory.

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "culvert/circle/circle_sizing.hpp"
#include "culvert/height/height_sizing.hpp"
#include "culvert/report/report_writer.hpp"
#include "culvert/commands/report_run.hpp"
#include "culvert/text/input_reader.hpp"
#include "culvert/width/width_sizing.hpp"

namespace {

using namespace culvert;

const std::string HEIGHT_INPUT = "CULVERT\n\n\n2 1\nQ\n5.0 0.01 30.0 1.0 0.3 0.013 0.5 1.0 2.0\n";
const std::string WIDTH_INPUT = "CULVERT\n\n\n1 2\nQ\n10.0 0.03 30.0 3.0 0.3 0.013 0.5 1.0 2.0\n";
const std::string DIAMETER_INPUT = "CULVERT\n\n\n3 1\nQ\n3.0 0.005 40.0 1.5 0.4 0.013 0.5 1.0\n";

template <Candidates (*Size)(int, const DESIGN&)>
void sizing_in_memory(benchmark::State& state, const std::string& input, int kind) {
    for (auto _ : state) {
        InputReader reader(input, "INPUT.TXT");
        int MODE = 0, INLET = 0;
        reader.skip_line();
        reader.skip_line();
        reader.skip_line();
        reader.read({&MODE, &INLET});
        reader.skip_line();
        DESIGN d;
        if (kind == DIAMETER_SOUGHT) {
            reader.read({&d.Q, &d.S0, &d.CLEN, &d.HW, &d.TW, &d.RN, &d.KE, &d.KX});
        } else {
            reader.read({&d.Q, &d.S0, &d.CLEN, &d.HW, &d.TW, &d.RN, &d.KE, &d.KX, &d.GIVEN});
        }
        const Candidates results = Size(INLET, d);
        StringSink report;
        write_report(report, kind, INLET, results, d);
        benchmark::DoNotOptimize(report.text.data());
    }
}

void BM_HeightSizing(benchmark::State& state) { sizing_in_memory<size_height>(state, HEIGHT_INPUT, HEIGHT_SOUGHT); }
void BM_WidthSizing(benchmark::State& state) { sizing_in_memory<size_width>(state, WIDTH_INPUT, WIDTH_SOUGHT); }
void BM_DiameterSizing(benchmark::State& state) {
    sizing_in_memory<size_circle>(state, DIAMETER_INPUT, DIAMETER_SOUGHT);
}

// The whole run on files: open and read INPUT.TXT, write OUTPUT.TXT.
void BM_WholeHeightRunOnFiles(benchmark::State& state) {
    std::string pattern = (std::filesystem::temp_directory_path() / "culvert-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        state.SkipWithError("no scratch directory");
        return;
    }
    const std::filesystem::path dir = pattern;
    std::ofstream(dir / "INPUT.TXT", std::ios::binary) << HEIGHT_INPUT;
    for (auto _ : state) {
        StringSink console;
        StringSink diagnostics;
        benchmark::DoNotOptimize(run_program(dir, console, diagnostics));
    }
    std::filesystem::remove_all(dir);
}

BENCHMARK(BM_HeightSizing);
BENCHMARK(BM_WidthSizing);
BENCHMARK(BM_DiameterSizing);
BENCHMARK(BM_WholeHeightRunOnFiles);

}  // namespace
