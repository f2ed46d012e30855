#!/usr/bin/env bash
# Regenerates the game's sound files in assets/snd/ from nothing but synthesis:
# sox makes each sound as a WAV, lame encodes it as MP3 (the format the file names promise).
# Needs the Debian packages sox and lame (scripts/install-asset-tools.sh). The committed files are what the game and the
# tests use; run this only to change them. Output is deterministic for the same tools.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
out="$root/assets/snd"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

for tool in sox lame; do
  command -v "$tool" >/dev/null || { echo "make-sounds: $tool is missing (run scripts/install-asset-tools.sh)" >&2; exit 1; }
done
mkdir -p "$out"

rate=44100
# Effects: mono 48 kbit/s; the music: mono 64 kbit/s.
encode() {  # encode <wav> <mp3 name> <kbit/s>
  lame --quiet --noreplaygain -m m -b "$3" "$1" "$out/$2"
}
# effect <mp3 name> <peak dB> <synth and effects...>: one mono sound from silence,
# normalised to the peak in a second pass (after ':' sox applies effects to the last
# part only, so the whole-sound steps come after the parts are joined).
effect() {
  local name="$1" peak="$2"
  shift 2
  sox -R -n -r "$rate" -c 1 -e floating-point -b 32 "$work/parts.wav" "$@"
  sox -R "$work/parts.wav" -b 16 "$work/effect.wav" norm "$peak"
  encode "$work/effect.wav" "$name" 48
}
# chime <mp3 name> <seconds per note> <note...>: plucked notes one after another.
chime() {
  local name="$1" step="$2"
  shift 2
  local args=() note
  for note in "$@"; do
    [ ${#args[@]} -gt 0 ] && args+=(:)
    args+=(synth "$step" pluck "$note" fade 0 "$step" 0.02)
  done
  effect "$name" -3 "${args[@]}"
}

# Clicks and switches: very short filtered noise or tone bursts.
effect ButtonClick.mp3   -4 synth 0.03 square 1400 fade 0 0.03 0.02 lowpass 4000
effect BackClick.mp3     -4 synth 0.04 square 700 fade 0 0.04 0.03 lowpass 3000
effect WoodenClick.mp3   -3 synth 0.08 pluck 880 fade 0 0.08 0.06 bandpass 900 300h
effect JellyClick.mp3    -4 synth 0.15 sine 300-520 tremolo 30 60 fade 0 0.15 0.1
effect SwitchControl.mp3 -5 synth 0.025 whitenoise fade 0 0.025 0.02 bandpass 2500 1000h
effect TimeClick.mp3     -8 synth 0.02 square 2000 fade 0 0.02 0.015

# Slides and pops: swept tones and swept noise.
effect PopUp.mp3          -4 synth 0.15 sine 400-1200 fade 0 0.15 0.05
effect PageSliderIn.mp3   -6 synth 0.3 pinknoise sinc 200-3000 fade q 0.1 0.3 0.15
effect PageSliderOut.mp3  -6 synth 0.3 pinknoise sinc 400-5000 reverse fade q 0.05 0.3 0.2
effect MMSlider1.mp3      -6 synth 0.25 pinknoise bandpass 1200 800h fade q 0.08 0.25 0.12
effect SplashBounce.mp3   -4 synth 0.12 sine 220-660 fade 0 0.12 0.02 : synth 0.1 sine 330-880 fade 0 0.1 0.02 : \
                          synth 0.08 sine 440-990 fade 0 0.08 0.06
effect LettersFall.mp3    -5 synth 0.5 sine 1200-200 synth 0.5 pinknoise mix fade 0 0.5 0.3
effect BarLoading.mp3     -8 synth 1.0 triangle 300-1200 fade 0.02 1.0 0.1
effect Bar.mp3            -8 synth 0.4 triangle 400-1000 fade 0.02 0.4 0.1
effect FitiFiti.mp3       -5 synth 0.07 sine 1800-2600 : synth 0.05 sine 0 : synth 0.07 sine 1800-2600

# Word results: a buzz for a wrong word, a double low beep for a repeated one, and one
# rising plucked note per word length so that longer words sound brighter.
effect WrongWord.mp3 -6 synth 0.3 square 140 lowpass 1500 fade 0 0.3 0.05
effect DupWord.mp3   -5 synth 0.09 sine 330 fade 0 0.09 0.02 : synth 0.05 sine 0 : synth 0.09 sine 330 fade 0 0.09 0.02
notes=(C5 D5 E5 G5 A5 C6 D6 E6 G6)
for letters in 3 4 5 6 7 8 9 10 11; do
  note="${notes[$((letters - 3))]}"
  seconds="$(awk "BEGIN { print 0.2 + 0.04 * ($letters - 3) }")"
  effect "${letters}Letters.mp3" -3 synth "$seconds" pluck "$note" synth "$seconds" sine mix "$note" \
    fade 0 "$seconds" 0.1
done

# Chimes and sparkles: short plucked arpeggios.
chime Gem.mp3              0.08 E6 B6
chime StarParticle.mp3     0.05 C7 G6 E7
chime BOneLetterAppear.mp3 0.1  A5
chime BWordAppear.mp3      0.08 A5 C6 E6
chime BonusWordFound.mp3   0.08 C6 E6 G6 C7
chime ResultTop10.mp3      0.12 G4 C5 E5 G5
chime ResultTop3.mp3       0.12 C5 E5 G5 C6 E6 G6
chime Opening.mp3          0.15 C4 G4 C5 E5
chime O2.mp3               0.15 E4 A4 C5 E5
chime FirstStart.mp3       0.2  C4 E4 G4 C5 G4 C5
chime GameStart.mp3        0.12 G4 G4 C5
chime Victory.mp3          0.18 C5 E5 G5 C6 G5 C6
chime ResultMusic.mp3      0.25 F4 A4 C5 F5 E5 C5 G4 C5

# Alarms.
effect TimeWarning.mp3  -6 synth 0.12 square 880 : synth 0.08 sine 0 : synth 0.12 square 880 : \
                        synth 0.08 sine 0 : synth 0.12 square 880 lowpass 3000
effect MarjinalGong.mp3 -3 synth 2.0 sine 110 sine 220.5 sine 331 sine 587 remix - fade 0.005 2.0 1.9

# The music: an eight-second loop of C, A minor, F and G, two seconds each, as a soft
# sine pad under a plucked arpeggio and a bass note. Each bar fades in and out over a few
# milliseconds so the loop point does not click.
bar() {  # bar <index> <bass> <three chord notes>
  local index="$1" bass="$2" first="$3" second="$4" third="$5"
  sox -R -n -r "$rate" -c 1 -e floating-point -b 32 "$work/pad$index.wav" \
    synth 2 sine "$first" sine "$second" sine "$third" remix - fade 0.05 2 0.05 gain -14
  sox -R -n -r "$rate" -c 1 -e floating-point -b 32 "$work/arp$index.wav" \
    synth 2 pluck "$bass" pluck "$first" pluck "$second" pluck "$third" pluck "$second" \
    delay 0 0.5 0.75 1.0 1.5 remix - fade 0.005 2 0.05 gain -6
  sox -R -m "$work/pad$index.wav" "$work/arp$index.wav" -e floating-point -b 32 "$work/bar$index.wav"
}
bar 1 C3 C4 E4 G4
bar 2 A2 A3 C4 E4
bar 3 F2 F3 A3 C4
bar 4 G2 G3 B3 D4
sox -R "$work/bar1.wav" "$work/bar2.wav" "$work/bar3.wav" "$work/bar4.wav" -b 16 "$work/music.wav" norm -2
encode "$work/music.wav" BackgroundMusic.mp3 64

echo "make-sounds: $(ls "$out" | wc -l) files, $(du -sk "$out" | cut -f1) KiB in $out"
