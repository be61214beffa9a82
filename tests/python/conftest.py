"""The Python module against the program: pytest under Debian's /usr/bin/python3.

Environment (set by CTest, tests/CMakeLists.txt):
  PYTHONPATH          the package in the build tree (<build>/python)
  CULVERT_BINARY      the program built beside it
  CULVERT_BUILD_DIR   the build directory (for cmake --install)
  CMAKE_COMMAND       the cmake that configured it
"""

import csv
import math
import os
import pathlib
import struct
import subprocess

import pytest

ROOT = pathlib.Path(__file__).resolve().parents[2]
EXAMPLES = ROOT / "examples"
PROGRAM_CASES = ROOT / "tests" / "programs"
BUILD = pathlib.Path(os.environ.get("CULVERT_BUILD_DIR", ROOT / "build" / "release")).resolve()
BINARY = pathlib.Path(os.environ.get("CULVERT_BINARY", BUILD / "culvert")).resolve()

# Every reviewed INPUT.TXT: the examples and the cases of tests/programs.
REVIEWED_CASES = sorted(path.parent for path in [*EXAMPLES.glob("*/INPUT.TXT"), *PROGRAM_CASES.glob("*/INPUT.TXT")])


def run_program(directory, *arguments):
    """The program run in `directory`: (exit status, standard output, standard error)."""
    run = subprocess.run([str(BINARY), *arguments], cwd=directory, capture_output=True, check=False)
    return run.returncode, run.stdout.decode(), run.stderr.decode()


def input_text(row):
    """The INPUT.TXT of a batch row (mode, inlet, Q, S0, L, HW, TW, n, Ke, Kx, given)."""
    fields = row.split(",")
    values = " ".join(field for field in fields[2:] if field)
    return f"DESIGN\nfrom a batch row\n\n{fields[0]} {fields[1]}\nQ S0 L HW TW n Ke Kx G\n{values}\n"


def batch_rows(table, directory, jobs=2):
    """`culvert batch` on the CSV file `table`: its output rows as dicts of texts."""
    output = pathlib.Path(directory) / "batch-output.csv"
    status, _, err = run_program(directory, "batch", str(table), "-o", str(output), "--jobs", str(jobs), "--quiet")
    assert status in (0, 1), err
    with open(output, newline="", encoding="utf-8-sig") as file:
        return list(csv.DictReader(file))


def same_double(ours, batch_text):
    """Whether a number of ours is the batch's bit for bit (an empty field is NaN)."""
    theirs = math.nan if batch_text == "" else float(batch_text)
    if math.isnan(theirs):
        return math.isnan(ours)
    return struct.pack("<d", ours) == struct.pack("<d", theirs)


def assert_rows_match_batch(rows, batch, result_columns, row_name=None):
    """Our rows (dicts) against the batch's output rows, every result column.
    With row_name (the name of the row at a position from 0, as size_table
    writes it: str for "row 0"), a message names its row by it where the
    batch's names its line ("line 2: " is "row 0: ")."""
    assert len(rows) == len(batch)
    texts = {"status", "message", "limiting", "control", "order_set_by", "order_control", "warnings"}
    numbers = [name for name in result_columns if name not in texts and not name.startswith("label_")]
    for line, (ours, theirs) in enumerate(zip(rows, batch), start=2):
        for name in result_columns:
            if name in numbers:
                assert same_double(ours[name], theirs[name]), (line, name, ours[name], theirs[name])
            elif name == "message" and row_name is not None and theirs[name]:
                batch_line = f"line {line}: "
                assert theirs[name].startswith(batch_line), (line, theirs[name])
                assert ours[name] == f"row {row_name(line - 2)}: " + theirs[name][len(batch_line):], (line, name)
            else:
                assert ours[name] == theirs[name], (line, name)


@pytest.fixture(scope="session")
def culvert():
    import culvert as module

    return module
