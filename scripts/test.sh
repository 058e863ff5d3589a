#!/usr/bin/env bash
# Builds Quorvane and runs every test without a display.
#   --sanitize  builds the whole tree with ASan and UBSan in build-sanitize/
#               and runs every test there; any finding fails the run.
# QUORVANE_WERROR=ON in the environment makes every warning an error.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${1:-}" = "--sanitize" ]; then
    bash scripts/setup.sh
    cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORVANE_SANITIZE=ON \
        -DQUORVANE_WERROR="${QUORVANE_WERROR:-OFF}" >/dev/null
    cmake --build build-sanitize -j"$(nproc)"
    export ASAN_OPTIONS=abort_on_error=1:detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1
    dir=build-sanitize
else
    bash scripts/build.sh
    dir=build
fi
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$dir" --output-on-failure -j"$(nproc)"
