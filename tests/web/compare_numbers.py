"""Compares the output of two builds of random_designs (tests/web/random_designs.cpp).

  compare_numbers.py NATIVE.txt WEB.txt

Counts the designs and the values that differ in any bit, and the designs whose
printed figures differ as each build's report prints them (three decimals,
five for the critical slope; the limiting condition; the exit status of a
run-ending diagnostic). Checks too that each build writes the shortest text of
a value that is the same in both builds alike. Exits 1 when any printed figure
or any such text differs.
"""

import math
import sys


def read(path):
    with open(path) as f:
        return [line.split() for line in f]


def main(native_path, web_path):
    native, web = read(native_path), read(web_path)
    if len(native) != len(web):
        sys.exit(f"{len(native)} designs against {len(web)}")
    designs = bit_designs = values = bit_values = printed_designs = nan_designs = ended = text_faults = 0
    examples = []
    for number, (a, b) in enumerate(zip(native, web), start=1):
        designs += 1
        if a[:11] != b[:11]:
            sys.exit(f"design {number}: the two builds drew different designs")
        if a[11] == "END" or b[11] == "END":
            ended += 1
            if a != b:
                bit_designs += 1
                printed_designs += 1
                examples.append((number, a, b))
            continue
        x = [float.fromhex(v) for v in a[11:26]]
        nan_designs += any(math.isnan(v) for v in x)
        differing = [k for k in range(15) if a[11 + k] != b[11 + k]]
        values += 15
        bit_values += len(differing)
        bit_designs += bool(differing) or a[26] != b[26]
        shortest_a, shortest_b = a[28].split("|"), b[28].split("|")
        if any(shortest_a[1 + k] != shortest_b[1 + k] for k in range(15) if k not in differing):
            text_faults += 1
            examples.append((number, a, b))
        # The limiting condition and the fifteen printed figures.
        if a[26:28] != b[26:28]:
            printed_designs += 1
            examples.append((number, a, b))
    print(f"designs: {designs} ({ended} end with a diagnostic, {nan_designs} have a NaN among their values)")
    print(f"values compared: {values}; differing in any bit: {bit_values} in {bit_designs} designs")
    print(f"designs whose printed figures or limiting condition differ: {printed_designs}")
    print(f"designs with the same value written as different shortest text: {text_faults}")
    for number, a, b in examples[:10]:
        print(f"  design {number}: {' '.join(a)}\n           {' '.join(b)}")
    return 1 if printed_designs or text_faults else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
