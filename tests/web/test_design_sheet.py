"""The design sheet the page prints: printed by Chromium to PDF at its own
@page size, it is one A4 page for every run kind, inlet and outcome, even for
a long title, many warnings and no suitable condition; it holds the crossing's
name, today's date, the result with the report's own figures, the tests and
the curve, and nothing of the form."""

import datetime
import json
import re

import pytest
from selenium.webdriver.common.by import By

from conftest import EXAMPLES, ROOT, pdf_facts, run_program
from test_page import example_design, fill, report_rows, report_value, shown, text, type_into
from test_standard_check import entrance_select, expected_column, shortest, shown_column

A4 = (595.0, 842.0)  # points

# A long title over the three title lines, seven warnings, and no flow
# condition that suits: the fullest sheet a design gives.
CROWDED_INPUT = (
    "Crossing of the Mill Brook under the old county road north of the village, replacing the collapsed "
    "masonry arch of 1887\r\n"
    "Design for the flood of one hundred years, with the landowner's request for a wider opening and room "
    "for otters on both banks\r\n"
    "Checked against the survey of the river authority, drawings 14 to 22, revision C, and the geotechnical "
    "report\r\n"
    "2 1\r\n"
    "Q S0 L HW TW n Ke Kx B\r\n"
    "1200.0000000000002 0.010000000000000002 600.00000000000011 25.000000000000004 21.000000000000004 "
    "0.013000000000000001 1.6000000000000001 1.6000000000000001 12.000000000000002\r\n"
)


def words(pdf_text):
    """The text with every run of blanks and line ends as one blank."""
    return " ".join(pdf_text.split())


# The width of the printed page in CSS pixels: A4's 210 mm less the @page margins (2 x 14 mm).
PRINTED_WIDTH = 688


def printed_layout_width(page):
    """How wide the sheet is laid out for print at the printed page's width. Chromium
    prints a sheet wider than the page scaled down to fit: every word smaller."""
    driver = page.driver
    driver.execute_cdp_cmd("Emulation.setScrollbarsHidden", {"hidden": True})
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
        "width": PRINTED_WIDTH, "height": 1123, "deviceScaleFactor": 1, "mobile": False})
    driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": "print"})
    try:
        return driver.execute_script("return document.documentElement.scrollWidth")
    finally:
        driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": ""})
        driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})
        driver.execute_cdp_cmd("Emulation.setScrollbarsHidden", {"hidden": False})


def printed(page, tmp_path, date=None):
    """The page printed; checks that it is one A4 page at full size, dated
    `date` as typed (or today), and that nothing of the form, its buttons or the
    table of crossings is printed."""
    assert printed_layout_width(page) <= PRINTED_WIDTH
    before = datetime.date.today()
    pages, size, as_read, laid_out = pdf_facts(page.print_to_pdf(), tmp_path)
    dates = {before.isoformat(), datetime.date.today().isoformat()}
    assert pages == 1
    assert all(abs(a - b) < 1.0 for a, b in zip(size, A4)), f"page size {size}"
    sheet = words(as_read)
    if date:
        assert date in sheet and "Date" in sheet  # a filled title block is read in the order of its boxes
    else:
        assert any(f"Date {today}" in sheet for today in dates)
    for screen_only in ("Crossing name", "Download", "Open INPUT.TXT", "A table of crossings", "Loading the engine"):
        assert screen_only not in sheet
    return sheet, laid_out


def explained(example, tmp_path):
    (tmp_path / "INPUT.TXT").write_bytes((EXAMPLES / example / "INPUT.TXT").read_bytes())
    _, out, _ = run_program(tmp_path, "explain", "--json")
    return json.loads(out)


def open_input(page, path):
    page.driver.find_element(By.ID, "open-input").send_keys(str(path))
    page.wait_for(lambda: "Opened" in text(page, "open-message"), "the file to open")


# Each run kind and inlet, the two outcomes without a size; the title from the
# opened INPUT.TXT's title lines, or typed as the crossing's name.
@pytest.mark.parametrize("example, name", [
    ("height-unsubmerged", "Mill Brook at the county road, km 12.4"),
    ("width-submerged", None),
    ("diameter-unsubmerged", None),
    ("diameter-submerged", "Lane pipe"),
    ("no-suitable-condition", None),
    ("headwater-error", "Farm track culvert"),
])
def test_the_sheet_is_one_a4_page_with_the_reports_result(page, example, name, tmp_path):
    report = (EXAMPLES / example / "OUTPUT.TXT").read_bytes().decode("latin1")
    explanation = explained(example, tmp_path)
    if name is None:
        open_input(page, EXAMPLES / example / "INPUT.TXT")
        lines = (EXAMPLES / example / "INPUT.TXT").read_text().splitlines()[:3]
        title = " \u00b7 ".join(line.strip() for line in lines if line.strip())
    else:
        mode, inlet, values = example_design(example)
        fill(page, mode, inlet, values)
        type_into(page, "name", name)
        title = name
    page.wait_for(lambda: shown(page, "report-actions"), "the result")
    assert shown(page, "print-sheet")
    sheet, laid_out = printed(page, tmp_path)
    assert title in sheet

    limiting = report_value(report, r"Limiting culvert flow condition {2}= +(\S+)")
    if limiting:
        size = report_value(report, r"computed \(m\) += +(\S+)")
        sought = {1: "Width", 2: "Height", 3: "Diameter"}[explanation["mode"]]
        assert f"{sought} computed: {size} m" in sheet and f"Limiting flow condition: {limiting}" in sheet
        rows = report_rows(report)
    elif explanation["outcome"] == "no_suitable_condition":
        assert "No size computed." in sheet and "No flow condition suits this design." in sheet
        # The report has no table: the candidates at its places, from the program's explanation.
        rows = [[c["label"], f"{c['size']:.3f}", f"{c['yc']:.3f}", f"{c['vc']:.3f}", f"{c['sc']:.5f}",
                 f"{c['yn']:.3f}"] for c in explanation["candidates"]]
        for candidate in explanation["candidates"]:
            assert candidate["failing"] in sheet
    else:
        message = explanation["message"]
        assert "No size computed." in sheet and message[0].upper() + message[1:] in sheet
        rows = []
    assert rows or not explanation["candidates"]
    for row in rows:
        assert re.search(r"\s+".join(map(re.escape, row)), laid_out), f"the candidate row {row}"
    for test in explanation["tests"]:
        assert f"Test {test['limit']} \u00b7 {test['label']}: " in sheet
    energy = explanation["headwater_check"]
    if energy:
        # Information only: never a warning of its own.
        assert f"Minimum specific energy (information only, not part of the method): yc + vc\u00b2/2g = " \
            f"{energy['needed']:.3f} m" in sheet
    assert "Warning: headwater check" not in sheet and "Warning: Minimum" not in sheet
    check = explanation["standard_check"]
    if check:
        # The check's row with the figures beside the result (the allowed HW above the table), and its warning.
        figures = expected_column(check)
        del figures["allowed"]
        row = ["Computed"] + " ".join(figures.values()).split()
        assert re.search(r"\s+".join(map(re.escape, row)), laid_out), f"the check's row {row}"
        assert f"Entrance {check['entrance']} (" in sheet
        assert f"HW = {shortest(check['allowed'])} m is read as the allowed headwater." in sheet
        for warning in explanation["warnings"]:
            assert "Warning: " + warning[0].upper() + warning[1:] in sheet
    else:
        assert "HW needed" not in sheet
    assert ("Warnings: none." in sheet) == (not explanation["warnings"])
    if explanation["other_inlet"]:
        other = explanation["other_inlet"]["sentence"]
        assert f"Other inlet option: {other[0].upper()}{other[1:]}." in sheet
    # The curve, its words drawn in the sheet.
    assert "Discharge Q (m\u00b3/s)" in sheet and "Sizing curve" in sheet


def test_a_long_title_many_warnings_and_no_suitable_condition_still_fit_one_page(page, tmp_path):
    design = tmp_path / "INPUT.TXT"
    design.write_bytes(CROWDED_INPUT.encode())
    _, _, stderr = run_program(tmp_path)
    warnings = [line[len("culvert: warning: "):] for line in stderr.decode().splitlines()
                if line.startswith("culvert: warning: ")]
    assert len(warnings) == 7
    open_input(page, design)
    page.wait_for(lambda: "No flow condition suits" in text(page, "outcome"), "the outcome")
    # A size of one's own checked, with the entrance of the longest description.
    entrance_select(page).select_by_value("box-skew-10-45-bevel")
    page.driver.find_element(By.ID, "f-size").send_keys("9.5")
    page.wait_for(lambda: shown_column(page, "typed"), "the size checked")
    sheet, laid_out = printed(page, tmp_path)
    assert "Entrance box-skew-10-45-bevel (box, headwall skewed 10 to 45 degrees, 45 degree bevels)" in sheet
    assert re.search(r"Checked\s+9\.500\s", laid_out)
    assert "Crossing of the Mill Brook under the old county road" in sheet
    for warning in warnings:
        assert "Warning: " + warning[0].upper() + warning[1:] in sheet
    assert "No flow condition suits this design" in sheet
    assert "Computed height (m)" in sheet and "No result anywhere in this range" in sheet


@pytest.mark.parametrize("values, result", [
    ({"Q": "7.5"}, True),
    ({"HW": "2.5", "TW": "1.0"}, True),  # no flow condition suits: the report says so, and so does the sheet
    ({"Q": "abc"}, False),               # nothing computed
    ({"S0": "-0.01"}, False),            # the program cannot size it: no report
])
def test_the_print_button_is_there_only_with_a_result(page, values, result):
    for symbol, value in values.items():
        type_into(page, symbol, value)
    page.wait_for(lambda: shown(page, "report-actions") == result, "the outcome")
    assert shown(page, "print-sheet") == result
    if result:
        page.driver.execute_script("window.print = () => { window.printed = (window.printed || 0) + 1; };")
        page.driver.find_element(By.ID, "print-sheet").click()
        assert page.driver.execute_script("return window.printed") == 1


def test_the_crossings_name_goes_with_the_downloaded_input(page, tmp_path):
    type_into(page, "name", "Mill Brook, km 12.4")
    design = page.download(lambda: page.driver.find_element(By.ID, "save-input").click(), "INPUT.TXT")
    assert design.split(b"\r\n")[:3] == [b"Mill Brook, km 12.4", b"", b""]
    (tmp_path / "INPUT.TXT").write_bytes(design)
    code, _, _ = run_program(tmp_path)
    assert code == 0 and (tmp_path / "OUTPUT.TXT").read_bytes() == \
        (EXAMPLES / "height-unsubmerged" / "OUTPUT.TXT").read_bytes()
    # Opened again, it brings its name; an opened file's own title lines go out unchanged.
    page.open()
    open_input(page, tmp_path / "INPUT.TXT")
    assert page.driver.find_element(By.ID, "f-name").get_attribute("value") == "Mill Brook, km 12.4"
    open_input(page, EXAMPLES / "width-submerged" / "INPUT.TXT")
    again = page.download(lambda: page.driver.find_element(By.ID, "save-input").click(), "INPUT.TXT")
    assert again.splitlines()[:3] == (EXAMPLES / "width-submerged" / "INPUT.TXT").read_bytes().splitlines()[:3]


TITLE_BLOCK = {"project": "A12 widening; stage 2", "client": "County roads", "designed": "J. Ortiz",
               "checked": "M. Berg", "revision": "C", "date": "2024-05-01"}


def fill_title_block(page, fields):
    for key, value in fields.items():
        field = page.driver.find_element(By.ID, f"t-{key}")
        field.clear()
        field.send_keys(value)


def test_the_title_block_goes_with_the_input_and_fills_the_sheet_on_one_page(page, tmp_path):
    type_into(page, "name", "Mill Brook, km 12.4")
    fill_title_block(page, TITLE_BLOCK)
    design = page.download(lambda: page.driver.find_element(By.ID, "save-input").click(), "INPUT.TXT")
    assert design.split(b"\r\n")[:3] == [
        b"Mill Brook, km 12.4", b"Project: A12 widening; stage 2; Client: County roads",
        b"Designed by: J. Ortiz; Checked by: M. Berg; Revision: C; Date: 2024-05-01"]
    # The program reads past the title lines: the same report.
    (tmp_path / "INPUT.TXT").write_bytes(design)
    code, _, _ = run_program(tmp_path)
    assert code == 0 and (tmp_path / "OUTPUT.TXT").read_bytes() == \
        (EXAMPLES / "height-unsubmerged" / "OUTPUT.TXT").read_bytes()
    # Opened again on a fresh page, every field comes back, and goes out unchanged.
    page.open()
    open_input(page, tmp_path / "INPUT.TXT")
    values = {key: page.driver.find_element(By.ID, f"t-{key}").get_attribute("value") for key in TITLE_BLOCK}
    assert values == TITLE_BLOCK
    assert page.driver.find_element(By.ID, "f-name").get_attribute("value") == "Mill Brook, km 12.4"
    again = page.download(lambda: page.driver.find_element(By.ID, "save-input").click(), "INPUT.TXT")
    assert again.split(b"\r\n")[:3] == design.split(b"\r\n")[:3]
    pages, _, as_read, _ = pdf_facts(page.print_to_pdf(), tmp_path)
    assert pages == 1
    sheet = words(as_read)
    for label in ("Project", "Client", "Designed by", "Checked by", "Revision", "Date", "Size to order"):
        assert label in sheet
    for value in TITLE_BLOCK.values():
        assert value in sheet


def test_a_title_line_of_another_program_is_kept_beside_the_title_block(page, tmp_path):
    # Line 2 of the example is its own words: filling the project moves them to line 1, nothing is lost.
    open_input(page, EXAMPLES / "width-submerged" / "INPUT.TXT")
    original = (EXAMPLES / "width-submerged" / "INPUT.TXT").read_bytes().decode("latin1").splitlines()[:3]
    fill_title_block(page, {"project": "Ring road"})
    lines = page.download(lambda: page.driver.find_element(By.ID, "save-input").click(),
                          "INPUT.TXT").decode().split("\r\n")[:3]
    assert lines[1] == "Project: Ring road"
    assert original[0] in lines[0] and original[1] in lines[0] and lines[2] == original[2]


# The fullest sheet a sized design gives: the whole title block, the crossing's
# name, two barrels and the size to order of one of them, with its performance
# curve: from the shipped catalogue of pipes chosen as a file, and from the
# shipped series of boxes for a given width the series has (it has no 2.0 m).
# The report sizes one culvert for the whole Q; the sheet says so, and what
# one barrel with its share gives (for the box: no condition suits).
@pytest.mark.parametrize("example, given, catalogue, ordered, source, culvert, barrel", [
    ("diameter-submerged", None, "pipes.csv", "a pipe of 0.9 m (pipes.csv)", "(from pipes.csv)",
     "pipe culvert 0.9 m in diameter", "Q = 3 m\u00b3/s; each of the 2 barrels carries Q = 1.5 m\u00b3/s: "
     "diameter 0.817 m, PFn."),
    ("height-unsubmerged", "2.1", None, "a box 2.1 m wide and 1.2 m high (the shipped series)",
     "(the shipped series)", "box culvert 2.1 m wide and 1.2 m high",
     "Q = 5 m\u00b3/s; each of the 2 barrels carries Q = 2.5 m\u00b3/s: no size by the method."),
])
def test_the_fullest_sheet_with_title_block_barrels_and_order_is_one_a4_page(page, tmp_path, example, given,
                                                                               catalogue, ordered, source, culvert,
                                                                               barrel):
    mode, inlet, values = example_design(example)
    if given:
        values["G"] = given
    fill(page, mode, inlet, values)
    if catalogue:
        page.driver.find_element(By.ID, "open-catalogue").send_keys(str(ROOT / "data" / "catalogues" / catalogue))
        page.wait_for(lambda: text(page, "m-catalogue").startswith(f"Read {catalogue}: "), "the catalogue")
    type_into(page, "barrels", "2")
    type_into(page, "name", "Mill Brook at the county road, km 12.4")
    fill_title_block(page, TITLE_BLOCK)
    page.wait_for(lambda: shown(page, "performance-box") and ordered in text(page, "order-sentence") and
                  text(page, "order-barrels").startswith("2 barrels side by side"), "the size to order of 2 barrels")
    sheet, laid_out = printed(page, tmp_path, TITLE_BLOCK["date"])
    assert "Mill Brook at the county road, km 12.4" in sheet
    for label in ("Project", "Client", "Designed by", "Checked by", "Revision", "Date"):
        assert label in sheet
    for value in TITLE_BLOCK.values():
        assert value in sheet
    # The catalogue named in the engine's sentence, not in the label again.
    assert "Size to order: " in sheet and "size to order is " + ordered in " ".join(sheet.split())
    assert f"Size to order {source}" not in sheet
    assert "2 barrels side by side" in sheet and ": order 2 of this size." in sheet
    assert "The report (OUTPUT.TXT) sizes one culvert for the whole " + barrel in sheet
    assert "The three candidate flow conditions of one culvert for the whole Q" in sheet
    assert "The report (OUTPUT.TXT) sizes one culvert for the whole " + barrel in text(page, "notes")
    # The performance curve of the size to order, its words drawn in the sheet.
    assert f"Headwater of a {culvert}, 2 barrels" in sheet
    assert "Allowed HW" in sheet and "Discharge Q of the crossing (m\u00b3/s)" in sheet
