"""examples/python/size_crossings.py, run as a user runs it: its summary of
examples/batch/crossings.csv and the figure it saves."""

import os
import subprocess
import sys

from conftest import EXAMPLES


def test_the_example_script_sizes_the_crossings_and_draws_them(tmp_path):
    figure = tmp_path / "crossings-size.png"
    run = subprocess.run([sys.executable, str(EXAMPLES / "python" / "size_crossings.py"), "-o", str(figure)],
                         cwd=tmp_path, capture_output=True, text=True, env={**os.environ, "MPLBACKEND": "Agg"},
                         check=False)
    assert run.returncode == 0, run.stderr
    lines = run.stdout.splitlines()
    assert lines[0] == "12 crossings: 10 ok, 1 error, 1 none"
    assert any(line.split()[:1] == ["C-01"] and line.endswith("CR1 1.172 m") for line in lines)
    assert "C-09 Long Meadow relief: error: row 8: S0 '0.0l' is not a number" in lines
    assert "10 of the 10 sizes need more headwater than HW by the standard check:" in lines
    assert any(line.split() == ["C-01", "1", "m", "1.483", "m", "inlet", "none"] for line in lines)
    assert any(line.split() == ["C-02", "0.9", "m", "1.087", "m", "inlet", "1.115", "m"] for line in lines)
    assert figure.read_bytes()[:8] == b"\x89PNG\r\n\x1a\n"
