#!/usr/bin/env bash
# The battle replay check: builds battle-sim with gcc at -O0 and -O3 and with clang at -O2, runs the
# same battles (seeds 1 to 200) in each and compares their battle logs byte for byte. Any difference
# fails and names the first differing entry.
# Usage: determinism.sh [BATTLES]   (default 200); GAME_DET_BUILD sets the folder of the three trees.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
battles=${1:-200}
base=${GAME_DET_BUILD:-$root/build/determinism}
bash "$root/scripts/deps.sh" fuzz
source "$root/scripts/jobs.sh"
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$root} CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-true}

# name, C compiler, C++ compiler, optimisation
builds=(
  "gcc-O0 gcc g++ -O0"
  "gcc-O3 gcc g++ -O3"
  # clang 16: clang 14 cannot compile this standard library's ranges.
  "clang-O2 clang-16 clang++-16 -O2"
)

for entry in "${builds[@]}"; do
  read -r name cc cxx opt <<<"$entry"
  dir=$base/$name
  if [ ! -f "$dir/build.ninja" ]; then
    CC=$cc CXX=$cxx cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_C_FLAGS_RELEASE="$opt -DNDEBUG" -DCMAKE_CXX_FLAGS_RELEASE="$opt -DNDEBUG" \
      -DGAME_BUILD_TESTS=OFF -DGAME_BUILD_BENCH=OFF >&2
  fi
  # Only the simulator and the packed tables it reads.
  # Asked again for each tree: what the last one left free is what this one may take.
  jobs=$(game_jobs "$GAME_JOB_MIB_RELEASE" "determinism $name" "${GAME_DET_JOBS:-}")
  cmake --build "$dir" --parallel "$jobs" --target battle-sim sample_tables sample_archives packaged_data >&2
  logs=$dir/logs
  rm -rf "$logs"
  mkdir -p "$logs"
  echo "determinism: $name runs $battles battles" >&2
  # The chapter boss: three waves, special skills of monsters and a boss, wins and losses.
  "$dir/src/app/battle-sim" --level 10105 --battles "$battles" --seed 1 --log "$logs" >"$dir/summary.txt"
done

first=$base/gcc-O0/logs
status=0
for entry in "${builds[@]:1}"; do
  read -r name _ <<<"$entry"
  other=$base/$name/logs
  for ((seed = 1; seed <= battles; ++seed)); do
    a=$first/BattleLog-$seed.json
    b=$other/BattleLog-$seed.json
    if ! cmp -s "$a" "$b"; then
      python3 - "$a" "$b" "$seed" "$name" <<'EOF'
import json, sys
a_path, b_path, seed, name = sys.argv[1:]
def load(path):
    try:
        with open(path, encoding="utf-8") as f:
            return json.load(f)
    except (OSError, ValueError) as e:
        return {"unreadable": str(e)}
a, b = load(a_path), load(b_path)
def entries(record):
    for key, value in record.items():
        if isinstance(value, list) and key.lower() == "battlelog":
            return value
    return []
ea, eb = entries(a), entries(b)
for i, (x, y) in enumerate(zip(ea, eb)):
    if x != y:
        print(f"determinism: seed {seed}: gcc-O0 and {name} differ at battle log entry {i}: {x} != {y}")
        break
else:
    if len(ea) != len(eb):
        print(f"determinism: seed {seed}: gcc-O0 has {len(ea)} battle log entries, {name} {len(eb)}")
    else:
        keys = [k for k in set(a) | set(b) if a.get(k) != b.get(k)]
        print(f"determinism: seed {seed}: gcc-O0 and {name} differ in {sorted(keys)}")
EOF
      status=1
      break
    fi
  done
done
if [ "$status" -eq 0 ]; then
  echo "determinism: $battles battles give the same logs in all three builds"
  cat "$first/../summary.txt"
fi
exit "$status"
