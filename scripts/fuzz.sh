#!/usr/bin/env bash
# Builds the libFuzzer targets under fuzz/ with clang (ASan + UBSan) and runs each for a bounded
# time. Not part of the tests; findings are written to build/fuzz/findings/.
#   scripts/fuzz.sh                        every target, 60 s each
#   scripts/fuzz.sh fuzz_kivon_frame 300   one target for 300 s
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
"$VK_ROOT/scripts/install-deps.sh"
command -v clang++ >/dev/null || { echo "clang++ is needed (apt-get install clang)" >&2; exit 2; }

build="$VK_ROOT/build/fuzz"
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined"
CC=clang CXX=clang++ cmake -S "$VK_ROOT" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVK_BUILD_TESTS=OFF -DVK_BUILD_FUZZ=ON -DVK_USE_PCH=OFF \
  -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
mapfile -t targets < <(grep -v '^$' "$build/fuzzers.txt")
seconds=60
if [[ $# -gt 0 ]]; then
  targets=("$1")
  seconds="${2:-60}"
fi
cmake --build "$build" -j "$VK_JOBS" --target "${targets[@]}"

mkdir -p "$build/findings"
for name in "${targets[@]}"; do
  corpus="$build/corpus/$name"
  mkdir -p "$corpus"
  seeds=()
  [[ -d "$VK_ROOT/fuzz/seeds/$name" ]] && seeds=("$VK_ROOT/fuzz/seeds/$name")
  echo "=== $name for ${seconds}s"
  (cd "$build/findings" && QT_QPA_PLATFORM=offscreen "$build/fuzz/$name" -max_total_time="$seconds" \
     -rss_limit_mb=2048 -print_final_stats=1 "$corpus" "${seeds[@]}")
done
