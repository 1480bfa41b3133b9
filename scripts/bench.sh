#!/usr/bin/env bash
# Builds the benchmarks with the flags the client ships with (the build type of the main job, no
# sanitizers) and runs them pinned. Usage: bench.sh [name ...] (default: all),
# where a name is a bench/<name>.cpp; arguments after -- go to every benchmark program.
# Single-threaded benchmarks run on one core, those with threads of their own on three.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${GAME_BENCH_BUILD:-$root/build/bench}
names=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do names+=("$1"); shift; done
[ "${1:-}" = "--" ] && shift
if [ ${#names[@]} -eq 0 ]; then
  for f in "$root"/bench/*.cpp; do names+=("$(basename "$f" .cpp)"); done
fi
if [ ! -f "$dir/build.ninja" ]; then
  cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGAME_BUILD_TESTS=OFF >&2
fi
targets=()
for n in "${names[@]}"; do targets+=("bench_$n"); done
source "$root/scripts/jobs.sh"
cmake --build "$dir" --parallel "$(game_jobs "$GAME_JOB_MIB_RELEASE" "bench build" "${GAME_JOBS:-}")" \
  --target "${targets[@]}" >&2
last=$(($(nproc) - 1))
core=${GAME_BENCH_CORE:-$last}
# The benchmarks that run threads of their own (a socket thread, a server, producers, a transfer
# thread and a curl process, the loopback servers of a played battle) get three cores.
cores=${GAME_BENCH_CORES:-$((last > 2 ? last - 2 : 0))-$last}
for n in "${names[@]}"; do
  echo "== $n"
  case $n in
    net_frames|foundation_threadrun|assets_update|battle_drops|screens|windows) taskset -c "$cores" "$dir/bench_$n" "$@" ;;
    *) taskset -c "$core" "$dir/bench_$n" "$@" ;;
  esac
done
