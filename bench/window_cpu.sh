#!/usr/bin/env bash
# What a moving screen costs in the window: bench_screens shows each of its screens in a window on
# a virtual display at 60 frames a second for SECONDS (default 20) and prints, per screen, the
# window's counters and its process's CPU time (every thread, the display driver's rasteriser
# included); the display server's own CPU time over the whole run is printed last.
# Usage: bench/window_cpu.sh [SECONDS]   (GAME_BENCH_BUILD: the tree with bench_screens, default
# build/release; GAME_BENCH_CORES: the cores to run on, default the last three)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-20}
dir=${GAME_BENCH_BUILD:-$root/build/release}
[ -x "$dir/bench_screens" ] || { echo "no $dir/bench_screens: build the target bench_screens first" >&2; exit 2; }
command -v Xvfb >/dev/null || bash "$root/scripts/deps.sh" window
last=$(($(nproc) - 1))
cores=${GAME_BENCH_CORES:-$((last > 2 ? last - 2 : 0))-$last}

# A display number nobody holds.
display=90
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
# A fresh player's folder for the run (the benchmark keeps it under the temporary folder): a player
# left by an earlier run may lack the energy for the battle the screens are opened after.
tmp=$(mktemp -d)
trap 'kill "$xvfb" 2>/dev/null || true; rm -rf "$tmp"' EXIT
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.1; done

ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
hz=$(getconf CLK_TCK)
server_before=$(ticks "$xvfb")
start=$(date +%s.%N)
echo "uptime: $(uptime)"
TMPDIR=$tmp DISPLAY=":$display" GAME_BENCH_WINDOW_SECONDS=$seconds taskset -c "$cores" "$dir/bench_screens" | grep '^window '
# The battle screen while the player thinks: the client itself on a fresh player's folder, whose
# window battle waits for the player's move with its enemies breathing; measured from a few seconds
# after it lists the teams it fights with.
client=$dir/src/app/client
if [ -x "$client" ]; then
  : >"$tmp/client.log"
  DISPLAY=":$display" SDL_AUDIODRIVER=dummy taskset -c "$cores" "$client" --window --persistent "$tmp/battle" \
    >"$tmp/client.log" 2>&1 &
  pid=$!
  for _ in $(seq 600); do grep -q '^team 2:' "$tmp/client.log" && break; sleep 0.1; done
  sleep 5
  before=$(ticks "$pid")
  sleep "$seconds"
  after=$(ticks "$pid")
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  awk -v t=$((after - before)) -v hz="$hz" -v s="$seconds" \
    'BEGIN { printf "window Battle: %.1f s, the first level waiting on a move, process CPU %.1f%% of a core\n", s, 100 * t / hz / s }'
else
  echo "no $client: the battle screen is not measured" >&2
fi
server_after=$(ticks "$xvfb")
end=$(date +%s.%N)
echo "uptime: $(uptime)"
awk -v t=$((server_after - server_before)) -v hz="$hz" -v s="$start" -v e="$end" \
  'BEGIN { printf "display server: %.1f s of CPU over %.1f s of the run, %.1f%% of a core\n", t / hz, e - s, 100 * t / hz / (e - s) }'
