#include "culvert/commands/sizing_options.hpp"

#include <CLI/CLI.hpp>

namespace culvert {

void add_catalogue_options(CLI::App& command, SizingOptions& options) {
    command
        .add_option("--catalogue", options.catalogues,
                    "Order sizes from the catalogue FILE (CSV: diameter, or span and rise, in m); once for pipes "
                    "and once for boxes (default: the shipped series)")
        ->option_text("FILE")
        ->allow_extra_args(false);
    command
        .add_option("--barrels", options.barrels,
                    "N identical barrels side by side share the discharge (1 to " + std::to_string(MAX_BARRELS) +
                        ", default 1)")
        ->option_text("N")
        ->check(CLI::Validator(
            [](const std::string& text) -> std::string {
                if (text.empty() || text.size() > 2 || text.find_first_not_of("0123456789") != std::string::npos ||
                    std::stoi(text) < 1 || std::stoi(text) > MAX_BARRELS) {
                    return "'" + text + "' is not a whole number from 1 to " + std::to_string(MAX_BARRELS);
                }
                return {};
            },
            "N"));
}

ChosenSizing choose_sizing(int MODE, const SizingOptions& options, CatalogueChoice& catalogues) {
    ChosenSizing chosen;
    chosen.choices.barrels = options.barrels;
    if (MODE < WIDTH_SOUGHT || MODE > DIAMETER_SOUGHT) return chosen;  // nothing is sized
    const Shape shape = shape_of_run_kind(MODE);
    const EntranceChoice entrance = choose_entrance(shape, options.entrance);
    if (entrance.entrance == nullptr) {
        chosen.problem = entrance.problem;
        return chosen;
    }
    chosen.choices.entrance = entrance.entrance;
    CatalogueChoiceReading reading = read_catalogue_files(options.catalogues);
    if (!reading.problem.empty()) {
        chosen.problem = std::move(reading.problem);
        return chosen;
    }
    catalogues = std::move(reading.choice);
    if (std::string problem = catalogue_shape_problem(catalogues, shape); !problem.empty()) {
        chosen.problem = std::move(problem);
        return chosen;
    }
    chosen.choices.catalogue = &catalogues.for_shape(shape);
    return chosen;
}

}  // namespace culvert
