#!/usr/bin/env bash
# Runs every test: host tests under the sanitizers, then the Windows tests and the system tests
# under Wine in a rig of their own. Sets up and builds first.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
start=$(date +%s)
bash tools/build.sh all
jobs=$(nproc)

echo "== host tests"
ctest --test-dir build/host -j "$jobs" --output-on-failure

if [ -x tools/fuzz/run.sh ]; then
  echo "== fuzzing (bounded)"
  bash tools/fuzz/run.sh
fi

echo "== Wine tests"
state=build/win32/wine/ctest
tools/wine/rig up "$state" build/win32/wine/template
trap 'tools/wine/rig down "$state"' EXIT
(
  # shellcheck disable=SC1091
  source "$state/env"
  ctest --test-dir build/win32 -j "$jobs" --output-on-failure
)
echo "== all tests passed in $(( $(date +%s) - start )) s"
