#!/usr/bin/env bash
# clang-tidy with the project's .clang-tidy over the product sources of the debug tree (built
# first: moc and resource files must exist). Any finding fails it.
#   scripts/tidy.sh                 every product source
#   scripts/tidy.sh kivon/          the sources under one folder
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
VK_WITH_LINT=1 "$VK_ROOT/scripts/install-deps.sh"

build="$VK_ROOT/build/debug"
cmake -S "$VK_ROOT" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVK_BUILD_TESTS=ON >/dev/null
cmake --build "$build" -j "$VK_JOBS" >/dev/null
cd "$VK_ROOT"
# The debug tree's commands without its precompiled headers, which are the compiler's own format.
mkdir -p "$VK_ROOT/build/tidy"
python3 - "$build/compile_commands.json" "$VK_ROOT/build/tidy/compile_commands.json" <<'PY'
import json, re, sys
commands = json.load(open(sys.argv[1]))
for entry in commands:
    entry['command'] = re.sub(r' -Xclang -include-pch -Xclang \S+| -include \S*cmake_pch\.hxx| -Winvalid-pch', '',
                              entry['command'])
json.dump(commands, open(sys.argv[2], 'w'), indent=1)
PY
# Product sources only: the tests, benchmarks and fuzz targets use gtest's and the benchmark
# library's macros, which the bugprone checks do not understand.
filter="${1:-}"
mapfile -t sources < <(git ls-files -- '*.cpp' | grep -v -E '^(tests|bench|fuzz)/' | grep "^${filter}")
((${#sources[@]})) || { echo "no sources under ${filter}" >&2; exit 2; }
run-clang-tidy -quiet -p "$VK_ROOT/build/tidy" -j "$VK_JOBS" "${sources[@]/#/$VK_ROOT/}" 2>&1 | grep -v '^[0-9]* warnings\? generated' \
  | tee "$build/tidy.log"
! grep -E ': (warning|error): ' "$build/tidy.log" >/dev/null
