#!/usr/bin/env bash
# Configures (once) and builds one build tree. Usage: build.sh <build-dir> [cmake -D options...]
# GAME_DEPS names the purpose whose packages deps.sh installs first (run, test, fuzz; default test).
# GAME_JOBS sets the compile jobs; by default as many as the cores and the free memory hold
# (scripts/jobs.sh): a job takes up to 2.8 GB at its peak, a sanitized one the most.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:?build directory}; shift
bash "$root/scripts/deps.sh" "${GAME_DEPS:-test}"
# Where ccache is installed, trees at different paths (a clean clone, a second work tree) share it.
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$root} CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-true}
if [ ! -f "$dir/build.ninja" ]; then
  cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >&2
fi
source "$root/scripts/jobs.sh"
need=$GAME_JOB_MIB_RELEASE
if printf '%s\n' "$@" | grep -qx -- '-DGAME_SANITIZE=ON' || grep -qs '^GAME_SANITIZE:BOOL=ON$' "$dir/CMakeCache.txt"; then
  need=$GAME_JOB_MIB_SANITIZE
fi
cmake --build "$dir" --parallel "$(game_jobs "$need" "build $dir" "${GAME_JOBS:-}")"
