# Sourced by the build scripts: configures a preset of CMakePresets.json in its own folder
# (build-PRESET), whatever another configuration left behind.
#
#   configure_preset PRESET [CMAKE_ARGS...]
#
# A folder configured by hand with another generator (or for another source tree) is cleared and
# configured again instead of failing; the scripts never use a hand-made build/.
jobs=${SHELFWISE_JOBS:-$(nproc)}

configure_preset() {
  local preset=$1
  shift
  local dir=build-$preset cache=build-$preset/CMakeCache.txt
  if [ -f "$cache" ]; then
    local generator home
    generator=$(sed -n 's/^CMAKE_GENERATOR:INTERNAL=//p' "$cache")
    home=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$cache")
    if [ "$generator" != "Ninja" ] || [ "$home" != "$PWD" ]; then
      echo "$dir was configured with '$generator' for '$home'; configuring it again."
      rm -rf "$cache" "$dir/CMakeFiles"
    fi
  fi
  cmake --preset "$preset" "$@" >/dev/null
}

# Configures the preset and builds its build preset (every target, or the preset's own list).
build_preset() {
  configure_preset "$1"
  cmake --build --preset "$1" -j "$jobs"
}
