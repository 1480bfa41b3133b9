#!/usr/bin/env bash
# The extreme-value sweep: the client built with clang's conversion and integer checks, logged in on
# the sample player, then every server message it binds a handler to fed with each integer, enum,
# time and float field at the values a wire can carry, every list several elements long, counts that
# size a list at 2^31-1, the player's stores past 2^31 and 2^32, and all of it again with the server's
# clock past 2^31 s and 2^32 s (client --sweep). Any check's report, and any finding of the sweep's own
# (a negative count-down or figure, a window that closes as it opens, a failed allocation, a cost
# turned red with the stores raised, a prompt the HUD queues again when made again), fails it.
# GAME_SWEEP_BUILD names the tree; GAME_SWEEP_JOBS sets the compile jobs (default: what cores and memory hold).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${GAME_SWEEP_BUILD:-$root/build/sweep}
bash "$root/scripts/deps.sh" fuzz
source "$root/scripts/jobs.sh"
# Every conversion that loses a value and the integer faults; not the unsigned wrap, which the
# protocol's hashing and the seeded stream mean. Reports go on so that one run lists them all.
checks=implicit-conversion,float-cast-overflow,signed-integer-overflow,shift,integer-divide-by-zero
# Unoptimised: the sweep runs in a few minutes either way, and the tree builds in half the time.
flags="-O0 -gline-tables-only -fsanitize=$checks"
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$root} CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-true}
if [ ! -f "$dir/build.ninja" ]; then
  CC=clang CXX=clang++ cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_FLAGS_RELWITHDEBINFO="$flags" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="$flags" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=$checks" -DGAME_BUILD_TESTS=OFF -DGAME_BUILD_BENCH=OFF >&2
fi
# The packing tools run during the build with the same checks: a report of theirs (a byte of the
# packed data read as a negative char) stops the build, with no suppression of the standard
# library's copies, which only pass on what the tool handed them.
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  cmake --build "$dir" --parallel "$(game_jobs "$GAME_JOB_MIB_RELEASE" "sweep build" "${GAME_SWEEP_JOBS:-}")" --target client >&2
[ "${1:-}" = build ] && exit 0

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The standard library's own byte copies (a char read as unsigned char) are not the client's
# conversions: its headers' reports are suppressed (scripts/sweep-suppressions.txt).
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:report_error_type=1:suppressions=$root/scripts/sweep-suppressions.txt}
start=$(date +%s)
status=0
# The run's whole output stays in the tree for a look at what a finding came with.
# Its address space is bounded (the run needs about 1 GB of it), so that a count at the wire's ends
# that sizes an allocation fails that allocation at once, a finding, rather than take the machine's memory.
(ulimit -v "${GAME_SWEEP_ADDRESS_KB:-4194304}"; exec "$dir/src/app/client" --sweep --persistent "$work/persistent") \
  >"$dir/sweep-out.log" 2>"$dir/sweep-err.log" || status=$?
grep -E '^sweep|^  finding' "$dir/sweep-out.log" || true
# What the run found, one key a line: a check's report by file and kind, a view's by the window
# or screen that showed it (the rows a window fills from the loopback server's replies vary). A key listed in scripts/sweep-known.txt is a fault still to mend; any other fails.
{
  # A file is named as the compiler was given it: relative where ccache rewrote the paths, under
  # the checkout's root where it did not.
  sed -e "s|^$root/||" "$dir/sweep-err.log" |
    sed -n 's|^\(\.\./\)*\([^:]*\):[0-9]*:[0-9]*: runtime error: \(.*\)$|\2 \3|p' | awk '{
      kind = "other"
      if ($0 ~ /signed integer overflow/) kind = "signed integer overflow"
      else if ($0 ~ /implicit conversion/) kind = "implicit conversion"
      else if ($0 ~ /outside the range of representable/) kind = "float cast overflow"
      else if ($0 ~ /shift/) kind = "shift"
      else if ($0 ~ /division/) kind = "division by zero"
      print "check " $1 " " kind }'
  # A table's -1 shown as written is keyed by its stop apart from the rest, so that listing one
  # leaves every other negative figure of its window failing.
  sed -n 's|^  finding, sweep view: every amount column of the tables -1: \([^ ]*\) shows .*$|view \1 shows a table'"'"'s -1 as written|p; t
    s|^  finding, sweep view: .* shows ".*" as a shortfall at UIRoot/[^/]*/\([^/]*\).*$|view \1 shows a shortfall|p; t
    s|^  finding, sweep hud: .*: the HUD built again on the same clock \(.*\)$|hud built again \1|p; t
    s|^  finding, sweep view: .* shows ".*" at UIRoot/[^/]*/\([^/]*\).*$|view \1 shows a negative figure|p; s|^  finding, sweep view: [^:]*: \(.*\) closes as it opens$|view \1 closes as it opens|p; s|^  finding, sweep allocation: \([^:]*\): .*$|allocation \1|p' "$dir/sweep-out.log"
} | sort -u >"$dir/sweep-found.txt"
# A list of nothing but its comments is a list with no fault left to mend, not a failure.
{ grep -v '^#' "$root/scripts/sweep-known.txt" || true; } | sed '/^$/d' | sort -u >"$dir/sweep-known.txt"
new=$(comm -23 "$dir/sweep-found.txt" "$dir/sweep-known.txt")
gone=$(comm -13 "$dir/sweep-found.txt" "$dir/sweep-known.txt")
echo "sweep: $(wc -l <"$dir/sweep-found.txt") kinds of fault found, $(grep -c . <<<"$new" || true) not known"
if [ -n "$gone" ]; then
  echo "sweep: no longer found (take them out of scripts/sweep-known.txt once mended):"
  printf '%s\n' "$gone" | sed 's/^/  /'
fi
# The client's own status says findings (3): the list decides; any other failure fails.
if [ "$status" -ne 0 ] && [ "$status" -ne 3 ]; then
  tail -n 30 "$dir/sweep-err.log" >&2
  echo "sweep: the client failed (status $status); its output is in $dir/sweep-out.log and sweep-err.log" >&2
  exit "$status"
fi
status=0
if [ -n "$new" ]; then
  printf '%s\n' "$new" | sed 's/^/  new: /' >&2
  grep 'runtime error:' "$dir/sweep-err.log" | sort | uniq -c | sort -rn | head -n 100 >&2
  echo "sweep: faults not in scripts/sweep-known.txt; the run's output is in $dir/sweep-out.log and sweep-err.log" >&2
  status=1
fi
echo "sweep: $(($(date +%s) - start)) s"
exit "$status"
