#!/usr/bin/env bash
# Builds the game (optimised, preset "game", in build-game/) and starts it. Arguments go to the game:
# see `shelfwise --help`.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
source scripts/preset.sh
build_preset game
exec build-game/bin/shelfwise "$@"
