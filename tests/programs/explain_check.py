"""Whole-program tests of `culvert explain`: the built binary in a temporary
directory, its JSON parsed with Python's standard library.

  explain_check.py CULVERT EXAMPLES PROGRAM_CASES EXPECTED

EXAMPLES and PROGRAM_CASES hold directories with an INPUT.TXT (and the
reviewed OUTPUT.TXT of the run without arguments); EXPECTED the reviewed
explanations of the examples (NAME.txt, and NAME.json for some).
"""

import json
import math
import os
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

BINARY = EXAMPLES = CASES = EXPECTED = None

KEYS = ("Q", "S0", "L", "HW", "TW", "n", "Ke", "Kx", "given")
HEADINGS = ("Q", "S0", "L", "HW", "TW", "n", "Ke", "Kx", "G")


def box(Q, S0, L, HW, TW, given, n=0.013, Ke=0.5, Kx=1.0):
    return {"Q": Q, "S0": S0, "L": L, "HW": HW, "TW": TW, "n": n, "Ke": Ke, "Kx": Kx, "given": given}


def pipe(Q, S0, L, HW, TW, n=0.013, Ke=0.5, Kx=1.0):
    return box(Q, S0, L, HW, TW, None, n, Ke, Kx)


def input_text(mode, inlet, design):
    """An INPUT.TXT; every number in the shortest form that reads back to it (Python's repr)."""
    count = 8 if mode == 3 else 9
    values = " ".join(repr(float(design[k])) for k in KEYS[:count])
    return f"explain test\n\n\n{mode} {inlet}\n{' '.join(HEADINGS[:count])}\n{values}\n"


def strict_json(text):
    """JSON as RFC 8259 has it: NaN and the infinities are not numbers there."""
    def refuse(constant):
        raise ValueError(f"{constant} is not JSON")
    return json.loads(text, parse_constant=refuse)


def report_field(value, decimals):
    """A number of the report's table (Fw.d): no minus sign on a value that rounds to zero."""
    text = f"{value:.{decimals}f}"
    return text[1:] if text.startswith("-") and float(text) == 0 else text


def report_table(report):
    """The candidate rows, the limiting condition and the computed size of a report."""
    rows, limiting, size = [], None, None
    for line in report.split("\r\n"):
        words = line.split()
        if len(words) == 6 and words[0] in ("CBn", "CBa", "CR", "PFn", "PFa", "PR"):
            rows.append(words)
        if line.startswith("   Limiting culvert flow condition"):
            limiting = words[-1]
        if "computed (m)" in line:
            size = words[-1]
    return rows, limiting, size


class InTemporaryDirectory(unittest.TestCase):
    def setUp(self):
        self.dir = pathlib.Path(tempfile.mkdtemp(prefix="culvert-explain-"))

    def tearDown(self):
        shutil.rmtree(self.dir)

    def run_binary(self, *args, text=None):
        if text is not None:
            (self.dir / "INPUT.TXT").write_text(text)
        done = subprocess.run([BINARY, *args], cwd=self.dir, capture_output=True)
        return done.returncode, done.stdout, done.stderr

    def explain(self, mode, inlet, design):
        """The JSON of a design, and its exit status; nothing else written anywhere."""
        status, out, err = self.run_binary("explain", "--json", text=input_text(mode, inlet, design))
        self.assertEqual(err, b"")
        self.assertEqual(sorted(p.name for p in self.dir.iterdir()), ["INPUT.TXT"])
        explained = strict_json(out.decode("utf-8"))
        self.assertEqual(explained["status"], status)
        return explained

    def comparison(self, explained, limit, text):
        [test] = [t for t in explained["tests"] if t["limit"] == limit]
        [found] = [c for c in test["comparisons"] if c["text"] == text]
        return found


def case_directories():
    for folder in (EXAMPLES, CASES):
        for directory in sorted(pathlib.Path(folder).iterdir()):
            if (directory / "INPUT.TXT").exists():
                yield directory


class TheExamples(InTemporaryDirectory):
    def test_the_text_and_json_of_each_example_as_reviewed(self):
        for directory in sorted(pathlib.Path(EXAMPLES).iterdir()):
            if not (directory / "INPUT.TXT").exists():
                continue
            with self.subTest(example=directory.name):
                shutil.copy(directory / "INPUT.TXT", self.dir / "INPUT.TXT")
                status, out, err = self.run_binary("explain")
                expected = pathlib.Path(EXPECTED) / (directory.name + ".txt")
                self.assertEqual(out.decode("utf-8"), expected.read_text())
                self.assertEqual(err, b"")
                self.assertTrue(all(len(line) <= 80 for line in out.decode("utf-8").splitlines()))
                # A number keeps its unit on its line.
                self.assertEqual([line for line in out.decode("utf-8").splitlines()
                                  if re.match(r"\s+(m|m3/s|m/s|m/m)\b", line)], [])
                reviewed_json = pathlib.Path(EXPECTED) / (directory.name + ".json")
                if reviewed_json.exists():
                    json_status, json_out, _ = self.run_binary("explain", "--json")
                    self.assertEqual(json_out, reviewed_json.read_bytes())
                    self.assertEqual(json_status, status)

    def test_status_and_candidates_are_the_reports(self):
        """For every example and program case: the report run's exit status; the candidates,
        the limiting condition and the size at the report's precision; OUTPUT.TXT untouched."""
        for directory in case_directories():
            with self.subTest(case=directory.name):
                shutil.copy(directory / "INPUT.TXT", self.dir / "INPUT.TXT")
                report_status, _, _ = self.run_binary()
                report_path = self.dir / "OUTPUT.TXT"
                report = report_path.read_bytes() if report_path.exists() else None
                status, out, err = self.run_binary("explain", "--json")
                self.assertEqual(status, report_status)
                self.assertEqual(report_path.read_bytes() if report_path.exists() else None, report)
                explained = strict_json(out.decode("utf-8"))
                self.assertEqual(explained["status"], report_status)
                rows, limiting, size = report_table(report.decode("latin-1") if report else "")
                if not rows:
                    continue
                shown = [[c["label"], report_field(c["size"], 3), report_field(c["yc"], 3), report_field(c["vc"], 3),
                          report_field(c["sc"], 5), report_field(c["yn"], 3)] for c in explained["candidates"]]
                self.assertEqual(shown, rows)
                self.assertEqual(explained["limiting"], limiting)
                self.assertEqual(report_field(explained["size"], 3), size)

    def test_explain_reads_the_file_it_is_given(self):
        source = pathlib.Path(EXAMPLES) / "height-unsubmerged" / "INPUT.TXT"
        status, out, _ = self.run_binary("explain", "--json", "--input", str(source))
        self.assertEqual(status, 0)
        self.assertEqual(strict_json(out.decode())["limiting"], "CR1")
        self.assertEqual(list(self.dir.iterdir()), [])


# Designs that, taken together, make every comparison of every test hold and
# fail at least once, for each run kind and inlet option.
COVERING_DESIGNS = {
    (1, 1): [box(10.05, 0.001, 43, 0.75, 1.61, 2.1), box(17.52, 0.0034, 59, 0.66, 2.58, 1.9),
             box(1.17, 0.0047, 18, 0.91, 0.18, 3.3)],
    (1, 2): [box(9.66, 0.001, 45, 2.85, 0.71, 1.7), box(16.69, 0.0243, 16, 3.74, 2.03, 1.8)],
    (2, 1): [box(22.57, 0.0318, 29, 0.83, 2.62, 3.3), box(2.45, 0.0007, 41, 0.92, 0.48, 1.9),
             box(20.34, 0.0545, 28, 3.93, 1.3, 2.2)],
    (2, 2): [box(9.68, 0.0009, 12, 3.01, 2.19, 2.8), box(17.0, 0.0546, 24, 1.73, 0.96, 3.2),
             box(11.31, 0.0005, 59, 3.27, 0.38, 1.3), box(6.56, 0.0264, 55, 0.93, 1.5, 2.7),
             box(8.87, 0.0425, 28, 1.46, 2.68, 1.7)],
    (3, 1): [pipe(8.98, 0.0355, 48, 1.4, 1.21), pipe(2.17, 0.001, 40, 2.87, 1.81), pipe(29.5, 0.0005, 30, 2.37, 0.16)],
    (3, 2): [pipe(9.82, 0.013, 32, 3.37, 2.04), pipe(15.14, 0.0372, 45, 2.02, 1.32), pipe(5.2, 0.0007, 37, 2.34, 0.56)],
}

# The comparisons of each inlet option's tests in the order of the method's
# tables, by run kind (the width run compares with the given height H).
TABLES = {
    (1, 1): [["S0 < Sc", "TW < yc"], ["CHOSEN < w", "TW < H", "S0 < Sc", "yc <= TW"],
             ["CHOSEN < w", "TW <= H", "S0 >= Sc"], ["CHOSEN < w", "TW > H", "S0 >= Sc"]],
    (1, 2): [["TW < H", "yn >= H"], ["CHOSEN < w", "TW > H", "yn >= H"],
             ["CHOSEN < w", "TW < H", "yn < H"], ["CHOSEN < w", "TW >= H", "yn < H"]],
    (2, 1): [["TW < yc", "S0 < Sc", "1.2 h >= HW"], ["CHOSEN < h", "TW < h", "yc <= TW", "S0 < Sc", "1.2 h >= HW"],
             ["CHOSEN < h", "TW <= h", "S0 >= Sc", "1.2 h >= HW"], ["CHOSEN < h", "TW > h", "S0 >= Sc", "1.2 h >= HW"]],
    (2, 2): [["yn >= h", "TW < h", "1.2 h < HW"], ["CHOSEN < h", "yn >= h", "TW >= h", "1.2 h < HW"],
             ["CHOSEN < h", "yn < h", "TW < h", "1.2 h < HW"], ["CHOSEN < h", "yn < h", "TW >= h", "1.2 h < HW"]],
}
TABLES[(3, 1)] = [[c.replace(" h", " D") for c in test] for test in TABLES[(2, 1)]]
TABLES[(3, 2)] = [[c.replace(" h", " D") for c in test] for test in TABLES[(2, 2)]]

RELATIONS = {"<": lambda a, b: a < b, "<=": lambda a, b: a <= b, ">": lambda a, b: a > b, ">=": lambda a, b: a >= b}


class TheTests(InTemporaryDirectory):
    def test_every_comparison_holds_and_fails_for_each_run_kind_and_inlet(self):
        for (mode, inlet), designs in COVERING_DESIGNS.items():
            with self.subTest(mode=mode, inlet=inlet):
                seen = set()
                for design in designs:
                    explained = self.explain(mode, inlet, design)
                    tests = explained["tests"]
                    self.assertEqual([t["limit"] for t in tests], [1, 2, 3, 4])
                    self.assertEqual([[c["text"] for c in t["comparisons"]] for t in tests], TABLES[(mode, inlet)])
                    chosen = 0.0
                    for t in tests:
                        for i, c in enumerate(t["comparisons"]):
                            # What each comparison says it found is what its values say.
                            relation = c["text"].split(" ")[-2]
                            self.assertEqual(c["holds"], RELATIONS[relation](c["left"], c["right"]), c)
                            seen.add((t["limit"], i, c["holds"]))
                        self.assertEqual(t["passes"], all(c["holds"] for c in t["comparisons"]))
                        # CHOSEN is the size of the candidate of the last test before that passed.
                        if t["limit"] > 1:
                            self.assertEqual(t["comparisons"][0]["left"], chosen)
                        if t["passes"] and t["limit"] < 4:
                            chosen = explained["candidates"][t["limit"] - 1]["size"]
                    # The limiting condition is the last test that passed.
                    passed = [t["label"] for t in tests if t["passes"]]
                    self.assertEqual(explained["limiting"], passed[-1] if passed else None)
                missing = [(limit + 1, i, holds) for limit, test in enumerate(TABLES[(mode, inlet)])
                           for i in range(len(test)) for holds in (True, False) if (limit + 1, i, holds) not in seen]
                self.assertEqual(missing, [], "comparisons (test, index, holds) never seen")

    def test_exact_boundaries(self):
        """A design value set to the shortest decimal of the computed value it is compared with:
        both sides are then the same double, and only the relations with equality hold. The
        computed side must not move with the value set (a few rounds reach a fixed point)."""
        hu = box(5.0, 0.01, 30, 1.0, 0.3, 2.0)  # examples/height-unsubmerged
        w1 = box(10.05, 0.001, 43, 0.75, 1.61, 2.1)
        w2 = box(9.66, 0.001, 45, 2.85, 0.71, 1.7)
        h2 = box(9.68, 0.0009, 12, 3.01, 2.19, 2.8)
        d1 = pipe(8.98, 0.0355, 48, 1.4, 1.21)
        d2 = pipe(5.2, 0.0007, 37, 2.34, 0.56)
        cases = [
            # mode, inlet, design, test, comparison, design value set, holds at equality
            (1, 1, w1, 1, "S0 < Sc", "S0", False),
            (1, 1, w1, 1, "TW < yc", "TW", False),
            (1, 1, w1, 2, "TW < H", "TW", False),
            (1, 1, w1, 3, "TW <= H", "given", True),
            (1, 1, w1, 3, "S0 >= Sc", "S0", True),
            (1, 1, w1, 4, "TW > H", "TW", False),
            (1, 2, w2, 2, "TW > H", "given", False),
            (1, 2, w2, 4, "TW >= H", "TW", True),
            (2, 1, hu, 1, "TW < yc", "TW", False),
            (2, 1, hu, 2, "yc <= TW", "TW", True),
            (2, 1, hu, 1, "S0 < Sc", "S0", False),
            (2, 1, hu, 3, "S0 >= Sc", "S0", True),
            (2, 1, hu, 3, "TW <= h", "TW", True),
            (2, 1, hu, 4, "TW > h", "TW", False),
            (2, 1, hu, 3, "1.2 h >= HW", "HW", True),
            (2, 2, h2, 1, "TW < h", "TW", False),
            (2, 2, h2, 4, "TW >= h", "TW", True),
            (3, 1, d1, 1, "TW < yc", "TW", False),
            (3, 1, d1, 2, "S0 < Sc", "S0", False),
            (3, 1, d1, 3, "TW <= D", "TW", True),
            (3, 1, d1, 1, "1.2 D >= HW", "HW", True),
            (3, 2, d2, 3, "TW < D", "TW", False),
            (3, 2, d2, 4, "TW >= D", "TW", True),
        ]
        for mode, inlet, design, limit, text, key, holds in cases:
            with self.subTest(mode=mode, inlet=inlet, comparison=text, set=key):
                design_side = "left" if text.split(" ")[0] in ("TW", "S0") else "right"
                if key == "given":
                    design_side = "right"
                computed_side = "right" if design_side == "left" else "left"
                design = dict(design)
                c = self.comparison(self.explain(mode, inlet, design), limit, text)
                for _ in range(6):
                    design[key] = float(repr(c[computed_side]))
                    c = self.comparison(self.explain(mode, inlet, design), limit, text)
                    if c["left"] == c["right"]:
                        break
                self.assertEqual(c["left"], c["right"], "no exact boundary reached")
                self.assertEqual(c["holds"], holds)


class NoSuitableCondition(InTemporaryDirectory):
    def test_one_sentence_per_candidate_names_its_first_failing_comparison(self):
        cases = [
            (2, 1, box(5.0, 0.01, 30, 2.5, 1.0, 2.0), [  # examples/no-suitable-condition
                "CBn: TW = 1 m is not less than yc = 0.860 m: the tailwater is at or above critical depth",
                "CBa: S0 = 0.01 is not less than Sc = 0.00399: the slope is steep for this flow",
                "CR: 1.2 x 1.172 m = 1.407 m is less than HW = 2.5 m: the inlet would be submerged"],
             "a submerged inlet gives PFa, 0.603 m"),
            (3, 2, pipe(2.0, 0.01, 30, 0.5, 0.3), [  # tests/programs/diameter-failed-searches
                "PFn: yn is not a number, and no comparison with it holds",
                "PFa: its search found no diameter (D = -9999.999)",
                "PR: its search found no diameter (D = -9999.999)"],
             "an unsubmerged inlet gives CR1, 1.087 m"),
        ]
        for mode, inlet, design, sentences, other in cases:
            with self.subTest(mode=mode, inlet=inlet):
                explained = self.explain(mode, inlet, design)
                self.assertEqual((explained["status"], explained["outcome"], explained["limiting"], explained["size"]),
                                 (1, "no_suitable_condition", None, None))
                self.assertEqual([c["failing"] for c in explained["candidates"]], sentences)
                self.assertTrue(all(not t["passes"] for t in explained["tests"]))
                self.assertEqual(explained["other_inlet"]["sentence"], other)
                self.assertTrue(explained["message"].startswith("no flow condition suits this design ("))
                self.assertTrue(explained["message"].endswith("; " + other))

    def test_the_text_says_it_in_words(self):
        status, out, _ = self.run_binary("explain", text=input_text(2, 1, box(5.0, 0.01, 30, 2.5, 1.0, 2.0)))
        self.assertEqual(status, 1)
        text = out.decode()
        self.assertIn("Result: no flow condition suits this design (exit status 1)\n", text)
        self.assertIn("  CR: 1.2 x 1.172 m = 1.407 m is less than HW = 2.5 m: the inlet would be\n    submerged\n",
                      text)


class WhatToChange(InTemporaryDirectory):
    def test_each_suggestion_run_again_from_its_json_value_gives_its_size(self):
        """Every entry of `suggestions`, written into INPUT.TXT as the JSON gives it and explained
        again: a completed sizing with the condition and the size named (and, for a short
        standard check, a check that is enough); the list is empty where nothing is short."""
        cases = [
            (2, 1, box(5.0, 0.01, 30, 2.5, 1.0, 2.0), "no_suitable_condition"),  # examples/no-suitable-condition
            (1, 1, box(7.0, 0.0007, 37, 0.7, 0.64, 3.2), "no_suitable_condition"),
            (3, 2, pipe(2.07, 0.0316, 58, 2.96, 1.32), "completed"),  # short: a higher HW is enough
        ]
        for mode, inlet, design, outcome in cases:
            with self.subTest(mode=mode, inlet=inlet):
                explained = self.explain(mode, inlet, design)
                self.assertEqual(explained["outcome"], outcome)
                short = outcome == "completed"
                self.assertTrue(explained["suggestions"])
                for entry in explained["suggestions"]:
                    self.assertEqual(list(entry), ["change", "value", "limiting", "size"])
                    changed_mode, changed_inlet, changed = mode, inlet, dict(design)
                    if entry["change"] == "INLET":
                        changed_inlet = entry["value"]
                    else:
                        changed["HW" if entry["change"] == "HW" else "given"] = entry["value"]
                    again = self.explain(changed_mode, changed_inlet, changed)
                    self.assertEqual((again["outcome"], again["limiting"], again["size"]),
                                     ("completed", entry["limiting"], entry["size"]))
                    if short:
                        self.assertTrue(again["standard_check"]["enough"])
                        self.assertEqual(again["suggestions"], [])
        status, out, _ = self.run_binary("explain", text=input_text(2, 1, box(5.0, 0.01, 30, 2.5, 1.0, 2.0)))
        self.assertIn("\nWhat to change\n", out.decode())
        self.assertIn("  The whole picture: culvert curve --vary HW\n", out.decode())


    def test_a_short_size_names_what_to_keep_each_checked_again(self):
        """Where the standard check finds the method's size short, `without_sizing_again` keeps
        the size and names the HW it needs, or keeps HW and names the least size: `culvert check`
        of each, from its JSON value, is enough, and a millimetre less is not."""
        cases = [
            (3, 2, pipe(3.0, 0.005, 40.0, 1.5, 0.4)),  # examples/diameter-submerged: both entries
            (2, 1, box(5.0, 0.01, 30, 1.0, 0.3, 2.0)),  # examples/height-unsubmerged: no least size
            (1, 1, box(7.0, 0.004, 37, 2.0, 0.64, 2.0)),
        ]
        for mode, inlet, design in cases:
            with self.subTest(mode=mode, inlet=inlet):
                explained = self.explain(mode, inlet, design)
                self.assertEqual(explained["outcome"], "completed")
                self.assertFalse(explained["standard_check"]["enough"])
                entries = explained["without_sizing_again"]
                self.assertEqual([e["keep"] for e in entries],
                                 ["size"] + (["HW"] if explained["standard_check"]["least_size"] else []))
                for entry in entries:
                    self.assertEqual(list(entry), ["keep", "HW", "size"])
                    if entry["keep"] == "size":
                        self.assertEqual(entry["size"], explained["size"])
                        near = (dict(design, HW=round(entry["HW"] - 0.001, 3)), entry["size"])
                    else:
                        self.assertEqual(entry["HW"], design["HW"])
                        self.assertEqual(entry["size"], explained["standard_check"]["least_size"])
                        near = (design, round(entry["size"] - 0.001, 3))
                    for changed, size, status in ((dict(design, HW=entry["HW"]), entry["size"], 0), (*near, 7)):
                        (self.dir / "INPUT.TXT").write_text(input_text(mode, inlet, changed))
                        self.assertEqual(self.run_binary("check", "--size", repr(size))[0], status, (entry, changed))
                _, text, _ = self.run_binary("explain", text=input_text(mode, inlet, design))
                self.assertIn("  Without sizing again, by the standard check:\n", text.decode())
        # A size that is enough, and no size at all: no such field.
        enough = self.explain(3, 2, pipe(2.07, 0.0316, 58, 3.654, 1.32))
        self.assertTrue(enough["standard_check"]["enough"])
        self.assertNotIn("without_sizing_again", enough)
        self.assertNotIn("without_sizing_again", self.explain(2, 1, box(5.0, 0.01, 30, 2.5, 1.0, 2.0)))


class MinimumEnergy(InTemporaryDirectory):
    def test_information_only(self):
        """The minimum specific energy of an unsubmerged result stays as information; the
        warning it gave was replaced by the standard check's."""
        explained = self.explain(2, 1, box(5.0, 0.01, 30, 1.0, 0.3, 2.0))  # examples/height-unsubmerged
        self.assertEqual(explained["headwater_check"]["enough"], False)
        self.assertFalse([w for w in explained["warnings"] if "needs a headwater of at least" in w])

    def test_none_for_a_submerged_inlet_or_without_a_result(self):
        for mode, inlet, design in ((2, 2, box(9.68, 0.0009, 12, 3.01, 2.19, 2.8)),
                                    (2, 1, box(5.0, 0.01, 30, 2.5, 1.0, 2.0))):
            with self.subTest(mode=mode, inlet=inlet):
                self.assertIsNone(self.explain(mode, inlet, design)["headwater_check"])


class StandardCheck(InTemporaryDirectory):
    FIELDS = ["entrance", "size", "hw_inlet", "hw_outlet", "control", "hw", "allowed", "enough", "outlet_depth",
              "outlet_velocity", "least_size"]

    def check(self, *args):
        status, out, err = self.run_binary("check", "--json", *args)
        return status, strict_json(out.decode()), err

    def test_explain_and_check_agree_at_and_just_below_the_headwater_needed(self):
        """culvert check of the size found gives explain's object; with HW set to exactly the
        headwater the check needs it is enough, with the next double below it is not."""
        designs = [
            (2, box(5.0, 0.01, 30, 1.0, 0.3, 2.0)),  # examples/height-unsubmerged: CR1
            (3, pipe(8.98, 0.0355, 48, 1.4, 1.21)),
            (1, box(2.0, 0.01, 30, 1.5, 0.3, 2.0)),
        ]
        for mode, design in designs:
            with self.subTest(mode=mode):
                explained = self.explain(mode, 1, design)
                check = explained["standard_check"]
                self.assertEqual(list(check), self.FIELDS)
                self.assertEqual(check["size"], explained["size"])
                self.assertEqual(check["hw"], max(check["hw_inlet"], check["hw_outlet"]))
                warned = [w for w in explained["warnings"] if w.startswith("by the ")]
                self.assertEqual(len(warned), 0 if check["enough"] else 1)
                status, checked, _ = self.check("--size", repr(explained["size"]))
                self.assertEqual(checked, check)
                self.assertEqual(status, 0 if check["enough"] else 7)
                needed = check["hw"]
                for HW, enough in ((needed, True), (math.nextafter(needed, 0.0), False)):
                    (self.dir / "INPUT.TXT").write_text(input_text(mode, 1, dict(design, HW=HW)))
                    status, checked, _ = self.check("--size", repr(explained["size"]))
                    self.assertEqual((checked["hw"], checked["allowed"], checked["enough"]), (needed, HW, enough))
                    self.assertEqual(status, 0 if enough else 7)

    def test_every_run_kind_and_inlet_carries_it(self):
        for mode, inlet, design in ((1, 2, box(9.0, 0.005, 30, 3.0, 0.5, 1.5)),
                                    (2, 2, box(9.68, 0.0009, 12, 3.01, 2.19, 2.8)),
                                    (3, 2, pipe(3.0, 0.01, 40, 2.5, 0.5))):
            with self.subTest(mode=mode, inlet=inlet):
                explained = self.explain(mode, inlet, design)
                self.assertEqual(explained["outcome"], "completed")
                self.assertEqual(explained["standard_check"]["size"], explained["size"])
                least = explained["standard_check"]["least_size"]
                if least is not None:
                    # The least size is enough, and a millimetre less is not.
                    self.assertEqual(self.check("--size", repr(least))[0], 0)
                    self.assertEqual(self.check("--size", repr(round(least - 0.001, 3)))[0], 7)

    def test_null_without_a_result(self):
        self.assertIsNone(self.explain(2, 1, box(5.0, 0.01, 30, 2.5, 1.0, 2.0))["standard_check"])

    def test_entrances_and_refused_options(self):
        (self.dir / "INPUT.TXT").write_text(input_text(3, 1, pipe(2.0, 0.01, 30, 1.8, 0.3)))
        _, default, _ = self.check("--size", "1.2")
        _, mitered, _ = self.check("--size", "1.2", "--entrance", "CMP-Mitered")
        self.assertEqual((default["entrance"], mitered["entrance"]), ("concrete-square-headwall", "cmp-mitered"))
        self.assertNotEqual(default["hw_inlet"], mitered["hw_inlet"])
        self.assertEqual(default["hw_outlet"], mitered["hw_outlet"])
        for args, words in ((["--size", "1.2", "--entrance", "box-wingwall-0"],
                             b"culvert: check: the entrance box-wingwall-0 is one of a box; the entrances of a pipe "
                             b"are concrete-square-headwall, "),
                            (["--size", "1.2", "--entrance", "square"], b"culvert: check: unknown entrance 'square'"),
                            (["--size", "-1"], b"culvert: check: --size -1 is not a positive number"),
                            (["--size", "1,2"], b"culvert: check: --size 1,2 is not a positive number")):
            with self.subTest(args=args):
                status, out, err = self.run_binary("check", *args)
                self.assertEqual((status, out), (2, b""))
                self.assertTrue(err.startswith(words), err)
        # A value no culvert can have: refused as input, as the report run refuses it.
        status, out, err = self.run_binary("check", "--size", "1.2", text=input_text(3, 1, pipe(0.0, 0.01, 30, 1.8, 0.3)))
        self.assertEqual((status, out), (2, b""))
        self.assertTrue(err.endswith(b"line 6: the discharge Q = 0.0 m3/s must be above 0\n"), err)
        # Values that give no headwater: said on standard error, status 1, nothing printed.
        status, out, err = self.run_binary("check", "--size", "1e300", text=input_text(3, 1, pipe(2.0, 0.01, 30, 1.8, 0.3)))
        self.assertEqual((status, out), (1, b""))
        self.assertTrue(err.endswith(b"culvert: check: the standard check of the diameter 1e+300 m gives a headwater "
                                     b"that is not a number\n"), err)
        # explain refuses it too, as an input diagnostic.
        status, out, err = self.run_binary("explain", text=input_text(2, 1, box(5.0, 0.01, 30, 1.0, 0.3, 0.0)))
        self.assertEqual((status, out), (2, b""))
        self.assertIn(b"the given width G = 0.0 m must be above 0", err)
        status, out, err = self.run_binary("explain", "--entrance", "cmp-mitered",
                                           text=input_text(2, 1, box(5.0, 0.01, 30, 1.0, 0.3, 2.0)))
        self.assertEqual((status, out), (2, b""))
        self.assertIn(b"the entrance cmp-mitered is one of a pipe; the entrances of a box are", err)
        self.assertEqual(sorted(p.name for p in self.dir.iterdir()), ["INPUT.TXT"])


class NumbersAsAPersonReadsThem(InTemporaryDirectory):
    def test_no_long_digit_runs_in_computed_figures(self):
        """Computed figures in sentences and tables: three decimals, or seven significant digits
        with an exponent; never the binary value's last digits (1.2 x 1.5 is 1.8, not
        1.7999999999999998) nor hundreds of digits (Q = 1e300)."""
        import re
        cases = [
            (1, 1, box(5.0, 0.01, 30, 2.0, 0.3, 1.5)),    # the headwater error: 1.2 times 1.5
            (2, 1, box(1e300, 0.01, 30, 1.0, 0.3, 2.0)),  # huge critical values
            (2, 2, box(1e300, 0.01, 30, 3.0, 0.3, 2.0)),
        ]
        for mode, inlet, design in cases:
            with self.subTest(mode=mode, inlet=inlet, Q=design["Q"]):
                (self.dir / "INPUT.TXT").write_text(input_text(mode, inlet, design))
                _, out, err = self.run_binary("explain")
                _, _, report_err = self.run_binary()
                for text in (out.decode(), report_err.decode()):
                    self.assertIsNone(re.search(r"\d{9,}", text), text)
        (self.dir / "INPUT.TXT").write_text(input_text(1, 1, box(5.0, 0.01, 30, 2.0, 0.3, 1.5)))
        _, _, err = self.run_binary()
        self.assertIn(b"exceeds 1.2 times the given height (1.8 m)", err)


class OutcomesWithoutAResult(InTemporaryDirectory):
    def test_each_says_why_with_the_report_runs_status(self):
        cases = [
            # INPUT.TXT, status, outcome, words of the message
            (input_text(1, 1, box(5.0, 0.01, 30, 2.41, 1.2, 2.0)), 1, "headwater_error",
             "the headwater depth HW = 2.41 m exceeds 1.2 times the given height (2.4 m)"),
            (input_text(2, 1, box(5.0, -0.01, 30, 1.0, 0.3, 2.0)), 3, "arithmetic_failure",
             "square root: domain error (argument is negative or not a number) while computing the normal "
             "depth of the given width; hint: the slope S0 = -0.01 is negative"),
            (input_text(2, 3, box(5.0, 0.01, 30, 1.0, 0.3, 2.0)), 1, "unknown_inlet", "INLET = 3"),
            (input_text(1, 1, box(10.05, 0.001, 43, 0.75, 1.61, 2.1)), 5, "search_limit",
             "the computed width of CBa (5.050 m) is a search limit"),
            # The report run never reads the values of a run kind it does not know.
            ("title\n\n\n7 1\nheadings\nnot numbers at all\n", 1, "unknown_run_kind", "MODE = 7"),
        ]
        for text, status, outcome, words in cases:
            with self.subTest(outcome=outcome, status=status):
                report_status, _, _ = self.run_binary(text=text)
                (self.dir / "OUTPUT.TXT").unlink(missing_ok=True)
                explain_status, out, err = self.run_binary("explain", "--json")
                self.assertEqual((explain_status, report_status), (status, status))
                self.assertEqual(err, b"")
                explained = strict_json(out.decode())
                self.assertEqual((explained["status"], explained["outcome"]), (status, outcome))
                self.assertIn(words, explained["message"])
                if outcome != "search_limit":
                    self.assertEqual((explained["candidates"], explained["tests"]), ([], []))
                    self.assertIsNone(explained["limiting"])
                text_status, text_out, _ = self.run_binary("explain")
                self.assertEqual(text_status, status)
                self.assertIn(words, " ".join(text_out.decode().split()))

    def test_an_input_diagnostic_ends_it_as_it_ends_the_report_run(self):
        for text in (None, "title\n\n\n2 1\nheadings\n5.0 0.0l 30 1 0.3 0.013 0.5 1 2\n"):
            with self.subTest(input=text):
                if text is not None:
                    (self.dir / "INPUT.TXT").write_text(text)
                report_status, _, report_err = self.run_binary()
                status, out, err = self.run_binary("explain", "--json")
                self.assertEqual((status, report_status), (2, 2))
                self.assertEqual(out, b"")
                self.assertEqual(err, report_err)


def main():
    global BINARY, EXAMPLES, CASES, EXPECTED
    if len(sys.argv) < 5:
        sys.exit(__doc__)
    BINARY, EXAMPLES, CASES, EXPECTED = (os.path.abspath(a) for a in sys.argv[1:5])
    unittest.main(argv=[sys.argv[0], *sys.argv[5:]], verbosity=1)


if __name__ == "__main__":
    main()
