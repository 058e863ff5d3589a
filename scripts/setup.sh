#!/usr/bin/env bash
# Installs the Debian 12 packages that building, testing and running need.
# Quiet and quick when everything is already there.
#   --fuzz  also what the fuzz targets need (scripts/fuzz.sh).
#   --tidy  also clang-tidy (scripts/tidy.sh).
set -euo pipefail

packages=(
    build-essential          # g++ and make
    cmake                    # build and test driver
    qt6-base-dev             # Qt 6 Widgets and Qt Test
    libqscintilla2-qt6-dev   # the editor control of the text panes
    libgl-dev                # Qt's GUI module asks CMake for OpenGL headers
    libglib2.0-dev           # GIO: the freedesktop trash for deleted files
    fonts-liberation         # metric stand-ins for Courier New and Arial
    diffutils                # GNU diff, the benchmark's yardstick
    patch                    # GNU patch, which the tests apply the written diffs with
    qt6-translations-l10n    # Qt's own dialogs and buttons in the interface language
    python3                  # the benchmark's file generator and timer
    xvfb xauth               # a virtual display for screenshots
    desktop-file-utils       # desktop-file-validate for the install test
    dpkg-dev                 # dpkg-shlibdeps: the package's dependencies (scripts/package.sh)
    appstream                # appstreamcli, with which the package test checks the AppStream file
    man-db                   # man, with which the package test shows the manual pages
)
for option in "$@"; do
    case $option in
    --fuzz)
        packages+=(
            clang                # libFuzzer is clang's
            libclang-rt-14-dev   # libFuzzer and the sanitizer runtimes for clang
        ) ;;
    --tidy)
        packages+=(
            clang-tidy           # the checks of .clang-tidy, with run-clang-tidy
        ) ;;
    *) echo "setup.sh: unknown option $option" >&2; exit 2 ;;
    esac
done

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >/dev/null
