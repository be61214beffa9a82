// Numbers as the batch writes and reads them: the program's shortest
// decimals beside std::to_chars, on values like the results of a sizing
// (seventeen digits or fewer, 0.001 to 100); and a table's numbers of four
// significant digits read by parse_number beside decimal_value alone.

#include <benchmark/benchmark.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "culvert/batch/table_number.hpp"
#include "culvert/decimal/decimal_text.hpp"
#include "culvert/decimal/decimal_value.hpp"

namespace {

using namespace culvert;

const std::vector<double>& results() {
    static const std::vector<double> values = [] {
        std::mt19937_64 random(20261216);
        std::uniform_real_distribution<double> exponent(-3.0, 2.0);
        std::vector<double> v;
        for (int i = 0; i < 4096; ++i) v.push_back(std::pow(10.0, exponent(random)));
        return v;
    }();
    return values;
}

const std::vector<std::string>& typed_numbers() {
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> t;
        char text[32];
        for (const double x : results()) {
            const int n = std::snprintf(text, sizeof text, "%.4g", x);
            t.emplace_back(text, static_cast<std::size_t>(n));
        }
        return t;
    }();
    return texts;
}

void BM_ShortestDecimal(benchmark::State& state) {
    char text[SHORTEST_DECIMAL_SIZE];
    for (auto _ : state) {
        for (const double x : results()) benchmark::DoNotOptimize(write_shortest_decimal(text, x));
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * results().size()));
}
BENCHMARK(BM_ShortestDecimal);

#if defined(__cpp_lib_to_chars)
void BM_ToChars(benchmark::State& state) {
    char text[64];
    for (auto _ : state) {
        for (const double x : results()) benchmark::DoNotOptimize(std::to_chars(text, text + sizeof text, x).ptr);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * results().size()));
}
BENCHMARK(BM_ToChars);
#endif

void BM_TableNumber(benchmark::State& state) {
    double value = 0.0;
    for (auto _ : state) {
        for (const std::string& text : typed_numbers()) benchmark::DoNotOptimize(parse_number(text, value));
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * typed_numbers().size()));
}
BENCHMARK(BM_TableNumber);

void BM_DecimalValue(benchmark::State& state) {
    for (auto _ : state) {
        for (const std::string& text : typed_numbers()) benchmark::DoNotOptimize(decimal_value(text));
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * typed_numbers().size()));
}
BENCHMARK(BM_DecimalValue);

}  // namespace
