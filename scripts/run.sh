#!/usr/bin/env bash
# The main job: builds the client and runs it headless on the bundled sample data.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${GAME_BUILD:-$root/build/release}
bash "$root/scripts/build.sh" "$dir" -DGAME_BUILD_TESTS=OFF -DGAME_BUILD_BENCH=OFF >&2
"$dir/src/app/client" "$@"
