"""The sizing curve's words as a browser draws them: every text of the
picture, however long the values in its captions, lies inside the picture,
on the page and in the SVG file of `culvert curve` opened by itself."""

import pytest
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

from conftest import EXAMPLES, run_program

# A width sought with a submerged inlet, every value with the most digits a
# double needs: the longest captions a design can give.
LONG_VALUES = {
    "Q": "10.000000000000002", "S0": "0.030000000000000002", "L": "30.000000000000004",
    "HW": "3.0000000000000004", "TW": "0.30000000000000004", "n": "0.013000000000000001",
    "Ke": "0.50000000000000011", "Kx": "1.0000000000000002", "G": "2.0000000000000004",
}
LONG_INPUT = ("CULVERT DESIGN DATA\nlong values\n\n1 2\nQ S0 L HW TW n Ke Kx H\n"
              + " ".join(LONG_VALUES.values()) + "\n")

# The extent of each text in the picture's own units (its viewBox), from the
# box the browser lays the glyphs out in, turned as the text is.
TEXT_EXTENTS = """
    const svg = arguments[0] || document.documentElement;
    const toPicture = (element) => svg.getScreenCTM().inverse().multiply(element.getScreenCTM());
    const boxes = Array.from(svg.querySelectorAll('text')).map((text) => {
        const b = text.getBBox();
        const m = toPicture(text);
        const corners = [[b.x, b.y], [b.x + b.width, b.y], [b.x, b.y + b.height], [b.x + b.width, b.y + b.height]]
            .map(([x, y]) => new DOMPoint(x, y).matrixTransform(m));
        return {words: text.textContent, lines: text.querySelectorAll('tspan').length || 1,
                left: Math.min(...corners.map((p) => p.x)), right: Math.max(...corners.map((p) => p.x)),
                top: Math.min(...corners.map((p) => p.y)), bottom: Math.max(...corners.map((p) => p.y))};
    });
    return {viewBox: svg.getAttribute('viewBox').split(' ').map(Number), boxes: boxes};
"""


def words_outside(extents):
    x, y, width, height = extents["viewBox"]
    return [box for box in extents["boxes"]
            if box["left"] < x or box["top"] < y or box["right"] > x + width or box["bottom"] > y + height]


def wrapped_texts(extents):
    return [box["words"] for box in extents["boxes"] if box["lines"] > 1]


def test_the_pages_curve_keeps_its_words_inside_for_long_values(page):
    page.driver.find_element(By.CSS_SELECTOR, "input[name=mode][value='1']").click()
    page.driver.find_element(By.CSS_SELECTOR, "input[name=inlet][value='2']").click()
    for symbol, value in LONG_VALUES.items():
        field = page.driver.find_element(By.ID, f"f-{symbol}")
        field.send_keys(Keys.CONTROL, "a")
        field.send_keys(value)
    page.wait_for(lambda: page.driver.find_element(By.ID, "size-caption").text == "Width computed"
                  and page.driver.find_element(By.ID, "curve-box").is_displayed(), "the curve")
    picture = page.driver.find_element(By.CSS_SELECTOR, "#curve img")
    page.wait_for(lambda: page.driver.execute_script("return arguments[0].naturalWidth", picture) > 0,
                  "the picture to load")
    svg = page.download(lambda: page.driver.find_element(By.ID, "save-curve").click(), "curve.svg").decode()
    assert "Kx = 1.0000000000000002" in svg
    # The picture the page shows, laid out in the page itself.
    extents = page.driver.execute_script("""
        const box = document.createElement('div');
        box.style.position = 'absolute';
        box.style.left = '0';
        box.style.top = '0';
        box.innerHTML = new DOMParser().parseFromString(arguments[0], 'image/svg+xml').documentElement.outerHTML;
        document.body.appendChild(box);
        const measure = new Function(arguments[1]);
        return measure(box.querySelector('svg'));""", svg, TEXT_EXTENTS)
    # The picture is as tall on the page as its viewBox says.
    natural = page.driver.execute_script("return [arguments[0].naturalWidth, arguments[0].naturalHeight]", picture)
    assert natural == [round(extents["viewBox"][2]), round(extents["viewBox"][3])]
    assert any(words.startswith("Held fixed:") for words in wrapped_texts(extents))
    assert words_outside(extents) == []


@pytest.mark.parametrize("design, arguments", [
    (None, ["--vary", "HW", "--from", "2.2000000000000002", "--to", "2.9000000000000004", "--steps", "1234"]),
    (None, ["--vary", "n", "--from", "0.0010000000000000002", "--to", "0.10000000000000002"]),
    ("width-submerged", ["--vary", "HW", "--from", "0.3", "--to", "1.5"]),
    ("headwater-error", []),
    ("height-unsubmerged", []),
], ids=["long-outside", "long-roughness", "no-result-outside", "no-result-inside", "example"])
def test_the_curve_commands_picture_keeps_its_words_inside(browser, tmp_path, design, arguments):
    if design is None:
        (tmp_path / "INPUT.TXT").write_text(LONG_INPUT)
    else:
        (tmp_path / "INPUT.TXT").write_bytes((EXAMPLES / design / "INPUT.TXT").read_bytes())
    code, _, _ = run_program(tmp_path, "curve", *arguments, "-o", "curve.svg")
    assert code in (0, 1)
    browser.driver.get((tmp_path / "curve.svg").as_uri())
    extents = browser.driver.execute_script(TEXT_EXTENTS)
    assert len(extents["boxes"]) > 10
    assert words_outside(extents) == []
    if design is None:
        assert any(words.startswith("Held fixed:") for words in wrapped_texts(extents))
