#!/usr/bin/env bash
# Benchmarks the comparison engine and the window path against GNU diff.
#
#   bash bench/run.sh            build (Release), generate the files, measure
#   RUNS=9 bash bench/run.sh     more rounds (default 5; the window path's
#                                phases: WINDOW_RUNS, default 3)
#   BUILD=dir bash bench/run.sh  another build folder (default build)
#   NO_BUILD=1 ...               measure what is built already
#
# The files are generated once into BUILD/bench-data (the generator is
# deterministic; a stamp keeps them until bench/gen.py changes). Exits 1 when a
# target is missed.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD:-build}
runs=${RUNS:-5}

if [ -z "${NO_BUILD:-}" ]; then
    bash scripts/setup.sh
    cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
    cmake --build "$build" -j"$(nproc)" --target quorvane-compare quorvane-bench-window \
        folder-compare-bench >/dev/null
fi

data="$build/bench-data"
stamp="$data/.generated-by"
generator_sum=$(sha1sum bench/gen.py | cut -d' ' -f1)
if [ "$(cat "$stamp" 2>/dev/null)" != "$generator_sum" ]; then
    echo "Generating benchmark files into $data ..."
    rm -rf "$data"
    python3 bench/gen.py "$data"
    echo "$generator_sum" > "$stamp"
fi

status=0
echo "Engine (quorvane-compare) against GNU diff"
python3 bench/measure.py --data "$data" --runs "$runs" \
    --program "compare=$build/bin/quorvane-compare" || status=$?

# The window path, phase by phase, with Stop in every phase; then
# highlighting on the 1M-line source pair against none; then the colours of
# the changes against none.
window="$build/bin/quorvane-bench-window"
if [ -x "$window" ]; then
    echo
    python3 bench/window/phases.py --data "$data" --window "$window" \
        --runs "${WINDOW_RUNS:-3}" || status=1
    echo
    python3 bench/window/highlight.py --data "$data" --window "$window" --runs "$runs" || status=1
    echo
    python3 bench/window/changes.py --data "$data" --window "$window" --runs "$runs" || status=1
fi

# Compare Folders reading the disk against diff -rq and cmp.
folders="$build/bin/folder-compare-bench"
if [ -x "$folders" ]; then
    echo
    echo "Compare Folders by contents against GNU diff"
    "$folders" --runs "$runs" || status=1
fi
exit "$status"
