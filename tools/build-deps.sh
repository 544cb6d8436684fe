#!/usr/bin/env bash
# Builds zlib-using libpng, libogg, libvorbis and GoogleTest as static i686 Windows libraries from
# Debian's own source packages. Usage: build-deps.sh PREFIX. Does nothing when PREFIX is complete.
set -euo pipefail
prefix=$(realpath -m "$1")
stamp="$prefix/.complete"
[ -f "$stamp" ] && exit 0
here=$(cd "$(dirname "$0")/.." && pwd)
toolchain="$here/cmake/mingw32.cmake"
work="$prefix.src"
rm -rf "$work"; mkdir -p "$work" "$prefix"
cd "$work"
# apt drops privileges to _apt for downloads; the folder must be theirs or apt warns.
if id _apt >/dev/null 2>&1 && [ "$(id -u)" = 0 ]; then chown _apt "$work"; fi
# Some mirrors lack a security update's sources: fall back to each older version apt knows.
fetch() {
  local pkg=$1 ver
  apt-get source -q --download-only "$pkg" >/dev/null 2>&1 && return 0
  for ver in $(apt-cache showsrc "$pkg" | sed -n 's/^Version: //p' | sort -ruV); do
    apt-get source -q --download-only "$pkg=$ver" >/dev/null 2>&1 && return 0
  done
  echo "build-deps: cannot fetch the sources of $pkg" >&2; return 1
}
for pkg in libpng1.6 libogg libvorbis googletest; do fetch "$pkg"; done
for dsc in *.dsc; do dpkg-source -q -x "$dsc" >/dev/null 2>&1; done

build() { # name srcdir cmake-args...
  local name=$1 src=$2; shift 2
  cmake -S "$src" -B "$work/build-$name" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@" >"$work/$name.log" 2>&1 || { cat "$work/$name.log"; exit 1; }
  cmake --build "$work/build-$name" >>"$work/$name.log" 2>&1 || { tail -50 "$work/$name.log"; exit 1; }
  cmake --install "$work/build-$name" >>"$work/$name.log" 2>&1
}
build ogg "$(ls -d libogg-*/ | head -1)" -DINSTALL_DOCS=OFF -DBUILD_TESTING=OFF
build vorbis "$(ls -d libvorbis-*/ | head -1)" -DBUILD_TESTING=OFF
build png "$(ls -d libpng1.6-*/ | head -1)" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
  -DPNG_EXECUTABLES=OFF -DPNG_TOOLS=OFF -DSKIP_INSTALL_PROGRAMS=ON \
  -DZLIB_LIBRARY=/usr/i686-w64-mingw32/lib/libz.a -DZLIB_INCLUDE_DIR=/usr/i686-w64-mingw32/include
build gtest "$(ls -d googletest-*/ | head -1)" -Dgtest_disable_pthreads=OFF -DBUILD_GMOCK=ON
touch "$stamp"
rm -rf "$work"
