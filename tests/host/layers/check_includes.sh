#!/usr/bin/env bash
# Fails on an #include that climbs out of its folder with "../": it would compile from any layer,
# around the include roots that keep each layer to the ones below it.
set -euo pipefail
cd "$1"
if grep -rnE '^\s*#\s*include\s*[<"]([^">]*/)?\.\./' host modules apps tests bench; then
    echo "includes above climb with ../; include from the layer's root instead"
    exit 1
fi
echo "no include climbs with ../"
