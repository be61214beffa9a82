"""The standard check in the module: culvert.check against `culvert check
--json`, Result.standard_check against `culvert explain --json`, and the
check's columns of size_table, also for a table of existing culverts."""

import json
import math
import subprocess

import pytest

from conftest import BINARY, REVIEWED_CASES, assert_rows_match_batch, batch_rows, input_text, run_program

# Batch rows (mode, inlet, Q, S0, L, HW, TW, n, Ke, Kx, given), the size to
# check and the entrance (None: the default): each kind, both controls, HW
# enough and short, a least size and none, a named entrance of each shape,
# and a pipe too large to give a headwater (refused).
CHECKS = [
    ("2,1,5.0,0.01,30.0,1.0,0.3,0.013,0.5,1.0,2.0", 1.2, None),
    ("2,1,5.0,0.01,30.0,3.0,0.3,0.013,0.5,1.0,2.0", "1.2", None),
    ("2,1,5.0,0.002,80.0,3.0,2.6,0.02,0.5,1.0,2.0", 2.5, "box-skew-45-chamfer"),
    ("1,1,2.0,0.001,30.0,1.5,0.3,0.013,0.5,1.0,2.0", 0.9, "box-headwall-chamfer"),
    ("1,2,10.0,0.03,30.0,3.0,0.3,0.013,0.5,1.0,2.0", "2.25e0", "box-wingwall-0"),
    ("3,1,2.0,0.001,60.0,3.0,2.5,0.024,0.9,1.0,", 1.2, None),
    ("3,2,3.0,0.005,40.0,1.5,0.4,0.013,0.5,1.0,", 1.05, "cmp-projecting"),
    ("3,1,1.0,0.01,30.0,1.0,0.3,0.013,0.5,1.0,", 1.2, "cmp-mitered"),
    ("3,1,1.0,0.01,30.0,1.0,0.3,0.013,0.5,1.0,", 0.001, "pipe-bevel-45"),
    ("3,1,2.0,0.01,30.0,1.0,0.3,0.013,0.5,1.0,", "1e300", None),
]
BOX = (2, 5.0, 0.01, 30.0, 1.0, 0.3, 0.013, 0.5, 1.0, 2.0)


def command(directory, name, *options):
    """`culvert check` or `culvert explain` with --json on ./INPUT.TXT: (status, the object, standard error)."""
    status, out, err = run_program(directory, name, "--json", *options)
    return status, json.loads(out) if out else None, err


def entrance_options(entrance):
    return [] if entrance is None else ["--entrance", entrance]


def checked_design(culvert, directory, row):
    """The INPUT.TXT of a batch row written in `directory`, and its Design read back."""
    (directory / "INPUT.TXT").write_text(input_text(row))
    return culvert.read_input(directory / "INPUT.TXT")


def check_design(culvert, design, size, entrance=None):
    return culvert.check(design.kind, *design[2:], size=size, entrance=entrance)


@pytest.mark.parametrize("row, size, entrance", CHECKS)
def test_check_is_culvert_check_json(culvert, tmp_path, row, size, entrance):
    design = checked_design(culvert, tmp_path, row)
    status, expected, err = command(tmp_path, "check", "--size", str(size), *entrance_options(entrance))
    if status == 1:
        # Values that give no headwater: the command's sentence, as a ValueError.
        sentence = err.splitlines()[-1].removeprefix("culvert: check: ")
        with pytest.raises(ValueError) as refused:
            check_design(culvert, design, size, entrance)
        assert str(refused.value) == sentence
        return
    check = check_design(culvert, design, size, entrance)
    # The same fields in the same order, every double the same.
    assert list(check.to_dict().items()) == list(expected.items()), err
    assert [getattr(check, name) for name in expected] == list(expected.values())
    assert status == (0 if check.enough else 7)
    # The row's own values give the same check as the file's.
    fields = row.split(",")
    assert culvert.check(fields[0], *fields[2:10], fields[10] or None, size=size, entrance=entrance) == check


@pytest.mark.parametrize("case", REVIEWED_CASES, ids=lambda path: path.name)
def test_check_of_every_reviewed_input_at_one_metre(culvert, case):
    status, expected, _ = command(case, "check", "--size", "1")
    if status not in (0, 7):  # an input the check refuses as the report run does
        return
    design = culvert.read_input(case / "INPUT.TXT")
    assert check_design(culvert, design, 1).to_dict() == expected


@pytest.mark.parametrize("entrance", [None, "box-headwall-bevel-45", "cmp-projecting"])
@pytest.mark.parametrize("row", [
    "2,1,5.0,0.01,30.0,1.0,0.3,0.013,0.5,1.0,2.0",   # ok, HW short
    "1,2,10.0,0.03,30.0,3.0,0.3,0.013,0.5,1.0,2.0",  # ok, submerged
    "3,1,3.0,0.005,40.0,1.5,0.4,0.013,0.5,1.0,",     # ok, a pipe
    "2,1,5.0,0.01,30.0,2.5,1.0,0.013,0.5,1.0,2.0",   # none suits: no check
    "2,2,100,0.0001,30,6.5,7,0.013,0.5,1,2",         # a search limit: no check
])
def test_a_sizings_check_is_culvert_explains(culvert, tmp_path, row, entrance):
    design = checked_design(culvert, tmp_path, row)
    status, explained, err = command(tmp_path, "explain", *entrance_options(entrance))
    fields = row.split(",")
    arguments = (*fields[:10], fields[10] or None)
    if status == 2:  # an entrance of the other shape
        problem = err.removeprefix("culvert: explain: ").removesuffix(" (see culvert --help)\n")
        for sizing in (lambda: culvert.size(*arguments, entrance=entrance), lambda: design.size(entrance)):
            with pytest.raises(ValueError) as raised:
                sizing()
            assert str(raised.value) == problem
        return
    for result in (culvert.size(*arguments, entrance=entrance), design.size(entrance)):
        check = result.standard_check
        assert (None if check is None else check.to_dict()) == explained["standard_check"]
        assert result.explain()["standard_check"] == explained["standard_check"]
        assert (check is None) == (result.status != "ok")
        if check is not None:
            assert check == culvert.check(fields[0], *arguments[2:], size=result.size, entrance=entrance)
            assert result.warnings[-1:] == ([] if check.enough else [explained["warnings"][-1]])


def test_the_entrances_messages_are_the_commands(culvert, tmp_path):
    checked_design(culvert, tmp_path, "2,1,5.0,0.01,30.0,1.0,0.3,0.013,0.5,1.0,2.0")
    for entrance in ("frob", "cmp-projecting"):
        status, _, err = command(tmp_path, "check", "--size", "1", "--entrance", entrance)
        assert status == 2
        with pytest.raises(ValueError) as raised:
            culvert.check(*BOX, size=1, entrance=entrance)
        assert f"culvert: check: {raised.value} (see culvert --help)\n" == err
    # An empty name is the default, as on the command line.
    assert culvert.check(*BOX, size=1, entrance="").entrance == "box-wingwall-90-15"


@pytest.mark.parametrize("arguments, error, message", [
    ({"size": 0}, ValueError, "--size 0 is not a positive number"),
    ({"size": -1.5}, ValueError, "--size -1.5 is not a positive number"),
    ({"size": float("nan")}, ValueError, "--size NaN is not a positive number"),
    ({"size": float("inf")}, ValueError, "--size Infinity is not a positive number"),
    ({"size": "1e999"}, ValueError, "--size 1e999 is not a positive number"),
    ({"size": "1,2"}, ValueError, "--size 1,2 is not a positive number"),
    ({"size": None}, ValueError, "--size is empty"),
    ({"size": [1.0]}, TypeError, "size must be a number or a text, not list"),
    ({"size": 1, "entrance": 3}, TypeError, "entrance must be a text, not int"),
])
def test_a_refused_size(culvert, arguments, error, message):
    with pytest.raises(error) as raised:
        culvert.check(*BOX, **arguments)
    assert str(raised.value) == message


def test_a_bad_design_value_is_refused_as_by_size(culvert):
    with pytest.raises(ValueError, match=r"^kind 'frob' is not 1, 2, 3, width, height or diameter; Q '0.0l' is not"):
        culvert.check("frob", "0.0l", *BOX[2:], size=1)
    with pytest.raises(ValueError, match="^given is empty$"):
        culvert.check(*BOX[:9], None, size=1)
    with pytest.raises(TypeError):
        culvert.check(*BOX)  # the size is a keyword


# Rows of the batch with the optional columns: a sized row with a named
# entrance, existing culverts enough and short (one with an empty inlet and
# a named entrance), an existing size that is not above 0, an entrance that
# is unknown and one of the other shape, an existing pipe, and an existing
# culvert whose check has no headwater (a negative discharge).
INVENTORY = """id,mode,inlet,Q,S0,L,HW,TW,n,Ke,Kx,given,entrance,existing_size
sized,2,1,5.0,0.01,30.0,1.0,0.3,0.013,0.5,1.0,2.0,box-headwall-chamfer,
enough,2,1,5.0,0.01,30.0,3.0,0.3,0.013,0.5,1.0,2.0,,1.2
short,height,,5.0,0.002,80.0,3.0,2.6,0.02,0.5,1.0,2.0,box-skew-45-chamfer,1.2
zero,2,1,5.0,0.01,30.0,3.0,0.3,0.013,0.5,1.0,2.0,,0
unknown,2,1,5.0,0.01,30.0,3.0,0.3,0.013,0.5,1.0,2.0,frob,
pipe entrance,2,1,5.0,0.01,30.0,3.0,0.3,0.013,0.5,1.0,2.0,cmp-projecting,
pipe,3,2,3.0,0.005,40.0,1.5,0.4,0.013,0.5,1.0,,cmp-mitered,1.05
no headwater,2,,-5,0.01,30.0,1.0,0.3,0.013,0.5,1.0,2.0,,1.2
"""


def test_size_table_has_the_check_of_each_rows_size(culvert, tmp_path):
    pandas = pytest.importorskip("pandas")
    table = tmp_path / "inventory.csv"
    table.write_text(INVENTORY)
    batch = batch_rows(table, tmp_path)
    frame = pandas.read_csv(table, dtype=str, keep_default_na=False)
    sized = culvert.size_table(frame)
    assert_rows_match_batch(sized.to_dict("records"), batch, culvert.RESULT_COLUMNS, row_name=str)
    assert list(sized["status"]) == ["ok", "ok", "short", "error", "error", "error", "short", "error"]
    numbers = pandas.read_csv(table, float_precision="round_trip")
    assert_rows_match_batch(culvert.size_table(numbers).to_dict("records"), batch, culvert.RESULT_COLUMNS,
                            row_name=str)
    for row in sized.itertuples():
        existing = row.existing_size != ""
        if row.status in ("ok", "short"):
            check = culvert.check(row.mode, row.Q, row.S0, row.L, row.HW, row.TW, row.n, row.Ke, row.Kx,
                                  row.given or None, size=row.existing_size if existing else row.size,
                                  entrance=row.entrance or None)
            assert (row.hw_inlet, row.hw_outlet, row.control, row.outlet_velocity) == (
                check.hw_inlet, check.hw_outlet, check.control, check.outlet_velocity), row.id
            assert row.least_size == check.least_size or math.isnan(row.least_size) and check.least_size is None
            if existing:  # ok where HW is enough, short where not; a sized row is ok either way
                assert row.status == ("ok" if check.enough else "short"), row.id
        else:
            assert row.control == "" and math.isnan(row.hw_inlet) and math.isnan(row.least_size), row.id
        if existing:  # checked, not sized: no size and no candidates
            assert row.limiting == row.label_1 == "" and math.isnan(row.size) and math.isnan(row.size_1), row.id


def test_an_inventory_dataframe(culvert):
    pandas = pytest.importorskip("pandas")
    inventory = pandas.DataFrame({
        "culvert": ["Mill Brook", "Fenn Stream", "Hollow Lane"],
        "mode": ["height", "height", "diameter"], "inlet": [None, None, 1], "Q": [5.0, 5.0, 1.2],
        "S0": [0.01, 0.002, 0.008], "L": [30.0, 80.0, 18.0], "HW": [3.0, 3.0, 0.9], "TW": [0.3, 2.6, 0.2],
        "n": [0.013, 0.02, 0.013], "Ke": [0.5] * 3, "Kx": [1.0] * 3, "given": [2.0, 2.0, None],
        "existing_size": [1.2, 1.2, None]})
    sized = culvert.size_table(inventory).set_index("culvert")
    ok, short, pipe = (sized.loc[name] for name in ("Mill Brook", "Fenn Stream", "Hollow Lane"))
    assert (ok.status, ok.message, ok.control) == ("ok", "", "inlet")
    enough = culvert.check(2, 5.0, 0.01, 30.0, 3.0, 0.3, 0.013, 0.5, 1.0, 2.0, size=1.2)
    assert (ok.hw_inlet, ok.least_size) == (enough.hw_inlet, enough.least_size)
    needs = culvert.check(2, 5.0, 0.002, 80.0, 3.0, 2.6, 0.02, 0.5, 1.0, 2.0, size=1.2)
    assert (short.status, short.control, short.hw_outlet, short.least_size) == ("short", "outlet", needs.hw, 1.418)
    assert short.message.startswith("row 1: by the outlet-control equation the height 1.200 m needs HW = 3.285 m")
    # A row without an existing size is sized, and checked at the size found.
    result = culvert.size(3, 1, 1.2, 0.008, 18.0, 0.9, 0.2, 0.013, 0.5, 1.0)
    assert (pipe.status, pipe.limiting, pipe["size"], pipe.label_1) == ("ok", "CR1", result.size, "CBn")
    assert (pipe.hw_inlet, pipe.least_size) == (result.standard_check.hw_inlet, result.standard_check.least_size)
