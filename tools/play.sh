#!/usr/bin/env bash
# Sets up, builds, installs the demo game into a Wine prefix of its own and starts it: in a window
# on the user's display, or under Xvfb (with a screenshot) when there is none.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash tools/build.sh all
play=build/play
bash tools/make-demo-install.sh "$play"
if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  tools/wine/rig exec "$play/rig" 86400 env DISPLAY="$DISPLAY" wine build/win32/game/Quillmoren.exe || true
  tools/wine/rig down "$play/rig"
else
  echo "play: no display; running under Xvfb for 10 s"
  ( tools/wine/rig exec "$play/rig" 60 wine build/win32/game/Quillmoren.exe || true ) &
  game=$!
  sleep 10
  source "$play/rig/env"
  wid=$(xwininfo -root -children | awk '/"「Quillmoren」"/ && /800x600/ {print $1; exit}')
  if [ -n "$wid" ]; then
    import -window "$wid" "$play/screenshot.png"
    echo "play: screenshot in $play/screenshot.png"
  else
    echo "play: the game window did not appear" >&2
  fi
  tools/wine/rig exec "$play/rig" 30 wine build/win32/tests/support/qmtest.exe close-window BREVIK_QUILLMOREN || true
  wait "$game" || true
  tools/wine/rig down "$play/rig"
fi
