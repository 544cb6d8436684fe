#!/usr/bin/env bash
# Makes the demo game's sounds in DIR with sox and the encoders, one folder per sound archive:
#   bgm/bgm01.ogg      music: a two-second opening, then six seconds that loop (loop point 2000 ms);
#                      a bell of 1244.5 Hz sounds only in the opening
#   se/ok.ogg          the click of the menus (3 kHz)
#   se/se_chime.mp3    a chime (1900 Hz), the one MP3
#   vo/v_a001.ogg, vo/v_a002.ogg   voice lines of character A (hummed at 233 Hz)
#   vo/v_b001.ogg, vo/v_b002.ogg   voice lines of character B (hummed at 147 Hz)
# and for the title and the yes/no box:
#   bgm/BGM_001.ogg    the title music: four seconds of 784 and 587 Hz notes that loop
#   se/mouse.ogg, se/dialog.ogg, se/cancel.ogg   hover (2.2 kHz), box opening (1.5 kHz), no (700 Hz)
#   vo/brand_v1-4.ogg, vo/title_v1-4.ogg   the four title characters' lines (175-349 Hz)
#
#   make-sounds.sh DIR
set -euo pipefail
dir=$1
mkdir -p "$dir/bgm" "$dir/se" "$dir/vo"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
raw=(-r 44100 -c 1 -b 16 -e signed-integer)

# A plucked note: name, seconds, frequency.
note() { sox -q -n "${raw[@]}" "$1.wav" synth "$2" pluck "$3" fade 0 "$2" 0.05; }

# The opening: a rising arpeggio, and the bell from 1 s to 2 s.
note i1 0.5 261.63; note i2 0.5 329.63; note i3 0.5 392.00; note i4 0.5 523.25
sox -q i1.wav i2.wav i3.wav i4.wav arpeggio.wav
sox -q -n "${raw[@]}" bell.wav synth 1 sine 1244.5 fade 0.01 1 0.9 gain -8 pad 1 0
sox -q -m arpeggio.wav bell.wav opening.wav
# The loop: C, A minor, F, each a bar of four notes, over a quiet bass.
n=0
for f in 261.63 329.63 392.00 329.63 220.00 261.63 329.63 261.63 174.61 220.00 261.63 220.00; do
  note "l$n" 0.5 "$f"
  n=$((n + 1))
done
sox -q l{0..11}.wav melody.wav
sox -q -n "${raw[@]}" b1.wav synth 2 sine 130.81 fade 0.02 2 0.3 gain -12
sox -q -n "${raw[@]}" b2.wav synth 2 sine 110.00 fade 0.02 2 0.3 gain -12
sox -q -n "${raw[@]}" b3.wav synth 2 sine 87.31 fade 0.02 2 0.3 gain -12
sox -q b1.wav b2.wav b3.wav bass.wav
sox -q -m melody.wav bass.wav loop.wav
sox -q opening.wav loop.wav -c 2 bgm01.wav gain -n -3
oggenc -Q -q 3 -o "$dir/bgm/bgm01.ogg" bgm01.wav

# Effects.
sox -q -n "${raw[@]}" ok.wav synth 0.06 sine 3000 fade 0.002 0.06 0.05 gain -6
oggenc -Q -q 3 -o "$dir/se/ok.ogg" ok.wav
sox -q -n "${raw[@]}" chime.wav synth 0.8 sine 1900 fade 0.005 0.8 0.75 gain -6
lame --quiet --noreplaygain -b 128 chime.wav "$dir/se/se_chime.mp3"

# Voice lines: syllables hummed at the character's pitch with a vowel-like band raised, and
# short pauses between them. name, pitch, then one band centre per syllable.
voice() {
  local name=$1 pitch=$2
  shift 2
  local parts=() i=0
  for band in "$@"; do
    sox -q -n "${raw[@]}" "s$i.wav" synth 0.28 sawtooth "$pitch" gain -12 lowpass 1500 \
      equalizer "$band" 1q +9 gain -n -6 fade 0.04 0.28 0.08
    sox -q -n "${raw[@]}" "p$i.wav" trim 0 0.06
    parts+=("s$i.wav" "p$i.wav")
    i=$((i + 1))
  done
  sox -q "${parts[@]}" "$name.wav" gain -n -3
  oggenc -Q -q 3 -o "$dir/vo/$name.ogg" "$name.wav"
}
voice v_a001 233 700 1100 500
voice v_a002 233 500 900 1200 700
voice v_b001 147 600 400 800
voice v_b002 147 800 500 600 1000

# The title and the yes/no box.
n=0
for f in 784 587 784 659 587 523 587 784; do
  note "t$n" 0.5 "$f"
  n=$((n + 1))
done
sox -q t{0..7}.wav -c 2 title.wav gain -n -6
oggenc -Q -q 3 -o "$dir/bgm/BGM_001.ogg" title.wav
for s in mouse:2200:0.04 dialog:1500:0.15 cancel:700:0.1; do
  IFS=: read -r name freq len <<<"$s"
  sox -q -n "${raw[@]}" "$name.wav" synth "$len" sine "$freq" fade 0.002 "$len" 0.02 gain -8
  oggenc -Q -q 3 -o "$dir/se/$name.ogg" "$name.wav"
done
n=1
for pitch in 175 220 262 349; do
  voice "brand_v$n" "$pitch" 800 500
  voice "title_v$n" "$pitch" 600 900 700
  n=$((n + 1))
done
touch "$dir/.complete"
