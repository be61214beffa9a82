"""The size to order, barrels and the performance curve: the module against
`culvert explain --json`, `culvert batch` and `culvert curve --performance`."""

import json
import math

import pytest

from conftest import assert_rows_match_batch, batch_rows, input_text, run_program

PIPE = "3,1,6.0,0.01,30,2.0,0.3,0.013,0.5,1.0,"
BOX = "2,1,5.0,0.01,30,2.0,0.3,0.013,0.5,1.0,1.8"
DESIGNS = {"pipe": PIPE, "box": BOX}
HEADER = "mode,inlet,Q,S0,L,HW,TW,n,Ke,Kx,given"
# A user's pipes: sizes the shipped series does not have.
MY_PIPES = "Diameter (m),maker\n0.95,A\n1.35,A\n1.75,B\n2.4,B\n"


def arguments(row):
    fields = row.split(",")
    return [*fields[:10], fields[10] or None]


def explained_order(tmp_path, row, *options):
    """The object `order` of `culvert explain --json` for a batch row."""
    (tmp_path / "INPUT.TXT").write_text(input_text(row))
    status, out, err = run_program(tmp_path, "explain", "--json", *options)
    assert status in (0, 1, 5), err
    return json.loads(out)["order"]


@pytest.mark.parametrize("shape", DESIGNS)
@pytest.mark.parametrize("barrels", [1, 2, 3])
def test_barrels_size_one_barrel_of_a_share_of_Q_and_order_as_explain_does(culvert, tmp_path, shape, barrels):
    values = arguments(DESIGNS[shape])
    result = culvert.size(*values, barrels=barrels)
    # N barrels are one barrel with Q / N, bit for bit.
    one = culvert.size(*values[:2], float(values[2]) / barrels, *values[3:])
    assert (result.barrels, one.barrels) == (barrels, 1)
    assert (result.status, result.size, result.candidates, result.standard_check) == (
        one.status, one.size, one.candidates, one.standard_check)
    assert result.order.q_per_barrel == float(values[2]) / barrels
    assert (result.order.size, result.order.check) == (one.order.size, one.order.check)
    # The order is the command's, number for number.
    expected = explained_order(tmp_path, DESIGNS[shape], "--barrels", str(barrels))
    assert result.order.to_dict() == expected
    assert result.explain()["order"] == expected
    if result.order.size is not None:
        check = result.order.check
        assert (result.order.hw, result.order.control) == (check.hw, check.control)


def test_a_catalogue_from_a_path_a_dataframe_and_a_mapping_orders_the_same(culvert, tmp_path):
    pandas = pytest.importorskip("pandas")
    path = tmp_path / "my-pipes.csv"
    path.write_text(MY_PIPES)
    values = arguments(PIPE)
    by_path = culvert.size(*values, catalogue=path).order
    assert by_path.to_dict() == explained_order(tmp_path, PIPE, "--catalogue", str(path))
    assert by_path.source == str(path) and by_path.size in (0.95, 1.35, 1.75, 2.4)
    frame = pandas.DataFrame({"Diameter (m)": [0.95, 1.35, 1.75, 2.4], "maker": list("AABB")})
    mapping = {"diameter": [2.4, 0.95, 1.75, 1.35]}
    for catalogue, source in ((frame, "DataFrame"), (mapping, "mapping"), ([frame], "DataFrame")):
        order = culvert.size(*values, catalogue=catalogue).order
        assert order.source == source
        assert order._replace(source=by_path.source, sentence="") == by_path._replace(sentence="")
    # A list of pipes and boxes: each design takes its shape's.
    boxes = {"span": [1.8, 1.8, 2.4], "rise": [1.35, 1.65, 1.2]}
    box = culvert.size(*arguments(BOX), catalogue=[path, boxes]).order
    assert (box.source, box.size) == ("mapping", 1.35)


@pytest.mark.parametrize("catalogue, message", [
    ({"diameter": [0.9, "0,45"]}, "the catalogue mapping, row 1: diameter '0,45' is not a number"),
    ({"width": [0.9]}, "the catalogue mapping: no column diameter, nor span and rise, in the header"),
    ({"diameter": [0.9, 25.0]}, "the catalogue mapping, row 1: diameter '25.0' is above 20 m (sizes are in metres)"),
    ([{"diameter": [0.9]}, {"diameter": [1.2]}],
     "the catalogues mapping and mapping both list pipes; give at most one of pipes and one of boxes"),
    ({"span": [1.8], "rise": [1.2]}, "the catalogue mapping lists boxes, and the design is a pipe"),
])
def test_a_bad_catalogue_is_refused_with_the_readers_sentence(culvert, catalogue, message):
    with pytest.raises(ValueError) as refused:
        culvert.size(*arguments(PIPE), catalogue=catalogue)
    assert str(refused.value).startswith(message)
    if "lists boxes" not in message:  # a table of pipes and boxes takes the shipped pipes
        with pytest.raises(ValueError) as refused:
            culvert.size_table({name: [value] for name, value in zip(HEADER.split(","), arguments(PIPE))},
                               catalogue=catalogue)
        assert str(refused.value).startswith(message)


def test_a_missing_catalogue_file_is_named(culvert, tmp_path):
    with pytest.raises(ValueError, match="no-such.csv"):
        culvert.size(*arguments(PIPE), catalogue=tmp_path / "no-such.csv")


def test_a_dataframe_catalogues_row_is_named_by_its_label(culvert):
    pandas = pytest.importorskip("pandas")
    frame = pandas.DataFrame({"diameter": [0.9, None], "maker": ["A", "B"]}, index=["small", "big"])
    with pytest.raises(ValueError, match=r"^the catalogue DataFrame, row 'big': diameter is empty$"):
        culvert.size(*arguments(PIPE), catalogue=frame)


@pytest.mark.parametrize("barrels", [0, 11, 2.5, "2", True, None])
def test_barrels_outside_1_to_10_are_refused(culvert, barrels):
    with pytest.raises(ValueError, match=r"^barrels .* is not a whole number from 1 to 10$"):
        culvert.size(*arguments(PIPE), barrels=barrels)
    with pytest.raises(ValueError, match=r"^barrels .* is not a whole number from 1 to 10$"):
        culvert.size_table({name: [value] for name, value in zip(HEADER.split(","), arguments(PIPE))},
                           barrels=barrels)


def test_size_table_orders_as_the_batch_with_a_barrels_column_and_a_users_catalogue(culvert, tmp_path):
    pandas = pytest.importorskip("pandas")
    catalogue = tmp_path / "my-pipes.csv"
    catalogue.write_text(MY_PIPES)
    rows = [PIPE + ",", PIPE + ",3", BOX + ",2", BOX + ",", PIPE + ",11", "3,1,6.0,0.01,30,x,0.3,0.013,0.5,1.0,,2"]
    table = tmp_path / "barrels.csv"
    table.write_text(HEADER + ",barrels\n" + "\n".join(rows) + "\n")
    output = tmp_path / "out.csv"
    for options, ours in (([], {}), (["--barrels", "2", "--catalogue", str(catalogue)],
                                      {"barrels": 2, "catalogue": catalogue})):
        status, _, err = run_program(tmp_path, "batch", str(table), "-o", str(output), "--quiet", *options)
        assert status == 1, err
        import csv
        with open(output, newline="", encoding="utf-8") as file:
            batch = list(csv.DictReader(file))  # the result column barrels, the last of the two
        frame = pandas.read_csv(table, dtype=str, keep_default_na=False)
        sized = culvert.size_table(frame, **ours)
        # The table's own barrels become the result column barrels, one column
        # of that name, as the batch writes it: the count each row was sized
        # with, or the cell as the table has it for a row not read.
        own = [name for name in frame.columns if name != "barrels"]
        assert list(sized.columns) == own + list(culvert.RESULT_COLUMNS)
        results = sized.iloc[:, len(own):]
        assert_rows_match_batch(results.to_dict("records"), batch, culvert.RESULT_COLUMNS, row_name=str)
        assert list(results["barrels"]) == [ours.get("barrels", 1), 3, 2, ours.get("barrels", 1), 11, 2]
        assert [row["barrels"] for row in batch] == [str(ours.get("barrels", 1)), "3", "2",
                                                     str(ours.get("barrels", 1)), "11", "2"]
        assert sized["status"].tolist()[4:] == ["error", "error"]
        # Rows of dicts: the result replaces the row's barrels.
        records = culvert.size_table(frame.to_dict("records"), **ours)
        assert_rows_match_batch(records, batch, culvert.RESULT_COLUMNS, row_name=str)
    # A table sized once is sized again to the same results, its rows'
    # barrels kept (also without the argument that gave some of them), as the
    # batch sizes its own output again.
    for again in (culvert.size_table(sized, **ours), culvert.size_table(sized, catalogue=ours["catalogue"])):
        assert list(again.columns) == list(sized.columns)
        assert again.iloc[:, len(own):].equals(results)
    status, _, err = run_program(tmp_path, "batch", str(output), "-o", str(tmp_path / "again.csv"), "--quiet",
                                 "--catalogue", str(catalogue))
    assert (tmp_path / "again.csv").read_bytes() == output.read_bytes()


def performance_csv(tmp_path, row, *options):
    (tmp_path / "INPUT.TXT").write_text(input_text(row))
    status, out, err = run_program(tmp_path, "curve", "--performance", "--csv", *options)
    assert status == 0, err
    return out


@pytest.mark.parametrize("shape, ours, options", [
    ("pipe", {}, []),
    ("pipe", {"barrels": 3, "steps": 7, "from_": 1, "to": 9}, ["--barrels", "3", "--steps", "7", "--from", "1",
                                                                 "--to", "9"]),
    ("box", {"size": 1.35, "entrance": "box-wingwall-0", "steps": 5}, ["--size", "1.35", "--entrance",
                                                                        "box-wingwall-0", "--steps", "5"]),
])
def test_the_performance_curve_is_the_commands(culvert, tmp_path, shape, ours, options):
    curve = culvert.performance_curve(*arguments(DESIGNS[shape]), **ours)
    assert curve.csv == performance_csv(tmp_path, DESIGNS[shape], *options)
    (tmp_path / "INPUT.TXT").write_text(input_text(DESIGNS[shape]))
    status, svg, _ = run_program(tmp_path, "curve", "--performance", *options)
    assert (status, curve.svg) == (0, svg)
    lines = curve.csv.splitlines()
    assert lines[0] == "Q,hw_inlet,hw_outlet,hw,control"
    for point, line in zip(curve.points, lines[1:], strict=True):
        fields = line.split(",")
        assert tuple(point) == (*map(float, fields[:4]), fields[4])
        assert point.hw == max(point.hw_inlet, point.hw_outlet)
    if "size" not in ours:
        # The size to order of the design, with its barrels.
        assert curve.size == culvert.size(*arguments(DESIGNS[shape]), barrels=ours.get("barrels", 1)).order.size
    frame = pytest.importorskip("pandas") and curve.to_frame()
    assert list(frame.columns) == ["Q", "hw_inlet", "hw_outlet", "hw", "control"]


def test_the_performance_curves_marks_and_refusals(culvert, tmp_path):
    curve = culvert.performance_curve(*arguments(PIPE), marks={"Q100": 20}, steps=4)
    assert curve.csv == performance_csv(tmp_path, PIPE, "--mark", "Q100=20", "--steps", "4")
    assert curve.points[-1].Q == 20 and curve.marks == [("Q100", curve.points[-1])]
    for options, message in (({"size": 1.2, "catalogue": {"diameter": [1.2]}}, "give one of them"),
                             ({"marks": [("Q100", 20)], "to": 10}, "mark Q100=20 lies outside the range"),
                             ({"marks": {"Q100": -1}}, "mark Q100=-1 '-1' after '=' is not a discharge above zero"),
                             ({"size": 0}, "size 0 is not a positive number"),
                             ({"catalogue": {"diameter": [0.3]}}, "no size to order from the catalogue mapping: ")):
        with pytest.raises(ValueError, match=message):
            culvert.performance_curve(*arguments(PIPE), **options)
