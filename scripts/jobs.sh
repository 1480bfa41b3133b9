# Sourced by the scripts that compile: how many compile jobs this machine holds now.
#   jobs=$(game_jobs NEED_MIB WHAT [OVERRIDE])
# prints max(1, min(cores, available / NEED_MIB)), where available is the smaller of the kernel's
# MemAvailable and, in each control group this process is in that has a memory limit, that limit
# less what the group uses (its reclaimable file cache not counted). OVERRIDE, where set, is taken as
# it stands. The choice and why go to stderr under WHAT.
# One compile job's peak resident memory (MiB), measured on the heaviest unity batch of each kind of tree
# (bench/README.md, "Build memory"): the client's batch, 2,487 MiB with full debug information,
# 2,052 MiB with line tables, 2,741 MiB with the sanitizers; a little room above each.
GAME_JOB_MIB_RELEASE=2500
GAME_JOB_MIB_SANITIZE=2800

# The memory a cgroup (v1 or v2) still lets this process take, in MiB, the tightest over the
# group's ancestors; nothing printed where no group sets a limit. The two files read are arguments
# only so that a made-up hierarchy can stand in for the real one.
game_cgroup_room_mib() {
  awk '
    function readnum(path,   v) { v = ""; if ((getline v < path) > 0) { close(path); return v } return "" }
    function statof(path, key,   line, f, v) {
      v = 0
      while ((getline line < path) > 0) { split(line, f, " "); if (f[1] == key) v = f[2] }
      close(path); return v
    }
    # Where each hierarchy is mounted, and the group path its mount root stands for.
    FNR == NR {
      for (i = 7; i <= NF && $i != "-"; i++) {}
      fstype = $(i + 1); opts = $(i + 3)
      if (fstype == "cgroup2") { v2mount = $5; v2root = $4 }
      else if (fstype == "cgroup" && opts ~ /(^|,)memory(,|$)/) { v1mount = $5; v1root = $4 }
      next
    }
    # 0::/path (v2); N:memory,...:/path (v1).
    {
      split($0, f, ":"); path = substr($0, length(f[1]) + length(f[2]) + 3)
      if (f[1] == "0" && f[2] == "" && v2mount != "") { kind = "v2"; mount = v2mount; root = v2root }
      else if (f[2] ~ /(^|,)memory(,|$)/ && v1mount != "") { kind = "v1"; mount = v1mount; root = v1root }
      else next
      if (root != "/" && index(path, root) == 1) path = substr(path, length(root) + 1)
      dir = mount path
      while (1) {
        if (kind == "v2") {
          limit = readnum(dir "/memory.max"); used = readnum(dir "/memory.current")
          cache = statof(dir "/memory.stat", "inactive_file")
        } else {
          limit = readnum(dir "/memory.limit_in_bytes"); used = readnum(dir "/memory.usage_in_bytes")
          cache = statof(dir "/memory.stat", "total_inactive_file")
        }
        # v1 writes "no limit" as a number near 2^63.
        if (limit != "" && limit != "max" && used != "" && limit + 0 < 4.6e18) {
          room = (limit - (used - cache)) / 1048576
          if (room < 0) room = 0
          if (best == "" || room < best) best = room
        }
        if (dir == mount || dir == "" || dir == "/") break
        sub(/\/[^\/]*$/, "", dir)
        if (length(dir) < length(mount)) dir = mount
      }
    }
    END { if (best != "") printf "%d\n", best }
  ' "${1:-/proc/self/mountinfo}" "${2:-/proc/self/cgroup}" 2>/dev/null || true
}

game_jobs() {
  local need=$1 what=$2 override=${3:-}
  if [ -n "$override" ]; then
    echo "$what: $override compile jobs (as set)" >&2
    echo "$override"
    return
  fi
  local cores avail room jobs why
  cores=$(nproc)
  avail=$(awk '/^MemAvailable:/ { printf "%d\n", $2 / 1024 }' /proc/meminfo 2>/dev/null || true)
  why="MemAvailable ${avail:-unknown} MiB"
  room=$(game_cgroup_room_mib)
  if [ -n "$room" ]; then
    why="$why, the control group's room $room MiB"
    if [ -z "$avail" ] || [ "$room" -lt "$avail" ]; then avail=$room; fi
  fi
  if [ -z "$avail" ]; then
    jobs=$cores
  else
    jobs=$((avail / need))
    [ "$jobs" -gt "$cores" ] && jobs=$cores
    [ "$jobs" -lt 1 ] && jobs=1
  fi
  echo "$what: $jobs compile jobs ($cores cores; $why; about $need MiB a job)" >&2
  echo "$jobs"
}
