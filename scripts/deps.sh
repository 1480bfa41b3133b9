#!/usr/bin/env bash
# Installs the Debian packages one purpose needs, only those missing. Safe to run again.
# Usage: deps.sh [run|test|fuzz|window]   (default: test)
#   run   build the client and run its main job (scripts/run.sh)
#   test  that, plus the tests and benchmarks (scripts/test.sh)
#   fuzz  that, plus the second compilers of the fuzzers and of the determinism checks
#   window  test, plus the virtual display bench/window_cpu.sh shows its window on
set -euo pipefail

# One list per purpose, one package a line: add a package to the list of the purpose that needs it.
run_packages=(
  cmake
  ninja-build
  mold
  g++
  pkg-config
  python3
  libprotobuf-dev
  protobuf-compiler
  zlib1g-dev
  libasio-dev
  libcurl4-openssl-dev
  ca-certificates
  nlohmann-json3-dev
  libpugixml-dev
  libssl-dev
  libsqlite3-dev
  libqrencode-dev
  libcli11-dev
  libzip-dev
  libsdl2-dev
  libsdl2-image-dev
  libsdl2-ttf-dev
  libvorbis-dev
  fonts-dejavu-core
  fonts-droid-fallback
)
test_packages=(
  libgtest-dev
  libgmock-dev
  libbenchmark-dev
  curl
)
window_packages=(
  xvfb
  xauth
)
fuzz_packages=(
  clang
  libclang-rt-14-dev
  clang-16
)

purpose=${1:-test}
case "$purpose" in
  run) packages=("${run_packages[@]}") ;;
  test) packages=("${run_packages[@]}" "${test_packages[@]}") ;;
  fuzz) packages=("${run_packages[@]}" "${test_packages[@]}" "${fuzz_packages[@]}") ;;
  window) packages=("${run_packages[@]}" "${test_packages[@]}" "${window_packages[@]}") ;;
  *) echo "usage: deps.sh [run|test|fuzz|window]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  sudo=()
elif command -v sudo >/dev/null 2>&1; then
  sudo=(sudo)
else
  echo "missing packages; as root, run: apt-get update && apt-get install -y --no-install-recommends ${missing[*]}" >&2
  exit 1
fi
echo "installing: ${missing[*]}" >&2
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
