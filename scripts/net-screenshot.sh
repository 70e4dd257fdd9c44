#!/usr/bin/env bash
# Draws docs/net-players.png under Xvfb: a server on loopback, one player on the autopilot and one
# in the window at 1024 x 640, a chat line typed, Tab held for the players, saved with F12.
# Usage: bash scripts/net-screenshot.sh [build/bin/corvex]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
program="$(realpath "${1:-$root/build/bin/corvex}")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"
port=27991
"$program" --serve "$root/data/scenarios/skirmish.scn" --port $port --players 2 --slots 4 -t 90 --no-save >server.out 2>&1 &
server=$!
"$program" --join 127.0.0.1:$port --name Ann --autopilot --no-save >ann.out 2>&1 &
XDG_CONFIG_HOME="$work/config" xvfb-run -a -s "-screen 0 1280x800x24" sh -c '
  "$0" --join 127.0.0.1:$1 --name Dee --mute --width 1024 --height 640 --no-save & pid=$!
  w=$(xdotool search --sync --name Corvex | head -1)
  sleep 6
  xdotool key --window "$w" t; sleep 0.3
  xdotool type --window "$w" --delay 60 "on your six, Ann"; sleep 0.5
  xdotool keydown --window "$w" Tab; sleep 0.8
  xdotool key --window "$w" F12; sleep 3
  xdotool keyup --window "$w" Tab
  kill "$pid"; wait "$pid" || true' "$program" $port >/dev/null 2>&1
kill "$server" 2>/dev/null || true
wait || true
shots=(screenshots/*.png)
cp "${shots[0]}" "$root/docs/net-players.png"
echo "wrote docs/net-players.png"
