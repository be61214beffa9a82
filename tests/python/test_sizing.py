"""culvert.size and Design.size against the program: the report run's
OUTPUT.TXT, exit status and warnings, and the batch's status and message."""

import json
import math
import subprocess
import threading

import pytest

from conftest import BINARY, REVIEWED_CASES, assert_rows_match_batch, batch_rows, input_text, run_program

# Designs of every outcome, as batch rows (mode, inlet, Q, S0, L, HW, TW, n,
# Ke, Kx, given): each run kind and inlet, failed searches, search limits
# (the report's status 5), none suitable, the headwater error, and the
# arithmetic failures (statuses 3 and 4).
DESIGNS = [
    "2,1,5.0,0.01,30.0,1.0,0.3,0.013,0.5,1.0,2.0",
    "2,2,5.0,0.01,30.0,2.5,1.0,0.013,0.5,1.0,2.0",
    "1,1,2.0,0.001,30.0,1.5,0.3,0.013,0.5,1.0,2.0",
    "1,2,10.0,0.03,30.0,3.0,0.3,0.013,0.5,1.0,2.0",
    "3,1,3.0,0.005,40.0,1.5,0.4,0.013,0.5,1.0,",
    "3,2,3.0,0.005,40.0,1.5,0.4,0.013,0.5,1.0,",
    "2,1,5.0,0.01,30.0,1.0,1.5,0.013,0.5,1.0,2.0",
    "1,1,2.0,0.03,30.0,1.5,2.5,0.013,0.5,1.0,2.0",
    "2,2,1.44,0.0025,42.2,4.81,2.39,0.013,0.5,1.0,2.3",
    "2,2,17.88,0.0107,10.6,2.87,2.99,0.013,0.5,1.0,0.6",
    "2,2,100,0.0001,30,6.5,7,0.013,0.5,1,2",
    "1,2,0.05,0.05,30,3.0,0.05,0.013,0.5,1,2",
    "1,1,9.18,0.0001,96.22,0.59,2.13,0.013,0.5,1.0,4.92",
    "1,2,0.91,0.011,41.96,4.72,0.69,0.013,0.5,1.0,2.25",
    "3,2,17.71,0.0361,45.2,2.34,2.92,0.013,0.5,1.0,",
    "2,1,5.0,0.01,30.0,2.5,1.0,0.013,0.5,1.0,2.0",
    "1,2,1.0,0.0005,30.0,2.5,2.0,0.013,0.5,1.0,2.0",
    "3,2,2.0,0.01,30.0,0.5,0.3,0.013,0.5,1.0,",
    "1,1,5.0,0.01,30.0,2.41,1.2,0.013,0.5,1.0,2.0",
    "1,2,5.0,0.01,30.0,2.4,1.0,0.013,0.5,1.0,2.0",
    "2,1,5.0,-0.01,30.0,1.0,0.3,0.013,0.5,1.0,2.0",
    "3,2,2,0.01,30,2,2.4,0.013,0.5,1,",
]
HEADER = "mode,inlet,Q,S0,L,HW,TW,n,Ke,Kx,given"


def program_run(tmp_path, text):
    """The run without arguments on an INPUT.TXT: (status, report or None, warnings)."""
    tmp_path.mkdir(parents=True, exist_ok=True)
    (tmp_path / "INPUT.TXT").write_text(text)
    status, _, err = run_program(tmp_path)
    report = tmp_path / "OUTPUT.TXT"
    warnings = [line.removeprefix("culvert: warning: ") for line in err.splitlines()
                if line.startswith("culvert: warning: ") and "OUTPUT.TXT" not in line]
    return status, report.read_bytes().decode() if report.exists() else None, warnings


@pytest.mark.parametrize("case", REVIEWED_CASES, ids=lambda path: path.name)
def test_the_report_is_the_reviewed_output_txt(culvert, case, tmp_path):
    result = culvert.read_input(case / "INPUT.TXT").size()
    assert result.report() == (case / "OUTPUT.TXT").read_bytes().decode()
    status, _, _ = program_run(tmp_path, (case / "INPUT.TXT").read_text())
    assert result.exit_status == status


def test_each_outcome_is_the_report_runs_and_the_batchs(culvert, tmp_path):
    table = tmp_path / "designs.csv"
    table.write_text(HEADER + "\n" + "\n".join(DESIGNS) + "\n")
    batch = batch_rows(table, tmp_path)
    rows = []
    for i, row in enumerate(DESIGNS):
        fields = row.split(",")
        result = culvert.size(*fields[:10], fields[10] or None)
        status, report, warnings = program_run(tmp_path / str(i), input_text(row))
        assert (result.exit_status, result.report(), result.warnings) == (status, report, warnings), row
        # As the batch has it, less the row's line.
        expected = batch[i]["message"].removeprefix(f"line {i + 2}: ")
        assert result.message == expected, row
        # The batch's warnings say also why a row has no size to order.
        no_order = [] if result.order is None or result.order.size is not None else [
            "no size to order: " + result.order.reason]
        assert "; ".join(result.warnings + no_order) == batch[i]["warnings"]
        rows.append(size_as_row(result, batch[i]["message"], batch[i]["warnings"]))
    assert_rows_match_batch(rows, batch, culvert.RESULT_COLUMNS)
    # Every outcome is there.
    assert {result["status"] for result in batch} == {"ok", "none", "error"}
    assert {3, 5} <= {culvert.size(*row.split(",")[:10], row.split(",")[10] or None).exit_status
                         for row in DESIGNS}


def size_as_row(result, message, warnings):
    """A Result in the batch's result columns."""
    row = {"status": result.status, "message": message, "limiting": result.limiting or "",
           "size": math.nan if result.size is None else result.size, "warnings": warnings}
    check = result.standard_check
    for name in ("hw_inlet", "hw_outlet", "outlet_velocity", "least_size"):
        value = None if check is None else getattr(check, name)
        row[name] = math.nan if value is None else value
    row["control"] = "" if check is None else check.control
    order = result.order
    ordered = order is not None and order.size is not None
    for name, value in (("order_size", "size"), ("order_hw", "hw"), ("order_outlet_velocity", "outlet_velocity")):
        row[name] = getattr(order, value) if ordered else math.nan
    row["order_set_by"] = order.set_by if ordered else ""
    row["order_control"] = order.control if ordered else ""
    # An error the method met still has the standard check's size to order and its barrels.
    row["barrels"] = math.nan if result.status == "error" and order is None else result.barrels
    for k in range(3):
        candidate = result.candidates[k] if result.candidates else None
        row[f"label_{k + 1}"] = "" if candidate is None else candidate.label
        for name in ("size", "yc", "vc", "sc", "yn"):
            row[f"{name}_{k + 1}"] = math.nan if candidate is None else getattr(candidate, name)
    return row


def test_a_result_says_what_the_report_says(culvert):
    ok = culvert.size("height", "unsubmerged", 5.0, 0.01, 30.0, 1.0, 0.3, 0.013, 0.5, 1.0, 2.0)
    assert (ok.status, ok.exit_status, ok.limiting, round(ok.size, 3), ok.message) == ("ok", 0, "CR1", 1.172, "")
    assert [c.label for c in ok.candidates] == ["CBn", "CBa", "CR"]
    assert ok.candidates[2].size == ok.size
    assert ok.warnings == ["by the inlet-control equation the height 1.172 m needs HW = 1.483 m (outlet control "
                           "1.151 m); with HW = 1 m no height from 0.1 m to 10 m is enough with the given width 2 m "
                           "(box, 90 and 15 degree wingwall flares)"]
    assert (ok.standard_check.size, ok.standard_check.control, ok.standard_check.enough) == (ok.size, "inlet", False)
    # Status 5: the report names PFa all the same; the result names none.
    limit = culvert.size(2, 2, 100, 0.0001, 30, 6.5, 7, 0.013, 0.5, 1, 2)
    assert (limit.status, limit.exit_status, limit.limiting, limit.size, limit.standard_check) == (
        "none", 5, None, None, None)
    assert limit.message.startswith("the computed height of PFa (3.300 m) is a search limit")
    assert "Limiting culvert flow condition  =       PFa" in limit.report()
    none = culvert.size(2, 1, 5.0, 0.01, 30.0, 2.5, 1.0, 0.013, 0.5, 1.0, 2.0)
    assert (none.status, none.exit_status, len(none.candidates)) == ("none", 1, 3)
    assert none.report().endswith(" [Error] There's NO suitable flow condtion. Check your input data.\r\n")
    # An arithmetic failure: no report, as the run writes none.
    failed = culvert.size(2, 1, 5.0, -0.01, 30.0, 1.0, 0.3, 0.013, 0.5, 1.0, 2.0)
    assert (failed.status, failed.exit_status, failed.candidates, failed.report()) == ("error", 3, (), None)
    assert failed.message.endswith("hint: the slope S0 = -0.01 is negative")
    headwater = culvert.size("width", "unsubmerged", 5.0, 0.01, 30.0, 2.41, 1.2, 0.013, 0.5, 1.0, 2.0)
    assert (headwater.status, headwater.exit_status) == ("error", 1)
    assert headwater.report().startswith("      [ERROR]     \r\n")


@pytest.mark.parametrize(
    "arguments, message",
    [
        (("frob", 1), "kind 'frob' is not 1, 2, 3, width, height or diameter"),
        ((4, 1), "kind '4' is not 1, 2, 3, width, height or diameter"),
        ((2, 3), "inlet '3' is not 1, 2, unsubmerged or submerged"),
        ((2.5, "drowned"), "kind '2.5' is not 1, 2, 3, width, height or diameter; "
                           "inlet 'drowned' is not 1, 2, unsubmerged or submerged"),
        ((2, 1, "0.0l"), "Q '0.0l' is not a number"),
        ((2, 1, float("nan")), "Q 'NaN' is not a number"),
        ((2, 1, float("inf")), "Q 'Infinity' is not a number"),
        ((2, 1, ""), "Q is empty"),
        ((2, 1, "1e999"), "Q '1e999' is too large"),
        ((2, 1, 5.0, 0.01, 30.0, 1.0, 0.3, 0.013, 0.5, 1.0, None), "given is empty"),
    ],
)
def test_bad_arguments_raise_the_batchs_message(culvert, arguments, message):
    values = list(arguments) + [5.0, 0.01, 30.0, 1.0, 0.3, 0.013, 0.5, 1.0, 2.0][len(arguments) - 2:]
    with pytest.raises(ValueError) as raised:
        culvert.size(*values[:11])
    assert str(raised.value) == message


def test_values_are_numbers_or_texts(culvert):
    design = (5.0, 0.01, 30.0, 1.0, 0.3, 0.013, 0.5, 1.0, 2.0)
    with pytest.raises(TypeError, match="Q must be a number or a text, not list"):
        culvert.size(2, 1, [5.0], *design[1:])
    with pytest.raises(TypeError, match="kind must be a number or a text, not bool"):
        culvert.size(True, 1, *design)
    # A pipe reads no given dimension, whatever it is.
    assert culvert.size("diameter", 2, 3.0, 0.005, 40.0, 1.5, 0.4, 0.013, 0.5, 1.0, "abc").limiting == "PFn"
    # Texts, numbers and numpy's numbers give the same double.
    numpy = pytest.importorskip("numpy")
    as_text = culvert.size("2", "1", *(str(value) for value in design))
    as_numpy = culvert.size(numpy.int64(2), 1, *(numpy.float64(value) for value in design))
    assert as_text.size == as_numpy.size == culvert.size(2, 1, *design).size


@pytest.mark.parametrize("case", REVIEWED_CASES, ids=lambda case: case.name)
def test_explain_is_culvert_explain_json_and_text(culvert, case):
    run = subprocess.run([str(BINARY), "explain", "--json", "--input", str(case / "INPUT.TXT")],
                         capture_output=True, check=False)
    if run.returncode == 2:  # an input diagnostic: read_input raises it
        with pytest.raises(culvert.InputError):
            culvert.read_input(case / "INPUT.TXT")
        return
    result = culvert.read_input(case / "INPUT.TXT").size()
    assert result.explain() == json.loads(run.stdout)
    text = subprocess.run([str(BINARY), "explain", "--input", str(case / "INPUT.TXT")],
                          capture_output=True, check=False)
    assert result.explain_text() == text.stdout.decode()
    assert result.explain_text() == result.explain(text=True)


# Designs given as arguments against `culvert explain` on the same design
# as an INPUT.TXT, with the entrance named or the default: each run kind and
# inlet, no condition suits, the width run's headwater error, a search
# limit, an arithmetic failure, an entrance HW is not enough for.
@pytest.mark.parametrize("row, entrance", [
    ("2,1,5.0,0.01,30.0,1.0,0.3,0.013,0.5,1.0,2.0", None),
    ("2,2,5.0,0.01,30.0,2.5,1.0,0.013,0.5,1.0,2.0", "box-headwall-chamfer"),
    ("1,1,2.0,0.001,30.0,1.5,0.3,0.013,0.5,1.0,2.0", "box-wingwall-0"),
    ("1,2,10.0,0.03,30.0,3.0,0.3,0.013,0.5,1.0,2.0", None),
    ("3,1,3.0,0.005,40.0,1.5,0.4,0.013,0.5,1.0,", "cmp-projecting"),
    ("3,2,3.0,0.005,40.0,1.5,0.4,0.013,0.5,1.0,", None),
    ("2,1,5.0,0.01,30.0,2.5,1.0,0.013,0.5,1.0,2.0", None),  # no condition suits
    ("1,1,5.0,0.01,30.0,2.41,1.2,0.013,0.5,1.0,2.0", None),  # the headwater error
    ("2,2,100,0.0001,30,6.5,7,0.013,0.5,1,2", None),  # a search limit
    ("2,1,5.0,-0.01,30.0,1.0,0.3,0.013,0.5,1.0,2.0", None),  # the square root of a negative number
])
def test_explain_text_is_culvert_explains(culvert, tmp_path, row, entrance):
    (tmp_path / "INPUT.TXT").write_text(input_text(row))
    status, text, err = run_program(tmp_path, "explain", *(["--entrance", entrance] if entrance else []))
    fields = row.split(",")
    result = culvert.size(*fields[:10], fields[10] or None, entrance=entrance)
    assert (result.explain_text(), result.exit_status) == (text, status), err
    assert result.explain(text=True) == text


def test_two_threads_size_at_once(culvert):
    designs = [row.split(",") for row in DESIGNS] * 40
    expected = [culvert.size(*f[:10], f[10] or None).report() for f in designs]
    reports = {}

    def work(name):
        reports[name] = [culvert.size(*f[:10], f[10] or None).report() for f in designs]

    threads = [threading.Thread(target=work, args=(name,)) for name in ("a", "b")]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    assert reports == {"a": expected, "b": expected}


def test_help_reads_as_the_packages_page(culvert):
    import pydoc

    page = pydoc.render_doc(culvert, renderer=pydoc.plaintext)
    for name in ("size(kind, inlet, Q, S0, L, HW, TW, n, Ke, Kx, given=None, *, entrance=None, catalogue=None, "
                 "barrels=1)",
                 "check(kind, Q, S0, L, HW, TW, n, Ke, Kx, given=None, *, size, entrance=None)",
                 "size_table(table, jobs=None, *, catalogue=None, barrels=1)", "read_input(path)", "class Result",
                 "class Curve(", "class Order(", "class PerformanceCurve(", "performance_curve(kind, inlet, ",
                 "class StandardCheck(", "RESULT_COLUMNS", "Candidate(label: str, "):
        assert name in page
    assert "ForwardRef" not in page


# Values no culvert can have are refused before anything is sized, as the
# report run refuses them with status 2 (a zero given width was sized to
# zero raised to a negative power, a zero Q with a warning, until that mend).
@pytest.mark.parametrize("row, sentence", [
    ("2,1,5.0,0.01,30.0,1.0,0.3,0.013,0.5,1.0,0", "the given width G = 0 m must be above 0"),
    ("2,1,0,0.01,30.0,1.0,0.3,0.013,1.7,1.0,2.0", "the discharge Q = 0 m3/s must be above 0"),
    ("3,1,2.0,0.01,30.0,1.0,-0.3,0.013,0.5,1.0,", "the tailwater depth TW = -0.3 m must not be below 0"),
    # Not a number: refused by the reading of the values already, in its own words.
    ("3,2,2.0,0.01,30.0,1.0,0.3,0.013,0.5,nan,", "Kx 'NaN' is not a number"),
])
def test_values_no_culvert_can_have_are_refused(culvert, tmp_path, row, sentence):
    # As numbers: the text nan is no number to the batch's reader.
    fields = [int(f) if i < 2 else float(f) if f else "" for i, f in enumerate(row.split(","))]
    given = None if fields[10] == "" else fields[10]
    with pytest.raises(ValueError) as refused:
        culvert.size(*fields[:10], given)
    assert str(refused.value) == sentence
    with pytest.raises(ValueError) as refused:
        culvert.check(fields[0], *fields[2:10], given, size=1.0)
    assert str(refused.value) == sentence
    if "nan" not in row:
        status, report, _ = program_run(tmp_path, input_text(row))
        assert status == 2
