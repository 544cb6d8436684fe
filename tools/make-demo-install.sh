#!/usr/bin/env bash
# Makes the demo installation in DIR (default build/play): an installation folder with the
# fourteen archives and the disguised movies, a rig whose prefix holds the game's registry
# values, and leaves the rig's Xvfb and wineserver running.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=$(realpath -m "${1:-$root/build/play}")
install="$dir/install"
mkdir -p "$install"
"$root/tools/wine/rig" down "$dir/rig" 2>/dev/null || true
"$root/tools/wine/rig" up "$dir/rig" "$root/build/win32/wine/template"
# Every archive the game opens, from tools/demo/content/<archive>/ and the content the tools make
# (by the build: the stage's pictures and clips, the transition masks and weather pictures, the
# drawn pictures of the windows and screens, the layout tables, the sounds; empty where there is
# none yet), and the registry values, by the host tree's demo-installation builder.
[ -f "$root/build/host/build.ninja" ] ||
  cmake -S "$root" -B "$root/build/host" -G Ninja -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build "$root/build/host" --target qm-demo-install qm_demo_content qm_demo_drawn qm_demo_pictures qm_demo_sounds qm_demo_movies >/dev/null
reg="$dir/install.reg"
"$root/build/host/tools/qm-demo-install" --content "$root/tools/demo/content" \
  --content "$root/build/host/demo-content" --content "$root/build/host/demo-sounds" \
  --movies "$root/build/host/movies/demo" --reg "$reg" "$install"
"$root/tools/wine/rig" exec "$dir/rig" 60 wine regedit /S "Z:${reg//\//\\}" </dev/null >/dev/null 2>&1
echo "demo installation: $install"
