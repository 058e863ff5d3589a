#!/usr/bin/env bash
# Builds the Debian package build/quorvane_VERSION_ARCH.deb from the install
# rules; install it with: sudo apt-get install ./build/quorvane_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
(cd build && cpack -G DEB >/dev/null)
ls build/quorvane_*.deb
