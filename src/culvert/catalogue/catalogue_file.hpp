#pragma once
// Catalogues of standard sizes read from delimited text: the series shipped
// with the program (data/catalogues, compiled in) and a user's own file.
//
// A catalogue of pipes has a column `diameter`; one of boxes has the
// columns `span` and `rise`; sizes are in metres, one a row. The file is
// read as the batch reads its tables: separated by commas, semicolons or
// tabs (the separator whose header names the columns), a decimal comma in a
// table separated by semicolons or tabs, a UTF-8 byte-order mark, CR LF line
// ends, quoted fields, names in any case with a unit after them
// (`Diameter (m)`, `SPAN [m]`); empty lines and empty rows are skipped and
// other columns ignored.

#include <optional>
#include <string>
#include <string_view>

#include "culvert/standard/entrances.hpp"
#include "culvert/standard/order.hpp"

namespace culvert {

// The largest size a catalogue may hold, in metres.
inline constexpr double LARGEST_CATALOGUE_SIZE = 20.0;

// A catalogue read, or why the text is none: a sentence naming the
// catalogue, the line and the value as written ("the catalogue sizes.csv,
// line 4: diameter '0,45' is not a number").
struct CatalogueReading {
    std::optional<Catalogue> catalogue;
    std::string problem;  // empty when there is a catalogue
};

// Reads a catalogue from `text`; `source` names it in the problem and is the
// catalogue's source. Never throws for anything the text holds.
CatalogueReading read_catalogue(std::string_view text, std::string source);

// Reads the catalogue in the file `path` (its source). A file that cannot be
// opened or read is a problem naming it.
CatalogueReading read_catalogue_file(const std::string& path);

// The series of standard sizes shipped with the program for a shape: source
// "catalogue", `follows` the standard or range named in its series column.
// Read once, at the first call.
const Catalogue& standard_catalogue(Shape shape);

}  // namespace culvert
