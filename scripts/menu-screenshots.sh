#!/usr/bin/env bash
# Draws the start screen's pages for docs/ under Xvfb: the window at 1280 x 720 with a fresh pilot
# and settings, two replays to list, each page clicked open with xdotool and saved with F12.
# Usage: bash scripts/menu-screenshots.sh [build/bin/corvex]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
program="$(realpath "${1:-$root/build/bin/corvex}")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"
"$program" "$root/data/scenarios/skirmish.scn" --headless -t 20 --no-save --record out/replays/skirmish-1.replay >/dev/null
"$program" "$root/data/scenarios/duel.scn" --headless -t 10 --no-save --record out/replays/duel-1.replay >/dev/null
# Where the left column's page buttons and the quick battles' skirmish stand at 1280 x 720.
XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" xvfb-run -a -s "-screen 0 1600x1200x24" sh -c '
  "$0" --width 1280 --height 720 --mute & pid=$!
  w=$(xdotool search --sync --name "Corvex air combat" | head -1)
  xdotool windowfocus --sync "$w"
  shot() { xdotool mousemove --window "$w" 1200 700; sleep 0.5; xdotool key F12; sleep 4.5; }
  page() { xdotool mousemove --window "$w" 105 "$1" click 1; sleep 0.5; }
  sleep 2; shot
  page 109; xdotool mousemove --window "$w" 300 165 click 1; shot
  page 202; shot
  page 171; shot
  kill "$pid"; wait "$pid" || true' "$program" >/dev/null 2>&1
shots=(screenshots/*.png)
cp "${shots[0]}" "$root/docs/start-screen.png"
cp "${shots[1]}" "$root/docs/quick-battle.png"
cp "${shots[2]}" "$root/docs/settings.png"
cp "${shots[3]}" "$root/docs/replays.png"
echo "wrote docs/start-screen.png, quick-battle.png, settings.png and replays.png"
