"""The WebAssembly build prints the same figures as the native build over a
generated table of designs (scripts/compare-web-numbers measures 100,000)."""

import os
import pathlib
import subprocess
import tempfile

from conftest import ROOT

NATIVE = pathlib.Path(os.environ.get("CULVERT_RANDOM_DESIGNS", ROOT / "build/release/culvert_random_designs"))
WEB = pathlib.Path(os.environ.get("CULVERT_WEB_RANDOM_DESIGNS", ROOT / "build/web/culvert_random_designs.js"))


def test_twenty_thousand_designs_print_the_same_in_both_builds():
    with tempfile.TemporaryDirectory() as work:
        native, web = pathlib.Path(work, "native.txt"), pathlib.Path(work, "web.txt")
        native.write_bytes(subprocess.run([str(NATIVE), "20000"], check=True, capture_output=True).stdout)
        web.write_bytes(subprocess.run(["node", str(WEB), "20000"], check=True, capture_output=True).stdout)
        done = subprocess.run(["/usr/bin/python3", str(ROOT / "tests/web/compare_numbers.py"), native, web],
                              capture_output=True, text=True)
        print(done.stdout)
        assert done.returncode == 0, done.stdout
