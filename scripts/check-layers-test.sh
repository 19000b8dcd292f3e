#!/usr/bin/env bash
# Tests scripts/check-layers.sh on a scratch copy of the layer folders: the copy as it is passes, and
# each planted include (a file of one line put into a folder of the copy) passes or fails as the
# order says, with a line that names the file.
#
# Usage: scripts/check-layers-test.sh [ROOT]   Exit status 0 when every case holds.
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
check="$root/scripts/check-layers.sh"

scratch=$(mktemp -d "${TMPDIR:-/tmp}/check-layers-test.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
for layer in engine foundation gameplay services meta home platform; do
  [ -d "$root/$layer" ] && cp -r "$root/$layer" "$scratch/$layer"
done

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# The copy as it is.
if ! out=$(bash "$check" "$scratch" 2>&1); then
  fail "the unchanged copy: $out"
fi

# FOLDER INCLUDE EXPECT [TEXT]: a file in FOLDER of the copy that includes INCLUDE; EXPECT is pass or
# fail, and a failing check's output must hold TEXT.
plant() {
  local folder=$1 include=$2 expect=$3 text=${4:-}
  local file="$scratch/$folder/PlantedInclude.cpp"
  mkdir -p "$scratch/$folder"
  printf '#include "%s"\n' "$include" >"$file"
  local status=0
  out=$(bash "$check" "$scratch" 2>&1) || status=$?
  rm -f "$file"
  rmdir "$scratch/$folder" 2>/dev/null || true
  if [ "$expect" = pass ] && [ "$status" -ne 0 ]; then
    fail "$folder including $include should pass: $out"
  elif [ "$expect" = fail ] && [ "$status" -eq 0 ]; then
    fail "$folder including $include should fail"
  elif [ "$expect" = fail ] && ! grep -qF "$folder/PlantedInclude.cpp:1: $text" <<<"$out"; then
    fail "$folder including $include: no line \"$folder/PlantedInclude.cpp:1: $text\" in: $out"
  fi
}

# Upward inside gameplay, tier by tier.
plant gameplay/core gameplay/board/BoardModel.h fail "gameplay/core includes gameplay/board"
plant gameplay/ports gameplay/level/GameManager.h fail "gameplay/ports includes gameplay/level"
plant gameplay/profile gameplay/tutorial/TutorialManager.h fail "gameplay/profile includes gameplay/tutorial"
plant gameplay/board gameplay/level/GameManager.h fail "gameplay/board includes gameplay/level"
plant gameplay/board gameplay/boosters/BoosterManager.h fail "gameplay/board includes gameplay/boosters"
plant gameplay/board gameplay/screens/BoardEffects.h fail "gameplay/board includes gameplay/screens"
plant gameplay/level gameplay/screens/LosePopup.h fail "gameplay/level includes gameplay/screens"
plant gameplay/boosters gameplay/tutorial/TutorialManager.h fail "gameplay/boosters includes gameplay/tutorial"
plant gameplay/screens gameplay/startup/MainManager.h fail "gameplay/screens includes gameplay/startup"
plant gameplay/tutorial gameplay/startup/GameComposition.h fail "gameplay/tutorial includes gameplay/startup"
# A path from the including file's folder is read as the file it names.
plant gameplay/board ../level/GameManager.h fail "gameplay/board includes gameplay/level"
# A folder without a place in the order.
plant gameplay/widgets gameplay/core/Define.h fail "gameplay/widgets has no place in gameplay's order"
plant gameplay/core gameplay/widgets/Button.h fail "gameplay/widgets has no place in gameplay's order"
# The order of the top level still holds.
plant gameplay/core meta/reddot/RedDotManager.h fail "gameplay includes meta"

# Downward, and within one tier.
plant gameplay/board gameplay/core/Define.h pass
plant gameplay/core gameplay/items/ItemManager.h pass
plant gameplay/level gameplay/boosters/BoosterManager.h pass
plant gameplay/boosters gameplay/level/GameManager.h pass
plant gameplay/tutorial gameplay/screens/ViewBuilder.h pass
plant gameplay/screens gameplay/tutorial/TutorialManager.h pass
plant gameplay/startup gameplay/screens/LoadingUI.h pass
plant meta/reddot gameplay/startup/GameComposition.h pass

if [ "$failures" -ne 0 ]; then
  echo "$failures case(s) of the layer check failed"
  exit 1
fi
echo "Layer check: every planted include was judged as the order says."
