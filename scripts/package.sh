#!/usr/bin/env bash
# Builds the game's Debian package in build/ (the program, modules, plug-ins, data, desktop entry,
# icon and manual; packaging/CMakeLists.txt lays it out). Prints the package's path on its last line.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
bash "$here/setup.sh"
dir="$(bash "$here/build.sh" release game | tail -n 1)"
log="$(cd "$dir" && cpack --config CPackConfig.cmake)"
echo "$log" >&2
deb="$(sed -n 's/^CPack: - package: \(.*\.deb\) generated\.$/\1/p' <<<"$log")"
[ -f "$deb" ] || { echo "package.sh: cpack named no package it made" >&2; exit 1; }
echo "$deb"
