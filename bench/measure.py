#!/usr/bin/env python3
"""Times programs on the benchmark pairs and prints ratios against GNU diff.

    measure.py --data FOLDER --runs N --program NAME=PATH [--program ...]

Each program is run as `PATH LEFT RIGHT` with its output thrown away; GNU diff
is always measured too. The programs take turns within every round, in an
order that rotates from round to round, so a slow moment of the machine hits
them alike. Reported: the median wall time of the whole process and the
largest peak resident memory of the runs (from the kernel's accounting of the
child, as getrusage reports it). The program named compare is also timed under
each compare option on the 1M-line pairs, as a ratio to itself with all off.
"""

import argparse
import math
import os
import statistics
import subprocess
import sys
import time

# pair: (time target as a ratio to diff or None, memory target or None)
PAIRS = {
    "near": (0.3, 1.0),
    "ten": (1.0, None),
    "source": (1.0, None),
    "unrelated": (10.0, None),
    "stride10k": (10.0, None),
    "stride20k": (10.0, None),
    "stride40k": (10.0, None),
    "unrelated1m": (None, None),
    "unrelated2m": (None, None),
    "near5m": (0.3, 1.0),
    "longline": (None, None),
}

# The engine under each compare option against itself with all off, on the 1M-line
# pairs, both measured in the same rounds: (name, arguments, time target as a ratio).
OPTION_PAIRS = ["near", "ten", "source", "unrelated1m"]
OPTIONS = [("case", ["--ignore-case"], 1.3), ("space", ["--ignore-space"], 1.3),
           ("both", ["--ignore-case", "--ignore-space"], 1.3)]

# Pairs of one family at growing sizes: (smallest, largest, line count factor).
# Their time may grow at most as n log n does.
GROWTH = [("stride10k", "stride40k", 4)]


def run_once(command):
    """Wall seconds and peak resident KiB of one run (output dropped); exit codes 0 and 1
    are fine."""
    with open(os.devnull, "wb") as sink:
        start = time.perf_counter()
        child = subprocess.Popen(command, stdout=sink, stderr=sink)
        _, status, usage = os.wait4(child.pid, 0)
        seconds = time.perf_counter() - start
    code = os.waitstatus_to_exitcode(status)
    if code not in (0, 1):
        sys.exit(f"{' '.join(command)} failed with exit code {code}")
    return seconds, usage.ru_maxrss


def count_lines(path):
    with open(path, "rb") as f:
        return sum(chunk.count(b"\n") for chunk in iter(lambda: f.read(1 << 20), b""))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--data", required=True)
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--program", action="append", default=[], metavar="NAME=PATH")
    args = parser.parse_args()
    programs = {"diff": ["diff"]}
    for item in args.program:
        name, path = item.split("=", 1)
        programs[name] = [path]

    names = list(programs)
    failed = False
    medians = {}
    header = f"{'pair':<12} {'lines':>9} {'program':<10} {'time s':>8} {'x diff':>7} " \
             f"{'target':>7} {'peak MiB':>9} {'x diff':>7} {'target':>7}"
    print(header)
    print("-" * len(header))
    for pair, (time_target, memory_target) in PAIRS.items():
        left = os.path.join(args.data, f"{pair}-left.txt")
        right = os.path.join(args.data, f"{pair}-right.txt")
        times = {name: [] for name in names}
        peaks = {name: 0 for name in names}
        for round_number in range(args.runs):
            turn = names[round_number % len(names):] + names[:round_number % len(names)]
            for name in turn:
                seconds, peak = run_once(programs[name] + [left, right])
                times[name].append(seconds)
                peaks[name] = max(peaks[name], peak)
        diff_time = statistics.median(times["diff"])
        lines = f"{count_lines(left)}"
        for name in names:
            median = statistics.median(times[name])
            medians[pair, name] = median
            ratio = median / diff_time
            memory_ratio = peaks[name] / peaks["diff"]
            time_goal = mem_goal = ""
            if name == "compare" and time_target is not None:
                time_ok = ratio <= time_target
                time_goal = f"{'<=' if time_ok else 'MISS'}{time_target:g}"
                failed |= not time_ok
            if name == "compare" and memory_target is not None:
                memory_ok = memory_ratio <= memory_target
                mem_goal = f"{'<=' if memory_ok else 'MISS'}{memory_target:g}"
                failed |= not memory_ok
            print(f"{pair:<12} {lines:>9} {name:<10} {median:8.3f} {ratio:7.2f} {time_goal:>7} "
                  f"{peaks[name] / 1024:9.1f} {memory_ratio:7.2f} {mem_goal:>7}")
            lines = ""
    for small, large, factor in GROWTH:
        # n log n from n to factor * n, with n the small pair's line count
        n = count_lines(os.path.join(args.data, f"{small}-left.txt"))
        limit = factor * math.log(factor * n) / math.log(n)
        for name in names:
            growth = medians[large, name] / medians[small, name]
            goal = ""
            if name == "compare":
                ok = growth <= limit
                goal = f"{'<=' if ok else 'MISS'}{limit:.2f}"
                failed |= not ok
            print(f"growth {small} -> {large} {name:<10} {growth:6.2f}x {goal}")
    if "compare" in programs:
        failed |= measure_options(args, programs["compare"])
    print(f"\n{args.runs} runs each; time is the median of the whole process, peak the largest.")
    return 1 if failed else 0


def measure_options(args, compare):
    """Prints the engine's time under each option as a ratio to all off; True when a
    target is missed."""
    variants = {"off": compare}
    for name, arguments, _ in OPTIONS:
        variants[name] = compare + arguments
    names = list(variants)
    failed = False
    print(f"\n{'pair':<12} {'options':<8} {'time s':>8} {'x off':>7} {'target':>7}")
    for pair in OPTION_PAIRS:
        left = os.path.join(args.data, f"{pair}-left.txt")
        right = os.path.join(args.data, f"{pair}-right.txt")
        times = {name: [] for name in names}
        for round_number in range(args.runs):
            turn = names[round_number % len(names):] + names[:round_number % len(names)]
            for name in turn:
                times[name].append(run_once(variants[name] + [left, right])[0])
        off = statistics.median(times["off"])
        print(f"{pair:<12} {'off':<8} {off:8.3f}")
        for name, _, target in OPTIONS:
            median = statistics.median(times[name])
            ratio = median / off
            ok = ratio <= target
            failed |= not ok
            print(f"{'':<12} {name:<8} {median:8.3f} {ratio:7.2f} "
                  f"{('<=' if ok else 'MISS') + f'{target:g}':>7}")
    return failed


if __name__ == "__main__":
    sys.exit(main())
