#!/usr/bin/env bash
# Makes the demo installation in DIR (default build/play): an installation folder, a rig whose
# prefix holds the game's registry values, and leaves the rig's Xvfb and wineserver running.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=$(realpath -m "${1:-$root/build/play}")
install="$dir/install"
mkdir -p "$install"
"$root/tools/wine/rig" down "$dir/rig" 2>/dev/null || true
"$root/tools/wine/rig" up "$dir/rig" "$root/build/win32/wine/template"
win="Z:${install//\//\\}\\"
esc=${win//\\/\\\\}
reg="$dir/install.reg"
{
  printf 'Windows Registry Editor Version 5.00\r\n\r\n'
  printf '[HKEY_CURRENT_USER\\Software\\Brevik\\Quillmoren]\r\n'
  printf '"INSTALL_PATH"="%s"\r\n' "$esc"
  for v in PICT_ARC:pict SCRIPT_ARC:script SOUND_ARC:sound DATA_ARC:data LIB_ARC:lib; do
    printf '"%s"="%s%s.arc"\r\n' "${v%%:*}" "$esc" "${v#*:}"
  done
  printf '"MEDIA_TYPE"="DVD"\r\n"INSTALL_TYPE"=dword:00000001\r\n'
} | iconv -f UTF-8 -t UTF-16 >"$reg"
"$root/tools/wine/rig" exec "$dir/rig" 60 wine regedit /S "Z:${reg//\//\\}" </dev/null >/dev/null 2>&1
echo "demo installation: $install"
