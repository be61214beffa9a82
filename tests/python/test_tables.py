"""culvert.size_table against `culvert batch`: every result column of every
row, for each form of table, on the examples and a generated table."""

import csv
import io
import math
import subprocess
import threading

import pytest

from conftest import EXAMPLES, ROOT, assert_rows_match_batch, batch_rows, run_program

pandas = pytest.importorskip("pandas")

CROSSINGS = EXAMPLES / "batch" / "crossings.csv"
# Rows the batch reads in its own way: words, blanks, an empty given for a
# pipe, a missing value, numbers with exponents, an unknown inlet option, a
# row of empty cells (an empty row in the output).
ODD_ROWS = """Mode,INLET,q,s0,l,hw,tw,N,ke,kx,Given,remark
Height, unsubmerged , 5e0 ,1.0E-2,30,1,.3,13e-3,0.5,1.,2,words and blanks
diameter,SUBMERGED,3.0,0.005,40.0,1.5,0.4,0.013,0.5,1.0,abc,a pipe's given is not read
2,1,5.0,,30.0,1.0,0.3,0.013,0.5,1.0,2.0,a missing slope
2,3,5.0,0.01,30.0,1.0,0.3,0.013,0.5,1.0,2.0,inlet 3
1,1,5.0,0.01,30.0,1.0,0.3,0.013,0.5,1.0,,a box without its height
2,2,100,0.0001,30,6.5,7,0.013,0.5,1,2,a search limit
2,1,5.0,-0.01,30.0,1.0,0.3,0.013,0.5,1.0,2.0,a negative slope
,,,,,,,,,,,
"""


@pytest.fixture(scope="module")
def generated_table(tmp_path_factory):
    table = tmp_path_factory.mktemp("generated") / "table.csv"
    with open(table, "wb") as file:
        subprocess.run([str(ROOT / "scripts" / "generate-batch-table"), "3000", "7"], stdout=file, check=True)
    return table


def text_frame(table):
    """A CSV file as pandas reads it with every cell as its text."""
    return pandas.read_csv(table, dtype=str, keep_default_na=False)


def records(frame):
    return frame.to_dict("records")


@pytest.mark.parametrize("name", ["crossings", "odd rows", "generated"])
def test_a_dataframe_is_sized_as_the_batch_sizes_the_file(culvert, name, generated_table, tmp_path):
    table = {"crossings": CROSSINGS, "generated": generated_table}.get(name, tmp_path / "odd.csv")
    if name == "odd rows":
        table.write_text(ODD_ROWS)
    batch = batch_rows(table, tmp_path)
    frame = text_frame(table)
    sized = culvert.size_table(frame)
    assert list(sized.columns) == list(frame.columns) + list(culvert.RESULT_COLUMNS)
    assert sized.index.equals(frame.index)
    assert_rows_match_batch(records(sized), batch, culvert.RESULT_COLUMNS, row_name=str)
    # The numbers as pandas reads them (correctly rounded) give the same doubles.
    numbers = pandas.read_csv(table, float_precision="round_trip")
    assert_rows_match_batch(records(culvert.size_table(numbers, jobs=1)), batch, culvert.RESULT_COLUMNS, row_name=str)


def test_every_form_of_table_gives_the_batchs_rows(culvert, tmp_path):
    batch = batch_rows(CROSSINGS, tmp_path)
    with open(CROSSINGS, newline="") as file:
        rows = list(csv.DictReader(file))
    columns = {name: [row[name] for row in rows] for name in rows[0]}
    sized_columns = culvert.size_table(columns)
    assert list(sized_columns) == list(columns) + list(culvert.RESULT_COLUMNS)
    as_rows = [dict(zip(sized_columns, values)) for values in zip(*sized_columns.values())]
    assert_rows_match_batch(as_rows, batch, culvert.RESULT_COLUMNS, row_name=str)
    sized_rows = culvert.size_table(iter(rows))
    assert_rows_match_batch(sized_rows, batch, culvert.RESULT_COLUMNS, row_name=str)
    assert sized_rows[0]["id"] == "C-01" and isinstance(sized_rows[0]["size"], float)
    # Keys missing from some rows are empty cells; numbers and None as cells.
    sparse = [{"mode": 3, "inlet": 1, "Q": 1.2, "S0": 0.008, "L": 18, "HW": 0.9, "TW": 0.2, "n": 0.013,
               "Ke": 0.5, "Kx": 1.0},
              {"mode": "height", "inlet": 1, "Q": 5.0, "S0": 0.01, "L": 30, "HW": None, "TW": 0.3, "n": 0.013,
               "Ke": 0.5, "Kx": 1.0, "given": 2.0}]
    first, second = culvert.size_table(sparse)
    assert (first["status"], first["limiting"]) == (batch[1]["status"], batch[1]["limiting"])
    assert (second["status"], second["message"]) == ("error", "row 1: HW is empty")


def test_numpy_columns_and_missing_cells(culvert):
    numpy = pytest.importorskip("numpy")
    frame = pandas.DataFrame({
        "mode": [2, 3, 2], "inlet": ["unsubmerged", "submerged", "1"],
        "Q": numpy.array([5.0, 3.0, numpy.nan]), "S0": [0.01, 0.005, 0.01], "L": [30, 40, 30],
        "HW": [1.0, 1.5, 1.0], "TW": [0.3, 0.4, 0.3], "n": [0.013] * 3, "Ke": [0.5] * 3, "Kx": [1.0] * 3,
        "given": [2.0, numpy.nan, 2.0]}, index=["a", "b", "c"])
    sized = culvert.size_table(frame)
    assert list(sized["status"]) == ["ok", "ok", "error"]
    assert sized.loc["c", "message"] == "row 'c': Q is empty"
    assert math.isnan(sized.loc["c", "size"]) and sized.loc["c", "limiting"] == ""
    one = culvert.size(2, 1, 5.0, 0.01, 30, 1.0, 0.3, 0.013, 0.5, 1.0, 2.0)
    assert sized.loc["a", "size"] == one.size and sized.loc["a", "yn_3"] == one.candidates[2].yn


DESIGN_COLUMNS = ["mode", "inlet", "Q", "S0", "L", "HW", "TW", "n", "Ke", "Kx"]
NEEDED = "(needed: mode, inlet, Q, S0, L, HW, TW, n, Ke, Kx and, for boxes, given; "


# Each form of table is refused in its own words, its columns named as it
# has them (a DataFrame's columns, a mapping's keys, the rows' keys).
@pytest.mark.parametrize("columns, message", [
    ([name for name in DESIGN_COLUMNS if name != "TW"],
     "{table} no {column} 'TW' " + NEEDED + "{its}: 'mode', 'inlet', 'Q', 'S0', 'L', 'HW', 'n', 'Ke', 'Kx')"),
    (["id", "mode", "inlet", "Q", "S0", "L", "n", "Ke", "Kx", "given", "entrance", "existing_size", "remark"],
     "{table} no {column}s 'HW', 'TW' " + NEEDED + "{its}: 'id', 'mode', 'inlet', 'Q', 'S0', 'L', 'n', 'Ke', "
     "'Kx', 'given', 'entrance', 'existing_size', ...)"),
    (DESIGN_COLUMNS + ["q (m3/s)"], "{table} the {column} Q twice, as 'Q' and 'q (m3/s)' (a name is read "
     "whatever its case, and without a unit after it)"),
    (DESIGN_COLUMNS + ["Entrance", "entrance "], "{table} the {column} entrance twice, as 'Entrance' and 'entrance '"),
    (DESIGN_COLUMNS + ["size", "Status"], "the table has the result column(s) size, Status but not the batch's "
     "result columns"),
])
@pytest.mark.parametrize("form", ["DataFrame", "mapping", "rows"])
def test_a_table_without_the_batchs_columns_is_refused_in_its_own_words(culvert, columns, message, form):
    table = {"DataFrame": pandas.DataFrame({name: [1] for name in columns}),
             "mapping": {name: [1] for name in columns},
             "rows": [{name: 1 for name in columns}]}[form]
    words = {"DataFrame": ("the DataFrame has", "column", "its columns"),
             "mapping": ("the mapping has", "column", "its columns"),
             "rows": ("the rows have", "key", "their keys")}[form]
    with pytest.raises(ValueError) as raised:
        culvert.size_table(table)
    assert str(raised.value).startswith(message.format(table=words[0], column=words[1], its=words[2]))
    assert "line 1" not in str(raised.value)
    if form == "rows":
        with pytest.raises(ValueError, match=r"^the rows have no keys 'mode', .* \(needed: .* given\)$"):
            culvert.size_table([])


# A row's error names the row as the table has it: a DataFrame's by its
# index label (as df.loc takes it), a mapping's and the rows' by position.
@pytest.mark.parametrize("index, names", [
    (None, ["0", "1", "2"]),
    (["a", "b", "it's"], ["'a'", "'b'", '"it\'s"']),
    ([10, 20, 30], ["10", "20", "30"]),
    (pandas.MultiIndex.from_tuples([("x", 1), ("x", 2), ("y", 1)]), ["('x', 1)", "('x', 2)", "('y', 1)"]),
])
def test_a_rows_error_names_its_row_by_its_label(culvert, index, names):
    rows = [
        {"mode": 2, "inlet": 1, "Q": "5..0", "S0": 0.01, "L": 30, "HW": 1.0, "TW": 0.3, "n": 0.013, "Ke": 0.5,
         "Kx": 1.0, "given": 2.0},
        {"mode": 2, "inlet": 1, "Q": "5.0", "S0": 0.01, "L": 30, "HW": 1.0, "TW": 0.3, "n": 0.013, "Ke": 0.5,
         "Kx": 1.0, "given": 2.0},
        {"mode": 2, "inlet": 1, "Q": "5.0", "S0": 0.01, "L": 30, "HW": 1.0, "TW": 0.3, "n": 0.013, "Ke": 0.5,
         "Kx": 1.0, "given": 2.0, "existing_size": 1.0},
    ]
    sized = culvert.size_table(pandas.DataFrame(rows, index=index))
    assert list(sized["message"].str.partition(": ")[0]) == ["row " + names[0], "", "row " + names[2]]
    assert sized["message"].iloc[0] == f"row {names[0]}: Q '5..0' is not a number"
    short = f"row {names[2]}: by the inlet-control equation the height 1.000 m needs"
    assert sized["message"].iloc[2].startswith(short)
    # A mapping of columns and an iterable of rows: by position from 0.
    by_column = culvert.size_table({key: [row.get(key) for row in rows] for key in rows[2]})
    assert by_column["message"][0] == sized["message"].iloc[0].replace(f"row {names[0]}", "row 0")
    assert [row["message"][:6] for row in culvert.size_table(rows)] == ["row 0:", "", "row 2:"]


def test_a_box_in_a_table_without_given_is_told_in_the_tables_words(culvert):
    pipe_and_box = {"mode": ["diameter", "height"], "inlet": [1, 1], "Q": [1.2, 5.0], "S0": [0.008, 0.01],
                    "L": [18, 30], "HW": [0.9, "x"], "TW": [0.2, 0.3], "n": [0.013] * 2, "Ke": [0.5] * 2,
                    "Kx": [1.0] * 2}
    rows = [dict(zip(pipe_and_box, values)) for values in zip(*pipe_and_box.values())]
    frame = pandas.DataFrame(pipe_and_box, index=["pipe", "box"])
    for table, expected in [(frame, "row 'box': HW 'x' is not a number; the DataFrame has no column 'given', "),
                            (pipe_and_box, "row 1: HW 'x' is not a number; the mapping has no column 'given', "),
                            (rows, "row 1: HW 'x' is not a number; the rows have no key 'given', ")]:
        sized = culvert.size_table(table)
        as_rows = sized.to_dict("records") if table is frame else sized if table is rows else \
            [dict(zip(sized, values)) for values in zip(*sized.values())]
        statuses, messages = [row["status"] for row in as_rows], [row["message"] for row in as_rows]
        assert statuses == ["ok", "error"]
        assert messages == ["", expected + "which a box culvert needs"]


ORDER_COLUMNS = ["order_size", "order_set_by", "order_hw", "order_control", "order_outlet_velocity", "barrels"]
CHECK_COLUMNS = ["hw_inlet", "hw_outlet", "control", "outlet_velocity", "least_size"]


@pytest.mark.parametrize("dropped, renamed", [
    ([], str),
    (ORDER_COLUMNS, str),  # before the size to order
    (ORDER_COLUMNS + CHECK_COLUMNS, str.upper),  # before the standard check
    (ORDER_COLUMNS + CHECK_COLUMNS + ["label_1", "label_2", "label_3"], lambda name: f"{name.upper()} (x)"),
])
def test_a_sized_table_is_sized_again_with_its_result_columns_replaced(culvert, tmp_path, dropped, renamed):
    batch = batch_rows(CROSSINGS, tmp_path)
    earlier = text_frame(tmp_path / "batch-output.csv").drop(columns=dropped).rename(columns=renamed)
    again = culvert.size_table(earlier)
    carried = len(earlier.columns) - len(culvert.RESULT_COLUMNS) + len(dropped)
    assert list(again.columns) == list(earlier.columns[:carried]) + list(culvert.RESULT_COLUMNS)
    assert_rows_match_batch(records(again), batch, culvert.RESULT_COLUMNS, row_name=str)
    assert_rows_match_batch(culvert.size_table(records(earlier)), batch, culvert.RESULT_COLUMNS, row_name=str)


def test_a_table_the_batch_wrote_for_people_is_sized_again_as_pandas_reads_it(culvert, tmp_path):
    # `culvert batch --digits report` names the units of its result columns
    # ("size (m)"); pandas.read_csv as it is, with no options, reads the file.
    output = tmp_path / "for-people.csv"
    status, _, err = run_program(tmp_path, "batch", str(CROSSINGS), "-o", str(output), "--digits", "report", "--quiet")
    assert status in (0, 1), err
    earlier = pandas.read_csv(output)
    assert "size (m)" in earlier.columns
    again = culvert.size_table(earlier)
    carried = len(earlier.columns) - len(culvert.RESULT_COLUMNS)
    assert list(again.columns) == list(earlier.columns[:carried]) + list(culvert.RESULT_COLUMNS)
    assert list(again.columns[:carried]) == list(text_frame(CROSSINGS).columns)
    batch = batch_rows(CROSSINGS, tmp_path)
    assert_rows_match_batch(records(again), batch, culvert.RESULT_COLUMNS, row_name=str)
    assert_rows_match_batch(culvert.size_table(records(earlier)), batch, culvert.RESULT_COLUMNS, row_name=str)


def test_a_table_for_people_that_lost_a_result_column_is_told_which_to_drop(culvert, tmp_path):
    # Without its last result column the rest are no earlier sizing the
    # batch replaces; the message's own advice, run on the table, sizes it.
    output = tmp_path / "for-people.csv"
    status, _, err = run_program(tmp_path, "batch", str(CROSSINGS), "-o", str(output), "--digits", "report", "--quiet")
    assert status in (0, 1), err
    table = pandas.read_csv(output).drop(columns=["warnings"])
    with pytest.raises(ValueError) as raised:
        culvert.size_table(table)
    message = str(raised.value)
    assert message.startswith("the table has the result column(s) status, message, limiting, size (m), ")
    advice = message[message.index("table.drop("):-1]
    again = culvert.size_table(eval(advice, {"table": table}))
    assert_rows_match_batch(records(again), batch_rows(CROSSINGS, tmp_path), culvert.RESULT_COLUMNS, row_name=str)

def test_refused_arguments(culvert):
    with pytest.raises(ValueError, match="jobs: 0 is not a whole number from 1 to 1024"):
        culvert.size_table([], jobs=0)
    with pytest.raises(TypeError, match="not str"):
        culvert.size_table("crossings.csv")
    columns = {name: [1, 2] for name in ("mode", "inlet", "Q", "S0", "L", "HW", "TW", "n", "Ke", "Kx")}
    columns["HW"] = [1]
    with pytest.raises(ValueError, match="the column HW has 1 values, the table 2 rows"):
        culvert.size_table(columns)


def test_two_threads_size_tables_at_once_on_any_number_of_threads(culvert, generated_table):
    frame = text_frame(generated_table)
    expected = culvert.size_table(frame, jobs=1)
    results = {}

    def work(name, jobs):
        results[name] = culvert.size_table(frame, jobs=jobs)

    threads = [threading.Thread(target=work, args=(name, jobs)) for name, jobs in (("a", 2), ("b", 3))]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    for sized in results.values():
        pandas.testing.assert_frame_equal(sized, expected)


def test_an_empty_table(culvert):
    frame = pandas.read_csv(io.StringIO("mode,inlet,Q,S0,L,HW,TW,n,Ke,Kx\n"))
    sized = culvert.size_table(frame)
    assert len(sized) == 0 and list(sized.columns)[-1] == "warnings"
