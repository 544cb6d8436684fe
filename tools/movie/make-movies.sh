#!/usr/bin/env bash
# Makes MPEG-1 system streams (MPEG-1 video, MP2 sound) with ffmpeg, as the game's movies are.
#   make-movies.sh fixtures DIR   the test movies: bars.mpg (3 s) and bars10.mpg (10 s), 800x600
#                                 at 30 frames per second, frame n showing n in binary as eight
#                                 bars of 100 pixels (bar b white when bit b is set, else black),
#                                 with a 440 Hz tone
#   make-movies.sh demo DIR       the demo game's movies: opening.mpg (2 s, a test picture with a
#                                 660 Hz tone)
# The content tools disguise them for an installation (qm-movie, qm-demo-install --movies).
set -euo pipefail
kind=${1:?kind: fixtures or demo}
out=${2:?output folder}
mkdir -p "$out"
command -v ffmpeg >/dev/null || { echo "make-movies: ffmpeg is missing (tools/setup.sh installs it)" >&2; exit 1; }

# movie NAME SECONDS VIDEO-SOURCE TONE-HZ. The muxer starts the streams at about half a second,
# as MPEG-1 system streams do; Wine's player ends that much before the movie's end.
movie() {
  ffmpeg -v error -y -f lavfi -i "$3" \
    -f lavfi -i "sine=frequency=$4:sample_rate=44100:duration=$2" \
    -c:v mpeg1video -q:v 2 -g 15 -c:a mp2 -b:a 128k -ac 2 -t "$2" -f mpeg "$out/$1.tmp"
  mv "$out/$1.tmp" "$out/$1"
}

bars() {
  echo "color=black:s=800x600:r=30:d=$1,format=gray,geq=lum='255*mod(floor(N/pow(2\,floor(X/100)))\,2)'"
}

case "$kind" in
  fixtures)
    movie bars.mpg 3 "$(bars 3)" 440
    movie bars10.mpg 10 "$(bars 10)" 440
    ;;
  demo)
    movie opening.mpg 2 "testsrc2=s=800x600:r=30:d=2" 660
    ;;
  *) echo "make-movies: unknown kind $kind" >&2; exit 2 ;;
esac
touch "$out/.complete"
