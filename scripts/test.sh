#!/usr/bin/env bash
# Builds every target with AddressSanitizer and UndefinedBehaviorSanitizer (preset "test", in
# build-test/) and runs every test, the layer check included.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
source scripts/preset.sh
configure_preset test
cmake --build --preset test -j "$jobs"
ctest --preset test -j "$jobs"
