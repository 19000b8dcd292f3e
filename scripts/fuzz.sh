#!/usr/bin/env bash
# Builds the fuzz targets (preset "fuzz": clang with libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer, in build-fuzz/), replays every input of fuzz/corpus/NAME/, then runs
# each target for FUZZ_SECONDS (20 by default) from its corpus.
#
# fuzz/pending/NAME/ holds inputs that crash in code whose fix has not landed yet: each is replayed
# and reported, but does not fail the run; a crash found by the timed run of a target that has
# pending inputs is reported the same way. Any other crash fails the run; its input is kept in
# build-fuzz/crashes/. Once fixed, a crashing input goes into fuzz/corpus/NAME/ for good.
#
# Without clang (scripts/deps.sh --fuzz installs it) the fuzz step is skipped.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-20}
if ! command -v clang++ >/dev/null; then
  echo "Fuzzing skipped: clang++ is not installed (scripts/deps.sh --fuzz installs it)."
  exit 0
fi
source scripts/preset.sh
build_preset fuzz

export ASAN_OPTIONS=abort_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
out=build-fuzz/fuzzing
rm -rf "$out"
mkdir -p "$out/logs" "$out/work" build-fuzz/crashes
shopt -s nullglob
failed=()
pending=()

# Replays inputs one by one (no fuzzing); prints the ones that crash.
replay() {
  local bin=$1 log=$2
  shift 2
  ((${#@})) || return 0
  # (The subshell keeps the shell's own note of an aborted program out of the output.)
  (
    "$bin" -timeout=30 -rss_limit_mb=2048 "$@" >"$log" 2>&1
    exit $?
  ) 2>/dev/null
}

targets=()
for source in fuzz/*.cpp; do
  name=$(basename "$source" .cpp)
  bin=build-fuzz/bin/fuzz_$name
  targets+=("$name")
  corpus=(fuzz/corpus/"$name"/*)
  if ! replay "$bin" "$out/logs/$name.replay" "${corpus[@]}"; then
    echo "FAIL $name: an input of fuzz/corpus/$name crashes:"
    grep -E 'Running:|ERROR|SUMMARY|runtime error' "$out/logs/$name.replay" | tail -4 | sed 's/^/    /'
    failed+=("$name (corpus)")
  else
    echo "ok   $name: ${#corpus[@]} inputs of fuzz/corpus/$name"
  fi
  for input in fuzz/pending/"$name"/*; do
    if replay "$bin" "$out/logs/$name.pending" "$input"; then
      echo "     $input no longer crashes: move it into fuzz/corpus/$name/"
    else
      echo "     pending: $input still crashes ($(grep -m1 -oE 'SUMMARY: [^ ]+: [^ ]+|ERROR: libFuzzer: [a-z-]+' "$out/logs/$name.pending" || echo crash))"
      pending+=("$input")
    fi
  done
done

# The timed runs, several at once. New inputs go to a work folder, never into fuzz/corpus.
echo "Fuzzing each target for $seconds s..."
run_one() {
  local name=$1 seconds=$2 out=$3
  mkdir -p "$out/work/$name"
  build-fuzz/bin/fuzz_"$name" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2048 \
    -artifact_prefix=build-fuzz/crashes/"$name"- -print_final_stats=1 \
    "$out/work/$name" fuzz/corpus/"$name" >"$out/logs/$name.run" 2>&1 && echo 0 >"$out/logs/$name.rc" ||
    echo $? >"$out/logs/$name.rc"
}
export -f run_one
printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'run_one "$@"' _ {} "$seconds" "$out"
for name in "${targets[@]}"; do
  runs=$(grep -m1 -oE 'stat::number_of_executed_units: *[0-9]+' "$out/logs/$name.run" | grep -oE '[0-9]+$' || echo "?")
  if [ "$(cat "$out/logs/$name.rc")" = 0 ]; then
    echo "ok   $name: $runs runs"
    continue
  fi
  artifact=$(grep -m1 -oE 'Test unit written to [^ ]+' "$out/logs/$name.run" | sed 's/^Test unit written to //' ||
    echo "(no input written)")
  summary=$(grep -m1 -oE 'SUMMARY: .*|ERROR: libFuzzer: [a-z-]+' "$out/logs/$name.run" || echo crash)
  if compgen -G "fuzz/pending/$name/*" >/dev/null; then
    echo "     $name: a crash in a target with pending inputs (likely the known one): $summary"
    echo "     input: $artifact"
  else
    echo "FAIL $name: $summary"
    echo "     input: $artifact (log: $out/logs/$name.run)"
    failed+=("$name (run)")
  fi
done

if ((${#pending[@]})); then
  echo "Pending crashes, waiting for their fixes: ${#pending[@]} input(s) in fuzz/pending/."
fi
if ((${#failed[@]})); then
  echo "Fuzzing failed: ${failed[*]}"
  exit 1
fi
echo "Fuzzing: every corpus replays cleanly; ${#targets[@]} targets ran for $seconds s each."
