// What the batch makes of a table's header and first rows: the names of its
// columns, the separator, the decimal mark, and where the result columns of
// an earlier sizing lie.

#include "culvert/batch/row_sizing.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "culvert/ground/run_end.hpp"
#include "culvert/table/csv_reader.hpp"

namespace culvert {
namespace {

// A header cell's name: blanks and line breaks around the name and around a
// unit after it count for nothing (a spreadsheet wraps a long header cell).
TEST(TableHeader, ColumnNameLeavesOutBlanksLineBreaksAndTheUnit) {
    const struct {
        std::string_view field;
        std::string_view name;
    } cases[] = {
        {"HW", "HW"},
        {" \tHW [m] ", "HW"},
        {"Q (m3/s)", "Q"},
        {"Q\n(m3/s)", "Q"},
        {"Q\r\n(m3/s)\r\n", "Q"},
        {"\nS0\r", "S0"},
        {"size \n (m)", "size"},
        {"(m)", "(m)"},   // only a unit: the whole cell
        {"\n(m)\n", "(m)"},
        {"HW [m)", "HW [m)"},  // brackets that do not pair
        {"a\nb", "a\nb"},      // a break inside a name is part of it
    };
    for (const auto& c : cases) EXPECT_EQ(column_name(c.field), c.name) << c.field;
}

// The header read as the batch reads it: the separator chosen from its first
// record, the columns found.
TableColumns header_of(const std::string& table) {
    MemorySource source(table);
    CsvReader reader(source, "t.csv");
    return read_table_header(reader, std::nullopt, Digits::Shortest);
}

const std::string DESIGN_NAMES = "mode;inlet;Q;S0;L;HW;TW;n;Ke;Kx;given";

TEST(TableHeader, SeparatorIsTheOneThatNamesTheMostColumnsThenTheOneThatSplitsMost) {
    const struct {
        const char* name;
        std::string table;
        char separator;
        std::size_t q_column;
    } cases[] = {
        // Commas split it into more fields, semicolons name the columns.
        {"names before field count", DESIGN_NAMES + ";notes, a, b, c, d, e, f, g, h, i, j, k, l\n", ';', 2},
        {"commas", "id,mode,inlet,Q,S0,L,HW,TW,n,Ke,Kx,given\n", ',', 3},
        {"tabs with commas in a name", "mode\tinlet\tQ\tS0\tL\tHW\tTW\tn\tKe\tKx\tgiven\tx,y,z,w,v,u,t,s,r,q,p,o\n",
         '\t', 2},
        // A first header cell longer than the reader's buffer, quoted and
        // holding the other separators: the whole record decides.
        {"long quoted first cell", "\"" + std::string(65'560, 'x') + ",\t,\";" + DESIGN_NAMES + "\r\n", ';', 3},
        {"longer still", "\n\n\"" + std::string(1'000'000, ',') + "\";" + DESIGN_NAMES + "\n", ';', 3},
        // Wrapped header cells: a line break before a unit.
        {"wrapped cells", "mode;inlet;\"Q\n(m3/s)\";S0;L;\"HW\r\n[m]\";\"\nTW\n\";n;Ke;Kx;given\n", ';', 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TableColumns columns;
        try {
            columns = header_of(c.table + "2;1;5\n");
        } catch (const RunEnd& end) {
            ADD_FAILURE() << end.diagnostic().substr(0, 400);
            continue;
        }
        EXPECT_EQ(columns.dialect.separator, c.separator);
        EXPECT_EQ(columns.index[TableColumns::Q], c.q_column);
        EXPECT_EQ(columns.carried.size(), columns.header.size());
    }
}

// The decimal mark of a table separated by semicolons or tabs: that of the
// first number that has one mark only; a number with both (a thousands
// point, 1.234,5) does not tell.
TEST(TableHeader, DecimalMarkIsThatOfTheFirstNumberWithOneMark) {
    const std::string semicolons = "mode;inlet;Q;S0;L;HW;TW;n;Ke;Kx;given;entrance\n";
    const std::string tabs = "mode\tinlet\tQ\tS0\tL\tHW\tTW\tn\tKe\tKx\tgiven\tentrance\n";
    const struct {
        const char* name;
        std::string table;
        char mark;
    } cases[] = {
        {"comma", semicolons + "2;1;5,0;0.01;30;1;0;0;0;1;2;\n", ','},
        {"point", semicolons + "2;1;5.0;0,01;30;1;0;0;0;1;2;\n", '.'},
        {"thousands point, then the default", semicolons + "2;1;1.234,5;0;30;1;0;0;0;1;2;\n", ','},
        {"thousands point, then a comma", tabs + "2\t1\t1.234,5\t0\t30\t1\t0,3\t0\t0\t1\t2\t\n", ','},
        {"thousands comma, then a point", semicolons + "2;1;\"1,234.5\";0;30;1;0.3;0;0;1;2;\n", '.'},
        {"nothing after tabs", tabs + "2\t1\t5\t0\t30\t1\t0\t0\t0\t1\t2\t\n", '.'},
        // An entrance's name is no number; a row of another length is no row of the table.
        {"an entrance's point", tabs + "2\t1\t5\t0\t30\t1\t0\t0\t0\t1\t2\ta.b\n2\t1\t5\t0,01\t30\t1\t0\t0\t0\t1\t2\t\n",
         ','},
        {"a short row's point", tabs + "2\t1\t5.0\n2\t1\t5,0\t0\t30\t1\t0\t0\t0\t1\t2\t\n", ','},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MemorySource source(c.table);
        CsvReader reader(source, "t.csv");
        TableColumns columns = read_table_header(reader, std::nullopt, Digits::Shortest);
        std::vector<Record> rows(4);
        std::size_t count = 0;
        while (count < rows.size() && reader.next(rows[count])) ++count;
        settle_decimal_mark(columns, rows.data(), count);
        EXPECT_EQ(columns.dialect.decimal_mark, c.mark);
    }
}

// A table sized twice and then given more result columns by hand holds
// several sets: the last is the latest sizing's, the ones before it are the
// table's own.
TEST(TableHeader, EarlierResultColumnsAreTheLastSetInTheHeader) {
    const std::vector<std::string_view> current(RESULT_COLUMN_NAMES.begin(), RESULT_COLUMN_NAMES.end());
    const std::vector<std::string_view> before_check(RESULT_COLUMN_NAMES_BEFORE_CHECK.begin(),
                                                     RESULT_COLUMN_NAMES_BEFORE_CHECK.end());
    const std::vector<std::string_view> unlabelled(UNLABELLED_RESULT_COLUMN_NAMES.begin(),
                                                   UNLABELLED_RESULT_COLUMN_NAMES.end());
    const auto header = [](std::initializer_list<std::vector<std::string_view>> parts) {
        std::vector<std::string_view> fields = {"id", "mode"};
        for (const auto& part : parts) {
            fields.insert(fields.end(), part.begin(), part.end());
            fields.push_back("note");
        }
        return fields;
    };
    const struct {
        const char* name;
        std::vector<std::string_view> header;
        std::size_t from;
        std::size_t count;
    } cases[] = {
        {"none", header({}), 0, 0},
        {"one set", header({current}), 2, current.size()},
        {"twice the same set", header({current, current}), 2 + current.size() + 1, current.size()},
        {"an earlier version's, then this one's", header({before_check, current}), 2 + before_check.size() + 1,
         current.size()},
        {"this version's, then an earlier one's", header({current, unlabelled}), 2 + current.size() + 1,
         unlabelled.size()},
        {"three sets", header({unlabelled, before_check, current}),
         2 + unlabelled.size() + 1 + before_check.size() + 1, current.size()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const EarlierResults found = earlier_result_columns(std::span<const std::string_view>(c.header));
        EXPECT_EQ(found.from, c.from);
        EXPECT_EQ(found.count, c.count);
    }
}

// A sizing again replaces the latest results but keeps their barrels, the
// rows' own, where the table has no barrels of its own; an earlier version's
// results have no barrels.
TEST(TableHeader, ReplacedResultColumnsKeepTheLatestBarrelsUnlessTheTableHasItsOwn) {
    std::vector<std::string_view> sized = {"mode", "Q"};
    sized.insert(sized.end(), RESULT_COLUMN_NAMES.begin(), RESULT_COLUMN_NAMES.end());
    std::vector<std::string_view> own_barrels = sized;
    own_barrels.insert(own_barrels.begin(), "Barrels (-)");
    std::vector<std::string_view> before_order = {"mode", "Q"};
    before_order.insert(before_order.end(), RESULT_COLUMN_NAMES_BEFORE_ORDER.begin(),
                        RESULT_COLUMN_NAMES_BEFORE_ORDER.end());
    const auto run = [](std::size_t from, std::size_t count, std::optional<std::size_t> kept) {
        std::vector<std::size_t> positions;
        for (std::size_t i = from; i < from + count; ++i) {
            if (i != kept) positions.push_back(i);
        }
        return positions;
    };
    const std::size_t barrels = 2 + 14;
    ASSERT_EQ(sized[barrels], "barrels");
    EXPECT_EQ(replaced_result_columns(std::span<const std::string_view>(sized)),
              run(2, RESULT_COLUMN_NAMES.size(), barrels));
    EXPECT_EQ(replaced_result_columns(std::span<const std::string_view>(own_barrels)),
              run(3, RESULT_COLUMN_NAMES.size(), std::nullopt));
    EXPECT_EQ(replaced_result_columns(std::span<const std::string_view>(before_order)),
              run(2, RESULT_COLUMN_NAMES_BEFORE_ORDER.size(), std::nullopt));
    EXPECT_TRUE(replaced_result_columns(std::vector<std::string>{"mode", "status"}).empty());
}

}  // namespace
}  // namespace culvert
