#!/usr/bin/env python3
"""Checks the pictures of `culvert curve` against its own CSV points.

For a few designs of every run kind: the SVG parses as XML and is
self-contained (no scripts, images, styles or links; generic font families);
the axis mapping is read back from the grid lines and their tick labels; every
point with a result is a vertex of the bold result line where its size says,
and every vertex of that line is such a point or the midpoint of two
neighbouring ones (where CR1 meets CR2); no line crosses a gap; one line has
one limiting condition and one colour per condition; candidate lines stay
inside the plot; the design point sits where its report puts it, and its
label says what the report says; the legend names the limiting conditions
that the result line shows, and no other; the note below the plot names the
thin lines, the bold line and the shading only where the plot has them. Every text, however long its
values, lies inside the picture as DejaVu Sans and Liberation Sans (the
widths of Arial) draw it: measured glyph by glyph with fontTools from the
fonts' own advances, the wider of the two for each character.

Usage: curve_svg_check.py CULVERT EXAMPLES
"""

import csv
import io
import math
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
from pathlib import Path

from fontTools.ttLib import TTFont

SVG = "{http://www.w3.org/2000/svg}"
GENERIC_FAMILIES = {"serif", "sans-serif", "monospace"}
# Coordinates are written with two decimals.
TOLERANCE = 0.011

# Designs of the cases besides the examples: every value written with the
# most digits a double needs, for the longest captions.
DESIGNS = {
    "long values": "CULVERT DESIGN DATA\nlong values\n\n1 2\nQ S0 L HW TW n Ke Kx H\n"
                   "10.000000000000002 0.030000000000000002 30.000000000000004 3.0000000000000004 "
                   "0.30000000000000004 0.013000000000000001 0.50000000000000011 1.0000000000000002 "
                   "2.0000000000000004\n",
}

# (example directory or design, arguments, kind of check)
CASES = [
    ("height-unsubmerged", [], "results"),
    ("height-unsubmerged", ["--vary", "TW", "--from", "0.3", "--to", "2.5", "--steps", "22"], "results"),
    ("height-unsubmerged", ["--vary", "n"], "results"),
    ("width-submerged", ["--vary", "HW"], "results"),
    ("width-unsubmerged", ["--vary", "HW", "--from", "0.3", "--to", "3"], "results"),
    ("diameter-submerged", [], "results"),
    ("diameter-unsubmerged", ["--vary", "S0", "--steps", "50"], "results"),
    ("no-suitable-condition", [], "no result"),
    ("headwater-error", ["--steps", "30"], "no result"),
    ("headwater-error", [], "no result"),
    # The design value outside the range, in the note below the plot.
    ("width-submerged", ["--vary", "HW", "--from", "0.3", "--to", "1.5"], "no result"),
    ("long values", [], "results"),
    ("long values", ["--vary", "HW", "--from", "2.2000000000000002", "--to", "2.9000000000000004",
                     "--steps", "1234"], "results"),
    ("long values", ["--vary", "n", "--from", "0.0010000000000000002", "--to", "0.10000000000000002"], "results"),
]

VALUE_POSITION = {"Q": 0, "S0": 1, "HW": 3, "TW": 4, "n": 5}

failures = []


def fail(case, message):
    failures.append(f"{case}: {message}")


def run(binary, directory, arguments):
    done = subprocess.run([binary, *arguments], cwd=directory, capture_output=True)
    return done.returncode, done.stdout, done.stderr.decode()


def linear_map(pairs, case, axis):
    """value -> page coordinate, fitted on the first and last tick, checked on all."""
    if len(pairs) < 2:
        fail(case, f"fewer than two {axis} ticks")
        return lambda v: v
    (v0, p0), (v1, p1) = pairs[0], pairs[-1]
    scale = (p1 - p0) / (v1 - v0)
    mapping = lambda v: p0 + (v - v0) * scale
    for value, page in pairs:
        if abs(mapping(value) - page) > TOLERANCE:
            fail(case, f"{axis} tick {value} at {page}, the mapping says {mapping(value)}")
    return mapping


def path_points(d):
    numbers = [float(t) for t in re.findall(r"-?\d+(?:\.\d+)?", d)]
    if not re.fullmatch(r"M-?[\d.]+ -?[\d.]+( L-?[\d.]+ -?[\d.]+)*", d):
        raise ValueError(f"unexpected path data {d[:60]}")
    return list(zip(numbers[0::2], numbers[1::2]))


def near(a, b):
    return abs(a[0] - b[0]) <= TOLERANCE and abs(a[1] - b[1]) <= TOLERANCE


def check_self_contained(case, root, text):
    for element in root.iter():
        tag = element.tag.replace(SVG, "")
        if tag in {"script", "image", "foreignObject", "style", "use", "a"}:
            fail(case, f"element <{tag}> in the picture")
        for name, value in element.attrib.items():
            if "href" in name or "url(" in value or name.startswith("on"):
                fail(case, f"attribute {name}={value!r} on <{tag}>")
        family = element.get("font-family")
        if family is not None and family not in GENERIC_FAMILIES:
            fail(case, f"font family {family!r} is not generic")
    if "@import" in text or "@font-face" in text:
        fail(case, "a style sheet import or font in the picture")
    if root.tag != SVG + "svg" or not root.get("viewBox") or not root.get("width"):
        fail(case, "the root is not an <svg> with a width and a viewBox")


class Fonts:
    """The advances and the extent above and below the baseline, in ems, of
    the fonts that draw "sans-serif" on Debian, regular and bold."""

    FILES = {
        "normal": ["dejavu/DejaVuSans.ttf", "liberation/LiberationSans-Regular.ttf"],
        "bold": ["dejavu/DejaVuSans-Bold.ttf", "liberation/LiberationSans-Bold.ttf"],
    }

    def __init__(self):
        self.fonts = {weight: [self._load(Path("/usr/share/fonts/truetype") / name) for name in names]
                      for weight, names in self.FILES.items()}

    @staticmethod
    def _load(path):
        font = TTFont(path)
        em = font["head"].unitsPerEm
        return font.getBestCmap(), font["hmtx"], em, font["hhea"].ascent / em, -font["hhea"].descent / em

    def width(self, text, size, weight):
        widest = 0.0
        for cmap, metrics, em, _, _ in self.fonts[weight]:
            widest = max(widest, sum(metrics[cmap.get(ord(c), ".notdef")][0] for c in text) / em)
        return widest * size

    def above(self, size):
        return max(font[3] for font in self.fonts["normal"] + self.fonts["bold"]) * size

    def below(self, size):
        return max(font[4] for font in self.fonts["normal"] + self.fonts["bold"]) * size


FONTS = Fonts()


def text_boxes(root):
    """Each line of each text as (words, left, top, right, bottom) in page units."""
    boxes = []
    for element in root.iter(SVG + "text"):
        size = float(element.get("font-size"))
        weight = element.get("font-weight", "normal")
        anchor = {"start": 0.0, "middle": 0.5, "end": 1.0}[element.get("text-anchor", "start")]
        spans = element.findall(SVG + "tspan")
        lines = ([(s.text, float(s.get("x")), float(s.get("y"))) for s in spans] if spans
                 else [(element.text, float(element.get("x")), float(element.get("y")))])
        transform = element.get("transform")
        for words, x, y in lines:
            width = FONTS.width(words, size, weight)
            left, right = x - anchor * width, x + (1.0 - anchor) * width
            top, bottom = y - FONTS.above(size), y + FONTS.below(size)
            if transform:
                # The vertical axis title: turned a quarter left about its anchor.
                turned = re.fullmatch(r"translate\((\S+) (\S+)\) rotate\(-90\)", transform)
                tx, ty = float(turned.group(1)), float(turned.group(2))
                left, top, right, bottom = tx + top, ty - right, tx + bottom, ty - left
            boxes.append((words, left, top, right, bottom))
    return boxes


def check_text_inside(case, root):
    _, _, width, height = (float(v) for v in root.get("viewBox").split())
    if float(root.get("width")) != width or float(root.get("height")) != height:
        fail(case, "the picture's size is not its viewBox's")
    for words, left, top, right, bottom in text_boxes(root):
        if left < 0.0 or top < 0.0 or right > width or bottom > height:
            fail(case, f"the text {words!r} runs off the picture: {left:.1f} to {right:.1f} across, "
                       f"{top:.1f} to {bottom:.1f} down, in {width:g} x {height:g}")


def report_values(binary, directory):
    """The limiting condition and the computed size of the report of the design."""
    status, _, _ = run(binary, directory, [])
    text = (directory / "OUTPUT.TXT").read_text()
    (directory / "OUTPUT.TXT").unlink()
    limiting = re.search(r"Limiting culvert flow condition  =\s+(\S+)", text)
    size = re.search(r"computed \(m\)\s+=\s+(\S+)", text)
    if status not in (0, 5) or not limiting or not size:
        return None
    return limiting.group(1), size.group(1)


def check_case(binary, examples, directory_name, arguments, kind):
    case = f"{directory_name} {' '.join(arguments)}".strip()
    with tempfile.TemporaryDirectory(prefix="culvert-curve-") as temporary:
        work = Path(temporary)
        if directory_name in DESIGNS:
            (work / "INPUT.TXT").write_text(DESIGNS[directory_name])
        else:
            shutil.copy(examples / directory_name / "INPUT.TXT", work / "INPUT.TXT")
        status, table, _ = run(binary, work, ["curve", "--csv", *arguments])
        picture_status, picture, errors = run(binary, work, ["curve", *arguments])
        if status != picture_status:
            fail(case, f"status {picture_status} for the picture, {status} for the table")
        if (work / "OUTPUT.TXT").exists():
            fail(case, "the curve wrote OUTPUT.TXT")
        design = report_values(binary, work)
        tokens = (work / "INPUT.TXT").read_text().splitlines()[5].split()

    rows = list(csv.DictReader(io.StringIO(table.decode())))
    name = next(iter(rows[0]))
    try:
        root = ET.fromstring(picture)
    except ET.ParseError as error:
        fail(case, f"not well-formed XML: {error}")
        return
    check_self_contained(case, root, picture.decode())
    check_text_inside(case, root)

    def elements(cls):
        return [e for e in root.iter() if e.get("class") == cls]

    x_pairs = sorted(
        (float(label.text), float(line.get("x1")))
        for line, label in zip(elements("x-grid"), elements("x-tick")))
    y_pairs = sorted(
        (float(label.text), float(line.get("y1")))
        for line, label in zip(elements("y-grid"), elements("y-tick")))
    for line, label in zip(elements("x-grid"), elements("x-tick")):
        if abs(float(line.get("x1")) - float(label.get("x"))) > TOLERANCE:
            fail(case, f"x tick label {label.text} is not under its grid line")
    px = linear_map(x_pairs, case, "x")
    py = linear_map(y_pairs, case, "y")
    grid = elements("x-grid")[0]
    top, bottom = float(grid.get("y1")), float(grid.get("y2"))
    left, right = px(float(rows[0][name])), px(float(rows[-1][name]))

    ok = [(i, r) for i, r in enumerate(rows) if r["status"] == "ok"]
    page = {i: (px(float(r[name])), py(float(r["size"]))) for i, r in ok}

    # The result line.
    vertices = []  # (point, colour, element index)
    for n, element in enumerate(elements("result")):
        tag = element.tag.replace(SVG, "")
        if tag == "path":
            colour = element.get("stroke")
            points = path_points(element.get("d"))
        else:
            colour = element.get("fill")
            points = [(float(element.get("cx")), float(element.get("cy")))]
        vertices += [(p, colour, n) for p in points]
    if kind == "no result":
        if vertices or ok:
            fail(case, "a result drawn where the whole range has none")
        if not elements("no-result"):
            fail(case, "no note that the range has no result")
        if status != 1:
            fail(case, f"status {status} where no point has a result")
    elif not ok:
        fail(case, "no point with a result")

    labels_of_element = {}
    colour_of_label = {}
    for i, row in ok:
        found = [v for v in vertices if near(v[0], page[i])]
        if not found:
            fail(case, f"no result vertex at {name} = {row[name]}, size {row['size']} ({page[i]})")
        for _, colour, n in found:
            labels_of_element.setdefault(n, set()).add(row["limiting"])
            if colour_of_label.setdefault(row["limiting"], colour) != colour:
                fail(case, f"{row['limiting']} drawn in {colour} and in {colour_of_label[row['limiting']]}")
    for n, labels in labels_of_element.items():
        if len(labels) > 1 and labels not in ({"CR1", "CR2"}, {"PR1", "PR2"}):
            fail(case, f"one result line through {sorted(labels)}")
    # Each vertex is a point with a result (i) or the midpoint of two (i + 0.5), and
    # a line only joins neighbours: it never crosses a point without a result.
    def position(point):
        for i, p in page.items():
            if near(point, p):
                return float(i)
        for i, _ in ok:
            if i + 1 in page and near(point, ((page[i][0] + page[i + 1][0]) / 2, (page[i][1] + page[i + 1][1]) / 2)):
                return i + 0.5
        return None

    previous = None
    for point, _, n in vertices:
        here = position(point)
        if here is None:
            fail(case, f"a result vertex at {point} is neither a point with a result nor between two")
        elif previous is not None and previous[1] == n and abs(here - previous[0]) > 1.0:
            fail(case, f"a result line joins points {previous[0]} and {here}, which are not neighbours")
        previous = (here, n) if here is not None else None

    # Gaps: every point without a result lies in a shaded gap, no point with one does.
    gaps = [(float(g.get("x")), float(g.get("x")) + float(g.get("width"))) for g in elements("gap")]
    for i, row in enumerate(rows):
        x = px(float(row[name]))
        inside = any(a - TOLERANCE <= x <= b + TOLERANCE for a, b in gaps)
        strictly = any(a + TOLERANCE < x < b - TOLERANCE for a, b in gaps)
        if row["status"] != "ok" and not inside:
            fail(case, f"{name} = {row[name]} has no result but no gap")
        if row["status"] == "ok" and strictly:
            fail(case, f"{name} = {row[name]} has a result inside a gap")

    # Candidates stay inside the plot.
    for element in elements("candidate"):
        points = (path_points(element.get("d")) if element.get("d")
                  else [(float(element.get("cx")), float(element.get("cy")))])
        for x, y in points:
            if not (left - TOLERANCE <= x <= right + TOLERANCE and top - TOLERANCE <= y <= bottom + TOLERANCE):
                fail(case, f"a candidate vertex at {(x, y)} is outside the plot")

    # The design point, where the report puts it.
    design_value = float(tokens[VALUE_POSITION[name]])
    markers = elements("design")
    # A label of several lines is read with a blank where each line ends.
    label = " ".join(elements("design-label")[0].itertext()) if elements("design-label") else ""
    if design is not None and float(rows[0][name]) <= design_value <= float(rows[-1][name]):
        limiting, size = design
        if len(markers) != 1:
            fail(case, f"{len(markers)} design markers")
        else:
            cx, cy = float(markers[0].get("cx")), float(markers[0].get("cy"))
            shown = (cy - py(0.0)) / (py(1.0) - py(0.0))
            if abs(cx - px(design_value)) > TOLERANCE or abs(shown - float(size)) > 0.0006:
                fail(case, f"design marker at {(cx, cy)}, the report says {design_value}, {size}")
        if f"{limiting}, " not in label or f" {size} m" not in label:
            fail(case, f"design label {label!r} does not say {limiting} and {size} m")
    elif markers:
        fail(case, "a design marker where the design has no result")

    # The note below the plot names the lines and the shading the plot shows, and no other.
    note = " ".join(" ".join(elements("line-note")[0].itertext()).split()).lower() if elements("line-note") else ""
    for words, drawn in (("thin lines", bool(elements("candidate"))), ("bold", bool(vertices)),
                         ("shaded", bool(gaps))):
        if (words in note) != drawn:
            fail(case, f"the note {note!r} {'lacks' if drawn else 'names'} {words!r}")

    # The legend: the limiting conditions of the points with a result, each once.
    named = [e.text for e in elements("legend-condition")]
    shown = sorted({row["limiting"] for _, row in ok})
    if sorted(named) != shown or len(set(named)) != len(named):
        fail(case, f"the legend names {named}, the result line shows {shown}")


def main():
    binary, examples = sys.argv[1], Path(sys.argv[2])
    for directory_name, arguments, kind in CASES:
        check_case(binary, examples, directory_name, arguments, kind)
    for failure in failures:
        print(failure)
    print(f"{len(CASES)} pictures checked, {len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
