// Rows per second of `culvert batch` over a mixed table of every run kind
// and inlet option, in memory: on one thread, and on one thread per core.
// Reading, sizing and writing are all counted; the output is dropped.

#include <benchmark/benchmark.h>

#include <optional>
#include <string>
#include <thread>

#include "culvert/batch/batch_run.hpp"
#include "culvert/batch/row_sizing.hpp"
#include "culvert/table/csv_reader.hpp"
#include "culvert/text/line_output.hpp"

namespace {

using namespace culvert;

// The designs of the examples, one per run kind and inlet option.
constexpr const char* DESIGNS[] = {
    "2,1,5.0,0.01,30.0,1.0,0.3,0.013,0.5,1.0,2.0",   "2,2,5.0,0.01,30.0,2.5,1.0,0.013,0.5,1.0,2.0",
    "1,1,2.0,0.001,30.0,1.5,0.3,0.013,0.5,1.0,2.0",  "1,2,10.0,0.03,30.0,3.0,0.3,0.013,0.5,1.0,2.0",
    "3,1,3.0,0.005,40.0,1.5,0.4,0.013,0.5,1.0,",     "3,2,3.0,0.005,40.0,1.5,0.4,0.013,0.5,1.0,",
};

const std::string& mixed_table() {
    static const std::string table = [] {
        std::string text = "id,name,mode,inlet,Q,S0,L,HW,TW,n,Ke,Kx,given\n";
        for (int i = 0; i < 6000; ++i) {
            text += "C-" + std::to_string(i) + ",crossing " + std::to_string(i) + "," + DESIGNS[i % 6] + "\n";
        }
        return text;
    }();
    return table;
}

class DroppedOutput final : public TextSink {
public:
    void write(std::string_view bytes) override { size += bytes.size(); }
    std::size_t size = 0;
};

void BM_BatchRows(benchmark::State& state) {
    const auto jobs = static_cast<unsigned>(state.range(0));
    std::uint64_t rows = 0;
    for (auto _ : state) {
        MemorySource source(mixed_table());
        CsvReader reader(source, "table.csv");
        TableColumns columns = read_table_header(reader, std::nullopt, Digits::Shortest);
        DroppedOutput out;
        rows += size_table(reader, columns, out, jobs, nullptr).rows();
        benchmark::DoNotOptimize(out.size);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(rows));
    state.SetLabel(std::to_string(jobs) + (jobs == 1 ? " thread" : " threads"));
}

void job_counts(benchmark::internal::Benchmark* benchmark) {
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    benchmark->Arg(1);
    if (cores > 1) benchmark->Arg(cores);
}

BENCHMARK(BM_BatchRows)->Apply(job_counts)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
