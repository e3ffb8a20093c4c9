#!/usr/bin/env bash
# The checks that need no build: formatting of every C++ file (.clang-format), the layer check
# (scripts/check-layers.sh, with its own test first) and shellcheck on every shell script.
#   scripts/lint.sh
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
VK_WITH_LINT=1 "$VK_ROOT/scripts/install-deps.sh"
cd "$VK_ROOT"

echo "=== format"
mapfile -t sources < <(git ls-files -- '*.h' '*.hpp' '*.c' '*.cc' '*.cpp')
clang-format --dry-run --Werror "${sources[@]}"

echo "=== layers"
python3 scripts/check_layers_test.py 2>&1 | tail -n 1
./scripts/check-layers.sh

echo "=== shell scripts"
mapfile -t scripts < <(git ls-files -- '*.sh' '.ci/run')
shellcheck -x --source-path=SCRIPTDIR "${scripts[@]}"
echo "lint: all checks passed"
