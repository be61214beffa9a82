"""The size to order on the page: from the shipped series or the user's
catalogue, for one barrel or several, it is the command line's (culvert
explain --json), with the change that would mend a design without one; the
performance curve is culvert curve --performance's picture byte for byte, and
a table is ordered as culvert batch --catalogue F --barrels N orders it. A
file that is no catalogue, and a number of barrels the program does not take,
are refused where they are chosen."""

import json

import pytest
from selenium.webdriver.common.by import By

from conftest import EXAMPLES, run_program
from test_page import SMALL_TABLE, drop_file, field_message, text, type_into

# A decimal comma, a unit and a column of its own: read as --catalogue reads it.
PIPES = "Diameter (m);maker\r\n0,6;A\r\n0,9;A\r\n1,2;A\r\n1,5;A\r\n1,8;A\r\n2,4;A\r\n"
BOXES = "span,rise\n1.0,2.0\n1.5,2.0\n2.0,1.0\n2.0,1.5\n2.0,2.0\n2.5,2.0\n"
CATALOGUES = {"pipes.csv": PIPES, "boxes.csv": BOXES}


def choose_catalogue(page, path):
    page.driver.find_element(By.ID, "open-catalogue").send_keys(str(path))
    page.wait_for(lambda: path.name in text(page, "m-catalogue"), f"{path.name} to be read")


def with_catalogues(page, tmp_path, names):
    """Writes the catalogues `names` into tmp_path and chooses them on the page;
    returns the command line's options for them."""
    options = []
    for name in names:
        (tmp_path / name).write_text(CATALOGUES[name])
        choose_catalogue(page, tmp_path / name)
        options += ["--catalogue", name]
    return options


def open_example(page, example, tmp_path):
    (tmp_path / "INPUT.TXT").write_bytes((EXAMPLES / example / "INPUT.TXT").read_bytes())
    page.driver.find_element(By.ID, "open-input").send_keys(str(tmp_path / "INPUT.TXT"))
    page.wait_for(lambda: "Opened" in text(page, "open-message"), "the file to open")


def sentence(words):
    """As the page writes the engine's words: a capital, and a full stop unless one or a bracket ends them."""
    return words[0].upper() + words[1:] + ("" if words.endswith((".", ")")) else ".")


@pytest.mark.parametrize("example, catalogues, barrels", [
    ("width-unsubmerged", ["boxes.csv"], "1"),      # a box of the user's catalogue
    ("height-submerged", ["pipes.csv", "boxes.csv"], "2"),
    ("diameter-unsubmerged", [], "1"),              # the shipped series
    ("diameter-unsubmerged", ["pipes.csv"], "2"),   # the method finds no size: what to change
    ("width-unsubmerged", [], "1"),                 # no box of the given height: no size to order
])
def test_the_size_to_order_and_its_performance_curve_are_the_command_lines(page, tmp_path, example, catalogues,
                                                                           barrels):
    options = with_catalogues(page, tmp_path, catalogues) + ["--barrels", barrels]
    type_into(page, "barrels", barrels)
    open_example(page, example, tmp_path)
    code, out, _ = run_program(tmp_path, "explain", "--json", *options)
    assert code in (0, 1)
    expected = json.loads(out)
    order = expected["order"]
    page.wait_for(lambda: text(page, "order-sentence") == sentence(order["sentence"]), "the size to order")
    assert text(page, "order-source") == ("(the shipped series)" if order["source"] == "catalogue"
                                          else f"(from {order['source']})")
    if barrels != "1":
        assert text(page, "order-barrels").startswith(f"{barrels} barrels side by side, Q = {order['q_per_barrel']:g} m³/s each")
    changes = expected["suggestions"]
    if changes:
        first = changes[0]
        assert text(page, "order-change").startswith(f"What to change: {first['change']} = {first['value']:g} m gives "
                                                     f"{first['limiting']}, diameter {first['size']:.3f} m")
        assert len(page.driver.find_elements(By.CSS_SELECTOR, "#changes li")) == len(changes) - 1
    else:
        assert not page.driver.find_element(By.ID, "order-change").is_displayed()

    performance = page.driver.find_element(By.ID, "save-performance")
    if order["size"] is None:
        assert not performance.is_displayed()
        return
    figures = [row.text for row in page.driver.find_elements(By.CSS_SELECTOR, "#order tr")]
    check = order["check"]
    assert f"Headwater by inlet control, HWi {check['hw_inlet']:.3f} m" in figures
    assert f"Governs {check['control']} control" in figures
    # The curve takes the one catalogue of the design's shape.
    own = "pipes.csv" if expected["mode"] == 3 else "boxes.csv"
    shape = ["--catalogue", own] if own in catalogues else []
    code, _, _ = run_program(tmp_path, "curve", "--performance", *shape, "--barrels", barrels, "-o", "performance.svg")
    assert code == 0
    assert page.download(performance.click, "performance.svg") == (tmp_path / "performance.svg").read_bytes()


def test_a_table_orders_from_the_catalogues_and_barrels_chosen_as_the_batch_does(page, tmp_path):
    options = with_catalogues(page, tmp_path, ["pipes.csv", "boxes.csv"])
    type_into(page, "barrels", "3")
    (tmp_path / "crossings.csv").write_bytes(SMALL_TABLE.encode())
    run_program(tmp_path, "batch", "crossings.csv", "-o", "sized.csv", "--jobs", "1", *options, "--barrels", "3")
    drop_file(page, "crossings.csv", SMALL_TABLE)
    page.wait_for(lambda: "5 rows sized" in text(page, "batch-message"), "the table to be sized")
    assert page.download(lambda: page.driver.find_element(By.ID, "save-table").click(),
                         "crossings-sized.csv") == (tmp_path / "sized.csv").read_bytes()


def test_a_file_that_is_no_catalogue_is_refused_with_the_engines_words_and_nothing_lost(page, tmp_path):
    with_catalogues(page, tmp_path, ["pipes.csv"])
    open_example(page, "diameter-submerged", tmp_path)
    page.wait_for(lambda: "(pipes.csv)" in text(page, "order-sentence"), "the order from pipes.csv")
    (tmp_path / "pipes-bad.csv").write_text("diameter\n0.6\n0,9\n")
    code, _, err = run_program(tmp_path, "explain", "--catalogue", "pipes-bad.csv")
    assert code == 2
    words = err.decode().strip().removeprefix("culvert: explain: ").removesuffix(" (see culvert --help)")
    page.driver.find_element(By.ID, "open-catalogue").send_keys(str(tmp_path / "pipes-bad.csv"))
    page.wait_for(lambda: "pipes-bad.csv" in field_message(page, "catalogue"), "the refusal")
    assert field_message(page, "catalogue") == sentence(words) + " The catalogue in use is unchanged."
    assert "(pipes.csv)" in text(page, "order-sentence")
    assert "pipes.csv: 6 sizes" in text(page, "catalogue-now")
    # Back to the shipped series.
    page.driver.find_element(By.ID, "shipped-catalogue").click()
    page.wait_for(lambda: "(the shipped series)" in text(page, "order-sentence"), "the shipped series")


@pytest.mark.parametrize("typed", ["0", "11", "1.5", ""])
def test_a_number_of_barrels_the_program_does_not_take_is_refused_at_the_field(page, typed):
    type_into(page, "barrels", typed)
    page.wait_for(lambda: field_message(page, "barrels") != "", "the refusal")
    assert "barrels" in field_message(page, "barrels")
    assert not page.driver.find_element(By.ID, "order-box").is_displayed()
    type_into(page, "barrels", "2")
    page.wait_for(lambda: page.driver.find_element(By.ID, "report-actions").is_displayed(), "the design sized again")


def test_marked_flows_and_barrels_are_on_both_curves_as_the_command_line_draws_them(page, tmp_path):
    open_example(page, "diameter-submerged", tmp_path)
    type_into(page, "barrels", "2")
    type_into(page, "marks", "Q10=1.5  Q100=4")
    page.wait_for(lambda: page.driver.find_element(By.ID, "save-performance").is_displayed(), "the performance curve")
    marks = ["--mark", "Q10=1.5", "--mark", "Q100=4", "--barrels", "2"]
    for command, button, name in ((["curve"], "save-curve", "curve.svg"),
                                  (["curve", "--performance"], "save-performance", "performance.svg")):
        code, _, err = run_program(tmp_path, *command, *marks, "-o", name)
        assert code == 0, err
        drawn = page.download(page.driver.find_element(By.ID, button).click, name)
        assert drawn == (tmp_path / name).read_bytes(), name
        assert b"Q100" in drawn
    # A mark the engine refuses is said at the field, in its words.
    type_into(page, "marks", "Q10=x")
    page.wait_for(lambda: field_message(page, "marks") != "", "the refusal")
    assert field_message(page, "marks") == "--mark Q10=x 'x' after '=' is not a number"
    type_into(page, "marks", "")
    page.wait_for(lambda: field_message(page, "marks") == "", "the message to go")
