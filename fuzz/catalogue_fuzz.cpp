// Arbitrary bytes as a catalogue of standard sizes. The reading ends for
// every input with a catalogue or a one-line problem that names the
// catalogue, never both; a catalogue holds at least one size, every size
// above 0 and at most 20 m, a pipe's span its rise; and the sizes written
// back as a table of the same shape with the shortest digits read the same.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "culvert/catalogue/catalogue_file.hpp"
#include "culvert/table/csv_writer.hpp"
#include "fuzz_check.hpp"

namespace {

using namespace culvert;

constexpr std::string_view SOURCE = "/fuzz/catalogue.csv";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const CatalogueReading reading = read_catalogue(text, std::string(SOURCE));
    if (!reading.catalogue) {
        const std::string& problem = reading.problem;
        FUZZ_CHECK(problem.find('\n') == std::string::npos);
        FUZZ_CHECK(problem.find(SOURCE) != std::string::npos);
        FUZZ_CHECK(problem.rfind("the catalogue ", 0) == 0);
        return 0;
    }
    FUZZ_CHECK(reading.problem.empty());
    const Catalogue& catalogue = *reading.catalogue;
    FUZZ_CHECK(catalogue.source == SOURCE);
    FUZZ_CHECK(!catalogue.sizes.empty());
    const bool pipe = catalogue.shape == Shape::Pipe;
    std::string written = pipe ? "diameter\n" : "span,rise\n";
    for (const CatalogueSize& s : catalogue.sizes) {
        FUZZ_CHECK(s.span > 0.0 && s.span <= LARGEST_CATALOGUE_SIZE);
        FUZZ_CHECK(s.rise > 0.0 && s.rise <= LARGEST_CATALOGUE_SIZE);
        FUZZ_CHECK(!pipe || s.span == s.rise);
        append_number(written, s.span);
        if (!pipe) {
            written.push_back(',');
            append_number(written, s.rise);
        }
        written.push_back('\n');
    }
    const CatalogueReading again = read_catalogue(written, "again");
    FUZZ_CHECK(again.catalogue && again.catalogue->shape == catalogue.shape);
    FUZZ_CHECK(again.catalogue->sizes.size() == catalogue.sizes.size());
    for (std::size_t i = 0; i < catalogue.sizes.size(); ++i) {
        FUZZ_CHECK(again.catalogue->sizes[i].span == catalogue.sizes[i].span);
        FUZZ_CHECK(again.catalogue->sizes[i].rise == catalogue.sizes[i].rise);
    }
    return 0;
}
