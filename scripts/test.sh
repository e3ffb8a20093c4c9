#!/usr/bin/env bash
# Installs what is missing, builds the debug tree and runs every test.
#   scripts/test.sh                 all tests
#   scripts/test.sh -R Crc          only the tests whose name matches
# VK_SANITIZE=asan|tsan selects a sanitizer build in its own folder; VK_WERROR=1 fails on any
# compiler or linker warning (what CI runs).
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
if [[ "${VK_WERROR:-0}" == 1 ]]; then
  # Warnings fail the build. They are read from the build's output rather than made errors by
  # -Werror, so the objects stay those of everyone's builds and the shared compiler cache serves
  # them (it replays the warnings of the objects it serves).
  log="$build/build.log"
  cmake --build "$build" -j "$VK_JOBS" 2>&1 | tee "$log"
  if grep -E '(^|: )warning: ' "$log" >/dev/null; then
    echo "the build has warnings:" >&2
    grep -E '(^|: )warning: ' "$log" | sort -u >&2
    exit 1
  fi
else
  cmake --build "$build" -j "$VK_JOBS"
fi
cd "$build"
ctest -j "$VK_JOBS" --output-on-failure --timeout 300 "$@"
