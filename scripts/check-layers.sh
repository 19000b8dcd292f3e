#!/usr/bin/env bash
# Reads every #include of the layer folders and fails on one that points upward.
#
#   engine <- foundation <- gameplay <- services <- meta <- home
#   platform may include services and what is below it; app/, tools/ and tests/ include anything.
#
# Inside gameplay its folders have an order of their own; a folder includes its own tier and those
# below it (the folders of one tier may include each other):
#
#   core, ports, items, profile, rewards <- board <- level, boosters <- screens, tutorial <- startup
#
# A gameplay folder that is not in this order fails the check until it is given its place.
#
# SDL's headers are included only by the sources of the SDL backend target (engine_sdl), whose paths
# follow the root as arguments; the build passes them (`ctest -R layering`). Without them the SDL
# rule is not checked.
#
# Usage: scripts/check-layers.sh [ROOT [SDL_SOURCE...]]   Exit status 0 clean, 1 a violation.
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
shift || true
cd "$root"

sdl_sources=""
check_sdl=$(($# > 0))
for src in "$@"; do
  sdl_sources+="${src#"$root"/}"$'\n'
done

layers=(engine foundation gameplay services meta home platform)
present=()
for layer in "${layers[@]}"; do
  [ -d "$layer" ] && present+=("$layer")
done

# Every include line of the headers and sources, as FILE:LINE:TEXT.
grep -rnE --include='*.h' --include='*.hpp' --include='*.inl' --include='*.cpp' \
  '^[[:space:]]*#[[:space:]]*include' "${present[@]}" |
  awk -v sdl_sources="$sdl_sources" -v check_sdl="$check_sdl" '
    BEGIN {
      # What each layer may include (itself and the layers below it).
      allowed["engine"]     = " engine "
      allowed["foundation"] = " engine foundation "
      allowed["gameplay"]   = " engine foundation gameplay "
      allowed["services"]   = " engine foundation gameplay services "
      allowed["meta"]       = " engine foundation gameplay services meta "
      allowed["home"]       = " engine foundation gameplay services meta home "
      allowed["platform"]   = " engine foundation gameplay services platform "
      top = " engine foundation gameplay services meta home platform app tools tests "
      # The order inside gameplay: the tier of each of its folders.
      tier["core"] = 0; tier["ports"] = 0; tier["items"] = 0; tier["profile"] = 0; tier["rewards"] = 0
      tier["board"] = 1
      tier["level"] = 2; tier["boosters"] = 2
      tier["screens"] = 3; tier["tutorial"] = 3
      tier["startup"] = 4
      n = split(sdl_sources, list, "\n")
      for (i = 1; i <= n; i++) if (list[i] != "") sdl[list[i]] = 1
      bad = 0
    }
    # Folds "a/b/../c" and "./" away.
    function normalise(path,    parts, out, n, i, k) {
      n = split(path, parts, "/")
      k = 0
      for (i = 1; i <= n; i++) {
        if (parts[i] == "" || parts[i] == ".") continue
        if (parts[i] == "..") { if (k > 0) k--; else out[++k] = ".."; continue }
        out[++k] = parts[i]
      }
      path = ""
      for (i = 1; i <= k; i++) path = path (i > 1 ? "/" : "") out[i]
      return path
    }
    function first(path) { sub(/\/.*/, "", path); return path }
    # The folder under gameplay/ ("" for a file directly in gameplay/).
    function second(path) {
      if (index(path, "/") == 0) return ""
      path = substr(path, index(path, "/") + 1)
      if (index(path, "/") == 0) return ""
      sub(/\/.*/, "", path)
      return path
    }
    {
      file = $0; sub(/:.*/, "", file)
      rest = substr($0, length(file) + 2)
      line = rest; sub(/:.*/, "", line)
      text = substr(rest, length(line) + 2)
      from = first(file)

      if (match(text, /#[[:space:]]*include[[:space:]]*"[^"]+"/)) {
        inc = substr(text, RSTART, RLENGTH); sub(/^[^"]*"/, "", inc); sub(/"$/, "", inc)
        quoted = 1
      } else if (match(text, /#[[:space:]]*include[[:space:]]*<[^>]+>/)) {
        inc = substr(text, RSTART, RLENGTH); sub(/^[^<]*</, "", inc); sub(/>$/, "", inc)
        quoted = 0
      } else {
        next
      }

      if (inc ~ /^SDL2?[\/_.]/ || inc ~ /^SDL\.h$/) {
        if (check_sdl && !(file in sdl)) {
          printf "%s:%s: includes SDL (%s); only the SDL backend (engine_sdl) may\n", file, line, inc
          bad = 1
        }
        next
      }

      # A quoted path names a file of the repository from its root or, failing that, from the
      # including file'"'"'s folder.
      target = normalise(inc)
      if (quoted && index(top, " " first(target) " ") == 0) {
        dir = file; sub(/\/[^\/]*$/, "", dir)
        target = normalise(dir "/" inc)
      }
      to = first(target)
      if (index(top, " " to " ") == 0) next
      if (index(allowed[from], " " to " ") == 0) {
        printf "%s:%s: %s includes %s (%s), which lies above it\n", file, line, from, to, inc
        bad = 1
        next
      }
      if (from != "gameplay" || to != "gameplay") next
      inner = second(file); target_inner = second(target)
      if (inner == "" || target_inner == "") next
      if (!(inner in tier) || !(target_inner in tier)) {
        unplaced = !(inner in tier) ? inner : target_inner
        printf "%s:%s: gameplay/%s has no place in gameplay'"'"'s order (scripts/check-layers.sh)\n", file, line, unplaced
        bad = 1
      } else if (tier[target_inner] > tier[inner]) {
        printf "%s:%s: gameplay/%s includes gameplay/%s (%s), which lies above it\n", file, line, inner, target_inner, inc
        bad = 1
      }
    }
    END { exit bad }
  ' && status=0 || status=$?

if [ "$status" -ne 0 ]; then
  echo "Layer check failed: engine <- foundation <- gameplay <- services <- meta <- home; platform may"
  echo "include services and below. Inside gameplay: core, ports, items, profile, rewards <- board <- level,"
  echo "boosters <- screens, tutorial <- startup. An upward call goes through a port (gameplay/ports/ for"
  echo "the layers above gameplay) or a hook or listener that the upper side sets."
  exit 1
fi
echo "Layer check: every include of ${present[*]} points downward."
