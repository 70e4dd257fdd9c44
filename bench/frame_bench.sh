#!/usr/bin/env bash
# The window's frame benchmark: under Xvfb at 1024 x 768 with Mesa's software renderer, draws a
# fixed number of frames of the default scenario and of a 64-fighter melee, prints the frames a
# second and where each frame's time went, and glxgears' frames a second at the same size measured
# between them, so the ratio holds on a busy machine. Usage: bench/frame_bench.sh [FRAMES]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
frames="${1:-1000}"
inside="${2:-}"
[[ "$frames" =~ ^[1-9][0-9]*$ ]] || { echo "frame_bench: FRAMES must be a whole number above 0, not '$frames'" >&2; exit 2; }
program="$root/build/bin/corvex"
[[ -x "$program" ]] || { echo "frame_bench: build first (bash scripts/build.sh)" >&2; exit 1; }
for tool in xvfb-run glxgears; do
  command -v "$tool" >/dev/null || { echo "frame_bench: $tool is missing (bash scripts/setup.sh)" >&2; exit 1; }
done

inner() {
  export LIBGL_ALWAYS_SOFTWARE=1
  # glxgears prints its rate every 5 s; the second reading is past its start-up.
  gears() { timeout 11 glxgears -geometry 1024x768 2>/dev/null | awk '/frames in/ { fps = $(NF-1) } END { print fps }' || true; }
  scenario() {  # name, file
    echo "== $1: $frames frames"
    "$program" "$2" --no-save --mute --no-vsync --max-fps 0 --width 1024 --height 768 --frames "$frames" 2>/dev/null |
      grep -E "^(frames|phases|  (simulation|scene|hud|swap) )" | tee /tmp/frame-bench-$$.txt
    awk '/fps/ { for (i = 1; i <= NF; ++i) if ($i == "fps") print $(i + 1) }' /tmp/frame-bench-$$.txt > /tmp/frame-bench-$$.fps
  }
  g1=$(gears)
  scenario "default scenario" "$root/data/scenarios/skirmish.scn"; f1=$(cat /tmp/frame-bench-$$.fps)
  g2=$(gears)
  scenario "64 fighters" "$root/data/scenarios/melee64.scn"; f2=$(cat /tmp/frame-bench-$$.fps)
  g3=$(gears)
  rm -f /tmp/frame-bench-$$.txt /tmp/frame-bench-$$.fps
  echo "== glxgears -geometry 1024x768: $g1, $g2, $g3 fps"
  awk -v f1="$f1" -v f2="$f2" -v g1="$g1" -v g2="$g2" -v g3="$g3" 'BEGIN {
    printf "default scenario: %.1f fps = %.2f of glxgears (%.1f, the mean of the readings around it)\n", f1, f1 / ((g1 + g2) / 2), (g1 + g2) / 2
    printf "64 fighters:      %.1f fps = %.2f of glxgears (%.1f)\n", f2, f2 / ((g2 + g3) / 2), (g2 + g3) / 2 }'
}
# The measuring runs inside one X server: this script again, told so.
if [[ "$inside" == "--inside-xvfb" ]]; then
  inner
else
  xvfb-run -a -s '-screen 0 1024x768x24' bash "$0" "$frames" --inside-xvfb
fi
