#!/usr/bin/env bash
# A networked game between a normal server and a client whose C library believes the processor
# lacks AVX, AVX2, FMA and AVX-512 (so libm would pick its plain SSE2 routines): prints whether the
# two stayed in step and ended in the same state. Runs in real time, on loopback.
# Usage: bench/narrowed_client.sh [SECONDS (600)] [SCENARIO (data/scenarios/furball.scn)]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-600}"
scenario="${2:-$root/data/scenarios/furball.scn}"
[[ "$seconds" =~ ^[1-9][0-9]*$ ]] || { echo "narrowed_client: SECONDS must be a whole number above 0, not '$seconds'" >&2; exit 2; }
[[ -f "$scenario" ]] || { echo "narrowed_client: no scenario $scenario" >&2; exit 2; }
program="$root/build/bin/corvex"
[[ -x "$program" ]] || { echo "narrowed_client: build first (bash scripts/build.sh)" >&2; exit 1; }
narrowed="glibc.cpu.hwcaps=-AVX2,-FMA,-FMA4,-AVX,-AVX512F,-AVX512VL,-AVX512DQ"
port=$((27000 + $$ % 2000))
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT

"$program" --serve "$scenario" --port "$port" --players 1 -t "$seconds" -o "$out/server.scn" >"$out/server.out" 2>&1 &
server=$!
sleep 0.5
GLIBC_TUNABLES="$narrowed" "$program" --join "127.0.0.1:$port" --name Narrow --autopilot -o "$out/client.scn" \
  >"$out/client.out" 2>&1 || true
wait "$server" || true
echo "server: $(tail -1 "$out/server.out")"
echo "client: $(tail -1 "$out/client.out")"
if grep -q differs "$out/server.out" "$out/client.out"; then
  echo "OUT OF STEP: $(grep -h differs "$out/server.out" | head -1)"
  exit 1
elif [[ -s "$out/server.scn" ]] && cmp -s "$out/server.scn" "$out/client.scn"; then
  echo "in step for $seconds s of $(basename "$scenario"): the end states are the same bytes"
else
  echo "no common end state to compare (see the lines above)"
  exit 1
fi
