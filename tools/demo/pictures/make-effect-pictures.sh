#!/usr/bin/env bash
# Makes the demo game's transition and weather pictures with ImageMagick into OUT_DIR/effect/:
# the masks of the mask-driven transitions, the pattern strip, the three snowflakes and the three
# leaf strips. Usage: make-effect-pictures.sh OUT_DIR
set -euo pipefail
out="$1/effect"
mkdir -p "$out"
cd "$out"
# bmp OUT ARGS...: a plain 24-bit BMP (the game reads BMP3 files) from the convert arguments.
bmp() {
  local out=$1
  shift
  convert "$@" -type TrueColor -compress none BMP3:"$out"
}

# Masks (the first channel counts): dark pixels turn first.
bmp mask_lr.bmp -size 600x800 gradient:black-white -rotate -90
bmp mask_radial.bmp -size 800x600 radial-gradient:black-white
# A small mask: the transitions see it padded to the game area.
bmp mask_small.bmp -size 400x300 gradient:white-black

# The pattern strip: 8 frames of 100 x 100, a warm disc that grows from frame to frame, drawn
# through its alpha.
frames=()
for k in 0 1 2 3 4 5 6 7; do
  r=$((7 * (k + 1)))
  convert -size 100x100 xc:none -fill "#ffc83c" -draw "circle 50,50 50,$((50 + r))" \
    "pattern_$k.png"
  frames+=("pattern_$k.png")
done
convert "${frames[@]}" +append +repage -define png:color-type=6 PNG32:pattern.png
rm -f "${frames[@]}"

# Snowflakes: soft white dots on black, added onto the picture.
for spec in "雪:16" "雪2:12" "雪3:8"; do
  name=${spec%%:*}
  size=${spec##*:}
  bmp "$name.bmp" -size "${size}x${size}" radial-gradient:white-black
done

# Leaves: strips of frames (frame width x height, count) on pure green, the colour key; from frame
# to frame the leaf turns about its long axis.
leaf() {
  local name=$1 w=$2 h=$3 n=$4 colour=$5
  local parts=()
  for ((i = 0; i < n; ++i)); do
    local rx ry
    rx=$((w / 2 - 4))
    ry=$(awk -v i="$i" -v n="$n" -v h="$h" 'BEGIN { c = cos(3.14159265 * i / n); if (c < 0) c = -c; printf "%d", 2 + (h / 3 - 2) * c }')
    convert -size "${w}x${h}" xc:"#00ff00" +antialias -fill "$colour" -stroke "#5a3214" \
      -draw "ellipse $((w / 2)),$((h / 2)) $rx,$ry 0,360" \
      -draw "line $((w / 2 - rx)),$((h / 2)) $((w / 2 + rx)),$((h / 2))" -type TrueColor "leaf_$i.bmp"
    parts+=("leaf_$i.bmp")
  done
  bmp "$name.bmp" "${parts[@]}" +append +repage
  rm -f "${parts[@]}"
}
leaf chaha00 80 64 6 "#d2691e"
leaf chaha01 80 80 8 "#e0a020"
leaf chaha02 112 48 8 "#b03010"
