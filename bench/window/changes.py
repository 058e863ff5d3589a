#!/usr/bin/env python3
"""Times what the colours of the changes cost the window path, in one run.

    changes.py --data FOLDER --window PATH [--baseline PATH] [--runs N] [--pairs PAIR ...]

For every pair the window benchmark runs with Show Changes on and with it off
(--plain), and, when given, a baseline build of the benchmark from before the
colours, taking turns in rotating order. Printed: the medians of Compare Text
(compare, align, mark and the first paint) and of the whole window path (load
and Compare Text), the ratio of the whole path with the colours to the one
without them (the baseline when given) beside its target, and the overview
strip's paint on the pairs with the most rows or runs. Then one page of 60 changed rows of 200
characters: its colours set from nothing, beside their target. Exits 1 when a
target is missed.
"""

import argparse
import os
import re
import statistics
import subprocess
import sys

RATIO_TARGET = 1.05
PAGE_TARGET_MS = 5.0
STRIP_TARGET_MS = 5.0
PAIRS = ["near", "ten", "source", "unrelated1m", "unrelated2m", "stride40k"]
RATIO_PAIRS = {"near", "ten", "source", "unrelated1m"}


def run(command):
    out = subprocess.run(command, check=True, capture_output=True, text=True).stdout
    compare = re.search(r"compare\+align\+mark\+paint (\d+) ms, total (\d+) ms", out)
    strip = re.search(r"strip paint ([\d.]+) ms", out)
    return (int(compare.group(1)), int(compare.group(2)),
            float(strip.group(1)) if strip else None, out)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--data", required=True)
    parser.add_argument("--window", required=True)
    parser.add_argument("--baseline", help="a benchmark build from before the colours")
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--pairs", nargs="*", default=PAIRS)
    args = parser.parse_args()
    status = 0
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")

    kinds = ["on", "off"] + (["base"] if args.baseline else [])
    reference = "base" if args.baseline else "off"
    print(f"{'pair':<12} " + " ".join(f"{k + ' compare':>13} {k + ' total':>11}" for k in kinds) +
          f" {'ratio':>7} {'strip ms':>9}")
    for pair in args.pairs:
        files = [os.path.join(args.data, f"{pair}-{side}.txt") for side in ("left", "right")]
        commands = {"on": [args.window] + files, "off": [args.window, "--plain"] + files,
                    "base": [args.baseline] + files if args.baseline else None}
        times = {k: [] for k in kinds}
        strips = []
        for round_number in range(args.runs):
            shift = round_number % len(kinds)
            for kind in kinds[shift:] + kinds[:shift]:
                compare, total, strip, _ = run(commands[kind])
                times[kind].append((compare, total))
                if kind == "on" and strip is not None:
                    strips.append(strip)
        med = {k: (statistics.median(c for c, _ in v), statistics.median(t for _, t in v))
               for k, v in times.items()}
        ratio = med["on"][1] / med[reference][1]
        strip = statistics.median(strips) if strips else float("nan")
        verdict = ""
        if pair in RATIO_PAIRS:
            ok = ratio <= RATIO_TARGET
            verdict += f"  path {'<=' if ok else 'MISS'}{RATIO_TARGET:g}"
            status |= 0 if ok else 1
        if strips:
            ok = strip <= STRIP_TARGET_MS
            verdict += f"  strip {'<=' if ok else 'MISS'}{STRIP_TARGET_MS:g} ms"
            status |= 0 if ok else 1
        print(f"{pair:<12} " +
              " ".join(f"{med[k][0]:11.0f}ms {med[k][1]:9.0f}ms" for k in kinds) +
              f" {ratio:7.3f} {strip:9.2f}{verdict}")

    out = subprocess.run([args.window, "--page"], check=True, capture_output=True, text=True,
                         env=env).stdout
    page = re.search(r"page colours ([\d.]+) ms, page with paint ([\d.]+) ms, rows (\d+)", out)
    colours, painted, rows = float(page.group(1)), float(page.group(2)), int(page.group(3))
    ok = colours <= PAGE_TARGET_MS
    status |= 0 if ok else 1
    print(f"\none page of 60 changed rows of 200 characters ({rows} rows in view): colours "
          f"{colours:.2f} ms ({'<=' if ok else 'MISS'}{PAGE_TARGET_MS:g} ms), "
          f"with the paint {painted:.2f} ms")
    print(f"{args.runs} runs each, medians; compare = compare, align, mark and first paint; "
          f"ratio = total with the colours / total {'of the baseline' if args.baseline else 'without them'}")
    return status


if __name__ == "__main__":
    sys.exit(main())
