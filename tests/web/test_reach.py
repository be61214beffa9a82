"""Nothing the page keeps in view covers what a person reaches for: on a
desktop and on a phone, with and without a table sized, from the top, the
middle and the bottom of the page, every button, link and field scrolled into
view as a browser driver scrolls to click it is itself at its centre (not the
result bar at the phone's foot, nor the result kept at the desktop's top).
And the sizing curve fits its box, its title and legend readable on a phone."""

import pytest
from selenium.webdriver.common.by import By

from test_layout import WIDE_TABLE
from test_page import example_design, fill, text

PHONE = (390, 844)
DESKTOP = (1280, 900)

# What a person clicks, taps or types into (a file is chosen through its
# input's label, which looks like a button; the input itself is a pixel).
REACHED = "button, a[href], input:not(.file), select, summary, label.button"


@pytest.fixture
def screen(browser, request):
    """The page on a screen of the given size (a phone's by emulation:
    Chromium keeps a window some 500 pixels wide at least)."""
    width, height = request.param
    browser.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
        "width": width, "height": height, "deviceScaleFactor": 1, "mobile": width < 600})
    try:
        browser.open()
        yield browser
    finally:
        browser.driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})


def size_a_table(page, tmp_path):
    table = tmp_path / "crossings.csv"
    table.write_bytes(WIDE_TABLE.encode())
    page.driver.find_element(By.ID, "open-table").send_keys(str(table))
    page.wait_for(lambda: len(page.driver.find_elements(By.CSS_SELECTOR, "#batch-table tbody tr")) == 2,
                  "the table to be sized")


def covered(page, position):
    """The elements that something else covers at their centre once scrolled
    into view, from the page scrolled to `position` (0 the top, 1 the bottom),
    each as [element, how it was scrolled, what is at its centre]. Scrolled
    as a driver scrolls to click (block "end"), and as a link followed or
    scrollIntoView() scrolls (block "start"); the page scrolls in the window,
    or on a narrow screen in its own box above the bar."""
    return page.driver.execute_script("""
        const [selector, position] = arguments;
        const box = document.getElementById('page');
        const scroller = box && getComputedStyle(box).overflowY === 'auto' ? box : document.scrollingElement;
        const name = (e) => e ? e.tagName.toLowerCase() + (e.id ? '#' + e.id : '') +
            (e.className && typeof e.className === 'string' ? '.' + e.className.split(' ').join('.') : '') : 'nothing';
        const found = [];
        for (const element of document.querySelectorAll(selector)) {
            for (const block of ['end', 'start']) {
                scroller.scrollTop = position * (scroller.scrollHeight - scroller.clientHeight);
                const before = element.getBoundingClientRect();
                if (before.width === 0 || before.height === 0) continue;  // not shown
                element.scrollIntoView({block: block, inline: 'nearest'});
                const r = element.getBoundingClientRect();
                const hit = document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2);
                if (!hit || !(hit === element || element.contains(hit))) found.push([name(element), block, name(hit)]);
            }
        }
        scroller.scrollTop = 0;
        return found;""", REACHED, position)


def reached_count(page):
    return page.driver.execute_script(
        "return Array.from(document.querySelectorAll(arguments[0])).filter(e => e.getClientRects().length).length",
        REACHED)


@pytest.mark.parametrize("screen", [PHONE, DESKTOP], indirect=True, ids=["phone", "desktop"])
@pytest.mark.parametrize("with_table", [False, True], ids=["no-table", "table"])
def test_no_bar_covers_a_button_a_link_or_a_field_scrolled_into_view(screen, with_table, tmp_path):
    page = screen
    page.wait_for(lambda: page.driver.find_element(By.ID, "report-actions").is_displayed(), "the result")
    if with_table:
        size_a_table(page, tmp_path)
    assert reached_count(page) > 20  # the form's fields, the result's buttons, the table's...
    for position in (0, 0.5, 1):
        assert covered(page, position) == [], f"scrolled from {position} of the page"


@pytest.mark.parametrize("screen", [DESKTOP], indirect=True, ids=["desktop"])
@pytest.mark.parametrize("example", ["height-unsubmerged", "no-suitable-condition", "headwater-error"])
def test_the_result_kept_at_the_top_never_lies_over_its_buttons(screen, example):
    """A driver clicks a button that is in view where it is, without
    scrolling: wherever the page is scrolled, a result button whose centre is
    in the window is itself there. (The tall result of a design without a
    size once lay over Download OUTPUT.TXT with the form filled in to its
    last field.)"""
    page = screen
    fill(page, *example_design(example))
    page.wait_for(lambda: page.driver.find_element(By.ID, "report-actions").is_displayed(), "the result")
    covered_at = page.driver.execute_script("""
        const buttons = Array.from(document.querySelectorAll('#report-actions button, #report-box summary'))
            .filter(e => e.getClientRects().length);
        const scroller = document.scrollingElement;
        const found = [];
        for (let y = 0; y <= scroller.scrollHeight - scroller.clientHeight + 20; y += 20) {
            scroller.scrollTop = y;
            for (const button of buttons) {
                const r = button.getBoundingClientRect();
                const x = r.left + r.width / 2, middle = r.top + r.height / 2;
                if (middle < 0 || middle >= window.innerHeight) continue;
                const hit = document.elementFromPoint(x, middle);
                if (!(hit === button || button.contains(hit))) found.push([button.id || 'summary', y]);
            }
        }
        scroller.scrollTop = 0;
        return [buttons.length, found];""")
    assert covered_at[0] >= 3 and covered_at[1] == []


@pytest.mark.parametrize("screen", [PHONE], indirect=True, ids=["phone"])
def test_on_a_phone_the_bar_lies_below_the_page_and_covers_none_of_it(screen):
    """The page scrolls in the room above the bar: the field L, at the foot of
    the first screen, is tapped where it is, however far the page is scrolled."""
    page = screen
    facts = page.driver.execute_script("""
        const bar = document.getElementById('summary').getBoundingClientRect();
        const box = document.getElementById('page').getBoundingClientRect();
        return {bar: [bar.top, bar.bottom], box: [box.top, box.bottom], height: window.innerHeight};""")
    assert facts["bar"][1] == pytest.approx(facts["height"], abs=1)
    assert facts["box"][1] <= facts["bar"][0] + 0.5
    for scrolled in range(0, 1200, 40):
        seen = page.driver.execute_script("""
            document.getElementById('page').scrollTop = arguments[0];
            const field = document.getElementById('f-L');
            const r = field.getBoundingClientRect();
            const bar = document.getElementById('summary').getBoundingClientRect();
            const y = Math.min(r.bottom - 1, bar.top - 1);
            // Less than a pixel of it above the bar is out of view too.
            if (r.bottom < 0 || r.top > bar.top - 1) return 'out of view';
            return document.elementFromPoint(r.left + r.width / 2, Math.max(r.top + 1, y)) === field ? 'field' : 'covered';""",
            scrolled)
        assert seen in ("field", "out of view"), f"scrolled {scrolled} px"


@pytest.mark.parametrize("screen", [PHONE, DESKTOP], indirect=True, ids=["phone", "desktop"])
def test_the_curve_fits_its_box_with_its_title_and_legend_readable(screen):
    page = screen
    page.wait_for(lambda: page.driver.execute_script(
        "const p = document.querySelector('#curve img'); return p && p.complete && p.naturalWidth > 0"), "the curve")
    widths = page.driver.execute_script("""
        const picture = document.querySelector('#curve img');
        const legend = document.querySelector('#curve-legend img');
        return {picture: picture.getBoundingClientRect().width, box: document.getElementById('curve').clientWidth,
                natural: picture.naturalWidth, key: getComputedStyle(document.getElementById('curve-key')).display,
                legend: legend ? [legend.complete, legend.naturalWidth, legend.getBoundingClientRect().width] : null,
                scrolls: document.getElementById('curve').scrollWidth > document.getElementById('curve').clientWidth};""")
    assert 0 < widths["picture"] <= widths["box"] and not widths["scrolls"], widths
    if screen.driver.execute_script("return window.innerWidth") < 600:
        # Scaled to a phone's width the picture's words are a third of their
        # size: its title and legend are shown again beneath it, at full size.
        assert widths["picture"] < widths["natural"] * 0.5
        assert widths["key"] == "block"
        assert text(page, "curve-title").startswith("Height of a box culvert")  # the picture's own title
        page.wait_for(lambda: page.driver.execute_script(
            "const l = document.querySelector('#curve-legend img'); return l && l.complete && l.naturalWidth > 0"),
            "the legend")
        legend = page.driver.execute_script(
            "const l = document.querySelector('#curve-legend img'); const r = l.getBoundingClientRect();"
            "return [l.naturalWidth, r.width, document.getElementById('curve-key').clientWidth]")
        assert legend[1] == pytest.approx(legend[0], abs=1) and legend[1] <= legend[2]  # full size, inside the box
    else:
        assert widths["key"] == "none"

