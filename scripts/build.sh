#!/usr/bin/env bash
# Configures and builds everything into build/ (program in build/bin).
# QUORVANE_WERROR=ON in the environment makes every warning an error.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DQUORVANE_WERROR="${QUORVANE_WERROR:-OFF}" >/dev/null
cmake --build build -j"$(nproc)"
