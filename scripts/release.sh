#!/usr/bin/env bash
# Builds every target optimised (preset "release", in build-release/: the game, the tools, the tests
# and the benchmarks), runs every test, and runs each benchmark once as a smoke run (no figures are
# checked; read figures from a full run of build-release/bin/bench_NAME).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
source scripts/preset.sh
build_preset release
ctest --preset release -j "$jobs"
shopt -s nullglob
benches=(build-release/bin/bench_*)
for bench in "${benches[@]}"; do
  echo "== $(basename "$bench")"
  SHELFWISE_DATA="$PWD/data" "$bench" --benchmark_min_time=0.001 >/dev/null
done
echo "Benchmarks: ${#benches[@]} ran once."
