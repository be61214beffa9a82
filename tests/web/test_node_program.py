"""The WebAssembly build of the program itself, run by node in a directory as
the native program is run: every reviewed report byte for byte, and the same
exit status, console and standard error as the native program, whatever the
pace of the reader of a pipe; --jobs in a build without threads."""

import fcntl
import os
import pathlib
import shutil
import subprocess
import tempfile
import time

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


@pytest.fixture(scope="module")
def large_table(tmp_path_factory):
    """A generated table of 10,000 designs, sized to some 4 MB."""
    work = tmp_path_factory.mktemp("culvert-node-table")
    with open(work / "table.csv", "wb") as table:
        subprocess.run([str(ROOT / "scripts/generate-batch-table"), "10000"], stdout=table, check=True)
    return work


def run_into_slow_pipe(work, args, stream, blocking):
    """The node program with `stream` ("stdout" or "stderr") going to a pipe
    read slowly: the pipe made as small as Linux allows (4 KiB), full before
    the program starts, read only after a pause and then a few KiB at a time.
    In non-blocking mode a write meets "try again" and partial writes, in
    blocking mode it waits. Returns the exit status, what the program wrote
    to the pipe, what it wrote to its other stream and whether the pipe was
    still in blocking mode once the program had written to it."""
    read_end, write_end = os.pipe()
    fcntl.fcntl(write_end, fcntl.F_SETPIPE_SZ, 4096)
    os.set_blocking(write_end, False)
    filler = bytearray()
    try:
        while True:
            filler += b"." * os.write(write_end, b"." * 512)
    except BlockingIOError:
        pass
    os.set_blocking(write_end, blocking)
    with tempfile.TemporaryFile() as other:
        streams = {"stdout": write_end, "stderr": other} if stream == "stdout" else {"stdout": other, "stderr": write_end}
        child = subprocess.Popen(["node", str(NODE_PROGRAM), *args], cwd=work, **streams)
        os.close(write_end)
        time.sleep(0.2)
        got = bytearray()
        still_blocking = None
        with os.fdopen(read_end, "rb", buffering=0) as pipe:
            while piece := pipe.read(4096):
                got += piece
                if still_blocking is None and len(got) > len(filler):
                    still_blocking = not descriptor_flags(child.pid, 1 if stream == "stdout" else 2) & os.O_NONBLOCK
                time.sleep(0.001)
        status = child.wait(timeout=300)
        other.seek(0)
        assert got[:len(filler)] == filler
        return status, bytes(got[len(filler):]), other.read(), still_blocking


def descriptor_flags(pid, descriptor):
    """The file status flags of a descriptor of a running process (Linux)."""
    info = pathlib.Path(f"/proc/{pid}/fdinfo/{descriptor}").read_text()
    return int(next(line.split()[1] for line in info.splitlines() if line.startswith("flags:")), 8)


@pytest.mark.parametrize("blocking", [True, False], ids=["blocking", "non-blocking"])
def test_a_slowly_read_pipe_gets_the_whole_table(large_table, blocking):
    args = ["batch", "table.csv", "--quiet"]
    status, table, diagnostics, still_blocking = run_into_slow_pipe(large_table, args, "stdout", blocking)
    native_status, native_table, native_diagnostics = run_program(large_table, *args)
    assert len(native_table) > 3_000_000
    assert (status, diagnostics) == (native_status, native_diagnostics)
    assert table == native_table
    # The program leaves the pipe, which other processes may share, in its mode.
    assert still_blocking == blocking


# Diagnostics that quote an argument of 100,000 characters: far more than the
# pipe holds, however soon or late the reader starts.
@pytest.mark.parametrize("blocking", [True, False], ids=["blocking", "non-blocking"])
@pytest.mark.parametrize("args", [["batch", "missing-" + "x" * 100_000 + ".csv"],
                                  ["batch", "table.csv", "--jobs", "9" * 100_000]],
                         ids=["missing-table", "refused-option"])
def test_a_slowly_read_pipe_gets_the_whole_diagnostic(large_table, blocking, args):
    status, diagnostics, console, _ = run_into_slow_pipe(large_table, args, "stderr", blocking)
    assert len(diagnostics) > 100_000 and diagnostics.startswith(b"culvert: batch: ")
    assert (status, console, diagnostics) == run_program(large_table, *args)


@pytest.mark.parametrize("jobs, warned", [("1", False), ("2", True), ("1024", True)])
def test_jobs_above_one_size_on_one_thread_with_one_warning(jobs, warned):
    """The node program has no threads: --jobs N sizes as --jobs 1 does, with
    the same table and status as the native program, and a line on standard
    error once when N is above 1."""
    table = EXAMPLES / "batch/crossings.csv"
    done = subprocess.run(["node", str(NODE_PROGRAM), "batch", str(table), "--jobs", jobs],
                          capture_output=True, timeout=60)
    native_status, native_table, native_diagnostics = run_program(ROOT, "batch", str(table), "--jobs", jobs)
    assert (done.returncode, done.stdout) == (native_status, native_table)
    warning = f"culvert: warning: this build sizes on one thread only; --jobs {jobs} is taken as 1\n".encode()
    assert done.stderr == (warning if warned else b"") + native_diagnostics
