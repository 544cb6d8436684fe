#!/usr/bin/env bash
# Sets up the machine and builds both trees: build/host (memory-only code, sanitizers, content
# tools) and build/win32 (the Windows programs and their tests). Usage: tools/build.sh [host|win32]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
which=${1:-all}
bash tools/setup.sh
jobs=$(nproc)
if [ "$which" = all ] || [ "$which" = host ]; then
  [ -f build/host/build.ninja ] || cmake -S . -B build/host -G Ninja -DCMAKE_BUILD_TYPE=Debug >/dev/null
  cmake --build build/host -j "$jobs"
fi
if [ "$which" = all ] || [ "$which" = win32 ]; then
  bash tools/build-deps.sh build/deps-cache
  [ -f build/win32/build.ninja ] || cmake -S . -B build/win32 -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw32.cmake" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_PREFIX_PATH="$root/build/deps-cache" \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$root/tools/wine/wine-run" >/dev/null
  cmake --build build/win32 -j "$jobs"
  tools/wine/rig template build/win32/wine/template
fi
