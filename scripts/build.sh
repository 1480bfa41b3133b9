#!/usr/bin/env bash
# Configures (once) and builds one build tree. Usage: build.sh <build-dir> [cmake -D options...]
# GAME_DEPS names the purpose whose packages deps.sh installs first (run, test, fuzz; default test).
# GAME_JOBS caps the compile jobs (default one per core): a sanitized job needs about 1 GB.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:?build directory}; shift
bash "$root/scripts/deps.sh" "${GAME_DEPS:-test}"
# Where ccache is installed, trees at different paths (a clean clone, a second work tree) share it.
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$root} CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-true}
if [ ! -f "$dir/build.ninja" ]; then
  cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >&2
fi
cmake --build "$dir" --parallel "${GAME_JOBS:-$(nproc)}"
