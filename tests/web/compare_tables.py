"""Compares the sized tables that two builds of `culvert batch` wrote for the
same input (scripts/compare-web-numbers).

  compare_tables.py NATIVE.csv WEB.csv

Counts the rows that differ in any byte (a value written in full differs in
any bit), and the rows whose figures differ as the report prints them (three
decimals, five for the critical slope), or whose status, limiting condition or
message differ. Exits 1 when any such printed difference is found.
"""

import csv
import sys

RESULT_FIELDS = ["size"] + [f"{name}_{k}" for k in (1, 2, 3) for name in ("size", "yc", "vc", "sc", "yn")]


def printed(text, decimals):
    try:
        value = float(text)
    except ValueError:
        return text  # empty, NaN, Infinity
    shown = f"{value:.{decimals}f}"
    return shown[1:] if shown.startswith("-") and not shown.strip("-0.") else shown


def main(native_path, web_path):
    with open(native_path, newline="") as a, open(web_path, newline="") as b:
        native, web = list(csv.DictReader(a)), list(csv.DictReader(b))
    if len(native) != len(web):
        sys.exit(f"{len(native)} rows against {len(web)}")
    differing = printed_rows = values = bit_values = 0
    counts = {}
    examples = []
    for x, y in zip(native, web):
        counts[x["status"]] = counts.get(x["status"], 0) + 1
        if x != y:
            differing += 1
        for field in RESULT_FIELDS:
            if x[field] not in ("", "NaN"):
                values += 1
                bit_values += x[field] != y[field]
        words_differ = any(x[f] != y[f] for f in ("status", "limiting", "message", "warnings"))
        figures_differ = any(printed(x[f], 5 if f.startswith("sc") else 3) != printed(y[f], 5 if f.startswith("sc") else 3)
                             for f in RESULT_FIELDS)
        if words_differ or figures_differ:
            printed_rows += 1
            examples.append((x, y))
    print(f"rows: {len(native)} ({', '.join(f'{n} {s}' for s, n in sorted(counts.items()))})")
    print(f"numbers compared: {values}; written differently (a different bit): {bit_values}, in {differing} rows")
    print(f"rows whose printed figures, status, limiting condition or message differ: {printed_rows}")
    for x, y in examples[:5]:
        print(f"  {dict(x)}\n  {dict(y)}")
    return 1 if printed_rows else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
