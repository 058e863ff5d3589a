#!/usr/bin/env python3
"""Times the window path against GNU diff on the benchmark pairs, phase by
phase, with its peak memory and how soon a Stop ends a comparison.

    phases.py --data FOLDER --window PATH [--runs N] [--pairs PAIR ...]

For every pair, GNU diff and the window benchmark take turns (the order
alternating from round to round). Printed per pair, as ratios to diff's median
wall time: each phase of the window path (read both files, fill both panes,
build the line index, search, align, marks, first paint) and their total (the
window's own clock from the first load to the painted result; the process's
start-up is left out); the window's largest peak resident memory as a ratio to
diff's. One further run per pair presses Stop halfway through each phase of
the comparison and prints the milliseconds from the press to the end of the
command ("*": the phase was too short, the comparison ended done), and times
building the display text alone (the fill writes it beside the panes taking
it in, so it is part of the fill's time only where the panes wait for it).
Exits 1 when a target is missed.
"""

import argparse
import os
import re
import shutil
import statistics
import subprocess
import sys
import time

# pair: (total target as a ratio to diff or None, memory target or None)
PAIRS = {
    "near": (1.5, 2.0),
    "ten": (1.5, 2.0),
    "source": (1.5, 2.0),
    "unrelated1m": (1.5, 2.0),
    "unrelated2m": (None, 2.0),
    "near5m": (None, 2.0),
    "longline": (None, 2.0),
    # Far below Qt's own footprint: no memory target.
    "stride10k": (3.0, None),
    "stride20k": (3.0, None),
    "stride40k": (3.0, None),
    # Filler rows scattered all over: one after every right line; after
    # every 7th left and every 11th right line.
    "blanks": (1.5, 2.0),
    "period7x11": (2.0, 2.0),
    "wide100k": (None, None),
    "wide20k": (None, None),
}
# pair: the most milliseconds a key or a jump of the scroll bar may take
SCROLL_TARGETS_MS = {"wide100k": 100, "wide20k": 30}
SCROLLS = ["pagedown", "pageup", "jump"]
STOP_TARGET_MS = 100
PHASES = ["read", "fill", "index", "search", "align", "marks", "paint"]
STOP_PHASES = ["index", "search", "align", "marks"]


def run(command, keep_output=True):
    """Wall seconds, peak resident KiB and output of one run; exit codes 0 and 1 are fine.
    Output that is not kept goes nowhere: read in here it would grow this process, and
    the kernel counts the parent's size into a child's peak."""
    start = time.perf_counter()
    child = subprocess.Popen(command, stdout=subprocess.PIPE if keep_output else subprocess.DEVNULL,
                             stderr=subprocess.DEVNULL)
    out = child.stdout.read().decode() if keep_output else ""
    _, status, usage = os.wait4(child.pid, 0)
    seconds = time.perf_counter() - start
    code = os.waitstatus_to_exitcode(status)
    if code not in (0, 1):
        sys.exit(f"{' '.join(command)} failed with exit code {code}")
    return seconds, usage.ru_maxrss, out


def numbers(line_name, out):
    """The name/value pairs of the output line that starts with line_name."""
    match = re.search(rf"^{line_name} (.*)$", out, re.M)
    if not match:
        sys.exit(f"no '{line_name}' line in the window benchmark's output:\n{out}")
    words = match.group(1).split()
    return dict(zip(words[::2], words[1::2]))


def goal(value, target):
    if target is None:
        return "", False
    ok = value <= target
    return f"{'<=' if ok else 'MISS'}{target:g}", not ok


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--data", required=True)
    parser.add_argument("--window", required=True)
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--pairs", nargs="*", default=list(PAIRS), help="a few, for trials")
    args = parser.parse_args()

    failed = False
    head = f"{'pair':<12}{'diff s':>7}{'diff MiB':>9} |" + "".join(f"{p:>7}" for p in PHASES) + \
        f" |{'total':>6}{'target':>8} |{'peak':>6}{'target':>8}"
    print("Window path, each phase and the total as a ratio to GNU diff's time; peak memory "
          "as a ratio to diff's")
    print(head)
    print("-" * len(head))
    stop_rows = []
    for pair in args.pairs:
        time_target, memory_target = PAIRS[pair]
        left = os.path.join(args.data, f"{pair}-left.txt")
        right = os.path.join(args.data, f"{pair}-right.txt")
        diff_times, diff_peak = [], 0
        phase_runs = {p: [] for p in PHASES}
        totals, peak = [], 0
        for round_number in range(args.runs):
            for who in ("diff", "window") if round_number % 2 == 0 else ("window", "diff"):
                if who == "diff":
                    seconds, kib, _ = run(["diff", left, right], keep_output=False)
                    diff_times.append(seconds)
                    diff_peak = max(diff_peak, kib)
                    continue
                _, kib, out = run([args.window, left, right])
                peak = max(peak, kib)
                spent = numbers("phases", out)
                for p in PHASES:
                    phase_runs[p].append(float(spent[p]) / 1000)
                totals.append(float(re.search(r"total (\d+) ms", out).group(1)) / 1000)
        diff_time = statistics.median(diff_times)
        total = statistics.median(totals) / diff_time
        memory = peak / diff_peak
        time_goal, time_missed = goal(total, time_target)
        memory_goal, memory_missed = goal(memory, memory_target)
        failed |= time_missed or memory_missed
        print(f"{pair:<12}{diff_time:7.3f}{diff_peak / 1024:9.0f} |" +
              "".join(f"{statistics.median(phase_runs[p]) / diff_time:7.2f}" for p in PHASES) +
              f" |{total:6.2f}{time_goal:>8} |{memory:6.2f}{memory_goal:>8}")

        _, _, out = run([args.window, "--stops", left, right])
        stops = numbers("stops", out)
        display = float(numbers("fill", out)["display"]) / 1000
        stop_rows.append((pair, diff_time, display, stops))

    print()
    print("The display text built alone (ratio to diff; the fill builds it beside the panes), "
          f"and ms from a Stop press to the end of the comparison, target <= {STOP_TARGET_MS}")
    head = f"{'pair':<12}{'display':>8} |" + "".join(f"{p:>12}" for p in STOP_PHASES)
    print(head)
    print("-" * len(head))
    for pair, diff_time, display, stops in stop_rows:
        cells = []
        for p in STOP_PHASES:
            text = stops[p]
            ms = float(text.rstrip("*"))
            if ms < 0:
                cells.append(f"{'-':>12}")
                continue
            missed = ms > STOP_TARGET_MS
            failed |= missed
            cells.append(f"{text + (' MISS' if missed else ''):>12}")
        print(f"{pair:<12}{display / diff_time:8.2f} |" + "".join(cells))
    print(f"\n{args.runs} runs each; medians of time, the largest peak. Stop: one run, pressed "
          "halfway through the phase as a rerun of the comparison measured it.")

    scroll_pairs = [p for p in args.pairs if p in SCROLL_TARGETS_MS]
    if scroll_pairs:
        failed |= scrolling(args, scroll_pairs)
    return 1 if failed else 0


def scrolling(args, pairs):
    """Prints the scrolling table; True when a target is missed."""
    platforms = {"offscreen": []}
    if shutil.which("xvfb-run"):
        platforms["xcb"] = ["xvfb-run", "-a", "-s", "-screen 0 1920x1080x24"]
    else:
        print("\n(xvfb-run not installed: offscreen only)")
    print("\nScrolling in the right pane: ms until both panes are drawn again, median/largest")
    head = f"{'pair':<12}{'platform':<11}" + "".join(f"{s:>14}" for s in SCROLLS) + \
        f"{'target':>10}"
    print(head)
    print("-" * len(head))
    failed = False
    for pair in pairs:
        left = os.path.join(args.data, f"{pair}-left.txt")
        right = os.path.join(args.data, f"{pair}-right.txt")
        target = SCROLL_TARGETS_MS[pair]
        for platform, prefix in platforms.items():
            env = dict(os.environ, QT_QPA_PLATFORM=platform)
            out = subprocess.run(prefix + [args.window, "--scroll", left, right], check=True,
                                 capture_output=True, text=True, env=env).stdout
            spent = numbers("scroll", out)
            largest = max(float(spent[s].split("/")[1]) for s in SCROLLS)
            missed = largest > target
            failed |= missed
            print(f"{pair:<12}{platform:<11}" + "".join(f"{spent[s]:>14}" for s in SCROLLS) +
                  f"{('MISS' if missed else '<=') + str(target):>10}")
    return failed


if __name__ == "__main__":
    sys.exit(main())
