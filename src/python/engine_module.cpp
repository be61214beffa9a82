// culvert._engine: the extension under the Python package culvert. It sizes
// with the program's own engine and reads its arguments as the batch reads a
// table's fields, so that a value and its message are the batch's; the
// package (src/python/culvert/__init__.py) gives it its Python shape.

#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <exception>
#include <limits>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <variant>
#include <vector>

#include "culvert/api/culvert.hpp"
#include "culvert/ground/platform.hpp"
#include "culvert/ground/run_end.hpp"


namespace py = pybind11;

namespace culvert {

namespace {

// The arguments of size() and curve(), in the order of the batch's design
// columns; a message names an argument as the caller wrote it ("kind 'frob'
// is not 1, 2, 3, width, height or diameter").
constexpr std::size_t DESIGN_ARGUMENTS = TableColumns::GIVEN + 1;
constexpr std::array<std::string_view, DESIGN_ARGUMENTS> ARGUMENT_NAMES = {
    "kind", "inlet", "Q", "S0", "L", "HW", "TW", "n", "Ke", "Kx", "given"};

// What a NaN is in a field: a table's missing cell (pandas reads an empty
// field as NaN, and None is missing too), or, as an argument, a value that
// is not a number.
enum class NaN { EmptyField, NotANumber };

void append_number_text(std::string& out, double value, NaN nan) {
    if (std::isnan(value) && nan == NaN::EmptyField) return;
    // The shortest text that reads back to the same double: parse_number
    // gives the value itself.
    append_number(out, value);
}

std::string type_name(py::handle value) { return py::str(py::type::handle_of(value).attr("__name__")); }

// A value as a table's field holds it: text as it is, a whole number in
// its digits, any other number in the shortest text that reads back to it,
// None as an empty field.
void append_field(std::string& out, py::handle value, NaN nan, std::string_view name) {
    PyObject* object = value.ptr();
    if (value.is_none()) return;
    if (PyUnicode_Check(object)) {
        Py_ssize_t size = 0;
        const char* text = PyUnicode_AsUTF8AndSize(object, &size);
        if (text == nullptr) throw py::error_already_set();
        out.append(text, static_cast<std::size_t>(size));
        return;
    }
    if (!PyBool_Check(object)) {
        if (PyFloat_Check(object)) return append_number_text(out, PyFloat_AS_DOUBLE(object), nan);
        // int, and numpy's whole numbers.
        if (PyIndex_Check(object)) {
            out += py::str(py::reinterpret_steal<py::object>(PyNumber_Index(object)));
            return;
        }
        if (PyNumber_Check(object)) {
            const double number = PyFloat_AsDouble(object);
            if (number == -1.0 && PyErr_Occurred()) throw py::error_already_set();
            return append_number_text(out, number, nan);
        }
    }
    throw py::type_error(std::string(name) + " must be a number or a text, not " + type_name(value));
}

// The columns of size()'s arguments: the Python names, in the batch's order
// (no entrance and no existing size: size() takes its entrance itself).
TableColumns argument_columns() {
    TableColumns columns;
    for (std::size_t c = 0; c < DESIGN_ARGUMENTS; ++c) {
        columns.index[c] = c;
        columns.header.emplace_back(ARGUMENT_NAMES[c]);
    }
    return columns;
}

// The arguments kind, inlet, Q, S0, L, HW, TW, n, Ke, Kx, given read as the
// batch reads a row; bad ones raise ValueError with the batch's message.
RowDesign read_arguments(const py::sequence& values) {
    if (values.size() != DESIGN_ARGUMENTS) throw py::value_error("eleven design arguments are needed");
    Record record;
    for (std::size_t c = 0; c < DESIGN_ARGUMENTS; ++c) {
        if (c > 0) record.text.push_back(',');
        append_field(record.text, values[c], NaN::NotANumber, ARGUMENT_NAMES[c]);
        record.ends.push_back(static_cast<std::uint32_t>(record.text.size()));
    }
    RowDesign design = read_row_design(record, argument_columns());
    if (!design.problems.empty()) throw py::value_error(design.problems);
    return design;
}

std::string_view status_word(RowStatus status) {
    switch (status) {
        case RowStatus::Ok: return "ok";
        case RowStatus::None: return "none";
        case RowStatus::Error: break;
        case RowStatus::Empty: return "";
        case RowStatus::Short: return "short";
    }
    return "error";
}

// One sized design, as size() returns it to the package.
struct SizedDesign {
    Sizing sizing;
    RowVerdict verdict;

    explicit SizedDesign(Sizing&& s) : sizing(std::move(s)), verdict(row_verdict(sizing)) {}

    bool ok() const { return verdict.status == RowStatus::Ok; }

    py::object limiting() const {
        if (!ok()) return py::none();
        return py::str(std::string(sizing.limiting->FLOWLABEL));
    }
    py::object size() const {
        if (!ok()) return py::none();
        return py::float_(sizing.size());
    }
    // The three candidates as the report's table shows them (none for a
    // design that could not be sized, as the batch leaves them empty).
    py::list candidates() const {
        py::list list;
        if (verdict.status == RowStatus::Error) return list;
        const auto& labels = CANDIDATE_LABELS[sizing.INLET == 1 ? 0 : 1];
        const Candidates& r = sizing.results;
        for (std::size_t k = 0; k < 3; ++k) {
            list.append(py::make_tuple(std::string(labels[k]), r.SIZE[k], r.YC[k], r.VC[k], r.SC[k], r.YN[k]));
        }
        return list;
    }
    // The standard check of the size found, as the JSON object of `culvert
    // explain --json` has it; None where the sizing did not complete.
    py::object standard_check() const {
        if (!sizing.standard_check) return py::none();
        return py::str(standard_check_json(*sizing.standard_check));
    }
    // The text of OUTPUT.TXT as the run without arguments writes it, or
    // None where that run writes none.
    // The size to order of one barrel, as the object `order` of `culvert
    // explain --json` has it: (size, source, set_by, barrels, q_per_barrel,
    // the standard check's JSON object or None, reason, sentence); None
    // without a catalogue.
    py::object order() const {
        if (!sizing.order) return py::none();
        const Order& o = *sizing.order;
        return py::make_tuple(o.size ? py::object(py::float_(*o.size)) : py::none(), o.source,
                              o.size ? py::object(py::str(set_by_word(o.set_by))) : py::none(), sizing.barrels,
                              sizing.design.Q,
                              o.check ? py::object(py::str(standard_check_json(*o.check))) : py::none(),
                              o.reason.empty() ? py::none() : py::object(py::str(o.reason)), order_sentence(sizing));
    }
    py::object report() const {
        if (sizing.outcome == Outcome::ArithmeticFailure || sizing.outcome == Outcome::UnknownRunKind) {
            return py::none();
        }
        StringSink text;
        write_sizing_report(text, sizing);
        return py::str(text.text);
    }
};

// The entrance named for a culvert of run kind MODE (None or "" for the
// default), or ValueError with choose_entrance's sentence. A MODE outside
// 1 to 3 sizes nothing and takes no entrance.
const Entrance* entrance_of(int MODE, py::handle name) {
    if (name.is_none() || MODE < WIDTH_SOUGHT || MODE > DIAMETER_SOUGHT) return nullptr;
    if (!PyUnicode_Check(name.ptr())) throw py::type_error("entrance must be a text, not " + type_name(name));
    const EntranceChoice choice = choose_entrance(shape_of_run_kind(MODE), name.cast<std::string>());
    if (choice.entrance == nullptr) throw py::value_error(choice.problem);
    return choice.entrance;
}

// The catalogues of the sizes to order that the caller chose: at most one
// of pipes and one of boxes, each read from a file or from a CSV text; a
// shape without one takes the shipped series.
struct Catalogues {
    CatalogueChoice choice;
};

// The catalogues of `items`, each ("file", path) or ("text", text, source);
// ValueError with the reader's sentence for one that is no catalogue, or
// for two of the same shape.
Catalogues read_catalogues(const py::sequence& items) {
    Catalogues catalogues;
    for (const py::handle item : items) {
        const py::tuple entry = py::reinterpret_borrow<py::tuple>(item);
        const std::string kind = entry[0].cast<std::string>();
        CatalogueReading reading;
        {
            const std::string first = entry[1].cast<std::string>();
            const std::string source = kind == "text" ? entry[2].cast<std::string>() : std::string();
            const py::gil_scoped_release unlocked;
            reading = kind == "text" ? read_catalogue(first, source) : read_catalogue_file(first);
        }
        if (!reading.catalogue) throw py::value_error(reading.problem);
        CatalogueChoice& choice = catalogues.choice;
        std::optional<Catalogue>& slot = reading.catalogue->shape == Shape::Pipe ? choice.pipes : choice.boxes;
        if (slot) {
            // In the words of --catalogue given twice.
            throw py::value_error("the catalogues " + slot->source + " and " + reading.catalogue->source +
                                  " both list " + (slot->shape == Shape::Pipe ? "pipes" : "boxes") +
                                  "; give at most one of pipes and one of boxes");
        }
        slot = std::move(reading.catalogue);
    }
    return catalogues;
}

// The barrels asked for: a whole number from 1 to MAX_BARRELS (as the
// batch's column and --barrels take it), else ValueError in their words,
// the value named `name` ("barrels", or "--barrels" for the curve, which
// speaks as its command).
int barrels_of(py::handle value, std::string_view name = "barrels") {
    const std::string problem = " is not a whole number from 1 to " + std::to_string(MAX_BARRELS);
    if (PyBool_Check(value.ptr()) || !PyIndex_Check(value.ptr())) {
        throw py::value_error(std::string(name) + " " + std::string(py::repr(value)) + problem);
    }
    const py::int_ number = py::reinterpret_steal<py::int_>(PyNumber_Index(value.ptr()));
    const long long count = PyLong_AsLongLong(number.ptr());
    if (count == -1 && PyErr_Occurred()) PyErr_Clear();
    if (count < 1 || count > MAX_BARRELS) {
        throw py::value_error(std::string(name) + " " + std::string(py::str(py::handle(number))) + problem);
    }
    return static_cast<int>(count);
}

// The catalogue of a single design's shape: the caller's, or the shipped
// series; ValueError where the caller chose only catalogues of the other shape.
const Catalogue* catalogue_for_design(int MODE, const Catalogues* catalogues) {
    if (MODE < WIDTH_SOUGHT || MODE > DIAMETER_SOUGHT) return nullptr;
    const Shape shape = shape_of_run_kind(MODE);
    if (catalogues == nullptr) return &standard_catalogue(shape);
    if (const std::string problem = catalogue_shape_problem(catalogues->choice, shape); !problem.empty()) {
        throw py::value_error(problem);
    }
    return &catalogues->choice.for_shape(shape);
}

SizedDesign size_values(int MODE, int INLET, const DESIGN& design, const Entrance* entrance,
                        const Catalogues* catalogues, py::handle barrels) {
    const SizingChoices choices{entrance, catalogue_for_design(MODE, catalogues), barrels_of(barrels)};
    const py::gil_scoped_release unlocked;
    return SizedDesign(size_design(MODE, INLET, design, Detail::Result, choices));
}

DESIGN design_of(const py::sequence& values) {
    if (values.size() != 9) throw py::value_error("nine design values are needed");
    DESIGN d;
    double* const fields[] = {&d.Q, &d.S0, &d.CLEN, &d.HW, &d.TW, &d.RN, &d.KE, &d.KX, &d.GIVEN};
    for (std::size_t i = 0; i < 9; ++i) *fields[i] = values[i].cast<double>();
    return d;
}

py::tuple design_values(const DESIGN& d) {
    return py::make_tuple(d.Q, d.S0, d.CLEN, d.HW, d.TW, d.RN, d.KE, d.KX, d.GIVEN);
}

// ---------------------------------------------------------------------------
// Tables

// One column's cells, taken from Python while the interpreter is held, so
// that the rows can be read and sized on other threads without it.
class ColumnCells {
public:
    ColumnCells(py::handle column, std::size_t rows, std::string_view name) {
        if (PyObject_CheckBuffer(column.ptr()) && take_buffer(column, rows, name)) return;
        const py::sequence cells = py::reinterpret_borrow<py::sequence>(column);
        check_rows(static_cast<std::size_t>(py::len(cells)), rows, name);
        std::vector<std::string> texts(rows);
        for (std::size_t i = 0; i < rows; ++i) append_field(texts[i], cells[i], NaN::EmptyField, name);
        cells_ = std::move(texts);
    }

    void append_field_text(std::size_t row, std::string& out) const {
        if (const auto* numbers = std::get_if<std::vector<double>>(&cells_)) {
            append_number_text(out, (*numbers)[row], NaN::EmptyField);
        } else if (const auto* integers = std::get_if<std::vector<std::int64_t>>(&cells_)) {
            out += std::to_string((*integers)[row]);
        } else {
            out += std::get<std::vector<std::string>>(cells_)[row];
        }
    }

private:
    static void check_rows(std::size_t count, std::size_t rows, std::string_view name) {
        if (count != rows) {
            throw py::value_error("the column " + std::string(name) + " has " + std::to_string(count) +
                                  " values, the table " + std::to_string(rows) + " rows");
        }
    }

    // A one-dimensional buffer of doubles or 64-bit integers (a numpy
    // column); false for any other, which is then read as a sequence.
    bool take_buffer(py::handle column, std::size_t rows, std::string_view name) {
        const py::buffer_info info = py::reinterpret_borrow<py::buffer>(column).request();
        if (info.ndim != 1) return false;
        const bool doubles = info.format == py::format_descriptor<double>::format();
        const bool integers = info.itemsize == 8 && (info.format == "q" || info.format == "l");
        if (!doubles && !integers) return false;
        check_rows(static_cast<std::size_t>(info.shape[0]), rows, name);
        const auto* bytes = static_cast<const char*>(info.ptr);
        const py::ssize_t stride = info.strides[0];
        const auto cell = [&](std::size_t i) { return bytes + static_cast<py::ssize_t>(i) * stride; };
        if (doubles) {
            std::vector<double> values(rows);
            for (std::size_t i = 0; i < rows; ++i) std::memcpy(&values[i], cell(i), sizeof(double));
            cells_ = std::move(values);
        } else {
            std::vector<std::int64_t> values(rows);
            for (std::size_t i = 0; i < rows; ++i) std::memcpy(&values[i], cell(i), sizeof(std::int64_t));
            cells_ = std::move(values);
        }
        return true;
    }

    std::variant<std::vector<std::string>, std::vector<double>, std::vector<std::int64_t>> cells_;
};

// The results of every row, in the batch's result columns.
struct TableResults {
    // size, hw_inlet, hw_outlet, outlet_velocity, least_size, order_size,
    // order_hw, order_outlet_velocity, barrels, then size_k, yc_k, vc_k,
    // sc_k, yn_k of each candidate.
    static constexpr std::size_t CHECK_NUMBERS = 4;
    static constexpr std::size_t ORDER_NUMBERS = 4;
    static constexpr std::size_t NUMBER_COLUMNS = 1 + CHECK_NUMBERS + ORDER_NUMBERS + 15;

    explicit TableResults(std::size_t rows)
        : status(rows),
          limiting(rows),
          inlet(rows),
          control(rows),
          order_set_by(rows),
          order_control(rows),
          messages(rows),
          warnings(rows),
          numbers(NUMBER_COLUMNS * rows) {}

    std::vector<RowStatus> status;
    std::vector<const FlowCondition*> limiting;
    std::vector<int> inlet;  // of a sized row, which names its candidates; 0 for one not sized or checked only
    std::vector<std::optional<Control>> control;  // the standard check's; none for a row without one
    std::vector<std::optional<SetBy>> order_set_by;     // of a row with a size to order
    std::vector<std::optional<Control>> order_control;  // the size to order's check's
    std::vector<std::string> messages;
    std::vector<std::string> warnings;
    std::vector<double> numbers;  // column after column
};

// Rows are handed to the threads in blocks, as the batch does.
constexpr std::size_t BLOCK_ROWS = 256;

class TableSizing {
public:
    TableSizing(const std::vector<ColumnCells>& cells, const TableColumns& columns, std::size_t rows,
                std::size_t first_line, std::string_view filled_elsewhere)
        : cells_(cells),
          columns_(columns),
          rows_(rows),
          first_line_(first_line),
          filled_elsewhere_(filled_elsewhere),
          results_(rows) {}

    // Sizes every row on `jobs` threads, the calling one among them.
    TableResults run(unsigned jobs) {
        const std::size_t blocks = (rows_ + BLOCK_ROWS - 1) / BLOCK_ROWS;
        const auto threads = static_cast<unsigned>(std::min<std::size_t>(jobs, std::max<std::size_t>(blocks, 1)));
        std::vector<std::thread> helpers;
        std::vector<std::exception_ptr> failures(threads);
        try {
            for (unsigned t = 1; t < threads; ++t) helpers.emplace_back([this, &failures, t] { work(failures[t]); });
        } catch (const std::system_error&) {
            // No more threads to be had: those started and this one size the whole table.
        }
        work(failures[0]);
        for (std::thread& helper : helpers) helper.join();
        for (const std::exception_ptr& failure : failures) {
            if (failure) std::rethrow_exception(failure);
        }
        return std::move(results_);
    }

private:
    void work(std::exception_ptr& failure) noexcept {
        try {
            Record record;
            for (;;) {
                const std::size_t first = next_block_.fetch_add(1) * BLOCK_ROWS;
                if (first >= rows_) return;
                const std::size_t end = std::min(first + BLOCK_ROWS, rows_);
                for (std::size_t row = first; row < end; ++row) size_row_at(row, record);
            }
        } catch (...) {
            failure = std::current_exception();
        }
    }

    void size_row_at(std::size_t row, Record& record) {
        record.text.clear();
        record.ends.clear();
        for (std::size_t c = 0; c < cells_.size(); ++c) {
            if (c > 0) record.text.push_back(',');
            cells_[c].append_field_text(row, record.text);
            record.ends.push_back(static_cast<std::uint32_t>(record.text.size()));
        }
        record.line = first_line_ + row;
        constexpr double EMPTY = std::numeric_limits<double>::quiet_NaN();
        const auto number = [&](std::size_t column) -> double& { return results_.numbers[column * rows_ + row]; };
        // A spreadsheet's empty row stays an empty row, as in the batch.
        if (!filled_elsewhere_.empty() && filled_elsewhere_[row] == 0 && all_fields_empty(record)) {
            results_.status[row] = RowStatus::Empty;
            for (std::size_t column = 0; column < TableResults::NUMBER_COLUMNS; ++column) number(column) = EMPTY;
            return;
        }
        RowResult result = evaluate_row(record, columns_);
        // A row checked at its existing size has no candidates, as one not sized.
        const bool candidates = result.status != RowStatus::Error && !result.existing;
        results_.status[row] = result.status;
        results_.limiting[row] = result.condition;
        // The message without the row's line ("line 3: "): a table given to
        // Python has no lines, and the package names the row its own way.
        const std::string line = "line " + std::to_string(record.line) + ": ";
        if (result.message.starts_with(line)) result.message.erase(0, line.size());
        results_.messages[row] = std::move(result.message);
        results_.warnings[row] = std::move(result.warnings);
        results_.inlet[row] = candidates ? result.inlet : 0;
        number(0) = result.condition != nullptr ? result.results.SIZE[result.condition->size_entry] : EMPTY;
        if (result.check) {
            const StandardCheck& check = *result.check;
            results_.control[row] = check.hw.control();
            number(1) = check.hw.inlet;
            number(2) = check.hw.outlet;
            number(3) = check.outlet_velocity;
            number(4) = check.least_size.value_or(EMPTY);
        } else {
            results_.control[row] = std::nullopt;
            for (std::size_t column = 1; column <= TableResults::CHECK_NUMBERS; ++column) number(column) = EMPTY;
        }
        const Candidates& r = result.results;
        // The size to order, and the barrels of every row read.
        constexpr std::size_t FIRST_ORDER = 1 + TableResults::CHECK_NUMBERS;
        if (result.order && result.order->size && result.order->check) {
            const Order& order = *result.order;
            results_.order_set_by[row] = order.set_by;
            results_.order_control[row] = order.check->hw.control();
            number(FIRST_ORDER) = *order.size;
            number(FIRST_ORDER + 1) = order.check->hw.controlling();
            number(FIRST_ORDER + 2) = order.check->outlet_velocity;
        } else {
            results_.order_set_by[row] = std::nullopt;
            results_.order_control[row] = std::nullopt;
            for (std::size_t column = FIRST_ORDER; column < FIRST_ORDER + 3; ++column) number(column) = EMPTY;
        }
        // An error row that was sized (the method gave nothing) has its barrels; one not read has none.
        number(FIRST_ORDER + 3) =
            result.status == RowStatus::Error && !result.order ? EMPTY : static_cast<double>(result.barrels);
        constexpr std::size_t FIRST_CANDIDATE = FIRST_ORDER + TableResults::ORDER_NUMBERS;
        for (std::size_t k = 0; k < 3; ++k) {
            const std::array<double, 5> values = {r.SIZE[k], r.YC[k], r.VC[k], r.SC[k], r.YN[k]};
            for (std::size_t v = 0; v < 5; ++v) number(FIRST_CANDIDATE + 5 * k + v) = candidates ? values[v] : EMPTY;
        }
    }

    const std::vector<ColumnCells>& cells_;
    const TableColumns& columns_;
    std::size_t rows_;
    std::size_t first_line_;
    std::string_view filled_elsewhere_;  // per row, 1 where a column other than the batch's holds a value
    std::atomic<std::size_t> next_block_{0};
    TableResults results_;
};

// A list of Python strings, one per row, the same object for equal short texts.
py::list text_list(const std::vector<std::string>& texts) {
    py::list list(texts.size());
    const py::str empty("");
    for (std::size_t i = 0; i < texts.size(); ++i) {
        list[i] = texts[i].empty() ? empty : py::str(texts[i]);
    }
    return list;
}

// Where the batch's columns (the design's, then entrance and existing_size)
// are among a table's column names, as the batch finds them: (positions, -1
// for a column not there; the required columns missing, by the batch's
// names; the columns named twice, each as [the batch's name, the names as
// the table writes them]). The package words a problem for the kind of
// table it was given.
py::tuple find_table_columns(const std::vector<std::string>& names) {
    std::array<std::vector<std::string>, TableColumns::COUNT> named;
    for (const std::string& name : names) {
        for (std::size_t c = 0; c < TableColumns::COUNT; ++c) {
            if (names_column(name, TableColumns::NAMES[c])) named[c].push_back(name);
        }
    }
    py::list missing;
    py::list doubled;
    for (std::size_t c = 0; c < TableColumns::COUNT; ++c) {
        if (named[c].empty() && !TableColumns::optional(c)) missing.append(std::string(TableColumns::NAMES[c]));
        if (named[c].size() > 1) doubled.append(py::make_tuple(std::string(TableColumns::NAMES[c]), named[c]));
    }
    std::vector<int> found;
    if (missing.empty() && doubled.empty()) {
        // The batch's own reading of the header gives the positions.
        Record header;
        header.line = 1;
        for (const std::string& name : names) {
            if (!header.text.empty() || !header.ends.empty()) header.text.push_back(',');
            header.text += name;
            header.ends.push_back(static_cast<std::uint32_t>(header.text.size()));
        }
        TableColumns columns;
        try {
            columns = find_columns(header, "the table", ',');
        } catch (const RunEnd& end) {
            throw py::value_error(end.diagnostic());
        }
        for (const auto& index : columns.index) found.push_back(index ? static_cast<int>(*index) : -1);
    }
    return py::make_tuple(found, missing, doubled);
}

// Sizes the rows of a table given as the batch's columns: each with its
// name as the header writes it and which of the batch's columns it is
// (TableColumns::Column; the optional ones may be left out). `filled_elsewhere`
// has a byte per row, 1 where another column of the row holds a value (a row
// whose cells are all empty is carried as an empty row, as in the batch), or
// is empty when every row has one. Returns status, message, limiting,
// control, order_set_by, order_control, the three candidates' labels and warnings as lists and the
// number columns (TableResults) as the bytes of doubles.
py::tuple size_table_columns(const std::vector<std::string>& names, const std::vector<std::size_t>& kinds,
                             const py::sequence& columns, std::size_t rows, std::size_t first_line, unsigned jobs,
                             const py::bytes& filled_elsewhere, const Catalogues* catalogues, py::handle barrels) {
    if (names.size() != static_cast<std::size_t>(py::len(columns)) || names.size() != kinds.size()) {
        throw py::value_error("the batch's columns and their names are needed");
    }
    const std::string_view filled = filled_elsewhere;
    if (!filled.empty() && filled.size() != rows) throw py::value_error("a byte per row is needed");
    TableColumns layout;
    layout.header = names;
    // Each row's shape takes the caller's catalogue of that shape, or the shipped one, as in the batch.
    const CatalogueChoice no_choice;
    for (const Shape shape : {Shape::Pipe, Shape::Box}) {
        layout.catalogues[catalogue_index(shape)] = &(catalogues ? catalogues->choice : no_choice).for_shape(shape);
    }
    layout.barrels = barrels_of(barrels);
    for (std::size_t c = 0; c < names.size(); ++c) {
        if (kinds[c] >= TableColumns::COUNT || layout.index[kinds[c]]) throw py::value_error("a column given twice");
        layout.index[kinds[c]] = c;
    }
    for (std::size_t c = 0; c < TableColumns::COUNT; ++c) {
        if (!TableColumns::optional(c) && !layout.index[c]) throw py::value_error("a required column is missing");
    }
    std::vector<ColumnCells> cells;
    cells.reserve(names.size());
    for (std::size_t c = 0; c < names.size(); ++c) cells.emplace_back(columns[c], rows, names[c]);

    std::optional<TableResults> results;
    {
        const py::gil_scoped_release unlocked;
        TableSizing sizing(cells, layout, rows, first_line, filled);
        results.emplace(sizing.run(std::max(jobs, 1u)));
    }

    py::list status(rows);
    py::list limiting(rows);
    py::list control(rows);
    py::list order_set_by(rows);
    py::list order_control(rows);
    const py::str method_word(set_by_word(SetBy::Method));
    const py::str standard_word(set_by_word(SetBy::Standard));
    std::array<py::str, 5> status_words;
    for (const RowStatus s : {RowStatus::Ok, RowStatus::None, RowStatus::Error, RowStatus::Empty, RowStatus::Short}) {
        status_words[static_cast<std::size_t>(s)] = py::str(std::string(status_word(s)));
    }
    const py::str inlet_word(control_word(Control::Inlet));
    const py::str outlet_word(control_word(Control::Outlet));
    std::array<py::str, FLOW_CONDITIONS.size()> labels;
    for (std::size_t i = 0; i < FLOW_CONDITIONS.size(); ++i) labels[i] = py::str(std::string(FLOW_CONDITIONS[i].FLOWLABEL));
    const py::str no_label("");
    std::array<py::list, 3> candidate_labels = {py::list(rows), py::list(rows), py::list(rows)};
    std::array<std::array<py::str, 3>, 2> candidate_words;
    for (std::size_t family = 0; family < 2; ++family) {
        for (std::size_t k = 0; k < 3; ++k) candidate_words[family][k] = py::str(std::string(CANDIDATE_LABELS[family][k]));
    }
    for (std::size_t row = 0; row < rows; ++row) {
        status[row] = status_words[static_cast<std::size_t>(results->status[row])];
        const std::optional<Control> row_control = results->control[row];
        control[row] = !row_control ? no_label : *row_control == Control::Inlet ? inlet_word : outlet_word;
        const std::optional<Control> ordered_control = results->order_control[row];
        order_control[row] = !ordered_control                      ? no_label
                             : *ordered_control == Control::Inlet ? inlet_word
                                                                   : outlet_word;
        const std::optional<SetBy> set_by = results->order_set_by[row];
        order_set_by[row] = !set_by ? no_label : *set_by == SetBy::Method ? method_word : standard_word;
        const FlowCondition* condition = results->limiting[row];
        limiting[row] = condition == nullptr ? no_label : labels[static_cast<std::size_t>(condition - FLOW_CONDITIONS.data())];
        const int inlet = results->inlet[row];
        for (std::size_t k = 0; k < 3; ++k) {
            candidate_labels[k][row] = inlet == 0 ? no_label : candidate_words[inlet == 2 ? 1 : 0][k];
        }
    }
    const py::bytes numbers(reinterpret_cast<const char*>(results->numbers.data()),
                            results->numbers.size() * sizeof(double));
    return py::make_tuple(status, text_list(results->messages), limiting, control, order_set_by, order_control,
                          candidate_labels[0], candidate_labels[1], candidate_labels[2], numbers,
                          text_list(results->warnings));
}

// The result columns of an earlier sizing among the names, as the batch
// finds them: (the positions a sizing again leaves out, by the batch's
// replaced_result_columns; the names outside them that name a result column
// the batch does not read, which a table of unique names cannot hold beside
// the results).
py::tuple earlier_results(const std::vector<std::string>& names) {
    const std::vector<std::size_t> replaced = replaced_result_columns(names);
    const auto read_by_the_batch = [](std::string_view result) {
        return std::find(TableColumns::NAMES.begin(), TableColumns::NAMES.end(), result) != TableColumns::NAMES.end();
    };
    py::list taken;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (std::find(replaced.begin(), replaced.end(), i) != replaced.end()) continue;
        for (const std::string_view result : RESULT_COLUMN_NAMES) {
            if (!read_by_the_batch(result) && names_column(names[i], result)) {
                taken.append(names[i]);
                break;
            }
        }
    }
    return py::make_tuple(replaced, taken);
}

// ---------------------------------------------------------------------------
// Input files and curves

// INPUT.TXT read as the run without arguments reads it: (b"", 0, MODE,
// INLET, the nine values), or the diagnostic and the exit status of the run.
// The path and the diagnostic that names it are the system's bytes.
py::tuple read_input_file(const std::string& path) {
    StringSink console;
    StringSink diagnostics;
    int MODE = 0;
    int INLET = 0;
    DESIGN design;
    try {
        Channels channels(".", console, diagnostics);
        channels.open_input_file(platform::path_from_utf8(path));
        read_mode_and_inlet(channels.input(), MODE, INLET);
        if (MODE < WIDTH_SOUGHT || MODE > DIAMETER_SOUGHT) {
            // The engine's words for a run kind it does not know, after the file's name as the curve
            // command says it: the report run's two console lines name no file.
            const Sizing unknown = size_design(MODE, INLET, design);
            return py::make_tuple(py::bytes(path + ": " + outcome_sentence(unknown)),
                                  static_cast<int>(unknown.exit_status()));
        }
        design = read_design_values(channels.input(), MODE);
    } catch (const RunEnd& end) {
        return py::make_tuple(py::bytes(end.diagnostic()), static_cast<int>(end.status()));
    }
    return py::make_tuple(py::bytes(), 0, MODE, INLET, design_values(design));
}

py::object point_tuple(const CurvePoint& point) {
    const bool ok = point.status == PointStatus::Ok;
    const bool sized = point.status != PointStatus::Error;
    const auto candidate = [&](std::size_t k) -> py::object {
        return sized ? py::object(py::float_(point.results.SIZE[k])) : py::none();
    };
    const std::string_view status = point.status == PointStatus::Ok     ? "ok"
                                    : point.status == PointStatus::None ? "none"
                                                                        : "error";
    return py::make_tuple(point.x, std::string(status),
                          ok ? py::object(py::str(std::string(point.condition->FLOWLABEL))) : py::none(),
                          ok ? py::object(py::float_(point.size)) : py::none(), candidate(0), candidate(1),
                          candidate(2), point.reason,
                          point.order ? py::object(py::float_(*point.order)) : py::none());
}

std::string argument_text(py::handle value, std::string_view name) {
    std::string text;
    append_field(text, value, NaN::NotANumber, name);
    return text;
}

// The check command on a design given as arguments (kind, an inlet the
// check does not read, Q, ..., given): its JSON object. The size is read as
// the command reads --size; a refused size or entrance, or values that give
// no headwater (Q = 0, say), raise ValueError with the command's message.
std::string check_of(const py::sequence& values, py::handle size, py::handle entrance_name) {
    const RowDesign design = read_arguments(values);
    const std::string text = argument_text(size, "size");
    const std::optional<double> value = parse_range_number(text);
    if (!value || !(*value > 0.0)) {
        throw py::value_error(text.empty() ? std::string("--size is empty")
                                           : "--size " + text + " is not a positive number");
    }
    const Entrance* entrance = entrance_of(design.mode, entrance_name);
    if (entrance == nullptr) entrance = &default_entrance(shape_of_run_kind(design.mode));
    std::optional<StandardCheck> check;
    {
        const py::gil_scoped_release unlocked;
        check.emplace(check_culvert(design.mode, *value, *entrance, design.design));
    }
    if (const std::string unusable = unusable_check_sentence(*check, design.design); !unusable.empty()) {
        throw py::value_error(unusable);
    }
    return standard_check_json(*check);
}

// The flows marked, (name, Q) pairs, each read as NAME=Q (as --mark takes
// it), with that text, which a message names the mark by; a refused mark
// raises ValueError naming it after `option` ("mark", or "--mark" for the
// curve, which speaks as its command).
// The marks given as (name, Q) pairs, as NAME=Q texts for the curve's
// options; a name with '=' is refused here, as NAME=Q would split it.
std::vector<std::string> mark_texts(const py::sequence& mark_pairs, const std::string& option) {
    std::vector<std::string> texts;
    for (const py::handle pair : mark_pairs) {
        const py::tuple mark_pair = py::reinterpret_borrow<py::tuple>(pair);
        const std::string name = argument_text(mark_pair[0], "a mark's name");
        if (name.find('=') != std::string::npos) {
            throw py::value_error(option + " " + shown_value(name) + " has '=' in its name");
        }
        texts.push_back(name + "=" + argument_text(mark_pair[1], "a mark's Q"));
    }
    return texts;
}

// An option given or None, as its text.
std::optional<std::string> option_text(py::handle value, std::string_view name) {
    if (value.is_none()) return std::nullopt;
    return argument_text(value, name);
}

// The curve command on a design given as arguments, with its options
// --mark (marks: (name, Q) pairs), --barrels and --catalogue (catalogues,
// None for none: no size to order): (quantity, svg, csv, points, the design
// point, warnings, marks as (name, point)); a refused option raises
// ValueError with the command's message.
py::tuple curve_of(const py::sequence& values, py::handle vary, py::handle from, py::handle to, py::handle steps,
                   const py::sequence& mark_pairs, py::handle barrels, const Catalogues* catalogues,
                   py::handle entrance_name) {
    const RowDesign design = read_arguments(values);
    // The options as the command reads them, in its words.
    CurveOptionTexts texts;
    texts.vary = argument_text(vary, "vary");
    texts.from = option_text(from, "--from");
    texts.to = option_text(to, "--to");
    texts.steps = option_text(steps, "--steps");
    texts.marks = mark_texts(mark_pairs, "--mark");
    texts.barrels = std::to_string(barrels_of(barrels, "--barrels"));
    const auto read = read_curve_options(texts, COMMAND_LINE_OPTIONS);
    if (const std::string* problem = std::get_if<std::string>(&read)) throw py::value_error(*problem);
    const CurveOptionValues& options = std::get<CurveOptionValues>(read);
    const QuantityInfo* quantity = options.quantity;
    SizingChoices choices;
    choices.barrels = options.barrels;
    // The standard check's entrance, on which the size to order rests (None: the shape's default).
    choices.entrance = entrance_of(design.mode, entrance_name);
    // Without a catalogue no size to order is made, as without --catalogue.
    if (catalogues != nullptr) choices.catalogue = catalogue_for_design(design.mode, catalogues);
    const auto range = curve_range_of(options, texts, COMMAND_LINE_OPTIONS, design.design);
    if (const std::string* problem = std::get_if<std::string>(&range)) throw py::value_error(*problem);
    const CurveRange& r = std::get<CurveRange>(range);

    std::optional<Curve> curve;
    std::string svg;
    std::string csv;
    std::vector<std::string> warnings;
    {
        const py::gil_scoped_release unlocked;
        curve.emplace(compute_curve(design.mode, design.inlet, design.design, quantity->quantity, r.from, r.to,
                                    r.steps, choices, options.marks));
        svg = curve_svg(*curve);
        csv = curve_csv(*curve);
        warnings = curve->warnings;
    }
    py::list points;
    for (const CurvePoint& point : curve->points) points.append(point_tuple(point));
    py::list marked;
    for (const CurveMark& mark : curve->marks) marked.append(py::make_tuple(mark.name, point_tuple(mark.point)));
    return py::make_tuple(std::string(quantity->name), svg, csv, points, point_tuple(curve->design_point), warnings,
                          marked);
}

py::tuple performance_point_tuple(const PerformancePoint& point) {
    return py::make_tuple(point.Q, point.hw_inlet, point.hw_outlet, point.hw, std::string(control_word(point.control)));
}

// The performance curve, as `culvert curve --performance` draws it, of a
// design given as arguments: of the culvert of size `size`, or (None) of the
// size to order from the caller's catalogue or the shipped one. Marks are
// (name, Q) pairs. Returns (size, source or None, svg, csv, points, the
// design point, marks as (name, point), warnings); a refused option raises
// ValueError with the command's words.
py::tuple performance_of(const py::sequence& values, py::handle entrance_name, const Catalogues* catalogues,
                         py::handle barrels, py::handle size, py::handle from, py::handle to, py::handle steps,
                         const py::sequence& mark_pairs) {
    const RowDesign read = read_arguments(values);
    PerformanceCulvert culvert;
    culvert.MODE = read.mode;
    culvert.barrels = barrels_of(barrels);
    culvert.entrance = entrance_of(read.mode, entrance_name);
    if (culvert.entrance == nullptr) culvert.entrance = &default_entrance(shape_of_run_kind(read.mode));
    // The options as the command reads them, in Python's words.
    CurveOptionTexts texts;
    texts.performance = true;
    texts.from = option_text(from, "from_");
    texts.to = option_text(to, "to");
    texts.steps = option_text(steps, "steps");
    texts.marks = mark_texts(mark_pairs, "mark");
    texts.size = option_text(size, "size");
    const auto options_read = read_curve_options(texts, PYTHON_KEYWORDS);
    if (const std::string* problem = std::get_if<std::string>(&options_read)) throw py::value_error(*problem);
    const CurveOptionValues& options = std::get<CurveOptionValues>(options_read);
    const std::vector<FlowMark>& marks = options.marks;
    DESIGN design = read.design;
    py::object source = py::none();
    std::optional<Sizing> sizing;
    if (options.size) {
        culvert.size = *options.size;
    } else {
        const Catalogue* catalogue = catalogue_for_design(read.mode, catalogues);
        {
            const py::gil_scoped_release unlocked;
            sizing.emplace(size_design(read.mode, read.inlet, read.design, Detail::Result,
                                       SizingChoices{culvert.entrance, catalogue, culvert.barrels}));
        }
        if (!sizing->order || !sizing->order->size) {
            const std::string reason = sizing->order ? sizing->order->reason : "the design is not sized";
            throw py::value_error("no size to order from the " +
                                  (catalogue->source == "catalogue" ? std::string("shipped catalogue")
                                                                    : "catalogue " + catalogue->source) +
                                  ": " + reason + "; give the culvert's size with size=");
        }
        culvert.size = *sizing->order->size;
        culvert.order_source = catalogue->source;
        source = py::str(catalogue->source);
        // The catalogue's own given side, which the order checked.
        if (sizing->order->check) design.GIVEN = sizing->order->check->given;
    }
    // The design's warnings, as the command gives them, from its sizing (of a size given, here).
    if (!sizing) {
        const py::gil_scoped_release unlocked;
        sizing.emplace(size_design(read.mode, read.inlet, read.design, Detail::Result,
                                   SizingChoices{culvert.entrance, nullptr, culvert.barrels}));
    }
    std::vector<std::string> warnings;
    for (const std::string& warning : sizing->warnings) {
        if (warning != sizing->standard_warning()) warnings.push_back(warning);
    }
    // The range as the command widens it for the marks, and refuses a mark outside ends given.
    const auto range = curve_range_of(options, texts, PYTHON_KEYWORDS, read.design);
    if (const std::string* problem = std::get_if<std::string>(&range)) throw py::value_error(*problem);
    const CurveRange& r = std::get<CurveRange>(range);
    std::optional<PerformanceCurve> curve;
    std::string svg;
    std::string csv;
    {
        const py::gil_scoped_release unlocked;
        curve.emplace(compute_performance_curve(culvert, design, r.from, r.to, r.steps, marks));
        svg = performance_svg(*curve);
        csv = performance_csv(*curve);
    }
    py::list points;
    for (const PerformancePoint& point : curve->points) points.append(performance_point_tuple(point));
    py::list marked;
    for (const PerformanceMark& mark : curve->marks) marked.append(py::make_tuple(mark.name, performance_point_tuple(mark.point)));
    return py::make_tuple(culvert.size, source, svg, csv, points, performance_point_tuple(curve->design_point), marked,
                          warnings);
}

}  // namespace

}  // namespace culvert

PYBIND11_MODULE(_engine, m) {
    using namespace culvert;
    m.doc() = "The engine of the package culvert; use the package's functions.";

    py::class_<SizedDesign>(m, "Sizing")
        .def_property_readonly("status", [](const SizedDesign& s) { return std::string(status_word(s.verdict.status)); })
        .def_property_readonly("exit_status", [](const SizedDesign& s) { return static_cast<int>(s.sizing.exit_status()); })
        .def_property_readonly("limiting", &SizedDesign::limiting)
        .def_property_readonly("size", &SizedDesign::size)
        .def_property_readonly("candidates", &SizedDesign::candidates)
        .def_property_readonly("warnings", [](const SizedDesign& s) { return s.sizing.warnings; })
        .def_property_readonly("message", [](const SizedDesign& s) { return s.verdict.message; })
        .def_property_readonly("kind", [](const SizedDesign& s) { return s.sizing.MODE; })
        .def_property_readonly("inlet", [](const SizedDesign& s) { return s.sizing.INLET; })
        .def_property_readonly("design", [](const SizedDesign& s) { return design_values(s.sizing.design); })
        .def_property_readonly("standard_check_json", &SizedDesign::standard_check)
        .def_property_readonly("order", &SizedDesign::order)
        .def_property_readonly("barrels", [](const SizedDesign& s) { return s.sizing.barrels; })
        .def_property_readonly("barrels_sentence", [](const SizedDesign& s) { return barrels_sentence(s.sizing); })
        .def("report", &SizedDesign::report)
        .def("explanation_json",
             [](const SizedDesign& s) {
                 // The explanation adds the other inlet option to the sizing made.
                 Sizing explained = s.sizing;
                 add_explanation(explained);
                 return explanation_json(explained);
             })
        .def("explanation_text",
             [](const SizedDesign& s) {
                 Sizing explained = s.sizing;
                 add_explanation(explained);
                 return explanation_text(explained);
             });

    py::class_<Catalogues>(m, "Catalogues");
    m.def("catalogues", &read_catalogues, "The catalogues of ('file', path) and ('text', text, source) items.");
    m.def(
        "size",
        [](const py::sequence& values, py::handle entrance, const Catalogues* catalogues, py::handle barrels) {
            const RowDesign design = read_arguments(values);
            return size_values(design.mode, design.inlet, design.design, entrance_of(design.mode, entrance),
                               catalogues, barrels);
        },
        "Sizes kind, inlet, Q, S0, L, HW, TW, n, Ke, Kx, given read as a batch row; the standard check with "
        "the entrance named (None: the default), the size to order from the catalogues (None: the shipped "
        "series) and the barrels.");
    m.def(
        "size_read",
        [](int kind, int inlet, const py::sequence& values, py::handle entrance, const Catalogues* catalogues,
           py::handle barrels) {
            SizedDesign sized =
                size_values(kind, inlet, design_of(values), entrance_of(kind, entrance), catalogues, barrels);
            // A run kind the program does not know sizes nothing: the engine's words, as read_input has them.
            if (sized.sizing.outcome == Outcome::UnknownRunKind) throw py::value_error(outcome_sentence(sized.sizing));
            return sized;
        },
        "Sizes the values of an INPUT.TXT as the run without arguments does; ValueError for a MODE it does not "
        "know.");
    m.def("check", &check_of, "The check command's JSON object for a design given as arguments.");
    m.def("read_input", &read_input_file, "INPUT.TXT read as the run without arguments reads it.");
    m.def("find_columns", &find_table_columns, "Where the batch's columns are among a table's names.");
    m.def("size_table", &size_table_columns, "Sizes the rows of the batch's columns.");
    m.def("earlier_result_columns", &earlier_results,
          "Which columns of an earlier sizing are replaced, and the other names of result columns.");
    py::list result_columns;
    for (const std::string_view name : RESULT_COLUMN_NAMES) result_columns.append(std::string(name));
    m.attr("RESULT_COLUMNS") = py::tuple(result_columns);
    // The batch's columns in the order find_columns gives their places.
    py::list table_columns;
    for (const std::string_view name : TableColumns::NAMES) table_columns.append(std::string(name));
    m.attr("TABLE_COLUMNS") = py::tuple(table_columns);
    m.def("curve", &curve_of, "The curve command on a design given as arguments.");
    m.def("performance_curve", &performance_of, "The performance curve of a design given as arguments.");
    m.attr("MAX_BARRELS") = MAX_BARRELS;
}
