#!/usr/bin/env bash
# The event logs of the battle benchmark's seeded battles, flown headless by the program: run it
# before and after a change meant to make the game faster, then `diff -r BEFORE AFTER` shows
# whether anything a player could see changed (the story and end state are kept beside each log,
# less the line with the real-time factor). Usage: bench/battle_logs.sh OUTDIR
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="${1:?usage: bench/battle_logs.sh OUTDIR}"
for tool in corvex battle_bench; do
  [[ -x "$root/build/bin/$tool" ]] || { echo "battle_logs: build first (bash scripts/build.sh)" >&2; exit 1; }
done
mkdir -p "$out/scenarios"
"$root/build/bin/battle_bench" --write-scenarios "$out/scenarios" >/dev/null
# Battle and simulated seconds: both skills the benchmark's figures rest on, every size.
runs=("8v8-skill0 300" "8v8-skill3 300" "4-teams-of-8-skill0 300" "4-teams-of-8-skill3 120"
      "32v32-skill0 300" "32v32-skill3 90" "128v128-skill0 60" "128v128-skill2 30")
for run in "${runs[@]}"; do
  read -r name seconds <<<"$run"
  # From inside OUTDIR, so that what the program prints names the same file wherever OUTDIR is.
  (cd "$out" && "$root/build/bin/corvex" "scenarios/$name.scn" --headless --time "$seconds" --no-save \
    --event-log "$name.jsonl" | grep -v 'x real time$' >"$name.txt")
  echo "$out/$name.jsonl"
done
