#!/usr/bin/env bash
# Builds the fuzz targets of the scenario, mesh, key-script and network packet readers with clang (AddressSanitizer
# and UBSan) and runs each for a bounded time: the seconds given per target (default 45).
# New inputs go to build-fuzz/corpus/<target>; the committed seeds in tests/fuzz/corpus stay as they are.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-45}"
dir="$root/build-fuzz"
targets=(scenario_reader_fuzz:scenario mesh_reader_fuzz:mesh key_script_reader_fuzz:keys net_packet_reader_fuzz:net)
cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DCORVEX_BUILD_FUZZ=ON -DCORVEX_BUILD_TESTS=OFF -DCORVEX_BUILD_BENCH=OFF >/dev/null
cmake --build "$dir" -j "$(nproc)" --target "${targets[@]%%:*}" >&2
mkdir -p "$dir/crashes"
passed=0
for entry in "${targets[@]}"; do
  target="${entry%%:*}" seeds="${entry##*:}"
  mkdir -p "$dir/corpus/$seeds"
  echo "fuzz: $target for $seconds s" >&2
  "$dir/bin/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -dict="$root/tests/fuzz/$seeds.dict" -artifact_prefix="$dir/crashes/$target-" -print_final_stats=1 \
    "$dir/corpus/$seeds" "$root/tests/fuzz/corpus/$seeds"
  passed=$((passed + 1))
done
echo "fuzz: $passed passed, 0 failed"
