#!/usr/bin/env bash
# Builds one fuzz driver (fuzz/targets/<TARGET>.cpp) with clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs it for SECONDS on its kept corpus.
# Usage: fuzz.sh TARGET SECONDS     fuzz.sh list   (the targets)     fuzz.sh build   (every driver, no run)
# GAME_FUZZ_BUILD names the tree; GAME_FUZZ_JOBS sets the compile jobs (default: what cores and memory hold).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${GAME_FUZZ_BUILD:-$root/build/fuzz}
target=${1:?"usage: fuzz.sh TARGET SECONDS (fuzz.sh list names the targets)"}
if [ "$target" = list ]; then
  for f in "$root"/fuzz/targets/*.cpp; do basename "$f" .cpp; done
  exit 0
fi
if [ "$target" != build ]; then
  seconds=${2:?"usage: fuzz.sh TARGET SECONDS"}
fi
if [ "$target" != build ] && [ ! -f "$root/fuzz/targets/$target.cpp" ]; then
  echo "no fuzz target '$target'; fuzz.sh list names them" >&2
  exit 2
fi
bash "$root/scripts/deps.sh" fuzz
source "$root/scripts/jobs.sh"
# -O1 with line tables: quick to build, fast enough to run, and stack traces with lines.
flags="-O1 -gline-tables-only"
if [ -n "${GAME_FUZZ_COMPILE_ONLY:-}" ]; then
  # CI's check that the fuzz compiler builds every driver: nothing runs them, so they are built
  # unoptimised and without debug information, in a fraction of the time. The sanitizers stay: their
  # runtime is what the coverage counters of the tools the drivers' data needs link against.
  flags="-O0 -g0"
fi
if [ ! -f "$dir/build.ninja" ]; then
  CC=clang CXX=clang++ cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_FLAGS_RELWITHDEBINFO="$flags" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="$flags" \
    -DGAME_FUZZ=ON -DGAME_SANITIZE=ON -DGAME_BUILD_TESTS=OFF -DGAME_BUILD_BENCH=OFF >&2
fi
if [ "$target" = build ]; then
  cmake --build "$dir" --parallel "$(game_jobs "$GAME_JOB_MIB_SANITIZE" "fuzz build" "${GAME_FUZZ_JOBS:-}")" --target fuzz_all >&2
  exit 0
fi
jobs=$(game_jobs "$GAME_JOB_MIB_SANITIZE" "fuzz build" "${GAME_FUZZ_JOBS:-}")
# One driver needs only its layers: a few jobs build them as fast as every core.
[ -z "${GAME_FUZZ_JOBS:-}" ] && [ "$jobs" -gt 4 ] && jobs=4
cmake --build "$dir" --parallel "$jobs" --target "fuzz_$target" >&2

# The run grows its own corpus in the build tree and only reads the kept one, which stays small.
work=$dir/corpus/$target
findings=$dir/findings/$target
mkdir -p "$work" "$findings"
echo "fuzzing $target for $seconds s; findings (crash-*, leak-*, timeout-*, oom-*) go to $findings/" >&2
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
status=0
"$dir/fuzz_$target" -max_total_time="$seconds" -artifact_prefix="$findings/" -print_final_stats=1 \
  "$work" "$root/fuzz/corpus/$target" || status=$?
if compgen -G "$findings/*" >/dev/null; then
  echo "findings of $target:" >&2
  ls -1 "$findings" | sed "s|^|  $findings/|" >&2
  echo "once fixed, copy each finding into fuzz/corpus/$target/ so that test_fuzz replays it" >&2
else
  echo "no findings for $target" >&2
fi
exit "$status"
