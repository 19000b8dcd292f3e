#!/usr/bin/env bash
# Screenshots of the boards of some levels (default 1 12 20 23) as docs/levels/level-NN.png, taken
# by boardview headless one second into the level. Run from the repository root with a build in
# BUILD (default build).
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${BUILD:-build}
levels=("$@")
[ ${#levels[@]} -gt 0 ] || levels=(1 12 20 23)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p docs/levels
for level in "${levels[@]}"; do
  out=$(printf 'docs/levels/level-%02d.png' "$level")
  printf '1.0 screenshot %s\n1.1 quit\n' "$PWD/$out" > "$work/play.txt"
  SHELFWISE_LEVEL=$level "$build/bin/boardview" --headless --seed 1 --clock 2026-12-01T10:00:00 \
    --data-dir "$work/data-$level" --script "$work/play.txt" >/dev/null
  echo "wrote $out"
done
