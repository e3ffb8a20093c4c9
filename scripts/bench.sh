#!/usr/bin/env bash
# Builds the benchmarks (release, with debug info) and runs them.
#   scripts/bench.sh                 every benchmark program
#   scripts/bench.sh bench_queue     one program; further arguments go to it
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
VK_WITH_BENCH=1 "$VK_ROOT/scripts/install-deps.sh"

build="$VK_ROOT/build/bench"
# Tests stay configured: benchmarks may use their support library beside the simulated peers of sim/.
cmake -S "$VK_ROOT" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVK_BUILD_TESTS=ON -DVK_BUILD_BENCH=ON >/dev/null
mapfile -t targets < <(grep -v '^$' "$build/benchmarks.txt" || true)
((${#targets[@]})) || { echo "no benchmarks yet"; exit 0; }
cmake --build "$build" -j "$VK_JOBS" --target "${targets[@]}"

find_program() { find "$build/bench" -type f -executable -name "$1" | head -n 1; }
if [[ $# -gt 0 ]]; then
  name="$1"; shift
  exe=$(find_program "$name")
  [[ -n "$exe" ]] || { echo "no benchmark named $name" >&2; exit 2; }
  exec "$exe" "$@"
fi
while read -r name; do
  [[ -n "$name" ]] || continue
  echo "=== $name"
  "$(find_program "$name")"
done < "$build/benchmarks.txt"
