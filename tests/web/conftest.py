"""The page in headless Chromium from Debian's packages, driven by chromedriver.

Environment (set by tests/web/run-browser-tests.sh):
  CULVERT_PAGE    the built page (build/web/culvert.html)
  CULVERT_BINARY  the native program (build/release/culvert), for comparisons
"""

import base64
import os
import pathlib
import shutil
import subprocess
import tempfile
import time

import pytest
from selenium import webdriver
from selenium.webdriver.chrome.service import Service

ROOT = pathlib.Path(__file__).resolve().parents[2]
EXAMPLES = ROOT / "examples"


def _setting(name, default):
    return pathlib.Path(os.environ.get(name, ROOT / default)).resolve()


PAGE = _setting("CULVERT_PAGE", "build/web/culvert.html")
BINARY = _setting("CULVERT_BINARY", "build/release/culvert")


class Browser:
    """One Chromium for the session; every test loads the page anew."""

    def __init__(self, width, height):
        self.profile = tempfile.mkdtemp(prefix="culvert-chromium-")
        self.downloads = pathlib.Path(tempfile.mkdtemp(prefix="culvert-downloads-"))
        options = webdriver.ChromeOptions()
        options.binary_location = "/usr/bin/chromium"
        # As root on a machine without a network: no sandbox, no GPU, nothing
        # that would try to reach a server.
        for flag in ("--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
                     "--disable-background-networking", "--disable-component-update", "--disable-sync",
                     "--disable-dev-shm-usage", f"--user-data-dir={self.profile}",
                     f"--window-size={width},{height}"):
            options.add_argument(flag)
        options.add_experimental_option("prefs", {
            "download.default_directory": str(self.downloads),
            "download.prompt_for_download": False,
        })
        self.driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
        self.driver.execute_cdp_cmd("Browser.setDownloadBehavior",
                                    {"behavior": "allow", "downloadPath": str(self.downloads)})

    def open(self):
        self.driver.get(PAGE.as_uri())
        self.wait_for(lambda: self.driver.execute_script("return document.body.dataset.ready === 'true'"),
                      "the engine to start")

    def wait_for(self, condition, what, timeout=15):
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            if condition():
                return
            time.sleep(0.05)
        raise AssertionError(f"timed out waiting for {what}")

    def download(self, click, name, timeout=15):
        """Clicks, and returns the bytes of the file the click downloads."""
        for old in self.downloads.iterdir():
            old.unlink()
        click()
        target = self.downloads / name
        self.wait_for(lambda: target.exists() and not any(p.suffix == ".crdownload" for p in self.downloads.iterdir()),
                      f"the download of {name}", timeout)
        return target.read_bytes()

    def print_to_pdf(self):
        """The page as Chromium prints it, at the paper size and margins of its
        own @page rule (A4), as a PDF."""
        printed = self.driver.execute_cdp_cmd("Page.printToPDF", {"preferCSSPageSize": True, "printBackground": True})
        return base64.b64decode(printed["data"])

    def close(self):
        self.driver.quit()
        shutil.rmtree(self.profile, ignore_errors=True)
        shutil.rmtree(self.downloads, ignore_errors=True)


@pytest.fixture(scope="session")
def browser():
    if not PAGE.exists():
        pytest.fail(f"no page at {PAGE}: build it with cmake --build --preset web")
    b = Browser(1280, 1400)
    yield b
    b.close()


@pytest.fixture
def page(browser):
    browser.open()
    return browser


def run_program(directory, *args):
    """The native program in `directory`: its exit status, standard output and error."""
    done = subprocess.run([str(BINARY), *args], cwd=directory, capture_output=True)
    return done.returncode, done.stdout, done.stderr


def pdf_facts(pdf, directory):
    """The number of pages of a PDF, the size of its first page in points,
    and its text (pdftotext from poppler-utils): as read, and laid out as
    printed, line by line."""
    path = pathlib.Path(directory) / "printed.pdf"
    path.write_bytes(pdf)
    info = subprocess.run(["pdfinfo", str(path)], capture_output=True, text=True, check=True).stdout
    pages = int(next(line.split()[1] for line in info.splitlines() if line.startswith("Pages:")))
    size = next(line for line in info.splitlines() if line.startswith("Page size:")).split()
    text = subprocess.run(["pdftotext", str(path), "-"], capture_output=True, text=True, check=True).stdout
    laid_out = subprocess.run(["pdftotext", "-layout", str(path), "-"], capture_output=True, text=True,
                              check=True).stdout
    return pages, (float(size[2]), float(size[4])), text, laid_out
