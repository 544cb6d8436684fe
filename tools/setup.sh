#!/usr/bin/env bash
# Installs the cross toolchain, Wine and the test rig's packages on a Debian 12 machine.
# Idempotent: does nothing when everything is present. Runs unattended as root.
set -euo pipefail

PACKAGES=(
  g++-mingw-w64-i686 mingw-w64-i686-dev libz-mingw-w64-dev binutils-mingw-w64-i686
  wine wine32:i386 xvfb x11-utils xdotool imagemagick
  fonts-ipafont-gothic fonts-ipafont-mincho locales
  cmake ninja-build googletest dpkg-dev g++ make python3
  sox vorbis-tools libpng-dev libsox-fmt-mp3 lame libvorbis-dev
  libasound2-plugins:i386 pulseaudio
  ffmpeg gstreamer1.0-plugins-bad:i386 gstreamer1.0-plugins-ugly:i386
  libbenchmark-dev libpixman-1-dev zlib1g-dev clang libclang-rt-14-dev
)

need_root() {
  if [ "$(id -u)" != 0 ]; then
    if command -v sudo >/dev/null; then SUDO=sudo; else
      echo "setup: packages are missing and this is not root" >&2; exit 1; fi
  else SUDO=; fi
}

missing=()
if ! dpkg --print-foreign-architectures | grep -qx i386; then missing+=(i386-arch); fi
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

# A deb-src entry derived from the machine's own Debian entry, so that `apt-get source` works.
src_list=/etc/apt/sources.list.d/quillmoren-src.sources
if [ ! -f "$src_list" ] && ! grep -rqs '^Types:.*deb-src' /etc/apt/sources.list.d/ \
   && ! grep -qs '^deb-src' /etc/apt/sources.list; then
  missing+=(deb-src)
fi

if ! locale -a 2>/dev/null | grep -qi '^ja_JP\.utf-\?8$'; then missing+=(ja-locale); fi

if [ ${#missing[@]} -eq 0 ]; then exit 0; fi
echo "setup: installing: ${missing[*]}"
need_root
export DEBIAN_FRONTEND=noninteractive

$SUDO dpkg --add-architecture i386
if [ ! -f "$src_list" ] && ! grep -rqs '^Types:.*deb-src' /etc/apt/sources.list.d/; then
  base=""
  for f in /etc/apt/sources.list.d/debian.sources /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] && grep -qs 'debian' "$f" && { base=$f; break; }
  done
  if [ -n "$base" ]; then
    sed 's/^Types:.*/Types: deb-src/' "$base" | $SUDO tee "$src_list" >/dev/null
  elif [ -f /etc/apt/sources.list ]; then
    grep '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' | $SUDO tee /etc/apt/sources.list.d/quillmoren-src.list >/dev/null
  fi
fi
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${PACKAGES[@]}"

if ! locale -a 2>/dev/null | grep -qi '^ja_JP\.utf-\?8$'; then
  $SUDO sed -i 's/^# *ja_JP.UTF-8 UTF-8/ja_JP.UTF-8 UTF-8/' /etc/locale.gen
  grep -q '^ja_JP.UTF-8 UTF-8' /etc/locale.gen || echo 'ja_JP.UTF-8 UTF-8' | $SUDO tee -a /etc/locale.gen >/dev/null
  $SUDO locale-gen
fi
