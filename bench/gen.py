#!/usr/bin/env python3
"""Writes the benchmark file pairs into a folder, the same bytes on every run.

    gen.py FOLDER [--scale S]

Pairs (left, right):
  near       1M lines, the right a copy with 0.1 % of the lines edited
  ten        1M lines, 10 % edited
  source     1M lines of source-like text (many "{", "}", blank, "return 0;"),
             2 % edited
  unrelated  100k lines each, two unrelated texts sharing only blank lines
  unrelated1m
             the same at 1M lines each
  unrelated2m
             2M lines each of random numbers below 10^9, a few on both sides
  near5m     5M lines, 0.1 % edited
  longline   one line of 50 MB each; the right has one word changed midway
  stride10k, stride20k, stride40k
             N distinct lines; the right holds them with the line "y" after
             each, then all N again plain (the skip rule's worst case)
  blanks     1M distinct lines; the right the same with an empty line after
             each
  period7x11 1M distinct lines; the left with an empty line after every 7th,
             the right after every 11th (filler rows scattered on both sides)
  wide100k   1000 lines of about 100 KB of words each, 1 % edited
  wide20k    5000 lines of about 20 KB each, 1 % edited
An edit changes a line, inserts one to three new lines or deletes one to
three lines. --scale multiplies every line count (for quick trials).
"""

import argparse
import os
import random


def vocabulary(rng, size, prefix=""):
    letters = "abcdefghijklmnopqrstuvwxyz"
    return [prefix + "".join(rng.choice(letters) for _ in range(rng.randint(2, 9)))
            for _ in range(size)]


class Prose:
    """Lines of words, a blank line now and then."""

    def __init__(self, rng, words):
        self.rng, self.words = rng, words

    def line(self):
        if self.rng.random() < 0.06:
            return ""
        return " ".join(self.rng.choices(self.words, k=self.rng.randint(3, 10)))


class Source:
    """C-like functions: braces, blanks and return 0; between statements."""

    def __init__(self, rng, words):
        self.rng, self.words = rng, words
        self.pending = []

    def statement(self):
        w = self.rng.choices(self.words, k=3)
        form = self.rng.randrange(5)
        if form == 0:
            return f"    int {w[0]} = {w[1]}({w[2]});"
        if form == 1:
            return f"    if ({w[0]} > {self.rng.randint(0, 99)})"
        if form == 2:
            return f"    {w[0]}.{w[1]}({w[2]}, {self.rng.randint(0, 999)});"
        if form == 3:
            return "    {"
        return "    }"

    def line(self):
        if not self.pending:
            w = self.rng.choices(self.words, k=2)
            body = [self.statement() for _ in range(self.rng.randint(2, 12))]
            for i in range(self.rng.randint(0, 3)):
                body.insert(self.rng.randrange(len(body) + 1), "")
            self.pending = [f"int {w[0]}_{w[1]}(void)", "{", *body, "    return 0;", "}", ""]
            self.pending.reverse()
        return self.pending.pop()


def edited(rng, lines, share, make):
    """A copy of lines with round(share * len) edits at distinct places."""
    count = round(share * len(lines))
    places = set(rng.sample(range(len(lines)), count))
    out = []
    skip = 0
    for i, line in enumerate(lines):
        if skip:
            skip -= 1
            continue
        if i in places:
            kind = rng.randrange(3)
            if kind == 0:
                out.append(make.line())
                continue
            if kind == 1:
                out.extend(make.line() for _ in range(rng.randint(1, 3)))
            else:
                skip = rng.randint(1, 3) - 1
                continue
        out.append(line)
    return out


class Wide:
    """Lines of words of about `size` bytes."""

    def __init__(self, rng, words, size):
        self.rng, self.words, self.size = rng, words, size

    def line(self):
        count = self.size // 6
        return " ".join(self.rng.choices(self.words, k=count))[:self.size]


def every(lines, period):
    """lines with an empty line after every period-th."""
    out = []
    for i, line in enumerate(lines):
        out.append(line)
        if (i + 1) % period == 0:
            out.append("")
    return out


def write(folder, name, lines):
    with open(os.path.join(folder, name), "w", newline="\n") as f:
        f.write("\n".join(lines))
        f.write("\n")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("folder")
    parser.add_argument("--scale", type=float, default=1.0)
    args = parser.parse_args()
    os.makedirs(args.folder, exist_ok=True)
    million = int(1_000_000 * args.scale)

    rng = random.Random(20261222)
    words = vocabulary(rng, 5000)
    prose = Prose(rng, words)
    base = [prose.line() for _ in range(million)]
    write(args.folder, "near-left.txt", base)
    write(args.folder, "near-right.txt", edited(rng, base, 0.001, prose))
    write(args.folder, "ten-left.txt", base)
    write(args.folder, "ten-right.txt", edited(rng, base, 0.10, prose))

    source = Source(rng, words)
    code = [source.line() for _ in range(million)]
    write(args.folder, "source-left.txt", code)
    write(args.folder, "source-right.txt", edited(rng, code, 0.02, source))

    for name, count in (("unrelated", million // 10), ("unrelated1m", million)):
        left = Prose(random.Random(1), vocabulary(random.Random(2), 5000, "l"))
        right = Prose(random.Random(3), vocabulary(random.Random(4), 5000, "r"))
        write(args.folder, f"{name}-left.txt", [left.line() for _ in range(count)])
        write(args.folder, f"{name}-right.txt", [right.line() for _ in range(count)])

    for thousands in (10, 20, 40):
        lines = [f"{i} {prose.line()}" for i in range(int(thousands * 1000 * args.scale))]
        interleaved = [line for pair in zip(lines, ["y"] * len(lines)) for line in pair]
        write(args.folder, f"stride{thousands}k-left.txt", lines)
        write(args.folder, f"stride{thousands}k-right.txt", interleaved + lines)

    numbered = [f"{i} {line}" for i, line in enumerate(base)]
    write(args.folder, "blanks-left.txt", numbered)
    write(args.folder, "blanks-right.txt", every(numbered, 1))
    write(args.folder, "period7x11-left.txt", every(numbered, 7))
    write(args.folder, "period7x11-right.txt", every(numbered, 11))
    del numbered

    for name, size, count in (("wide100k", 100_000, 1000), ("wide20k", 20_000, 5000)):
        wide = Wide(random.Random(size), words, size)
        lines = [wide.line() for _ in range(max(int(count * args.scale), 10))]
        write(args.folder, f"{name}-left.txt", lines)
        write(args.folder, f"{name}-right.txt", edited(random.Random(count), lines, 0.01, wide))

    numbers = random.Random(5)
    count = 2 * million
    write(args.folder, "unrelated2m-left.txt",
          [str(numbers.randrange(10**9)) for _ in range(count)])
    write(args.folder, "unrelated2m-right.txt",
          [str(numbers.randrange(10**9)) for _ in range(count)])

    big = [prose.line() for _ in range(5 * million)]
    write(args.folder, "near5m-left.txt", big)
    write(args.folder, "near5m-right.txt", edited(rng, big, 0.001, prose))
    del big

    text = " ".join(rng.choices(vocabulary(rng, 5000), k=int(7_000_000 * args.scale)))
    size = int(50_000_000 * args.scale)
    line = (text * (size // len(text) + 1))[:size]
    middle = line.rfind(" ", 0, size // 2) + 1
    write(args.folder, "longline-left.txt", [line])
    write(args.folder, "longline-right.txt", [line[:middle] + "changed" + line[middle:]])


if __name__ == "__main__":
    main()
