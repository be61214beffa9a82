"""culvert.curve against `culvert curve`, and culvert.read_input against the
report run's reading of INPUT.TXT."""

import shutil

import pytest

from conftest import EXAMPLES, ROOT, run_program


@pytest.mark.parametrize(
    "example, options, keywords",
    [
        ("height-unsubmerged", [], {}),
        ("width-submerged", ["--vary", "HW", "--from", "2.5", "--to", "4", "--steps", "30"],
         {"vary": "HW", "from_": 2.5, "to": "4", "steps": 30}),
        ("diameter-unsubmerged", ["--vary", "n", "--steps", "7"], {"vary": "n", "steps": "7"}),
    ],
)
def test_the_curve_is_the_commands(culvert, example, options, keywords, tmp_path):
    shutil.copy(EXAMPLES / example / "INPUT.TXT", tmp_path)
    design = culvert.read_input(tmp_path / "INPUT.TXT")
    curve = culvert.curve(*design, **keywords)
    _, svg, _ = run_program(tmp_path, "curve", *options)
    _, csv_text, _ = run_program(tmp_path, "curve", "--csv", *options)
    assert curve.svg == svg
    assert curve.csv == csv_text
    lines = csv_text.splitlines()
    assert lines[0].split(",")[0] == curve.quantity
    assert len(curve.points) == len(lines) - 1
    for point, line in zip(curve.points, lines[1:]):
        fields = line.split(",")
        assert float(fields[0]) == point.value and fields[1] == point.status
        assert fields[2] == (point.limiting or "")
        assert (fields[3] == "") if point.size is None else (float(fields[3]) == point.size)
    frame = curve.to_frame()
    assert list(frame.columns)[0] == curve.quantity and len(frame) == len(curve.points)


@pytest.mark.parametrize(
    "keywords, message",
    [
        ({"vary": "Z"}, "--vary Z is not one of Q, HW, TW, S0, n"),
        ({"from_": "a"}, "--from a is not a number"),
        ({"steps": 0}, "--steps 0 is not a whole number from 1 to 100000"),
        ({"from_": 8, "to": 2}, "the range is reversed: --from 8 is above --to 2"),
    ],
)
def test_a_refused_curve_raises_the_commands_message(culvert, keywords, message):
    with pytest.raises(ValueError) as raised:
        culvert.curve(2, 1, 5.0, 0.01, 30.0, 1.0, 0.3, 0.013, 0.5, 1.0, 2.0, **keywords)
    assert str(raised.value) == message


# A user's boxes of the example's given width, 2.0 m.
MY_BOXES = "span,rise\n2.0,0.6\n2.0,0.9\n2.0,1.2\n2.0,1.5\n"


@pytest.mark.parametrize(
    "options, keywords",
    [
        (["--mark", "Q10=3", "--mark", "Q100=9", "--barrels", "2", "--catalogue", "boxes.csv", "--steps", "40"],
         {"marks": {"Q10": 3, "Q100": "9"}, "barrels": 2, "catalogue": "boxes.csv", "steps": 40}),
        # A mark beyond the default end widens the range to it.
        (["--mark", "Q500=14", "--mark", "Q2=1", "--barrels", "3", "--steps", "9"],
         {"marks": [("Q500", 14.0), ("Q2", 1)], "barrels": 3, "steps": 9}),
        # Barrels share the discharge whatever value runs along the axis.
        (["--vary", "HW", "--barrels", "2", "--catalogue", "boxes.csv", "--steps", "12"],
         {"vary": "HW", "barrels": 2, "catalogue": "boxes.csv", "steps": 12}),
    ],
    ids=["marks", "widened", "vary HW"],
)
def test_marks_barrels_and_a_catalogue_are_the_commands(culvert, options, keywords, tmp_path, monkeypatch):
    shutil.copy(EXAMPLES / "height-unsubmerged" / "INPUT.TXT", tmp_path)
    (tmp_path / "boxes.csv").write_text(MY_BOXES)
    monkeypatch.chdir(tmp_path)  # the catalogue named as the command names it: its source is in the picture
    design = culvert.read_input("INPUT.TXT")
    curve = culvert.curve(*design, **keywords)
    status, svg, err = run_program(tmp_path, "curve", *options)
    assert status == 0
    assert err == "".join(f"culvert: warning: {warning}\n" for warning in curve.warnings)
    assert curve.svg == svg
    assert curve.csv == run_program(tmp_path, "curve", "--csv", *options)[1]
    assert curve.barrels == keywords["barrels"]
    ordered = "catalogue" in keywords
    header, *rows = curve.csv.splitlines()
    assert header.endswith(",order") == ordered
    for point, row in zip(curve.points, rows, strict=True):
        order = row.split(",")[-1] if ordered else ""
        assert point.order == (float(order) if order else None)
    # Each mark is sized at its own discharge, as the design with that Q is.
    marks = list(keywords.get("marks", {}).items() if isinstance(keywords.get("marks"), dict)
                 else keywords.get("marks", []))
    assert [name for name, _ in curve.marks] == [name for name, _ in marks]
    for (_, Q), (_, point) in zip(marks, curve.marks):
        at_mark = culvert.size(*design._replace(Q=float(Q)), barrels=curve.barrels)
        assert (point.value, point.status, point.size) == (float(Q), at_mark.status, at_mark.size)
    # N barrels are one barrel of Q / N at every point.
    if keywords.get("vary", "Q") == "Q":
        assert [p.size for p in curve.points] == [
            culvert.size(*design._replace(Q=p.value / curve.barrels)).size for p in curve.points]
    else:
        one_barrel = culvert.curve(*design._replace(Q=design.Q / curve.barrels), **{**keywords, "barrels": 1})
        assert curve.points == one_barrel.points and curve.design_point == one_barrel.design_point
        assert curve.points != culvert.curve(*design, **{**keywords, "barrels": 1}).points


# The size to order at each point rests on the standard check of the
# entrance named, as --entrance: another entrance orders other pipes.
def test_the_entrance_of_the_size_to_order_is_the_commands(culvert, tmp_path, monkeypatch):
    shutil.copy(EXAMPLES / "diameter-unsubmerged" / "INPUT.TXT", tmp_path)
    shutil.copy(ROOT / "data" / "catalogues" / "pipes.csv", tmp_path)
    monkeypatch.chdir(tmp_path)
    design = culvert.read_input("INPUT.TXT")
    shown = {}
    for entrance in (None, "cmp-projecting"):
        options = ["--csv", "--catalogue", "pipes.csv", "--steps", "12"] + (["--entrance", entrance] if entrance else [])
        curve = culvert.curve(*design, catalogue="pipes.csv", steps=12, entrance=entrance)
        assert curve.csv == run_program(tmp_path, "curve", *options)[1]
        shown[entrance] = [point.order for point in curve.points]
    assert shown[None] != shown["cmp-projecting"]
    with pytest.raises(ValueError, match="the entrance box-wingwall-0 is one of a box"):
        culvert.curve(*design, catalogue="pipes.csv", entrance="box-wingwall-0")


@pytest.mark.parametrize(
    "keywords, options",
    [
        ({"marks": {"Q100": "abc"}}, ["--mark", "Q100=abc"]),
        ({"marks": [("Q100", 0)]}, ["--mark", "Q100=0"]),
        ({"marks": [("", 3)]}, ["--mark", "=3"]),
        ({"marks": {"Q100": 20}, "to": 10}, ["--mark", "Q100=20", "--to", "10"]),
        ({"marks": {"Q100": 7.5}, "vary": "HW"}, ["--mark", "Q100=7.5", "--vary", "HW"]),
        ({"barrels": 11}, ["--barrels", "11"]),
        ({"barrels": 0}, ["--barrels", "0"]),
        ({"barrels": 2.5}, ["--barrels", "2.5"]),
    ],
)
def test_a_refused_mark_or_barrels_raises_the_commands_message(culvert, keywords, options, tmp_path):
    shutil.copy(EXAMPLES / "height-unsubmerged" / "INPUT.TXT", tmp_path)
    status, out, err = run_program(tmp_path, "curve", *options)
    with pytest.raises(ValueError) as raised:
        culvert.curve(*culvert.read_input(tmp_path / "INPUT.TXT"), **keywords)
    assert (status, out, err) == (2, "", f"culvert: curve: {raised.value} (see culvert --help)\n")


def test_a_refused_catalogue_or_barrels_raises_as_performance_curve(culvert):
    design = (2, 1, 5.0, 0.01, 30.0, 1.0, 0.3, 0.013, 0.5, 1.0, 2.0)
    for keywords, message in (({"barrels": True}, "--barrels True is not a whole number from 1 to 10"),
                              ({"barrels": "2"}, "--barrels '2' is not a whole number from 1 to 10"),
                              ({"catalogue": {"diameter": [1.2]}},
                               "the catalogue mapping lists pipes, and the design is a box"),
                              ({"marks": {"a=b": 3}}, "--mark 'a=b' has '=' in its name")):
        with pytest.raises(ValueError) as raised:
            culvert.curve(*design, **keywords)
        assert str(raised.value) == message
    with pytest.raises(TypeError):
        culvert.curve(*design, catalogue=3)


def test_read_input_gives_the_design_of_the_file(culvert):
    design = culvert.read_input(EXAMPLES / "height-unsubmerged" / "INPUT.TXT")
    assert design == culvert.Design(2, 1, 5.0, 0.01, 30.0, 1.0, 0.3, 0.013, 0.5, 1.0, 2.0)
    pipe = culvert.read_input(str(EXAMPLES / "diameter-submerged" / "INPUT.TXT"))
    assert pipe.kind == 3 and pipe.given is None
    assert culvert.size(*pipe).report() == pipe.size().report()



def test_design_size_names_a_kind_it_does_not_know_as_read_input_does(culvert, tmp_path):
    # A Design made by hand with a MODE the program does not know, in the
    # engine's words; the command's names its file before them.
    (tmp_path / "INPUT.TXT").write_text("A\nB\nC\n4 1\nQ ...\n5.0\n")
    _, _, err = run_program(tmp_path, "curve")
    design = culvert.Design(4, 1, 5.0, 0.01, 30.0, 1.0, 0.3, 0.013, 0.5, 1.0, 2.0)
    with pytest.raises(ValueError) as raised:
        design.size()
    assert err == f"culvert: curve: INPUT.TXT: {raised.value}\n"

@pytest.mark.parametrize(
    "text",
    [
        None,  # no INPUT.TXT
        "A\nB\nC\n2 1\nQ ...\n5.0 0.01 30.0 1.0\n",  # ends too early
        "A\nB\nC\n2 1\nQ ...\n5.0 0.0l 30.0 1.0 0.3 0.013 0.5 1.0 2.0\n",  # a malformed number
        "A\nB\nC\n4 1\nQ ...\n5.0 0.01 30.0 1.0 0.3 0.013 0.5 1.0 2.0\n",  # MODE 4
    ],
    ids=["missing", "too short", "malformed", "mode 4"],
)
def test_read_input_raises_the_programs_diagnostic(culvert, text, tmp_path):
    if text is not None:
        (tmp_path / "INPUT.TXT").write_text(text)
    status, console, err = run_program(tmp_path)
    with pytest.raises(culvert.InputError) as raised:
        culvert.read_input(tmp_path / "INPUT.TXT")
    assert isinstance(raised.value, ValueError)
    assert raised.value.exit_status == status
    if status == 2:
        assert err == f"culvert: {raised.value}\n"
    else:
        assert "Mode optional have only 1, 2 or 3" in console
        assert str(raised.value) == (f"{tmp_path / 'INPUT.TXT'}: the run selector MODE = 4 is neither 1 (width), "
                                     "2 (height) nor 3 (diameter); nothing was sized")
