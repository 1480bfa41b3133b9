#!/usr/bin/env bash
# Builds with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test through CTest.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${GAME_TEST_BUILD:-$root/build/sanitize}
# The benchmarks are timed without the sanitizers (scripts/bench.sh); CI builds them in the main
# job's tree.
bash "$root/scripts/build.sh" "$dir" -DGAME_SANITIZE=ON -DGAME_BUILD_BENCH=OFF
# Any sanitizer report ends the test that made it with a failure.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:strict_string_checks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
ctest --test-dir "$dir" --output-on-failure --parallel "$(nproc)" --timeout 600
# The battle tests share program-long singletons: one shuffled run in one process finds a test
# that leans on another's leftovers (CTest gives each test a process of its own).
if ! (cd "$dir" && ./test_battle --gtest_shuffle --gtest_random_seed=1 > "$dir/test_battle-shuffled.log" 2>&1); then
  tail -n 60 "$dir/test_battle-shuffled.log"; echo "test_battle failed in shuffled order (seed 1): $dir/test_battle-shuffled.log"; exit 1
fi
