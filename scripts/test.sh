#!/usr/bin/env bash
# Builds every target but the benchmarks (the release preset builds and runs those) with
# AddressSanitizer and UndefinedBehaviorSanitizer (preset "test", in build-test/) and runs every
# test, the layer check included.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
source scripts/preset.sh
build_preset test
ctest --preset test -j "$jobs"
