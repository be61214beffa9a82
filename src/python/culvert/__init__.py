"""Hydraulic design of road culverts, with the engine of the program culvert.

Sizes the width or the height of a box culvert, or the diameter of a pipe
culvert, from a design discharge and the site data, for an unsubmerged or a
submerged inlet: the same numbers, messages and reports as the program.

    >>> import culvert
    >>> result = culvert.size("height", "unsubmerged", Q=5.0, S0=0.01, L=30.0,
    ...                       HW=1.0, TW=0.3, n=0.013, Ke=0.5, Kx=1.0, given=2.0)
    >>> result.status, result.limiting, round(result.size, 3)
    ('ok', 'CR1', 1.172)

size(...)            one design -> Result (status, limiting, size, candidates,
                     warnings, message, standard_check, report(), explain(),
                     explain_text())
check(..., size=)    the standard check of a given culvert, as `culvert check`
                     gives it -> StandardCheck (the headwater by inlet and
                     outlet control, whether HW is enough, the least size)
size_table(table)    a table of designs with the columns of `culvert batch`
                     (a pandas DataFrame, a mapping of columns or an iterable
                     of mappings) -> the same kind of table with the batch's
                     result columns, sized on all cores
curve(...)           the required size as one value runs over a range, as
                     `culvert curve` draws it -> Curve (points, svg, csv,
                     marks; marks=, barrels= and catalogue= as --mark,
                     --barrels and --catalogue)
read_input(path)     an INPUT.TXT of the program -> Design; its size() is the
                     report run's
performance_curve(...)  the headwater of one culvert (the size to order, or
                     a size given) against the discharge, as `culvert curve
                     --performance` draws it -> PerformanceCurve (points,
                     svg, csv)

size(), Design.size() and size_table() take catalogue= (None: the series
shipped with the program; a CSV file's path, a DataFrame or a mapping with a
column diameter, or span and rise) for the size to order (Result.order), and
barrels= (1 to 10 barrels side by side that share Q).

The design values: Q design discharge (m3/s), S0 culvert slope, L culvert
length (m), HW headwater depth (m), TW tailwater depth (m), n Manning
roughness, Ke and Kx entrance and exit loss coefficients, given the box
dimension that is not sought (the height when the width is sought, the width
when the height is sought; not read for a pipe). kind is "width", "height",
"diameter" or 1 to 3; inlet "unsubmerged", "submerged" or 1 to 2.

The standard check (check(), Result.standard_check) reads HW as the allowed
headwater and takes the inlet-control coefficients of an entrance, named as
`culvert check --entrance` names it: by default box-wingwall-90-15 for a box
and concrete-square-headwall for a pipe (`culvert check --help` lists them).

A design's outcome never raises: a design that no flow condition suits, or
that cannot be sized, is a Result whose status says so. Bad arguments raise
ValueError with the program's message.
"""

import csv as _csv
import io as _io
import json as _json
import os as _os
import sys as _sys
from array import array as _array
from collections.abc import Iterable as _Iterable
from collections.abc import Mapping as _Mapping
from typing import NamedTuple

from . import _engine

__all__ = [
    "size",
    "check",
    "size_table",
    "curve",
    "performance_curve",
    "read_input",
    "Result",
    "Candidate",
    "StandardCheck",
    "Curve",
    "CurvePoint",
    "Order",
    "PerformanceCurve",
    "PerformancePoint",
    "Design",
    "InputError",
    "RESULT_COLUMNS",
    "MAX_BARRELS",
]

#: The columns size_table appends, as `culvert batch` writes them: status,
#: message, limiting, size; the standard check of the size (hw_inlet,
#: hw_outlet, control, outlet_velocity, least_size); the size to order of
#: one barrel and its check (order_size, order_set_by, order_hw,
#: order_control, order_outlet_velocity) and barrels; then for each candidate
#: label_k, its flow condition (CBn, CBa, CR or PFn, PFa, PR), and size_k,
#: yc_k, vc_k, sc_k and yn_k, its size, critical depth, velocity and slope
#: and normal depth, in the order of the report's table; last warnings.
RESULT_COLUMNS = tuple(_engine.RESULT_COLUMNS)
#: The most barrels a crossing may have.
MAX_BARRELS = _engine.MAX_BARRELS
# The number columns in the order the engine gives them.
_NUMBER_COLUMNS = ("size", "hw_inlet", "hw_outlet", "outlet_velocity", "least_size", "order_size", "order_hw",
                   "order_outlet_velocity", "barrels",
                   *(f"{value}_{k}" for k in (1, 2, 3) for value in ("size", "yc", "vc", "sc", "yn")))
_TEXT_COLUMNS = ("status", "message", "limiting", "control", "order_set_by", "order_control", "label_1", "label_2",
                 "label_3", "warnings")
# The input column that shares its name with a result column: a table may
# hold both, its own before the results.
_BARRELS = "barrels"
_MOST_JOBS = 1024


class Candidate(NamedTuple):
    """One of the three candidate flow conditions of the inlet option.

    label  CBn, CBa or CR for an unsubmerged inlet; PFn, PFa or PR for a
           submerged one (as the report's table names them)
    size   the dimension sought that its equation gives, m (-9999.999 where
           the search found no root, as the report shows)
    yc, vc, sc, yn   critical depth (m), critical velocity (m/s), critical
           slope and normal depth (m)
    """

    label: str
    size: float
    yc: float
    vc: float
    sc: float
    yn: float


class StandardCheck(NamedTuple):
    """The standard check of one culvert: the headwater it needs by the
    inlet-control and the outlet-control equations, against HW read as the
    allowed headwater. Its fields are those of the JSON object of `culvert
    check --json`, in its order; to_dict() is that object.

    entrance         the entrance's name ("box-wingwall-90-15")
    size             the dimension checked, m: the width, height or diameter
                     as the kind says (the box's other one is given)
    hw_inlet, hw_outlet   the headwater by inlet and by outlet control, m
    control          the control that governs, "inlet" or "outlet" (the
                     greater headwater; inlet where they are equal)
    hw               the headwater it needs, m: the greater of the two
    allowed          HW, m
    enough           whether hw is at most HW
    outlet_depth, outlet_velocity   the depth (m) and velocity (m/s) of the
                     water where it leaves the barrel
    least_size       the least size on a 1 mm grid from 0.1 to 10 m whose
                     headwater is within HW, m; None when no size is

    A number the arithmetic has no value for (the power of a negative
    discharge) is None, as the JSON has it null.
    """

    entrance: str
    size: float
    hw_inlet: float | None
    hw_outlet: float | None
    control: str
    hw: float | None
    allowed: float
    enough: bool
    outlet_depth: float | None
    outlet_velocity: float | None
    least_size: float | None

    def to_dict(self):
        """The check as the JSON object of `culvert check --json`, as a dict."""
        return dict(self._asdict())


def _standard_check(json_text):
    """The StandardCheck of the engine's JSON object; its numbers as floats
    (the JSON writes a whole number without a point)."""
    if json_text is None:
        return None
    fields = _json.loads(json_text)
    return StandardCheck(**{name: float(value) if type(value) is int else value for name, value in fields.items()})


class Order(NamedTuple):
    """The size to order of one barrel: the least size of a catalogue of
    standard sizes that is at least the method's size and that the standard
    check finds enough, the box's given side fixed. Its fields are those of
    the object `order` of `culvert explain --json` for the same design,
    catalogue and barrels (to_dict() is that object), with the numbers of
    its check beside them, as the batch's order columns have them.

    size         the width, height or diameter to order, m; None when the
                 catalogue has none that will do (reason says why)
    source       where it comes from: "catalogue" for the series shipped
                 with the program, else the file's name ("DataFrame" or
                 "mapping" for a catalogue given as one)
    set_by       "method" (the least catalogue size at least the method's
                 is enough) or "standard" (the standard check set it: the
                 method gave no size, its least size is above the method's,
                 or the sizes just above the method's need more than HW);
                 None without a size
    barrels      the barrels side by side that share Q
    q_per_barrel the discharge of one barrel, m3/s (Q / barrels)
    hw_inlet, hw_outlet, hw, control, outlet_velocity   the standard check
                 of that size with q_per_barrel (None without a size)
    check        that check, a StandardCheck (None without a size)
    reason       why there is no size; None when there is one
    sentence     the whole of it in words, as `culvert explain` says it
    """

    size: float | None
    source: str
    set_by: str | None
    barrels: int
    q_per_barrel: float
    hw_inlet: float | None
    hw_outlet: float | None
    hw: float | None
    control: str | None
    outlet_velocity: float | None
    reason: str | None
    sentence: str
    check: StandardCheck | None

    def to_dict(self):
        """The order as the object `order` of `culvert explain --json`, as a dict."""
        return {"size": self.size, "source": self.source, "set_by": self.set_by, "barrels": self.barrels,
                "q_per_barrel": self.q_per_barrel, "check": None if self.check is None else self.check.to_dict(),
                "reason": self.reason, "sentence": self.sentence}


def _order(values):
    if values is None:
        return None
    size, source, set_by, barrels, q_per_barrel, check_json, reason, sentence = values
    check = _standard_check(check_json)
    numbers = (None,) * 5 if check is None else (check.hw_inlet, check.hw_outlet, check.hw, check.control,
                                                 check.outlet_velocity)
    return Order(size, source, set_by, barrels, q_per_barrel, *numbers, reason, sentence, check)


def _csv_cell(cell):
    """A cell of a catalogue given as a table, as its CSV field: None and NaN
    empty, a number in the shortest text that reads back to it."""
    if not _has_value(cell):
        return ""
    if isinstance(cell, float):
        return repr(float(cell))
    return str(cell)


def _catalogue_text(columns, source):
    """A catalogue given as columns ((name, cells) pairs) as the CSV text
    the engine reads: the same rules as a file."""
    names = [str(name) for name, _ in columns]
    cells = [list(values) for _, values in columns]
    rows = max((len(values) for values in cells), default=0)
    text = _io.StringIO()
    writer = _csv.writer(text, lineterminator="\n")
    writer.writerow(names)
    for i in range(rows):
        writer.writerow([_csv_cell(values[i]) if i < len(values) else "" for values in cells])
    return ("text", text.getvalue(), source)


def _catalogue_item(catalogue):
    pandas = _sys.modules.get("pandas")
    if pandas is not None and isinstance(catalogue, pandas.DataFrame):
        columns = [(name, catalogue.iloc[:, i].tolist()) for i, name in enumerate(catalogue.columns)]
        return _catalogue_text(columns, "DataFrame"), catalogue.index
    if isinstance(catalogue, _Mapping):
        return _catalogue_text(list(catalogue.items()), "mapping"), None
    if isinstance(catalogue, (str, bytes, _os.PathLike)):
        return ("file", _os.fsdecode(catalogue)), None
    raise TypeError("a catalogue is a path, a DataFrame or a mapping of columns (diameter, or span and rise), not "
                    + type(catalogue).__name__)


def _row_problem(problem, source, labels):
    """The reader's sentence about a catalogue given as a table, naming the
    row as the table does ("the catalogue DataFrame, row 'b': ...") rather
    than the line of its CSV text (the header is line 1)."""
    start = f"the catalogue {source}, line "
    if not problem.startswith(start):
        return problem
    number, _, rest = problem[len(start):].partition(": ")
    if not number.isdigit():
        return problem
    line = int(number)
    if line == 1:
        return f"the catalogue {source}: {rest}"
    position = line - 2
    label = labels[position] if labels is not None and position < len(labels) else position
    return f"the catalogue {source}, row {_row_name(label)}: {rest}"


def _catalogues(catalogue):
    """The engine's catalogues of the argument catalogue= (None: the shipped
    series, which the engine takes itself); ValueError with the reader's
    sentence for one that is no catalogue."""
    if catalogue is None:
        return None
    several = isinstance(catalogue, (list, tuple))
    items = [_catalogue_item(one) for one in (catalogue if several else [catalogue])]
    if several and not 1 <= len(items) <= 2:
        raise ValueError(f"catalogue: a list of {len(items)} catalogues; give at most one of pipes and one of boxes")
    try:
        return _engine.catalogues([item for item, _ in items])
    except ValueError as problem:
        message = str(problem)
        for item, labels in items:
            if item[0] == "text" and message.startswith(f"the catalogue {item[2]},"):
                raise ValueError(_row_problem(message, item[2], labels)) from None
        raise


class Result:
    """The sizing of one design.

    status       "ok": a limiting flow condition; "none": no flow condition
                 suits the design, or the one the report would name rests on
                 a search that found no root; "error": the design could not
                 be sized (the width run's headwater check failed, or the
                 arithmetic met the square root of a negative number or zero
                 to a negative power). As `culvert batch` says it.
    exit_status  the exit status of the program's run without arguments on
                 this design (0, 1, 3, 4 or 5; see the README)
    limiting     the label of the limiting flow condition (CBn, CBa, CR1,
                 CR2, PFn, PFa, PR1, PR2), or None unless status is "ok"
    size         the dimension sought, m, or None unless status is "ok"
    candidates   the three Candidate records of the inlet option; empty for
                 status "error"
    warnings     the program's warnings about the design values and the
                 headwater the result needs, a list of sentences
    message      why the status is not "ok", in the batch's words; empty
                 for "ok"
    kind, inlet  the run kind (1 width, 2 height, 3 diameter) and the inlet
                 option (1 unsubmerged, 2 submerged) as numbers
    standard_check  the StandardCheck of the size found, with the entrance
                 size() was given; None where the sizing did not complete
                 (status "error", "none", or a search limit). When HW is not
                 enough for it, its sentence is the last of the warnings.
    barrels      the barrels side by side that share Q: the sizing, the
                 candidates, the check and the order are those of one barrel
                 with Q / barrels
    order        the size to order of one barrel (an Order), from the
                 catalogue size() was given or the shipped series; None only
                 where nothing was sized (a kind the program does not know).
                 Where the method gave no size it is set by the standard
                 check alone.
    """

    __slots__ = ("status", "exit_status", "limiting", "size", "candidates", "warnings", "message", "kind",
                 "inlet", "standard_check", "barrels", "order", "_sizing")

    status: str
    exit_status: int
    limiting: str | None
    size: float | None
    candidates: tuple[Candidate, ...]
    warnings: list[str]
    message: str
    kind: int
    inlet: int
    standard_check: StandardCheck | None
    barrels: int
    order: Order | None

    def __init__(self, sizing):
        self._sizing = sizing
        self.status = sizing.status
        self.exit_status = sizing.exit_status
        self.limiting = sizing.limiting
        self.size = sizing.size
        self.candidates = tuple(Candidate(*values) for values in sizing.candidates)
        self.warnings = list(sizing.warnings)
        self.message = sizing.message
        self.kind = sizing.kind
        self.inlet = sizing.inlet
        self.standard_check = _standard_check(sizing.standard_check_json)
        self.barrels = sizing.barrels
        self.order = _order(sizing.order)

    def report(self):
        """The text of the report OUTPUT.TXT that the program's run without
        arguments writes for this design, character for character (its lines
        end in CR LF); None where that run ends with a diagnostic and writes
        no report (an arithmetic failure: see message and exit_status)."""
        return self._sizing.report()

    def explain(self, text=False):
        """The explanation of the sizing, as `culvert explain --json` gives
        it: why each candidate passed or failed its tests, the headwater
        check, the standard check (with the entrance size() was given) and
        what the other inlet option gives, as a dict. With text=True, the
        same as the text `culvert explain` prints (explain_text())."""
        if text:
            return self.explain_text()
        return _json.loads(self._sizing.explanation_json())

    def explain_text(self):
        """The explanation as the text `culvert explain` prints for the same
        design and entrance, character for character (lines end in LF):
        print(result.explain_text()). The engine writes it, as it writes the
        command's. A design read from an INPUT.TXT with more values on its
        line than it reads has no warning of that here (the command has)."""
        return self._sizing.explanation_text()

    def __repr__(self):
        size = "None" if self.size is None else f"{self.size:.3f}"
        text = f"Result(status={self.status!r}, limiting={self.limiting!r}, size={size}"
        if self.barrels != 1:
            text += f", barrels={self.barrels}"
        if self.order is not None:
            text += ", order=" + ("None" if self.order.size is None else f"{self.order.size:g}")
        if self.message:
            text += f", message={self.message!r}"
        if self.warnings:
            text += f", warnings={self.warnings!r}"
        return text + ")"


def size(kind, inlet, Q, S0, L, HW, TW, n, Ke, Kx, given=None, *, entrance=None, catalogue=None, barrels=1):
    """Sizes one design with the program's engine and returns its Result.

    kind   "width" (1), "height" (2) or "diameter" (3): the dimension sought
    inlet  "unsubmerged" (1) or "submerged" (2)
    Q, S0, L, HW, TW, n, Ke, Kx   the design values (see help(culvert))
    given  the given box dimension, m: the height when the width is sought,
           the width when the height is sought; not read for a pipe
    entrance  the entrance of the standard check of the size found (None:
           the default of the kind's shape); as `culvert explain --entrance`
    catalogue  where Result.order takes its standard sizes from: None, the
           series shipped with the program; the path of a CSV catalogue (a
           column diameter, or span and rise, in m; as `culvert explain
           --catalogue` reads it); a DataFrame or a mapping of columns with
           the same columns; or a list of two of these, one of pipes and one
           of boxes
    barrels  1 to MAX_BARRELS identical barrels side by side that share Q
           (as `--barrels`): the size is that of one barrel with Q / barrels

    Each value is a number, or a text read as `culvert batch` reads a field
    ("0.013", "1.5e-3"). A design that no flow condition suits or that cannot
    be sized is a Result with status "none" or "error", never an exception.
    Raises ValueError, with the batch's message, for a kind or inlet that is
    not one of its choices, a value that is not a finite number, or a box
    without its given dimension; ValueError with the program's sentence for
    an entrance that is unknown or of the other shape, a catalogue that is
    none (naming its line or row and the value) or only of the other shape,
    and barrels that are not a whole number from 1 to 10; TypeError for a
    value that is neither a number nor a text. The interpreter's lock is
    released while it sizes.
    """
    return Result(_engine.size((kind, inlet, Q, S0, L, HW, TW, n, Ke, Kx, given), entrance, _catalogues(catalogue),
                               barrels))


def check(kind, Q, S0, L, HW, TW, n, Ke, Kx, given=None, *, size, entrance=None):
    """The standard check of a given culvert, as `culvert check --json`
    gives it for the same design: the StandardCheck of its headwaters by
    inlet and outlet control against HW, the allowed headwater. Nothing is
    sized by the method, so no inlet option is needed.

    kind   "width" (1), "height" (2) or "diameter" (3): which dimension size
           is; a box's other one is given
    Q, S0, L, HW, TW, n, Ke, Kx, given   as for size()
    size   the culvert's width, height or diameter, m: a positive number, or
           a text read as `culvert check --size` reads it
    entrance  the entrance's name (None: box-wingwall-90-15 for a box,
           concrete-square-headwall for a pipe)

    Raises ValueError as size() does for a bad kind or design value, and
    with the command's message for a size that is not a positive finite
    number or an entrance that is unknown or of the other shape.
    """
    return _standard_check(_engine.check((kind, 1, Q, S0, L, HW, TW, n, Ke, Kx, given), size, entrance))


class Design(NamedTuple):
    """A design as INPUT.TXT holds it (read_input gives it).

    kind is MODE (1 width, 2 height, 3 diameter sought) and inlet INLET as
    the file has them; given is None for a pipe, whose file does not give it.
    culvert.size(*design) sizes it as the batch would; design.size() as the
    run without arguments does, whatever its inlet option.
    """

    kind: int
    inlet: int
    Q: float
    S0: float
    L: float
    HW: float
    TW: float
    n: float
    Ke: float
    Kx: float
    given: float | None

    def size(self, entrance=None, *, catalogue=None, barrels=1):
        """Sizes the design as the program's run without arguments sizes its
        INPUT.TXT: an inlet option other than 1 or 2 gives status "none" and
        the report that says so; its report() is that run's OUTPUT.TXT. The
        standard check takes `entrance`, the order `catalogue` and the
        sizing `barrels`, as size() does. A kind other than 1, 2 or 3 raises
        ValueError with the program's sentence, as read_input() words it."""
        given = 0.0 if self.given is None else self.given
        values = (self.Q, self.S0, self.L, self.HW, self.TW, self.n, self.Ke, self.Kx, given)
        return Result(_engine.size_read(self.kind, self.inlet, values, entrance, _catalogues(catalogue), barrels))


class InputError(ValueError):
    """An INPUT.TXT that the program cannot read: missing or unreadable,
    ending too early, a malformed or out-of-range number, a line longer than
    1 MiB, or a MODE other than 1, 2 or 3. The message is the program's
    diagnostic; exit_status the exit status of the program's run on it."""

    def __init__(self, message, exit_status):
        super().__init__(message)
        self.exit_status = exit_status


def read_input(path):
    """Reads an INPUT.TXT with the program's own reader (line 4 MODE and
    INLET, line 6 the design values, list-directed) and returns its Design.
    Raises InputError with the program's diagnostic where the program's run
    would end with one (exit status 2), or for a MODE other than 1, 2 or 3
    (exit status 1)."""
    read = _engine.read_input(_os.fsencode(path))
    message, status = read[0], read[1]
    if message:
        raise InputError(message.decode("utf-8", "replace"), status)
    kind, inlet, values = read[2], read[3], read[4]
    given = None if kind == 3 else values[8]
    return Design(kind, inlet, *values[:8], given)


class CurvePoint(NamedTuple):
    """One point of a sizing curve, as a row of `culvert curve --csv`.

    value     the varied quantity's value
    status    "ok", "none" (no condition suits, or a failed search) or
              "error" (not sized)
    limiting  the limiting flow condition, or None
    size      its size, m, or None
    size_1, size_2, size_3   the three candidates' sizes (None for "error")
    reason    why the point has no result, in a few words ("" for "ok")
    order     the size to order of one barrel from the curve's catalogue, m
              (the CSV's column order); None without a catalogue, or where
              it has no size that will do
    """

    value: float
    status: str
    limiting: str | None
    size: float | None
    size_1: float | None
    size_2: float | None
    size_3: float | None
    reason: str
    order: float | None


class Curve(NamedTuple):
    """A sizing curve (curve() gives it).

    quantity      the varied design value: "Q", "HW", "TW", "S0" or "n"
    points        the CurvePoint of each step
    design_point  the design itself, as its report sizes it
    svg           the picture, as `culvert curve` writes it
    csv           the table, as `culvert curve --csv` writes it
    warnings      the program's warnings about the design
    marks         (name, CurvePoint) of each flow marked, in order, the
                  point sized at the mark's own discharge
    barrels       the barrels that share the discharge
    """

    quantity: str
    points: list[CurvePoint]
    design_point: CurvePoint
    svg: str
    csv: str
    warnings: list[str]
    marks: list[tuple[str, CurvePoint]]
    barrels: int

    def to_frame(self):
        """The points as a pandas DataFrame, the varied value in a column
        named after its quantity (needs pandas)."""
        import pandas

        frame = pandas.DataFrame(self.points, columns=CurvePoint._fields)
        return frame.rename(columns={"value": self.quantity})


def curve(kind, inlet, Q, S0, L, HW, TW, n, Ke, Kx, given=None, *, vary="Q", from_=None, to=None, steps=200,
          marks=None, barrels=1, catalogue=None, entrance=None):
    """Sizes the design again and again while one of its values runs over a
    range, as `culvert curve` does, and returns the Curve: its points as a
    table, and the picture as an SVG text.

    The design as for size(). vary names the value along the horizontal
    axis ("Q", "HW", "TW", "S0" or "n"); from_ and to its range (by default a
    quarter and twice the design value, widened to take the marks in);
    steps the number of equal steps (1 to 100,000). marks names discharges
    drawn on the picture with the size at each, as --mark does (a mapping
    {"Q100": 7.5} or (name, Q) pairs; vary "Q" only). barrels (1 to 10)
    share the discharge, whatever vary is: every point sizes one barrel
    with Q / barrels, as --barrels. catalogue gives the size to order at
    each point, as --catalogue (a path, a DataFrame or a mapping of columns,
    or a list of one of pipes and one of boxes, as for size()); None, the
    default, orders nothing, as the command without --catalogue. entrance
    names the standard check's entrance the size to order rests on, as
    --entrance (None: the default of the shape).

    Raises ValueError with the command's message for a refused option, mark,
    barrels or range, as size() for a bad design value or catalogue.
    """
    values = (kind, inlet, Q, S0, L, HW, TW, n, Ke, Kx, given)
    quantity, svg, csv, points, design_point, warnings, marked = _engine.curve(
        values, vary, from_, to, steps, _mark_pairs(marks), barrels, _catalogues(catalogue), entrance)
    return Curve(quantity, [CurvePoint(*point) for point in points], CurvePoint(*design_point), svg, csv,
                 list(warnings), [(name, CurvePoint(*point)) for name, point in marked], barrels)


def _mark_pairs(marks):
    """The flows marked as (name, Q) pairs: from a mapping, pairs, or None (none)."""
    if marks is None:
        return []
    if isinstance(marks, _Mapping):
        return list(marks.items())
    return [tuple(mark) for mark in marks]


def _jobs(jobs):
    if jobs is None:
        return _os.cpu_count() or 1
    if isinstance(jobs, bool) or not isinstance(jobs, int) or not 1 <= jobs <= _MOST_JOBS:
        raise ValueError(f"jobs: {jobs!r} is not a whole number from 1 to {_MOST_JOBS}")
    return jobs


def _earlier_result_columns(names):
    """The positions of the result columns of an earlier sizing among `names`,
    which are sized anew: the batch's own rule finds them (a run of the
    result columns in their order, as this version or an earlier one wrote
    them, whatever their case and unit), and keeps their barrels where the
    table has none of its own, as the batch reads them back. A column that
    is named as a result column but is not among them is refused: the
    results would overwrite it, and which of them is the user's cannot be
    told."""
    replaced, taken = _engine.earlier_result_columns(names)
    if taken:
        raise ValueError(f"the table has the result column(s) {', '.join(taken)} but not the batch's result "
                         "columns, all of them in their order; "
                         f"rename or drop them (for a DataFrame: table.drop(columns={list(taken)!r}))")
    return replaced


_BARRELS_KIND = _engine.TABLE_COLUMNS.index("barrels")  # its place among find_columns' places


def _barrels_column(sized, cells):
    """The result column barrels where the table has barrels of its own,
    which the output holds once, as the batch's does: the count each row
    was sized with, or the cell as the table has it for a row not read."""
    if not any(value != value for value in sized):  # no NaN: every row was read
        return sized

    def kept(cell):
        try:
            return float(cell)  # a number stays a number ("11" refused as a count is 11.0)
        except (TypeError, ValueError):
            return cell

    return [kept(cell) if value != value and _has_value(cell) else value for value, cell in zip(sized, cells)]


def _has_value(cell):
    """Whether a cell holds something: not None, NaN or blanks."""
    if cell is None:
        return False
    if isinstance(cell, float):
        return cell == cell
    if isinstance(cell, str):
        return cell.strip(" \t") != ""
    try:
        missing = cell != cell  # numpy's and pandas' missing values
        return not bool(missing)
    except (TypeError, ValueError):
        return True


def _filled_elsewhere(rows, cells_of_other_columns):
    """A byte per row: 1 where a column other than the batch's holds a value."""
    filled = bytearray(rows)
    for cells in cells_of_other_columns:
        for i, cell in enumerate(cells):
            if not filled[i] and _has_value(cell):
                filled[i] = 1
    return bytes(filled)


# How a message names the kind of table and its columns: the DataFrame's
# columns, the keys of a mapping of columns, the keys of the rows.
_DATAFRAME = ("the DataFrame has", "column", "its columns")
_MAPPING = ("the mapping has", "column", "its columns")
_ROWS = ("the rows have", "key", "their keys")
_MOST_NAMES_SHOWN = 12


def _batch_columns(names, words):
    """The positions of the batch's columns among `names` (-1 for an
    optional one not there), as the batch finds them by name; ValueError,
    in the words of the kind of table (`words`), for a required column that
    is missing or a column named twice."""
    found, missing, doubled = _engine.find_columns(names)
    table, column, its_columns = words
    if doubled:
        name, written = doubled[0]
        times = "twice" if len(written) == 2 else f"{len(written)} times"
        raise ValueError(f"{table} the {column} {name} {times}, as " + " and ".join(map(repr, written)) +
                         " (a name is read whatever its case, and without a unit after it)")
    if missing:
        plural = "s" if len(missing) > 1 else ""
        message = (f"{table} no {column}{plural} " + ", ".join(map(repr, missing)) +
                   " (needed: mode, inlet, Q, S0, L, HW, TW, n, Ke, Kx and, for boxes, given")
        if names:
            message += f"; {its_columns}: " + ", ".join(map(repr, names[:_MOST_NAMES_SHOWN]))
            message += ", ..." if len(names) > _MOST_NAMES_SHOWN else ""
        raise ValueError(message + ")")
    return found


def _row_name(label):
    """A row's name in a message: a text in quotes ('a'), anything else as
    it prints (0, 2.5, a MultiIndex's ('a', 1))."""
    if isinstance(label, str):
        return repr(label)
    if isinstance(label, tuple):
        return "(" + ", ".join(_row_name(part) for part in label) + ")"
    return str(label)


# The batch's words for a box row in a table without the column given.
_NO_GIVEN = "the table has no column given, "
_GIVEN = _engine.TABLE_COLUMNS.index("given")  # its place among find_columns' places


def _named_messages(messages, labels, words, given_found):
    """The messages, each after the name of its row ("row 'a': "): the
    engine gives them without one. `labels(positions)` gives the labels of
    the rows at the positions, asked for only where a row has a message. A
    box row of a table without given says so in the table's `words`."""
    positions = [i for i, message in enumerate(messages) if message]
    if not positions:
        return messages
    no_given = f"{words[0]} no {words[1]} 'given', "
    named = list(messages)
    for i, label in zip(positions, labels(positions)):
        message = messages[i] if given_found else messages[i].replace(_NO_GIVEN, no_given)
        named[i] = f"row {_row_name(label)}: {message}"
    return named


def _by_position(positions):
    return positions


def _sized_columns(names, found, words, column, rows, jobs, filled_elsewhere, choices, labels=_by_position):
    """The result columns of a table sized: `column(i)` gives the cells of
    the i-th of `names` (only the batch's are asked for, and the names hold
    no result columns), `found` where the batch's columns are among them
    (_batch_columns), `words` the table's (_DATAFRAME, _MAPPING, _ROWS),
    `labels` the labels of rows by their positions, `choices` the engine's
    catalogues and the table's barrels. The numbers as arrays of doubles (numpy's where it is loaded, the standard
    library's else)."""
    kinds = [kind for kind, index in enumerate(found) if index >= 0]
    order = [found[kind] for kind in kinds]
    texts = _engine.size_table([names[i] for i in order], kinds, [column(i) for i in order], rows, 2, jobs,
                               filled_elsewhere, *choices)
    status, messages, limiting, control, set_by, order_control, label_1, label_2, label_3, numbers, warnings = texts
    messages = _named_messages(messages, labels, words, found[_GIVEN] >= 0)
    numpy = _sys.modules.get("numpy")
    if numpy is not None:
        table = numpy.frombuffer(numbers, dtype=numpy.float64).reshape(len(_NUMBER_COLUMNS), rows)
        number_columns = {name: table[i] for i, name in enumerate(_NUMBER_COLUMNS)}
    else:
        flat = _array("d")
        flat.frombytes(numbers)
        number_columns = {name: flat[i * rows:(i + 1) * rows] for i, name in enumerate(_NUMBER_COLUMNS)}
    texts = dict(zip(_TEXT_COLUMNS, (status, messages, limiting, control, set_by, order_control, label_1, label_2,
                                     label_3, warnings)))
    return {name: number_columns[name] if name in number_columns else texts[name] for name in RESULT_COLUMNS}


def _other_positions(names, found):
    """The positions of the columns that are not the batch's."""
    found = set(found)
    return [i for i in range(len(names)) if i not in found]


def _numeric_column(values):
    """A numpy array of floats or whole numbers as a contiguous array of
    doubles or 64-bit integers, which the engine reads without the
    interpreter; None for anything else."""
    kind = getattr(getattr(values, "dtype", None), "kind", None)
    if kind == "f":
        return values.astype("float64", copy=False)
    if kind in ("i", "u"):
        return values.astype("int64", copy=False)
    return None


def _frame_cells(column):
    """A DataFrame's column: numbers as they are, anything else as a list of
    its cells, missing ones (NaN, None, pandas.NA) as None."""
    numeric = _numeric_column(column.to_numpy())
    return numeric if numeric is not None else column.to_numpy(dtype=object, na_value=None).tolist()


def _cells(values):
    numeric = _numeric_column(values)
    return numeric if numeric is not None else list(values)


def _size_frame(frame, jobs, choices):
    import numpy
    import pandas

    names = [str(name) for name in frame.columns]
    earlier = set(_earlier_result_columns(names))
    if earlier:
        frame = frame.iloc[:, [i for i in range(len(names)) if i not in earlier]]
        names = [str(name) for name in frame.columns]
    found = _batch_columns(names, _DATAFRAME)
    filled = numpy.zeros(len(frame), dtype=bool)
    for i in _other_positions(names, found):
        column = frame.iloc[:, i]
        present = column.notna().to_numpy(dtype=bool)
        if column.dtype == object:  # a text of blanks is an empty cell too
            present &= numpy.fromiter((not isinstance(cell, str) or cell.strip(" \t") != "" for cell in column.tolist()),
                                      dtype=bool, count=len(column))
        filled |= present
    results = _sized_columns(names, found, _DATAFRAME, lambda i: _frame_cells(frame.iloc[:, i]), len(frame), jobs,
                             filled.astype("uint8").tobytes(), choices, lambda positions: frame.index[positions].tolist())
    own = found[_BARRELS_KIND]
    if own >= 0:
        results[_BARRELS] = _barrels_column(results[_BARRELS], _frame_cells(frame.iloc[:, own]))
        frame = frame.iloc[:, [i for i in range(len(names)) if i != own]]
    sized = pandas.DataFrame(results, index=frame.index, columns=list(RESULT_COLUMNS))
    return pandas.concat([frame, sized], axis=1)


def _size_mapping(table, jobs, choices):
    names = [str(name) for name in table]
    earlier = set(_earlier_result_columns(names))
    kept = [(name, values) for i, (name, values) in enumerate(zip(names, table.values())) if i not in earlier]
    names = [name for name, _ in kept]
    columns = [values for _, values in kept]
    rows = len(columns[0]) if columns else 0
    found = _batch_columns(names, _MAPPING)
    filled = _filled_elsewhere(rows, [columns[i] for i in _other_positions(names, found)])
    results = _sized_columns(names, found, _MAPPING, lambda i: _cells(columns[i]), rows, jobs, filled, choices)
    out = {key: list(values) for i, (key, values) in enumerate(table.items()) if i not in earlier}
    own = found[_BARRELS_KIND]
    if own >= 0:
        out.pop([key for i, key in enumerate(table) if i not in earlier][own])
    for name in RESULT_COLUMNS:
        out[name] = [float(value) for value in results[name]] if name in _NUMBER_COLUMNS else results[name]
    if own >= 0:
        out[_BARRELS] = _barrels_column(out[_BARRELS], list(columns[own]))
    return out


def _size_records(records, jobs, choices):
    rows = [dict(record) for record in records]
    keys = list(dict.fromkeys(key for row in rows for key in row))
    earlier = {keys[i] for i in _earlier_result_columns([str(key) for key in keys])}
    keys = [key for key in keys if key not in earlier]
    names = [str(key) for key in keys]
    found = _batch_columns(names, _ROWS)
    filled = _filled_elsewhere(len(rows), [[row.get(keys[i]) for row in rows] for i in _other_positions(names, found)])
    results = _sized_columns(names, found, _ROWS, lambda i: [row.get(keys[i]) for row in rows], len(rows), jobs,
                             filled, choices)
    numbers = {name: [float(value) for value in results[name]] for name in _NUMBER_COLUMNS}
    own = keys[found[_BARRELS_KIND]] if found[_BARRELS_KIND] >= 0 else None
    if own is not None:
        numbers[_BARRELS] = _barrels_column(numbers[_BARRELS], [row.get(own) for row in rows])
    for i, row in enumerate(rows):
        for key in earlier:
            row.pop(key, None)
        if own is not None:
            row.pop(own, None)
        for name in RESULT_COLUMNS:
            row[name] = numbers[name][i] if name in numbers else results[name][i]
    return rows


def size_table(table, jobs=None, *, catalogue=None, barrels=1):
    """Sizes every row of a table of designs as `culvert batch` does, and
    returns the table with the batch's result columns appended.

    table  a pandas DataFrame; a mapping of column names to columns (lists,
           tuples, numpy arrays); or an iterable of mappings, one per row
    jobs   the number of threads (default: every core)
    catalogue  where each row's size to order comes from, as for size():
           None the shipped series; a path, a DataFrame or a mapping of
           columns; or a list of one of pipes and one of boxes. A shape
           without a catalogue of the caller's takes the shipped series, as
           `culvert batch --catalogue` does.
    barrels  the barrels of a row that names none (1 to MAX_BARRELS), as
           `culvert batch --barrels`

    The columns mode, inlet, Q, S0, L, HW, TW, n, Ke, Kx and given (needed
    for boxes only) are found by name whatever their case and order, as the
    batch finds them; every other column is carried through. Two more are
    read where the table has them: entrance, the entrance of the standard
    check (an empty cell: the default of the row's shape), and
    existing_size, the width, height or diameter (as mode says) of an
    existing culvert, m: a row with one is not sized but checked at that
    size (its inlet may be empty), status "ok" where HW is enough for it and
    "short" where it needs more (the message then says how much, and the
    least size that would do); and barrels, the barrels of the row that
    share its Q (an empty cell: the argument barrels). A cell is a number or a text read as the
    batch reads a field; NaN and None are empty cells. The result columns
    (RESULT_COLUMNS) are status, message, limiting, size; the standard
    check of the size found or the existing size, as check() gives it:
    hw_inlet, hw_outlet, control ("inlet" or "outlet"), outlet_velocity and
    least_size; the size to order of one barrel from the catalogue
    (order_size, order_set_by "method" or "standard", and its check:
    order_hw, order_control, order_outlet_velocity; empty for a row not
    sized or whose catalogue has no size, which a warning then says) and
    barrels, the row's count (a float; for an error row not read the table's own cell, or NaN); for each of
    the three candidates its label label_k and its
    values size_k, yc_k, vc_k, sc_k, yn_k (empty for an existing culvert);
    and warnings: every number bit for bit the batch's, each message the
    batch's after the name of its row: a DataFrame's row by its index
    label, as df.loc takes it ("row 'a': HW is empty" in a DataFrame
    indexed 'a', 'b', ...; "row 0: ..." for the first row under the default
    index), a mapping's or an iterable's row by its position from 0 ("row
    0: ..."). Empty numbers are NaN, empty texts "". A row whose cells are
    all empty stays an empty row (status ""), as in the batch.

    A DataFrame gives a DataFrame (same index); a mapping a dict of lists;
    an iterable of mappings a list of dicts. A table's own column barrels
    becomes the result column barrels, as in the batch's output (one column
    of that name: the count each row was sized with, or the cell as the
    table has it for a row not read), and a table sized before keeps its
    rows' barrels when it is sized again. Raises ValueError when a
    column is missing or appears twice, naming the columns as the table
    has them: "the DataFrame has no column 'TW' (needed: mode, inlet, ...;
    its columns: 'mode', ...)", "the DataFrame has the column Q twice, as
    'Q' and 'q' (...)"; "the mapping has ..." for a mapping, "the rows have
    no key 'TW'" for an iterable of mappings. A table
    that holds the result columns of an earlier sizing (all of them, in
    their order, as this version or an earlier one wrote them) is sized
    again with them replaced, as the batch does; one that holds a column
    named as a result column otherwise is refused. The rows are sized on
    `jobs` threads with the interpreter's lock released.
    """
    count = _jobs(jobs)
    pandas = _sys.modules.get("pandas")
    if isinstance(table, (str, bytes)) or not isinstance(table, _Iterable):
        raise TypeError("size_table takes a DataFrame, a mapping of columns or an iterable of mappings, not "
                        f"{type(table).__name__}")
    choices = (_catalogues(catalogue), barrels)
    if pandas is not None and isinstance(table, pandas.DataFrame):
        return _size_frame(table, count, choices)
    if isinstance(table, _Mapping):
        return _size_mapping(table, count, choices)
    return _size_records(table, count, choices)



class PerformancePoint(NamedTuple):
    """One point of a performance curve, as a row of `culvert curve
    --performance --csv`: the discharge Q of the whole crossing (m3/s), the
    headwater one barrel needs by inlet and by outlet control (m), the
    greater of the two, hw, and the control that governs ("inlet" where
    they are equal)."""

    Q: float
    hw_inlet: float
    hw_outlet: float
    hw: float
    control: str


class PerformanceCurve(NamedTuple):
    """The performance curve of one culvert (performance_curve() gives it).

    size          the culvert's width, height or diameter, m: the size
                  given, or the size to order
    source        the catalogue of the size to order ("catalogue" for the
                  shipped series); None for a size given
    barrels       the barrels that share the discharge
    points        the PerformancePoint of each step
    design_point  the design discharge's
    marks         (name, PerformancePoint) of each flow marked, in order
    svg           the picture, as `culvert curve --performance` writes it
    csv           the table, as `culvert curve --performance --csv` writes it
    warnings      the program's warnings about the design values
    """

    size: float
    source: str | None
    barrels: int
    points: list[PerformancePoint]
    design_point: PerformancePoint
    marks: list[tuple[str, PerformancePoint]]
    svg: str
    csv: str
    warnings: list[str]

    def to_frame(self):
        """The points as a pandas DataFrame with the columns Q, hw_inlet,
        hw_outlet, hw and control (needs pandas)."""
        import pandas

        return pandas.DataFrame(self.points, columns=PerformancePoint._fields)


def performance_curve(kind, inlet, Q, S0, L, HW, TW, n, Ke, Kx, given=None, *, size=None, catalogue=None,
                      barrels=1, entrance=None, from_=None, to=None, steps=200, marks=None):
    """The headwater one culvert needs as the discharge runs over a range,
    by inlet and by outlet control, as `culvert curve --performance` draws
    it for the same design and options: the PerformanceCurve, its points as
    a table (to_frame()) and its picture as an SVG text.

    The design as for size(); HW is drawn as the allowed headwater. The
    culvert is of the size `size` (m, the dimension kind names; a box's other
    one is given), or, without it, the size to order of the design from
    `catalogue` (as for size(): None the shipped series), sized with the
    inlet option `inlet`. barrels share the discharge; entrance is the
    inlet-control entrance (None: the shape's default). from_ and to are the
    discharge's range (by default a quarter and twice Q, widened to take
    the marks in), steps the number of equal steps (1 to 100,000). marks
    names flows drawn on the picture: a mapping {"Q100": 7.5} or (name, Q)
    pairs.

    Raises ValueError with the command's words for a refused option, a
    mark outside a range given, both size and catalogue, or a design whose
    catalogue has no size to order (give size then); as size() for a bad
    design value, entrance, catalogue or barrels.
    """
    if size is not None and catalogue is not None:
        raise ValueError("catalogue chooses the size to order, and size gives the size: give one of them")
    values = (kind, inlet, Q, S0, L, HW, TW, n, Ke, Kx, given)
    found, source, svg, csv, points, design_point, marked, warnings = _engine.performance_curve(
        values, entrance, _catalogues(catalogue), barrels, size, from_, to, steps, _mark_pairs(marks))
    return PerformanceCurve(found, source, barrels, [PerformancePoint(*point) for point in points],
                            PerformancePoint(*design_point), [(name, PerformancePoint(*point)) for name, point in marked],
                            svg, csv, list(warnings))
