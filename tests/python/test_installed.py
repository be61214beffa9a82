"""The module as cmake --install puts it, imported by a fresh interpreter
outside the build tree."""

import os
import subprocess
import sysconfig

import pytest

from conftest import BUILD, EXAMPLES


@pytest.fixture(scope="module")
def prefix(tmp_path_factory):
    prefix = tmp_path_factory.mktemp("prefix")
    cmake = os.environ.get("CMAKE_COMMAND", "cmake")
    subprocess.run([cmake, "--install", str(BUILD), "--prefix", str(prefix), "--component", "python"],
                   check=True, capture_output=True)
    return prefix


def test_the_installed_package_has_its_stub_and_marker(prefix):
    package = prefix / "lib" / "python3" / "dist-packages" / "culvert"
    extension = "_engine" + sysconfig.get_config_var("EXT_SUFFIX")
    assert {path.name for path in package.iterdir()} == {"__init__.py", "__init__.pyi", "py.typed", extension}


def test_a_fresh_interpreter_imports_the_installed_module(prefix, tmp_path):
    site = prefix / "lib" / "python3" / "dist-packages"
    script = (
        "import culvert, sys\n"
        "print(culvert.__file__)\n"
        f"result = culvert.read_input({str(EXAMPLES / 'width-submerged' / 'INPUT.TXT')!r}).size()\n"
        "print(result.limiting, f'{result.size:.3f}')\n"
    )
    environment = {"PATH": "/usr/bin:/bin", "PYTHONPATH": str(site), "PYTHONDONTWRITEBYTECODE": "1"}
    run = subprocess.run(["/usr/bin/python3", "-c", script], cwd=tmp_path, env=environment, capture_output=True,
                         text=True, check=False)
    assert run.returncode == 0, run.stderr
    location, answer = run.stdout.splitlines()
    assert location == str(site / "culvert" / "__init__.py")
    assert answer == "PR1 " + (EXAMPLES / "width-submerged" / "OUTPUT.TXT").read_text().split(
        "Culvert width computed (m)      =")[1].split()[0]
