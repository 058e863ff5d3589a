#!/usr/bin/env bash
# Builds the fuzz targets with ASan and UBSan and runs each for SECONDS
# (default 60). An input that crashes a target, breaks one of its checks or
# runs too long is kept under fuzz/crashes/<target>/, with a .replay file
# holding the command that runs it again. Exits 1 when anything was found.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}

bash scripts/setup.sh --fuzz
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DQUORVANE_FUZZ=ON -DQUORVANE_WERROR="${QUORVANE_WERROR:-OFF}" >/dev/null
cmake --build build-fuzz --target fuzzers -j"$(nproc)" >/dev/null

# Qt needs no display here, and no target may touch the user's files.
export QT_QPA_PLATFORM=offscreen HOME="$PWD/build-fuzz/home" XDG_CONFIG_HOME="$PWD/build-fuzz/home/config"
mkdir -p "$HOME"

found=0
printf '%-14s %10s %8s %8s %8s  %s\n' target runs/s cov ft corpus result
for target in build-fuzz/fuzz/bin/fuzz_*; do
    name=$(basename "$target")
    work=build-fuzz/corpus/$name # new inputs; the seeds in the tree stay as they are
    crashes=fuzz/crashes/$name
    log=build-fuzz/$name.log
    mkdir -p "$work" "$crashes"
    result=clean
    if ! "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 \
        -print_final_stats=1 -artifact_prefix="$crashes/" "$work" "fuzz/corpus/$name" \
        >"$log" 2>&1; then
        result="FOUND (log: $log)"
        found=1
        for input in "$crashes"/*; do
            case $input in *.replay) continue ;; esac
            [ -e "$input.replay" ] || echo "$target $input" >"$input.replay"
        done
    fi
    rmdir "$crashes" 2>/dev/null || true
    rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
    progress=$(grep -E '^#[0-9]+' "$log" | grep 'cov:' | tail -1 || true)
    cov=$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<<"$progress")
    ft=$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<<"$progress")
    corpus=$(find "$work" "fuzz/corpus/$name" -type f | wc -l)
    printf '%-14s %10s %8s %8s %8s  %s\n' "$name" "${rate:-?}" "${cov:-?}" "${ft:-?}" "$corpus" "$result"
done
[ "$found" -eq 0 ] || { echo "Findings are under fuzz/crashes/; replay one with the command in its .replay file."; exit 1; }
