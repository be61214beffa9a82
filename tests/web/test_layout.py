"""The layout each screen size promises: on a phone, a bar at the foot of the
screen with the result, below the page (test_reach.py: it covers nothing);
on a desktop, the result beside the form and in view while the form is
filled in; on both, nothing wider than the screen. A rule the browser drops
from the style sheet fails here."""

import re

import pytest
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

PHONE = (390, 844)
DESKTOP = (1280, 800)

# A table whose long words and many columns must not widen the page.
WIDE_TABLE = (
    "id,name,remarks,mode,inlet,Q,S0,L,HW,TW,n,Ke,Kx,given\r\n"
    "C1,Mill Brook north of the old county road,"
    "Replaces a collapsed masonry arch; the landowner asks for a wider opening,"
    "2,1,5.0,0.01,30,1.0,0.3,0.013,0.5,1.0,2.0\r\n"
    "C2,Pipe under the lane,Twin pipes considered,3,2,2.0,0.015,20,2.5,0.5,0.024,0.9,1.0,\r\n"
)


@pytest.fixture
def screen(browser, request):
    """The page opened on a screen of the given size. Chromium keeps a window
    some 500 pixels wide at least: a phone's size is set by emulation."""
    width, height = request.param
    browser.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
        "width": width, "height": height, "deviceScaleFactor": 1, "mobile": width < 600})
    try:
        browser.open()
        yield browser
    finally:
        browser.driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})


def rect(page, element_id):
    return page.driver.execute_script(
        "const r = document.getElementById(arguments[0]).getBoundingClientRect();"
        "return {top: r.top, bottom: r.bottom, left: r.left, right: r.right};", element_id)


def viewport(page):
    return page.driver.execute_script(
        "return {width: document.documentElement.clientWidth, height: window.innerHeight}")


def type_into(page, symbol, value):
    """Types as a person does: the field is scrolled to and tapped first."""
    field = page.driver.find_element(By.ID, f"f-{symbol}")
    page.driver.execute_script("arguments[0].scrollIntoView({block: 'center'})", field)
    field.click()
    field.send_keys(Keys.CONTROL, "a")
    field.send_keys(value)


def size_shown(page):
    return page.driver.find_element(By.ID, "size").text


def style_rules(css):
    """The selectors of the style rules of a style sheet, at any depth, and
    whether its braces pair up. A brace without its pair makes the browser
    read the rule after it as part of a selector, and drop it."""
    css = re.sub(r"/\*.*?\*/", " ", css, flags=re.S)
    selectors, depth, balanced, start = [], 0, True, 0
    for k, c in enumerate(css):
        if c == "{":
            prelude = " ".join(css[start:k].split())
            if not prelude.startswith("@"):
                selectors.append(prelude)
            depth += 1
            start = k + 1
        elif c == "}":
            depth -= 1
            balanced = balanced and depth >= 0
            start = k + 1
        elif c == ";":
            start = k + 1
    return selectors, balanced and depth == 0


def test_the_browser_keeps_every_rule_of_the_style_sheet(page):
    source = page.driver.execute_script("return document.querySelector('style').textContent")
    selectors, balanced = style_rules(source)
    assert balanced, "the style sheet's braces do not pair up"
    kept = page.driver.execute_script("""
        const found = [];
        const walk = (rules) => { for (const rule of rules) {
            // (an @page rule, an at-rule like @media, has a selectorText of its own, empty)
            if (rule.selectorText !== undefined && !(rule instanceof CSSPageRule)) found.push(rule.selectorText);
            if (rule.cssRules) walk(rule.cssRules);
        } };
        walk(document.styleSheets[0].cssRules);
        return found;""")
    normalise = lambda selector: re.sub(r"\s*([,>+~()])\s*", r"\1", selector)
    assert [normalise(s) for s in kept] == [normalise(s) for s in selectors]
    # The bar's own rule, outside the screens' blocks.
    bar = page.driver.execute_script(
        "return Array.from(document.styleSheets[0].cssRules).filter(r => r.selectorText === '.summary')"
        ".map(r => r.style.whiteSpace)")
    assert bar == ["nowrap"]
    # The printed design sheet's paper.
    paper = page.driver.execute_script(
        "return Array.from(document.styleSheets[0].cssRules).filter(r => r instanceof CSSPageRule).map(r => r.style.size)")
    assert paper == ["a4"]


@pytest.mark.parametrize("screen", [PHONE], indirect=True, ids=["phone"])
def test_on_a_phone_the_result_bar_stays_at_the_foot_of_the_screen(screen):
    page = screen
    bar = page.driver.find_element(By.ID, "summary")
    shown_words = lambda: bar.get_attribute("textContent")
    assert bar.is_displayed()
    screen_size = viewport(page)
    box = rect(page, "summary")
    assert box["left"] == 0 and box["right"] == screen_size["width"]
    assert 0 < box["top"] and abs(box["bottom"] - screen_size["height"]) < 1
    assert bar.text == "CR1 · height 1.172 m"

    # Sized again as a value is typed, the bar shows the new result, and stays.
    type_into(page, "Q", "7.5")
    page.wait_for(lambda: shown_words() != "CR1 · height 1.172 m", "the bar to show the new result")
    assert bar.text == f"CR1 · height {size_shown(page)} m"
    assert rect(page, "summary") == box

    # With the result itself in view too, and as a value is typed there.
    page.driver.execute_script("document.getElementById('answer').scrollIntoView()")
    before = shown_words()
    page.driver.execute_script("document.getElementById('f-G').focus({preventScroll: true})")
    ActionChains(page.driver).key_down(Keys.CONTROL).send_keys("a").key_up(Keys.CONTROL).send_keys("2.5").perform()
    page.wait_for(lambda: shown_words() not in ("", before), "the result of G")
    assert shown_words() == f"CR1 · height {size_shown(page)} m"
    assert rect(page, "summary") == box
    # Followed, it leads to the result.
    bar.click()
    page.wait_for(lambda: 0 <= rect(page, "headline")["top"] < box["top"], "the result in view")


@pytest.mark.parametrize("screen", [DESKTOP], indirect=True, ids=["desktop"])
def test_on_a_desktop_the_result_is_beside_the_form_and_in_view_after_sizing(screen):
    page = screen
    assert not page.driver.find_element(By.ID, "summary").is_displayed()
    assert rect(page, "results")["left"] >= rect(page, "design")["right"]
    height = viewport(page)["height"]
    # The first field and the last, which is below the first screen.
    for symbol, value in (("Q", "7.5"), ("G", "2.5")):
        before = size_shown(page)
        type_into(page, symbol, value)
        page.wait_for(lambda: size_shown(page) not in ("", before), f"the result after {symbol}")
        headline = rect(page, "headline")
        assert 0 <= headline["top"] and headline["bottom"] <= height, f"the result out of view after {symbol}"


@pytest.mark.parametrize("screen", [PHONE, DESKTOP], indirect=True, ids=["phone", "desktop"])
def test_nothing_is_wider_than_the_screen(screen, tmp_path):
    page = screen
    table = tmp_path / "crossings.csv"
    table.write_bytes(WIDE_TABLE.encode())
    page.driver.find_element(By.ID, "open-table").send_keys(str(table))
    page.wait_for(lambda: len(page.driver.find_elements(By.CSS_SELECTOR, "#batch-table tbody tr")) == 2,
                  "the table to be sized")
    # The report, opened as a reader would: scrolled to the middle of the
    # screen first, where the phone's result bar at the foot does not cover it.
    summary = page.driver.find_element(By.CSS_SELECTOR, "#report-box summary")
    page.driver.execute_script("arguments[0].scrollIntoView({block: 'center'})", summary)
    summary.click()
    widths = page.driver.execute_script(
        "return [document.documentElement.scrollWidth, document.documentElement.clientWidth]")
    assert widths[0] <= widths[1]
