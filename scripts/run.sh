#!/usr/bin/env bash
# Builds the game (optimised) and starts it. Arguments go to the game: see `shelfwise --help`.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSHELFWISE_TESTS=OFF >/dev/null
cmake --build build --target shelfwise
exec build/bin/shelfwise "$@"
