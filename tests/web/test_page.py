"""The calculator page in a real browser: what it shows and what it downloads
equal the command line's reports byte for byte."""

import csv
import io
import json
import re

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


def explained_by_the_program(example, tmp_path):
    """The native program's explanation of an example, as JSON."""
    (tmp_path / "INPUT.TXT").write_bytes((EXAMPLES / example / "INPUT.TXT").read_bytes())
    _, out, _ = run_program(tmp_path, "explain", "--json")
    return json.loads(out)


def shown_tests(page):
    """Each test as the page shows it: its name, its verdict and its comparisons (mark, relation,
    values), blanks and line breaks as one blank."""
    tests = []
    for item in page.driver.find_elements(By.CSS_SELECTOR, "#tests > li"):
        rows = [[" ".join(cell.text.split()) for cell in row.find_elements(By.TAG_NAME, "td")]
                for row in item.find_elements(By.CSS_SELECTOR, "table.comparisons tr")]
        tests.append((item.find_element(By.CLASS_NAME, "test-name").text,
                      item.find_element(By.CLASS_NAME, "verdict").text, rows))
    return tests


def expected_tests(explained):
    """The same from the program's JSON: values at the report's precision (five decimals for a
    slope), or, where that precision shows them alike, both to seven significant digits, as
    `culvert explain` writes them (never the 17 digits of the double)."""
    signs = {"<=": "\u2264", ">=": "\u2265", "<": "<", ">": ">"}
    tests = []
    for test in explained["tests"]:
        rows = []
        for c in test["comparisons"]:
            words = c["text"].split(" ")
            relation = signs[words[-2]]
            decimals = 5 if words[0] == "S0" else 3
            left, right = f"{c['left']:.{decimals}f}", f"{c['right']:.{decimals}f}"
            if left == right:
                left, right = repr(float(f"{c['left']:.7g}")), repr(float(f"{c['right']:.7g}"))
            # The mark, and the word a screen reader says for it.
            rows.append(["\u2713 holds" if c["holds"] else "\u2717 fails", " ".join(words[:-2] + [relation, words[-1]]),
                         f"{left} {relation} {right}"])
        sets = test["passes"] and test["label"] == explained["limiting"]
        verdict = "passes: sets the limiting condition" if sets else \
            "passes, but a later test passes too" if test["passes"] else "fails"
        tests.append((f"Test {test['limit']} \u00b7 {test['label']}", verdict, rows))
    return tests


def test_the_tests_are_shown_with_their_values_beside_the_result(page, tmp_path):
    explained = explained_by_the_program("height-unsubmerged", tmp_path)
    page.wait_for(lambda: shown(page, "why-box"), "the explanation")
    assert shown_tests(page) == expected_tests(explained)
    # The test that set the limiting condition stands out.
    assert page.driver.find_element(By.CSS_SELECTOR, "#tests li.limiting .test-name").text == "Test 3 \u00b7 CR1"
    assert text(page, "other-inlet") == "A submerged inlet suits no flow condition either."
    # The minimum specific energy beside the result, as information (the standard check gives the verdict).
    assert "yc + vc\u00b2/2g = 1.291 m; HW = 1 m is less." in text(page, "headwater-check")
    assert not shown(page, "failing-box")


@pytest.mark.parametrize("example", ["width-submerged", "diameter-unsubmerged"])
def test_each_run_kinds_tests_are_the_programs(page, example, tmp_path):
    explained = explained_by_the_program(example, tmp_path)
    mode, inlet, values = example_design(example)
    fill(page, mode, inlet, values)
    page.wait_for(lambda: shown(page, "why-box") and shown_tests(page) == expected_tests(explained), "the tests")
    assert text(page, "other-inlet") == explained["other_inlet"]["sentence"][0].upper() + \
        explained["other_inlet"]["sentence"][1:] + "."
    if inlet == "2":
        assert text(page, "headwater-check").startswith("Not made")
    else:
        assert text(page, "headwater-check").endswith("is not less.")


def test_no_suitable_condition_names_each_candidates_failing_comparison(page, tmp_path):
    explained = explained_by_the_program("no-suitable-condition", tmp_path)
    mode, inlet, values = example_design("no-suitable-condition")
    fill(page, mode, inlet, values)
    page.wait_for(lambda: shown(page, "failing-box"), "the sentences")
    assert [item.text for item in page.driver.find_elements(By.CSS_SELECTOR, "#failing li")] == [
        "CBn: TW = 1 m is not less than yc = 0.860 m: the tailwater is at or above critical depth.",
        "CBa: S0 = 0.01 is not less than Sc = 0.00399: the slope is steep for this flow.",
        "CR: 1.2 x 1.172 m = 1.407 m is less than HW = 2.5 m: the inlet would be submerged."]
    assert shown_tests(page) == expected_tests(explained)
    assert all(verdict == "fails" for _, verdict, _ in shown_tests(page))
    assert text(page, "other-inlet") == "A submerged inlet gives PFa, 0.603 m."
    assert not shown(page, "headwater-box")


@pytest.mark.parametrize("typed, words", [
    ("abc", "\u201cabc\u201d is not a number"),
    ("1,5", "Write the decimal separator as a point: 1.5"),
    ("-,5E-3", "Write the decimal separator as a point: -.5E-3, not -,5E-3."),  # as the tables read a decimal comma
    ("1,5,0", "one number only"),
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


# Values no culvert can have are refused at their field, as the program
# refuses them with status 2 (they were sized, with a warning, until the mend).
@pytest.mark.parametrize("symbol, typed, words", [
    ("Q", "-1.5", "The discharge Q = -1.5 m3/s must be above 0."),
    ("HW", "0.00", "The headwater depth HW = 0.00 m must be above 0."),  # as typed
    ("TW", "-2D-1", "The tailwater depth TW = -2D-1 m must not be below 0."),
    ("Kx", "-1", "The exit loss coefficient Kx = -1 must not be below 0."),
    ("G", "0", "The given width G = 0 m must be above 0."),
])
def test_a_value_no_culvert_can_have_is_refused_at_its_field(page, tmp_path, symbol, typed, words):
    type_into(page, symbol, typed)
    page.wait_for(lambda: words in field_message(page, symbol), "the refusal at " + symbol)
    assert field_state(page, symbol) == "bad"
    assert not shown(page, "headline") and not shown(page, "report-actions")


def test_a_value_in_another_form_the_program_reads_is_taken(page):
    type_into(page, "Q", "5D0")  # an exponent letter D, as the program reads
    page.wait_for(lambda: text(page, "size") == "1.172", "the result")


def test_an_implausible_value_is_warned_at_its_field(page, tmp_path):
    type_into(page, "S0", "30")
    page.wait_for(lambda: "above 0.5" in field_message(page, "S0"), "the warning at S0")
    assert field_state(page, "S0") == "warned"
    code, _, stderr = run_program_on(page, tmp_path)
    assert b"culvert: warning: the slope S0 = 30 is above 0.5" in stderr
    # The warning stays while another field holds no number.
    type_into(page, "Q", "x")
    page.wait_for(lambda: field_state(page, "Q") == "bad", "the mark at Q")
    assert field_state(page, "S0") == "warned" and "above 0.5" in field_message(page, "S0")


def test_a_design_the_program_cannot_size_names_the_value(page):
    type_into(page, "S0", "-0.01")
    page.wait_for(lambda: shown(page, "outcome"), "the outcome")
    assert "cannot size this design: square root" in text(page, "outcome")
    assert "The slope S0 = -0.01 is negative." in field_message(page, "S0")
    assert not shown(page, "report-actions")


def run_program_on(page, work):
    """Downloads the page's INPUT.TXT and runs the native program on it in `work`."""
    design = page.download(lambda: page.driver.find_element(By.ID, "save-input").click(), "INPUT.TXT")
    (work / "INPUT.TXT").write_bytes(design)
    return run_program(work)


@pytest.mark.parametrize("example", ["width-unsubmerged", "diameter-submerged"])
def test_the_downloaded_input_gives_the_command_line_the_same_report(page, example, tmp_path):
    mode, inlet, values = example_design(example)
    fill(page, mode, inlet, values)
    page.wait_for(lambda: text(page, "limiting") in report_value(
        (EXAMPLES / example / "OUTPUT.TXT").read_bytes().decode("latin1"), r"Limiting culvert flow condition {2}= +(\S+)"),
        "the result")
    shown_report = page.download(lambda: page.driver.find_element(By.ID, "save-report").click(), "OUTPUT.TXT")
    code, _, _ = run_program_on(page, tmp_path)
    assert code == 0
    assert (tmp_path / "OUTPUT.TXT").read_bytes() == shown_report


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


def test_a_bad_input_file_is_refused_with_the_programs_words(page, tmp_path):
    bad = tmp_path / "INPUT.TXT"
    bad.write_text("title\n\n\n2 1\n\n5.0 0.01 30.0 1.O 0.3 0.013 0.5 1.0 2.0\n")
    page.driver.find_element(By.ID, "open-input").send_keys(str(bad))
    page.wait_for(lambda: "Cannot open INPUT.TXT" in text(page, "open-message"), "the refusal")
    assert 'line 6: "1.O" is not a number' in text(page, "open-message")
    assert text(page, "size") == "1.172"  # the form kept the design it had


def test_an_input_file_of_a_run_kind_the_form_has_not_is_refused_in_the_programs_words(page, tmp_path):
    other = tmp_path / "OTHER.TXT"
    other.write_text("title\n\n\n4 1\n\n5.0 0.01 30.0 1.0 0.3 0.013 0.5 1.0 2.0\n")
    page.driver.find_element(By.ID, "open-input").send_keys(str(other))
    page.wait_for(lambda: "MODE = 4" in text(page, "open-message"), "the refusal")
    assert text(page, "open-message") == \
        "OTHER.TXT: the run selector MODE = 4 is neither 1 (width), 2 (height) nor 3 (diameter)."
    assert text(page, "size") == "1.172"  # the form kept the design it had


def test_the_pipe_has_no_given_dimension(page):
    page.driver.find_element(By.CSS_SELECTOR, "input[name=mode][value='3']").click()
    assert not page.driver.find_element(By.ID, "f-G").is_displayed()
    page.wait_for(lambda: text(page, "size-caption") == "Diameter computed", "the diameter")


SMALL_TABLE = (
    "id,name,mode,inlet,Q,S0,L,HW,TW,n,Ke,Kx,given\r\n"
    "C1,\"Mill Brook, north\",2,1,5.0,0.01,30,1.0,0.3,0.013,0.5,1.0,2.0\r\n"
    "C2,Farm track,height,submerged,7.5,0.005,24,2.8,1.2,0.013,0.5,1.0,1.8\r\n"
    "C3,Old road,1,1,3.2,0.02,18,1.4,0.4,0.013,0.5,1.0,1.2\r\n"
    "C4,Pipe under lane,diameter,2,2.0,0.015,20,2.5,0.5,0.024,0.9,1.0,\r\n"
    "C5,Typing error,2,1,5.O,0.01,30,1.0,0.3,0.013,0.5,1.0,2.0\r\n"
)


def drop_file(page, name, content):
    """Drops a file on the page as a person drags one from the desktop."""
    page.driver.execute_script("""
        const transfer = new DataTransfer();
        transfer.items.add(new File([arguments[1]], arguments[0], {type: arguments[2]}));
        for (const type of ['dragenter', 'dragover', 'drop']) {
            document.body.dispatchEvent(new DragEvent(type, {dataTransfer: transfer, bubbles: true, cancelable: true}));
        }""", name, content, "text/csv" if name.endswith(".csv") else "text/plain")


DIMENSIONS = {"1": "width", "2": "height", "3": "diameter", "width": "width", "height": "height",
              "diameter": "diameter"}


def shown_batch_table(page):
    return [[cell.text for cell in row.find_elements(By.CSS_SELECTOR, "th, td")]
            for row in page.driver.find_elements(By.CSS_SELECTOR, "#batch-table tr")]


# The result columns the page shows, by their names in a table written at
# the report's places; the dimension sought is the page's own, after limiting.
SHOWN_RESULTS = ["status", "limiting", "size (m)", "order_size (m)", "order_set_by", "barrels", "message"]


def shown_results(header, record):
    """The result fields of a record as the page shows them, found by name in the header."""
    fields = [record[header.index(name)] for name in SHOWN_RESULTS]
    mode = record[header.index("mode")]
    dimension = DIMENSIONS.get(mode.strip().lower(), "") if fields[2] else ""
    return fields[:2] + [dimension] + fields[2:]


def expected_batch_table(records):
    """What the page shows of a table the command line sized at the report's
    places: the user's own columns (id and name), the status, the limiting
    condition, the dimension sought and its size, the size to order and what
    set it, the barrels and the message; the browser shows a field's line
    break and surrounding blanks as it lays text out."""
    rows = [["id", "name"] + SHOWN_RESULTS[:2] + ["dimension"] + SHOWN_RESULTS[2:]]
    for record in records[1:]:
        rows.append([record[0], record[1]] + shown_results(records[0], record))
    return [[" ".join(field.split()) for field in row] for row in rows]


def test_a_dropped_table_is_sized_as_the_batch_command_sizes_it(page, tmp_path):
    (tmp_path / "crossings.csv").write_bytes(SMALL_TABLE.encode())
    code, _, _ = run_program(tmp_path, "batch", "crossings.csv", "-o", "sized.csv", "--jobs", "1")
    expected = (tmp_path / "sized.csv").read_bytes()
    assert code == 1  # the typing error
    run_program(tmp_path, "batch", "crossings.csv", "-o", "shown.csv", "--digits", "report")
    shown = list(csv.reader(io.StringIO((tmp_path / "shown.csv").read_text())))

    drop_file(page, "crossings.csv", SMALL_TABLE)
    page.wait_for(lambda: "5 rows sized" in text(page, "batch-message"), "the table to be sized")
    assert "4 ok" in text(page, "batch-message") and "1 with errors" in text(page, "batch-message")
    assert not page.driver.find_element(By.ID, "drop-cover").is_displayed()
    # The figures at the report's places, the dimension named, the unit in the heading.
    assert shown_batch_table(page) == expected_batch_table(shown)
    assert shown_batch_table(page)[1][4:6] == ["height", "1.172"]
    # The pipe's size to order of the shipped series, and its barrels.
    assert shown_batch_table(page)[0][6:9] == ["order_size (m)", "order_set_by", "barrels"]
    assert shown_batch_table(page)[4][6:9] == ["0.900", "standard", "1"]
    assert page.download(lambda: page.driver.find_element(By.ID, "save-table").click(),
                         "crossings-sized.csv") == expected


def in_dialect(table, separator, decimal_mark, line_end, byte_order_mark):
    """SMALL_TABLE as a spreadsheet in another locale saves it."""
    rows = []
    for record in csv.reader(io.StringIO(table)):
        fields = [field.replace(".", decimal_mark) if k >= 4 else field for k, field in enumerate(record)]
        rows.append(separator.join(f'"{f}"' if separator in f or '"' in f else f for f in fields))
    return ("\ufeff" if byte_order_mark else "") + line_end.join(rows) + line_end


@pytest.mark.parametrize("name, separator, decimal_mark, line_end, byte_order_mark, size", [
    ("kreuzungen.csv", ";", ",", "\r\n", True, "1,172"),
    ("crossings.txt", "\t", ".", "\n", False, "1.172"),  # a spreadsheet's text with tabs
])
def test_a_table_in_another_dialect_comes_back_in_its_dialect(page, tmp_path, name, separator, decimal_mark,
                                                              line_end, byte_order_mark, size):
    table = in_dialect(SMALL_TABLE, separator, decimal_mark, line_end, byte_order_mark)
    (tmp_path / name).write_bytes(table.encode())
    run_program(tmp_path, "batch", name, "-o", "sized", "--jobs", "1")
    expected = (tmp_path / "sized").read_bytes()
    assert expected.count(separator.encode()) > 100 and expected.startswith(b"\xef\xbb\xbf") == byte_order_mark

    page.driver.find_element(By.ID, "open-table").send_keys(str(tmp_path / name))
    page.wait_for(lambda: "5 rows sized" in text(page, "batch-message"), "the table to be sized")
    assert shown_batch_table(page)[1][4:6] == ["height", size]
    sized_name = name.replace(".", "-sized.")
    assert page.download(lambda: page.driver.find_element(By.ID, "save-table").click(), sized_name) == expected
    # Dropped, the text file with tabs is a table too, not an INPUT.TXT.
    page.driver.refresh()
    page.wait_for(lambda: page.driver.execute_script("return document.body.dataset.ready === 'true'"), "the page")
    drop_file(page, name, table)
    page.wait_for(lambda: "5 rows sized" in text(page, "batch-message"), "the dropped table to be sized")


# A spreadsheet's table in a semicolon locale: decimal commas, header cells
# wrapped onto two lines ("Q\n(m3/s)" is the column Q) and a column of its
# own whose wrapped name comes first, so that the header's first line ends
# inside it; the run kind in words of any case. The page reads it as the
# batch reads it, with the engine's own reader and rules.
WRAPPED_TABLE = (
    '"Site\n(name)";mode;inlet;"Q\n(m3/s)";S0;"L\n[m]";HW;TW;n;Ke;Kx;given\r\n'
    'Mill Brook, north;2;1;5,0;0,01;30;1,0;0,3;0,013;0,5;1,0;2,0\r\n'
    'Farm track;Height;submerged;7,5;0,005;24;2,8;1,2;0,013;0,5;1,0;1,8\r\n'
    '"Pipe; lane";DIAMETER;2;2,0;0,015;20;2,5;0,5;0,024;0,9;1,0;\r\n'
)


@pytest.mark.parametrize("name, how", [("kreuzungen.csv", "chosen"), ("kreuzungen.txt", "dropped")])
def test_a_table_is_shown_as_the_batch_reads_it(page, tmp_path, name, how):
    """What the page shows of a sized table: the columns the batch finds and
    the fields its reader splits, whatever the header's first line holds; a
    file dropped that is no .csv is a table where the batch reads one."""
    (tmp_path / name).write_bytes(WRAPPED_TABLE.encode())
    code, _, _ = run_program(tmp_path, "batch", name, "-o", "shown.csv", "--digits", "report", "--jobs", "1")
    assert code == 0
    records = list(csv.reader(io.StringIO((tmp_path / "shown.csv").read_text(), newline=""), delimiter=";"))
    expected = [["Site (name)"] + SHOWN_RESULTS[:2] + ["dimension"] + SHOWN_RESULTS[2:]]
    for record in records[1:]:
        expected.append([" ".join(record[0].split())] + shown_results(records[0], record))
    assert [row[3] for row in expected[1:]] == ["height", "height", "diameter"]
    assert all("," in row[4] for row in expected[1:])  # sizes with the table's decimal comma

    if how == "chosen":
        page.driver.find_element(By.ID, "open-table").send_keys(str(tmp_path / name))
    else:
        drop_file(page, name, WRAPPED_TABLE)
    page.wait_for(lambda: "3 rows sized" in text(page, "batch-message"), "the table to be sized")
    assert shown_batch_table(page) == expected
    # Numbers as the batch reads them with the table's decimal comma are set right; words left.
    classes = page.driver.execute_script("""return Array.from(document.querySelectorAll(
        '#batch-table thead th')).map(th => th.className);""")
    kinds = dict(zip(expected[0], classes))
    assert [kinds[name] for name in ("Site (name)", "limiting", "size (m)", "order_size (m)", "barrels")] == \
        ["text", "text", "number", "number", "number"]
    assert "Opened" not in text(page, "open-message")


def test_a_dropped_input_file_opens_into_the_form(page):
    drop_file(page, "INPUT.TXT", (EXAMPLES / "diameter-unsubmerged" / "INPUT.TXT").read_text())
    page.wait_for(lambda: "Opened INPUT.TXT" in text(page, "open-message"), "the file to open")
    assert page.driver.find_element(By.CSS_SELECTOR, "input[name=mode][value='3']").is_selected()
    assert text(page, "size-caption") == "Diameter computed"


@pytest.mark.parametrize("example", ["height-unsubmerged", "width-submerged", "diameter-submerged"])
def test_the_sizing_curve_is_the_curve_commands_picture(page, example, tmp_path):
    mode, inlet, values = example_design(example)
    fill(page, mode, inlet, values)
    page.wait_for(lambda: shown(page, "headline") and text(page, "size") == report_value(
        (EXAMPLES / example / "OUTPUT.TXT").read_bytes().decode("latin1"), r"computed \(m\) += +(\S+)"), "the result")
    page.wait_for(lambda: shown(page, "curve-box"), "the curve")
    (tmp_path / "INPUT.TXT").write_bytes((EXAMPLES / example / "INPUT.TXT").read_bytes())
    code, _, _ = run_program(tmp_path, "curve", "-o", "curve.svg")
    assert code == 0
    picture = page.driver.find_element(By.CSS_SELECTOR, "#curve img")
    assert picture.get_attribute("alt").startswith("Sizing curve")
    page.wait_for(lambda: page.driver.execute_script("return arguments[0].naturalWidth", picture) > 0,
                  "the picture to load")
    assert page.download(lambda: page.driver.find_element(By.ID, "save-curve").click(), "curve.svg") == \
        (tmp_path / "curve.svg").read_bytes()


def test_every_field_has_its_label_and_the_page_loads_nothing(page):
    unlabelled = page.driver.execute_script(
        "return Array.from(document.querySelectorAll('input, select')).filter(i => i.labels.length === 0).map(i => i.id)")
    assert unlabelled == []
    # Nothing fetched over a network: the page's own file is all there is.
    fetched = page.driver.execute_script(
        "return performance.getEntriesByType('resource').map(r => r.name).filter(n => !n.startsWith('data:') && !n.startsWith('blob:'))")
    assert fetched == []


def test_the_form_is_filled_in_with_the_keyboard_alone(page):
    from selenium.webdriver.common.action_chains import ActionChains
    page.driver.find_element(By.CSS_SELECTOR, "input[name=mode][value='2']").send_keys(Keys.ARROW_UP)
    # The arrow moved the choice to the width of a box; Tab leads to the inlet, the entrance, then on to Q.
    assert page.driver.find_element(By.CSS_SELECTOR, "input[name=mode][value='1']").is_selected()
    ActionChains(page.driver).send_keys(Keys.TAB, Keys.TAB).perform()
    assert page.driver.switch_to.active_element.get_attribute("id") == "f-entrance"
    # An arrow on the entrance chooses the next one, and the check follows it.
    ActionChains(page.driver).send_keys(Keys.ARROW_DOWN).perform()
    page.wait_for(lambda: "Entrance box-wingwall-0 " in text(page, "check-entrance"), "the next entrance")
    # Then the catalogue's chooser, the barrels and the marked flows (the shipped series' button is hidden), then Q.
    for reached in ("open-catalogue", "f-barrels", "f-marks", "f-Q"):
        ActionChains(page.driver).send_keys(Keys.TAB).perform()
        assert page.driver.switch_to.active_element.get_attribute("id") == reached
    ActionChains(page.driver).key_down(Keys.CONTROL).send_keys("a").key_up(Keys.CONTROL).send_keys("3.2").perform()
    page.wait_for(lambda: text(page, "size-caption") == "Width computed" and shown(page, "headline"), "the width")
