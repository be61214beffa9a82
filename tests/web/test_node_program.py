"""The WebAssembly build of the program itself, run by node in a directory as
the native program is run: every reviewed report byte for byte, and the same
exit status, console and standard error as the native program."""

import os
import pathlib
import shutil
import subprocess
import tempfile

import pytest

from conftest import ROOT, EXAMPLES, run_program

NODE_PROGRAM = pathlib.Path(os.environ.get("CULVERT_NODE_PROGRAM", ROOT / "build/web/culvert.js")).resolve()
CASES = sorted(p.parent for p in list(EXAMPLES.glob("*/OUTPUT.TXT")) +
               list((ROOT / "tests/programs").glob("*/OUTPUT.TXT")))


@pytest.mark.parametrize("case", CASES, ids=lambda p: f"{p.parent.name}/{p.name}")
def test_the_node_program_writes_the_reviewed_report(case):
    work = pathlib.Path(tempfile.mkdtemp(prefix="culvert-node-"))
    try:
        shutil.copy(case / "INPUT.TXT", work / "INPUT.TXT")
        done = subprocess.run(["node", str(NODE_PROGRAM)], cwd=work, capture_output=True, timeout=60)
        assert (work / "OUTPUT.TXT").read_bytes() == (case / "OUTPUT.TXT").read_bytes()
        assert (done.returncode, done.stdout, done.stderr) == run_program(work)
    finally:
        shutil.rmtree(work, ignore_errors=True)
