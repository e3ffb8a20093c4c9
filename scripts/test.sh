#!/usr/bin/env bash
# Installs what is missing, builds the debug tree and runs every test.
#   scripts/test.sh                 all tests
#   scripts/test.sh -R Crc          only the tests whose name matches
# VK_SANITIZE=asan|tsan selects a sanitizer build in its own folder.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
"$VK_ROOT/scripts/install-deps.sh"

build="$VK_ROOT/build/debug"
flags=(-DCMAKE_BUILD_TYPE=Debug -DVK_BUILD_TESTS=ON)
case "${VK_SANITIZE:-}" in
  asan) build="$VK_ROOT/build/asan"; flags+=(-DVK_SANITIZE=ON)
        export LSAN_OPTIONS="suppressions=$VK_ROOT/tests/lsan.supp print_suppressions=0 ${LSAN_OPTIONS:-}" ;;
  tsan) build="$VK_ROOT/build/tsan"; flags+=(-DVK_TSAN=ON)
        export TSAN_OPTIONS="suppressions=$VK_ROOT/tests/tsan.supp halt_on_error=0 ${TSAN_OPTIONS:-}" ;;
  "") ;;
  *) echo "VK_SANITIZE must be asan or tsan" >&2; exit 2 ;;
esac

cmake -S "$VK_ROOT" -B "$build" -G Ninja "${flags[@]}" >/dev/null
cmake --build "$build" -j "$VK_JOBS"
cd "$build"
ctest -j "$VK_JOBS" --output-on-failure --timeout 300 "$@"
