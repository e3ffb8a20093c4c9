#!/usr/bin/env bash
# Builds the libFuzzer targets under fuzz/ with clang (ASan + UBSan) and runs each for a bounded
# time, starting from its committed seed corpus (fuzz/corpus/<target>/). Not part of the tests;
# findings are written to build/fuzz/findings/, and a finding ends the script with an error.
#   scripts/fuzz.sh                        every target, 60 s each
#   scripts/fuzz.sh --seconds 30           every target, 30 s each (what CI runs)
#   scripts/fuzz.sh fuzz_kivon_frame 300   one target for 300 s
#   scripts/fuzz.sh --write-seeds          rewrites the seed corpora from the targets' own
#                                          generators (the simulated peers' replies)
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
VK_WITH_FUZZ=1 "$VK_ROOT/scripts/install-deps.sh"
command -v clang++ >/dev/null || { echo "clang++ is needed (apt-get install clang)" >&2; exit 2; }

seconds=60
write_seeds=0
targets=()
while [[ $# -gt 0 ]]; do
  case "$1" in
    --seconds) seconds="${2:?}"; shift 2 ;;
    --write-seeds) write_seeds=1; shift ;;
    -*) echo "unknown option $1" >&2; exit 2 ;;
    *) targets=("$1"); seconds="${2:-$seconds}"; shift $(($# > 1 ? 2 : 1)) ;;
  esac
done

build="$VK_ROOT/build/fuzz"
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined"
CC=clang CXX=clang++ cmake -S "$VK_ROOT" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVK_BUILD_TESTS=OFF -DVK_BUILD_FUZZ=ON -DVK_USE_PCH=OFF \
  -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
((${#targets[@]})) || mapfile -t targets < <(grep -v '^$' "$build/fuzzers.txt")
cmake --build "$build" -j "$VK_JOBS" --target "${targets[@]}"

if ((write_seeds)); then
  for name in "${targets[@]}"; do
    seeds="$VK_ROOT/fuzz/corpus/$name"
    rm -rf "$seeds" && mkdir -p "$seeds"
    QT_QPA_PLATFORM=offscreen VK_FUZZ_WRITE_SEEDS="$seeds" "$build/fuzz/$name"
  done
  exit 0
fi

mkdir -p "$build/findings"
for name in "${targets[@]}"; do
  corpus="$build/corpus/$name"
  mkdir -p "$corpus"
  seeds=()
  if [[ -d "$VK_ROOT/fuzz/corpus/$name" ]]; then
    seeds=("$VK_ROOT/fuzz/corpus/$name")
  else
    echo "warning: $name has no seed corpus in fuzz/corpus/" >&2
  fi
  echo "=== $name for ${seconds}s"
  (cd "$build/findings" && QT_QPA_PLATFORM=offscreen "$build/fuzz/$name" -max_total_time="$seconds" \
     -rss_limit_mb=2048 -print_final_stats=1 "$corpus" "${seeds[@]}")
done
