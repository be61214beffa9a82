"""The calculator page in a real browser: what it shows and what it downloads
equal the command line's reports byte for byte."""

import re
import tempfile
import pathlib

import pytest
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

from conftest import EXAMPLES, run_program

SYMBOLS = ["Q", "S0", "L", "HW", "TW", "n", "Ke", "Kx", "G"]


def example_design(name):
    """MODE, INLET and the design values of an example's INPUT.TXT (lines 4 and 6)."""
    lines = (EXAMPLES / name / "INPUT.TXT").read_text().splitlines()
    mode, inlet = lines[3].split()[:2]
    count = 8 if mode == "3" else 9
    return mode, inlet, dict(zip(SYMBOLS, lines[5].split()[:count]))


def report_rows(report):
    """The candidate rows of a report as the page shows them: label and five figures."""
    pattern = re.compile(r"^ {3}(CBn|CBa|CR|PFn|PFa|PR) +(\S+) +(\S+) +(\S+) +(\S+) +(\S+) *$")
    return [list(m.groups()) for m in map(pattern.match, report.split("\r\n")) if m]


def report_value(report, pattern):
    found = re.search(pattern, report)
    return found.group(1) if found else None


def text(page, element_id):
    return page.driver.find_element(By.ID, element_id).text


def shown(page, element_id):
    return page.driver.find_element(By.ID, element_id).is_displayed()


def type_into(page, symbol, value):
    field = page.driver.find_element(By.ID, f"f-{symbol}")
    field.send_keys(Keys.CONTROL, "a")
    field.send_keys(Keys.DELETE)
    field.send_keys(value)


def fill(page, mode, inlet, values):
    page.driver.find_element(By.CSS_SELECTOR, f"input[name=mode][value='{mode}']").click()
    page.driver.find_element(By.CSS_SELECTOR, f"input[name=inlet][value='{inlet}']").click()
    for symbol, value in values.items():
        type_into(page, symbol, value)


def shown_rows(page):
    rows = page.driver.find_elements(By.CSS_SELECTOR, "#candidates tbody tr")
    return [[cell.text for cell in row.find_elements(By.CSS_SELECTOR, "th, td")] for row in rows]


def field_message(page, symbol):
    return page.driver.find_element(By.ID, f"m-{symbol}").text


def field_state(page, symbol):
    classes = page.driver.find_element(By.ID, f"f-{symbol}").find_element(By.XPATH, "..").find_element(
        By.XPATH, "..").get_attribute("class").split()
    return "bad" if "bad" in classes else "warned" if "warned" in classes else ""


def test_opens_with_the_worked_example_sized(page):
    report = (EXAMPLES / "height-unsubmerged" / "OUTPUT.TXT").read_bytes().decode("latin1")
    assert text(page, "limiting") == "CR1"
    assert text(page, "size") == "1.172"
    assert shown_rows(page) == report_rows(report)
    assert page.download(lambda: page.driver.find_element(By.ID, "save-report").click(), "OUTPUT.TXT") == \
        (EXAMPLES / "height-unsubmerged" / "OUTPUT.TXT").read_bytes()


SIZED_EXAMPLES = ["height-unsubmerged", "height-submerged", "width-unsubmerged", "width-submerged",
                  "diameter-unsubmerged", "diameter-submerged"]


@pytest.mark.parametrize("example", SIZED_EXAMPLES)
def test_each_run_kind_and_inlet_gives_the_reviewed_report(page, example):
    mode, inlet, values = example_design(example)
    reviewed = (EXAMPLES / example / "OUTPUT.TXT").read_bytes()
    report = reviewed.decode("latin1")
    fill(page, mode, inlet, values)
    page.wait_for(lambda: shown(page, "headline") and text(page, "size") ==
                  report_value(report, r"computed \(m\) += +(\S+)"), "the computed size")
    assert text(page, "limiting") == report_value(report, r"Limiting culvert flow condition {2}= +(\S+)")
    assert shown_rows(page) == report_rows(report)
    # The row of the limiting condition stands out.
    limiting_row = page.driver.find_element(By.CSS_SELECTOR, "#candidates tr.limiting th").text
    assert text(page, "limiting").startswith(limiting_row)
    assert page.download(lambda: page.driver.find_element(By.ID, "save-report").click(), "OUTPUT.TXT") == reviewed


@pytest.mark.parametrize("example, words", [
    ("no-suitable-condition", "No flow condition suits this design"),
    ("headwater-error", "exceeds 1.2 times the given height"),
])
def test_a_report_without_a_size_says_why(page, example, words):
    mode, inlet, values = example_design(example)
    fill(page, mode, inlet, values)
    page.wait_for(lambda: shown(page, "outcome") and words in text(page, "outcome"), "the outcome")
    assert not shown(page, "headline")
    assert page.download(lambda: page.driver.find_element(By.ID, "save-report").click(), "OUTPUT.TXT") == \
        (EXAMPLES / example / "OUTPUT.TXT").read_bytes()


@pytest.mark.parametrize("typed, words", [
    ("abc", "\u201cabc\u201d is not a number"),
    ("1,5", "Write the decimal separator as a point: 1.5"),
    ("1 5", "one number only"),
    ("1e999", "too large for the program"),
    ("", "Enter the design discharge"),
])
def test_a_bad_value_is_marked_at_its_field_and_nothing_is_computed(page, typed, words):
    type_into(page, "Q", typed)
    page.wait_for(lambda: words in field_message(page, "Q"), "the message at Q")
    assert field_state(page, "Q") == "bad"
    assert page.driver.find_element(By.ID, "f-Q").get_attribute("aria-invalid") == "true"
    assert not shown(page, "headline") and not shown(page, "report-actions")
    # Mended, the result is back.
    type_into(page, "Q", "5.0")
    page.wait_for(lambda: shown(page, "headline") and text(page, "size") == "1.172", "the result")
    assert field_message(page, "Q") == "" and field_state(page, "Q") == ""


def test_a_value_in_another_form_the_program_reads_is_taken(page):
    type_into(page, "Q", "5D0")  # an exponent letter D, as the program reads
    page.wait_for(lambda: text(page, "size") == "1.172", "the result")


def test_an_implausible_value_is_warned_at_its_field(page):
    type_into(page, "S0", "30")
    page.wait_for(lambda: "above 0.5" in field_message(page, "S0"), "the warning at S0")
    assert field_state(page, "S0") == "warned"
    code, _, stderr = run_program_on(page, "INPUT.TXT")
    assert b"the slope S0 = 30 is above 0.5" in stderr


def test_a_design_the_program_cannot_size_names_the_value(page):
    type_into(page, "S0", "-0.01")
    page.wait_for(lambda: shown(page, "outcome"), "the outcome")
    assert "cannot size this design: square root" in text(page, "outcome")
    assert "The slope S0 = -0.01 is negative." in field_message(page, "S0")
    assert not shown(page, "report-actions")


def run_program_on(page, name):
    """Downloads the page's INPUT.TXT and runs the native program on it."""
    design = page.download(lambda: page.driver.find_element(By.ID, "save-input").click(), name)
    work = pathlib.Path(tempfile.mkdtemp(prefix="culvert-web-"))
    (work / "INPUT.TXT").write_bytes(design)
    code, out, err = run_program(work)
    return code, out, err


@pytest.mark.parametrize("example", ["width-unsubmerged", "diameter-submerged"])
def test_the_downloaded_input_gives_the_command_line_the_same_report(page, example):
    mode, inlet, values = example_design(example)
    fill(page, mode, inlet, values)
    page.wait_for(lambda: text(page, "limiting") in report_value(
        (EXAMPLES / example / "OUTPUT.TXT").read_bytes().decode("latin1"), r"Limiting culvert flow condition {2}= +(\S+)"),
        "the result")
    shown_report = page.download(lambda: page.driver.find_element(By.ID, "save-report").click(), "OUTPUT.TXT")
    design = page.download(lambda: page.driver.find_element(By.ID, "save-input").click(), "INPUT.TXT")
    work = pathlib.Path(tempfile.mkdtemp(prefix="culvert-web-"))
    (work / "INPUT.TXT").write_bytes(design)
    code, _, _ = run_program(work)
    assert code == 0
    assert (work / "OUTPUT.TXT").read_bytes() == shown_report


def test_an_input_file_opens_into_the_form(page):
    chooser = page.driver.find_element(By.ID, "open-input")
    chooser.send_keys(str(EXAMPLES / "width-submerged" / "INPUT.TXT"))
    page.wait_for(lambda: "Opened INPUT.TXT" in text(page, "open-message"), "the file to open")
    mode, inlet, values = example_design("width-submerged")
    assert page.driver.find_element(By.CSS_SELECTOR, f"input[name=mode][value='{mode}']").is_selected()
    assert page.driver.find_element(By.CSS_SELECTOR, f"input[name=inlet][value='{inlet}']").is_selected()
    for symbol, value in values.items():
        assert float(page.driver.find_element(By.ID, f"f-{symbol}").get_attribute("value")) == float(value)
    assert text(page, "limiting") == "PR1"
    assert page.download(lambda: page.driver.find_element(By.ID, "save-report").click(), "OUTPUT.TXT") == \
        (EXAMPLES / "width-submerged" / "OUTPUT.TXT").read_bytes()


def test_a_bad_input_file_is_refused_with_the_programs_words(page):
    bad = pathlib.Path(tempfile.mkdtemp(prefix="culvert-web-")) / "INPUT.TXT"
    bad.write_text("title\n\n\n2 1\n\n5.0 0.01 30.0 1.O 0.3 0.013 0.5 1.0 2.0\n")
    page.driver.find_element(By.ID, "open-input").send_keys(str(bad))
    page.wait_for(lambda: "Cannot open INPUT.TXT" in text(page, "open-message"), "the refusal")
    assert 'line 6: "1.O" is not a number' in text(page, "open-message")
    assert text(page, "size") == "1.172"  # the form kept the design it had


def test_the_pipe_has_no_given_dimension(page):
    page.driver.find_element(By.CSS_SELECTOR, "input[name=mode][value='3']").click()
    assert not page.driver.find_element(By.ID, "f-G").is_displayed()
    page.wait_for(lambda: text(page, "size-caption") == "Diameter computed", "the diameter")
