#!/usr/bin/env bash
# Networked games on this machine, headless, for the figures of README "Playing together":
#
#   bench/net_bench.sh proxy [SECONDS]  a server and 3 players, each through impair_proxy: 70 to 90 ms
#                                       each way (80 +- 10), 1% of datagrams lost each way (600 s), in
#                                       the furball without its team-0 fighter, the players on Blue
#                                       and Red: only a loss on team 0 costs the game's lives, so
#                                       every loss is replaced and no GAME OVER cuts the run short
#   bench/net_bench.sh crowd [SECONDS]  a server and 16 players straight on loopback: bandwidth (60 s)
#   bench/net_bench.sh late [SECONDS]   a player who comes after SECONDS of play: how long until it
#                                       flies (300 s)
#   bench/net_bench.sh flood [COUNT]    a server and 1 player on loopback while net_flood sends COUNT
#                                       datagrams (1000000) at the server: random, half valid and
#                                       through ENet; then whether the server still ran, the longest
#                                       gap between its closed steps and its latest step
#
# Every player flies on the autopilot and taps N (next target) twice a second, so inputs go both
# ways. Prints whether any state differed from the server's, each player's round trip, its
# input-to-effect delay (from sending a key to running the step it landed on) at the median and
# 95th percentile, its bytes a second up and down, and the server's steps run late by more than one
# step's time. Ports from NET_BENCH_PORT (27960) up.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
mode="${1:-}"
case "$mode" in
  proxy) seconds="${2:-600}" ;;
  crowd) seconds="${2:-60}" ;;
  late) seconds="${2:-300}" ;;
  flood) seconds="${2:-1000000}" ;;
  *) echo "usage: bench/net_bench.sh proxy|crowd|late [SECONDS] or flood [COUNT]" >&2; exit 2 ;;
esac
[[ "$seconds" =~ ^[1-9][0-9]*$ ]] || { echo "net_bench: $mode's number must be a whole number above 0, not '$seconds'" >&2; exit 2; }
built="${NET_BENCH_BIN:-$root/build/bin}"
program="$built/corvex"
proxy="$built/impair_proxy"
flood="$built/net_flood"
for tool in "$program" "$proxy" "$flood"; do
  [[ -x "$tool" ]] || { echo "net_bench: $tool is missing: build first (bash scripts/build.sh)" >&2; exit 1; }
done
port="${NET_BENCH_PORT:-27960}"
work="$(mktemp -d)"
pids=()
trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; rm -rf "$work"' EXIT
cd "$work"
# A copy of its own: a rebuild during a long run would change the build's hash for the latest player.
mkdir bin
cp -r "$program" "$proxy" "$built/libskyhost.so" "$built/modules" "$built/plugins" bin/
program="$work/bin/corvex"
proxy="$work/bin/impair_proxy"

game=$seconds
[[ "$mode" == late ]] && game=$((seconds + 30))
[[ "$mode" == flood ]] && game=3600  # stopped once the flood is through
awk -v end="$game" 'BEGIN { for (t = 1; t < end; t += 0.5) printf "%.1f N\n", t }' > taps.keys

join() {  # NAME ADDRESS-PORT [TEAM]
  "$program" --join "127.0.0.1:$2" --name "$1" --team "${3:-0}" --autopilot --keys taps.keys -o "$1.scn" > "$1.out" 2>&1 &
  pids+=($!)
}
wait_for() {  # TEXT FILE
  for _ in $(seq 600); do grep -q "$1" "$2" 2>/dev/null && return; sleep 0.05; done
  echo "net_bench: '$1' never came in $2" >&2; exit 1
}

scenario="$root/data/scenarios/skirmish.scn"
teams=()
case "$mode" in
  proxy)
    players=(P1 P2 P3); wait_count=3; teams=(2 1 2); scenario="$work/endless-furball.scn"
    awk '/^FOCUS /{print "FOCUS Blue-1"; next} /^VESSEL Player:/{skip=1} !skip{print} skip && /^END/{skip=0}' \
      "$root/data/scenarios/furball.scn" > "$scenario" ;;
  crowd) players=(); for i in $(seq 16); do players+=("P$i"); done; wait_count=16 ;;
  late|flood) players=(P1); wait_count=1 ;;
esac
"$program" --serve "$scenario" --port "$port" --players "$wait_count" -t "$game" \
  -o server.scn > server.out 2>&1 &
server=$!
pids+=($server)
to=$port
if [[ "$mode" == proxy ]]; then
  to=$((port + 1))
  "$proxy" "$to" "$port" --delay 70 --jitter 20 --loss 0.01 --seed 1 > /dev/null 2>&1 &
  pids+=($!)
fi
for i in "${!players[@]}"; do join "${players[$i]}" "$to" "${teams[$i]:-0}"; done
if [[ "$mode" == late ]]; then
  wait_for "P1 flies" server.out
  sleep "$seconds"
  players+=(Late)
  join Late "$to"
fi
if [[ "$mode" == flood ]]; then
  wait_for "P1 flies" server.out
  "$flood" "$port" "$program" --count "$seconds" | tee flood.out || true
  if kill -0 "$server" 2>/dev/null; then alive=yes; else alive=no; fi
  echo "server still running after the flood: $alive"
  kill -INT "$server" 2>/dev/null || true
fi
wait "$server" || true
for name in "${players[@]}"; do wait_for "saved the end state\|corvex:" "$name.out"; done

what="$seconds s"
[[ "$mode" == flood ]] && what="$seconds datagrams"
echo "net_bench $mode: $what of $(basename "$scenario"), ${#players[@]} players, $(nproc) cores: $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | xargs)"
differ=no
for name in "${players[@]}"; do cmp -s server.scn "$name.scn" || differ=yes; done
grep -q "differs from the server.s at step" server.out && differ=yes
echo "states differ from the server's: $differ"
grep "the game ended at step" server.out | sed 's/^/server: /'
for name in "${players[@]}"; do
  line="$(grep -h "the server ended the game\|caught up\|corvex:" "$name.out" | tr '\n' ' ')"
  echo "$name: $line"
done
