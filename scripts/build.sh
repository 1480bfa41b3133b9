#!/usr/bin/env bash
# Configures (once) and builds one build tree. Usage: build.sh <build-dir> [cmake -D options...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:?build directory}; shift
bash "$root/scripts/deps.sh"
if [ ! -f "$dir/build.ninja" ]; then
  cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >&2
fi
cmake --build "$dir" --parallel "$(nproc)"
