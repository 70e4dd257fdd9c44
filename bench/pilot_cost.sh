#!/usr/bin/env bash
# What one step of a fighter's autopilot costs at each skill, in instructions: callgrind counts
# them, so the figures do not move with the load of a shared machine. Flies the seeded 32 v 32
# battle for SECONDS (20 unless given) at each skill under callgrind and prints the instructions
# per call of the autopilot (the skilled pilot or skill 0's rules, all they call included) and the
# ratio to skill 0's. Needs the release build (bash scripts/build.sh) and valgrind.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-20}"
bin="$root/build/bin"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$bin/battle_bench" --write-scenarios "$work" > /dev/null

# Sums the calls of Corvex::FlyAutopilot and their inclusive instructions in a callgrind file
# (names are written in full once, then by their number alone).
per_call() {
    awk '
        /^c?fn=\([0-9]+\) Corvex::FlyAutopilot\(\)/ { match($0, /\([0-9]+\)/); id = substr($0, RSTART, RLENGTH) }
        want == 2 { cost += $NF; want = 0 }
        want == 1 && /^calls=/ { split($0, a, /[= ]/); calls += a[2]; want = 2 }
        id != "" && index($0, "cfn=" id) == 1 { want = 1 }
        END { if (calls == 0) exit 1; printf "%.0f %d\n", cost / calls, calls }
    ' "$1"
}

printf '%-6s %14s %10s %8s\n' skill "instr/step" steps ratio
base=""
for skill in 0 1 2 3; do
    out="$work/callgrind.$skill"
    valgrind --tool=callgrind --callgrind-out-file="$out" \
        "$bin/corvex" "$work/32v32-skill$skill.scn" --headless --no-save -t "$seconds" > /dev/null 2>&1
    read -r cost calls < <(per_call "$out")
    base="${base:-$cost}"
    printf '%-6s %14s %10s %8.2f\n' "$skill" "$cost" "$calls" "$(awk -v a="$cost" -v b="$base" 'BEGIN { print a / b }')"
done
