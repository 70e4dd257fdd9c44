#!/usr/bin/env bash
# Sets up, builds and runs the default scenario, saving its end state under out/: in a window when
# there is a display, headless otherwise or with --headless (the autopilot then flies the player).
# Extra arguments go to the program (a scenario file, --time, --save, ...).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
bash "$here/setup.sh"
dir="$(bash "$here/build.sh" release | tail -n 1)"
# Nobody holds the stick headless: the autopilot flies the player's fighter, for all its lives.
mode=()
if { [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] || [[ " $* " == *" --headless "* ]]; } && [[ " $* " != *" --window "* ]]; then
  mode=(--autopilot)
fi
exec "$dir/bin/corvex" "${mode[@]}" "$@"
