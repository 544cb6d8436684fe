#!/usr/bin/env bash
# Makes the sound test fixtures in DIR with sox, oggenc and lame: tones of 440 and 880 Hz, mono and
# stereo, 22.05 and 44.1 kHz, as PCM WAV, IMA ADPCM WAV, Ogg Vorbis and MP3 (plain, with an ID3v2
# tag, with an ID3v1 tag, with both). Damaged forms are made by the tests from these in memory.
#
#   make-fixtures.sh DIR
set -euo pipefail
dir=$1
mkdir -p "$dir"
cd "$dir"

# name  frequency  rate  channels  seconds
tones=(
  "t440_m22 440 22050 1 1"
  "t880_s44 880 44100 2 1"
  "t440_s44 440 44100 2 1"
  "t880_m44 880 44100 1 1"
  "short440_m44 440 44100 1 0.3"
  "long440_s44 440 44100 2 3"
  "long880_m22 880 22050 1 3"
)
for t in "${tones[@]}"; do
  read -r name freq rate ch secs <<<"$t"
  # A level of -6 dBFS leaves room for the decoders' overshoot.
  sox -q -n -r "$rate" -c "$ch" -b 16 -e signed-integer "$name.wav" synth "$secs" sine "$freq" gain -6
  sox -q "$name.wav" -e ima-adpcm "${name}_ima.wav"
  oggenc -Q -q 4 -o "$name.ogg" "$name.wav"
done

# MP3: MPEG-1 needs 32, 44.1 or 48 kHz; the 22.05 kHz file is MPEG-2, which the game refuses.
lame_opts=(--quiet --noreplaygain -b 128)
lame "${lame_opts[@]}" t440_s44.wav t440_s44.mp3
lame "${lame_opts[@]}" -m m t880_m44.wav t880_m44.mp3
lame "${lame_opts[@]}" short440_m44.wav short440_m44.mp3
lame "${lame_opts[@]}" t440_m22.wav t440_m22_mpeg2.mp3
lame "${lame_opts[@]}" --id3v2-only --tt "tone with a long title to make the tag bigger" \
  t440_s44.wav t440_s44_id3v2.mp3
lame "${lame_opts[@]}" --id3v1-only --tt "tone" t440_s44.wav t440_s44_id3v1.mp3
lame "${lame_opts[@]}" --add-id3v2 --tt "tone" t440_s44.wav t440_s44_id3both.mp3

# Streaming an MP3 needs more compressed bytes than its 32-chunk PCM ring holds: about 20 s of mono
# at 320 kbit/s.
sox -q -n -r 44100 -c 1 -b 16 -e signed-integer stream440_m44.wav synth 20 sine 440 gain -6
lame --quiet --noreplaygain -b 320 -m m stream440_m44.wav stream440_m44.mp3
rm stream440_m44.wav
# A loop point that can be heard: one second of 440 Hz, then one second of 880 Hz.
sox -q -n -r 44100 -c 2 -b 16 -e signed-integer part1.wav synth 1 sine 440 gain -6
sox -q -n -r 44100 -c 2 -b 16 -e signed-integer part2.wav synth 1 sine 880 gain -6
sox -q part1.wav part2.wav loop440_880_s44.wav
oggenc -Q -q 4 -o loop440_880_s44.ogg loop440_880_s44.wav
rm part1.wav part2.wav loop440_880_s44.wav
touch .complete
