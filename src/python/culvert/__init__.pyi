# Type stub of the package culvert (the functions are in __init__.py, the
# engine in the extension culvert._engine).
import os
from collections.abc import Iterable, Mapping, Sequence
from typing import Any, Literal, NamedTuple, overload

import pandas

RESULT_COLUMNS: tuple[str, ...]
MAX_BARRELS: int

# A catalogue of standard sizes: the path of a CSV file, or a table with a
# column diameter, or span and rise (m); a list of one of pipes and one of boxes.
_OneCatalogue = str | os.PathLike[str] | pandas.DataFrame | Mapping[str, Sequence[Any]]
_Catalogue = _OneCatalogue | Sequence[_OneCatalogue]

class Order(NamedTuple):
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
    def to_dict(self) -> dict[str, Any]: ...

class Candidate(NamedTuple):
    label: str
    size: float
    yc: float
    vc: float
    sc: float
    yn: float

class StandardCheck(NamedTuple):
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
    def to_dict(self) -> dict[str, Any]: ...

class Result:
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
    def report(self) -> str | None: ...
    @overload
    def explain(self, text: Literal[False] = ...) -> dict[str, Any]: ...
    @overload
    def explain(self, text: Literal[True]) -> str: ...
    def explain_text(self) -> str: ...

def size(
    kind: str | int,
    inlet: str | int,
    Q: float | str,
    S0: float | str,
    L: float | str,
    HW: float | str,
    TW: float | str,
    n: float | str,
    Ke: float | str,
    Kx: float | str,
    given: float | str | None = None,
    *,
    entrance: str | None = None,
    catalogue: _Catalogue | None = None,
    barrels: int = 1,
) -> Result: ...

def check(
    kind: str | int,
    Q: float | str,
    S0: float | str,
    L: float | str,
    HW: float | str,
    TW: float | str,
    n: float | str,
    Ke: float | str,
    Kx: float | str,
    given: float | str | None = None,
    *,
    size: float | str,
    entrance: str | None = None,
) -> StandardCheck: ...

class Design(NamedTuple):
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
    def size(self, entrance: str | None = None, *, catalogue: _Catalogue | None = None, barrels: int = 1) -> Result: ...

class InputError(ValueError):
    exit_status: int
    def __init__(self, message: str, exit_status: int) -> None: ...

def read_input(path: str | os.PathLike[str]) -> Design: ...

class CurvePoint(NamedTuple):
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
    quantity: str
    points: list[CurvePoint]
    design_point: CurvePoint
    svg: str
    csv: str
    warnings: list[str]
    marks: list[tuple[str, CurvePoint]]
    barrels: int
    def to_frame(self) -> pandas.DataFrame: ...

def curve(
    kind: str | int,
    inlet: str | int,
    Q: float | str,
    S0: float | str,
    L: float | str,
    HW: float | str,
    TW: float | str,
    n: float | str,
    Ke: float | str,
    Kx: float | str,
    given: float | str | None = None,
    *,
    vary: str = "Q",
    from_: float | str | None = None,
    to: float | str | None = None,
    steps: int | str = 200,
    marks: Mapping[str, float] | Iterable[tuple[str, float]] | None = None,
    barrels: int = 1,
    catalogue: _Catalogue | None = None,
    entrance: str | None = None,
) -> Curve: ...

@overload
def size_table(
    table: pandas.DataFrame, jobs: int | None = None, *, catalogue: _Catalogue | None = None, barrels: int = 1
) -> pandas.DataFrame: ...
@overload
def size_table(
    table: Mapping[str, Sequence[Any]], jobs: int | None = None, *, catalogue: _Catalogue | None = None, barrels: int = 1
) -> dict[str, list[Any]]: ...
@overload
def size_table(
    table: Iterable[Mapping[str, Any]], jobs: int | None = None, *, catalogue: _Catalogue | None = None, barrels: int = 1
) -> list[dict[str, Any]]: ...

class PerformancePoint(NamedTuple):
    Q: float
    hw_inlet: float
    hw_outlet: float
    hw: float
    control: str

class PerformanceCurve(NamedTuple):
    size: float
    source: str | None
    barrels: int
    points: list[PerformancePoint]
    design_point: PerformancePoint
    marks: list[tuple[str, PerformancePoint]]
    svg: str
    csv: str
    warnings: list[str]
    def to_frame(self) -> pandas.DataFrame: ...

def performance_curve(
    kind: str | int,
    inlet: str | int,
    Q: float | str,
    S0: float | str,
    L: float | str,
    HW: float | str,
    TW: float | str,
    n: float | str,
    Ke: float | str,
    Kx: float | str,
    given: float | str | None = None,
    *,
    size: float | str | None = None,
    catalogue: _Catalogue | None = None,
    barrels: int = 1,
    entrance: str | None = None,
    from_: float | str | None = None,
    to: float | str | None = None,
    steps: int | str = 200,
    marks: Mapping[str, float] | Iterable[tuple[str, float]] | None = None,
) -> PerformanceCurve: ...
