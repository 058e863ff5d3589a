#!/usr/bin/env bash
# Runs clang-tidy with the checks of .clang-tidy over every source file of src/
# and tools/, with the compile commands of build/ (built first, so the files
# the build generates exist). Prints each finding; exits 1 when there is any.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh --tidy
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null
cmake --build build -j"$(nproc)" >/dev/null

log=build/tidy.log
run-clang-tidy -p build -j"$(nproc)" -quiet "^$PWD/(src|tools)/" >"$log" 2>&1 || true
# Colour codes stripped; a finding in a header shows once per file that includes it.
findings=$(sed 's/\x1b\[[0-9;]*m//g' "$log" | grep -E '^[^ ]+:[0-9]+:[0-9]+: (warning|error):' | sort -u || true)
if [ -n "$findings" ]; then
    echo "$findings"
    echo "$(wc -l <<<"$findings") finding(s); details in $log"
    exit 1
fi
echo "clang-tidy: no findings"
