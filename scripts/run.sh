#!/usr/bin/env bash
# The main job: builds the client and runs it headless on the bundled sample data.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${GAME_BUILD:-$root/build/release}
# GAME_RUN_CMAKE: further -D options for the tree's first configure, separated by spaces.
read -ra extra <<<"${GAME_RUN_CMAKE:-}"
GAME_DEPS=run bash "$root/scripts/build.sh" "$dir" -DGAME_BUILD_TESTS=OFF -DGAME_BUILD_BENCH=OFF "${extra[@]}" >&2
# With no arguments the main job is the client's start-up against the loopback servers it starts.
"$dir/src/app/client" "$@"
