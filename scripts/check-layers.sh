#!/usr/bin/env bash
# Every source file includes only headers of its own target and of the libraries that target
# links; only GUI libraries include Qt Widgets; a target lists only files of its own folder.
# The layer graph is read from the build (cmake/VarkelLayers.cmake), so new libraries and tests
# need no edit here.
#   scripts/check-layers.sh              configures build/layers (tests, benchmarks and, with
#                                        clang, the fuzz targets) and checks it
#   scripts/check-layers.sh <build dir>  checks an already configured tree
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"

if [[ $# -gt 0 ]]; then
  build="$1"
else
  build="$VK_ROOT/build/layers"
  flags=(-DVK_BUILD_TESTS=ON)
  flags+=(-DVK_BUILD_BENCH=ON)
  if command -v clang++ >/dev/null; then
    export CC=clang CXX=clang++
    flags+=(-DVK_BUILD_FUZZ=ON)
  fi
  cmake -S "$VK_ROOT" -B "$build" -G Ninja "${flags[@]}" >/dev/null
fi
[[ -f "$build/layers.tsv" ]] || { echo "no layer table in $build: configure it first" >&2; exit 2; }
exec python3 "$VK_ROOT/scripts/check_layers.py" "$build/layers.tsv" "$VK_ROOT"
