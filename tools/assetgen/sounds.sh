#!/usr/bin/env bash
# sounds.sh DIR: writes the show's 18 mp3 files into DIR.
# Voices come from espeak-ng, everything else from SoX synthesis; lame encodes.
# SoX runs with -R (repeatable noise) and -D (no dither), and nothing reads the
# clock, so every run writes the same bytes. Independent sounds run in parallel.
set -euo pipefail

if [ $# -ne 1 ]; then
  echo "usage: sounds.sh OUTPUT_DIR" >&2
  exit 2
fi
out=$1
mkdir -p "$out"
work="$out/.sounds-work"
rm -rf "$work"
mkdir -p "$work"
trap 'rm -rf "$work"' EXIT

sx() { sox -R -D -V1 "$@"; }
# Square and sawtooth sweeps use '+' (square-law): SoX 14.4's exponential '/'
# sweep of those two shapes comes out as a near-constant offset, not a tone.
# A 44.1 kHz mono silence-backed generator: sxn FILE EFFECTS...
sxn() { local f=$1; shift; sox -R -D -V1 -r 44100 -c 1 -n "$f" "$@"; }
say() {  # say FILE VOICE SPEED PITCH TEXT
  espeak-ng -v "$2" -s "$3" -p "$4" -w "$1" "$5"
}
# Cut or pad to the exact length with a short fade, then encode.
finish() {  # finish NAME LENGTH WAV [mono|stereo]
  local name=$1 len=$2 wav=$3 mode=${4:-mono}
  sx "$wav" "$work/$name-final.wav" pad 0 "$len" trim 0 "$len" fade t 0 "$len" 0.15
  if [ "$mode" = stereo ]; then
    lame --silent -b 160 --cbr -q 2 --noreplaygain -m j --resample 44.1 "$work/$name-final.wav" "$out/$name.mp3"
  else
    lame --silent -b 128 --cbr -q 2 --noreplaygain -m m --resample 44.1 "$work/$name-final.wav" "$out/$name.mp3"
  fi
}

# --- voices ------------------------------------------------------------------

narrator() {  # narrator NAME LENGTH TEXT
  local w="$work/$1"
  say "$w-say.wav" en-gb+m3 125 30 "$3"
  sx "$w-say.wav" "$w.wav" gain -3 rate 44100 pad 0.1 1.5 pitch -200 reverb 40 gain -n -1
  finish "$1" "$2" "$w.wav"
}

radio() {  # radio NAME LENGTH TEXT
  local w="$work/$1"
  say "$w-say.wav" en-us+m1 150 40 "$3"
  sx "$w-say.wav" "$w.wav" gain -3 rate 44100 pad 0.05 1 highpass 300 lowpass 3200 overdrive 4 \
    echo 0.8 0.7 60 0.3 gain -n -1
  finish "$1" "$2" "$w.wav"
}

croatoan() {
  local w="$work/croatoan"
  say "$w-say.wav" en-gb+m7 110 15 "Croatoan."
  sx "$w-say.wav" "$w-voice.wav" gain -3 rate 44100 pad 0.1 1 pitch -500 overdrive 6 gain -n -2
  sxn "$w-growl.wav" synth 2.0 brownnoise lowpass 300 tremolo 18 90 fade q 0.2 2.0 0.5 gain -n -8
  sx -m "$w-voice.wav" "$w-growl.wav" "$w.wav" gain -n -1
  finish croatoan 2.0 "$w.wav"
}

zarthreturns() {
  local w="$work/zarthreturns"
  say "$w-say.wav" en-gb+m2 115 15 "Zarth returns."
  sx "$w-say.wav" "$w.wav" gain -3 rate 44100 pad 0.1 1.5 pitch -400 reverb 60 echo 0.8 0.6 250 0.35 gain -n -1
  finish zarthreturns 2.7 "$w.wav"
}

evil() {
  local w="$work/evil"
  say "$w-say.wav" en-gb+m4 110 25 "Evil."
  # Ring modulation at 30 Hz makes the voice mechanical.
  sx "$w-say.wav" "$w-voice.wav" gain -3 rate 44100 synth sine amod 30 pitch -300 pad 0.3 3 reverb 50 gain -n -2
  sxn "$w-drone.wav" synth 4.0 sine 55 synth 4.0 sine mix 82.41 tremolo 0.5 60 fade q 0.6 4.0 1.0 gain -n -9
  sx -m "$w-voice.wav" "$w-drone.wav" "$w.wav" gain -n -1
  finish evil 4.0 "$w.wav"
}

warning() {
  local w="$work/Warningx1"
  sxn "$w-hi.wav" synth 0.35 square 880 fade t 0.01 0.35 0.02
  sxn "$w-lo.wav" synth 0.35 square 660 fade t 0.01 0.35 0.02
  sx "$w-hi.wav" "$w-lo.wav" "$w-hi.wav" "$w-lo.wav" "$w-alarm.wav" gain -n -12
  say "$w-say.wav" en-us+f3 175 50 "Warning."
  sx "$w-say.wav" "$w-voice.wav" gain -3 rate 44100 pad 0.25 0 gain -n -3
  sx -m "$w-alarm.wav" "$w-voice.wav" "$w.wav" gain -n -6
  finish Warningx1 1.4 "$w.wav"
}

# --- effects -----------------------------------------------------------------

fboylas() {  # one laser-bolt zap
  local w="$work/fboylas"
  sxn "$w.wav" synth 0.7 square 2200+180 synth 0.7 sine amod 30 fade t 0.005 0.7 0.5 gain -n -6
  finish fboylas 0.7 "$w.wav"
}

alraamexp() {  # missile explosion: a crack, then a rumble that dies away
  local w="$work/alraamexp"
  sxn "$w-rumble.wav" synth 3.5 brownnoise synth 3.5 sine amod 50/30 lowpass 400 fade l 0.02 3.5 3.3 gain -n -3
  sxn "$w-crack.wav" synth 0.25 whitenoise lowpass 6000 fade l 0.002 0.25 0.24 gain -n -4
  # highpass: brown noise sits off zero, an offset no speaker plays
  sx -m "$w-crack.wav" "$w-rumble.wav" "$w.wav" highpass 20 pad 0.03 0.5 reverb 50 gain -n -0.5
  finish alraamexp 3.5 "$w.wav"
}

dragontir() {  # heavy cannon blast
  local w="$work/dragontir"
  sxn "$w-noise.wav" synth 3.0 pinknoise lowpass 1500 tremolo 25 80 gain -n -3
  sxn "$w-saw.wav" synth 3.0 sawtooth 220+55 gain -n -6
  sx -m "$w-noise.wav" "$w-saw.wav" "$w.wav" overdrive 10 fade l 0.03 3.0 2.4 pad 0 0.5 reverb 40 gain -n -1
  finish dragontir 3.0 "$w.wav"
}

gunfire() {  # bursts of five shots at 11 per second, seven bursts
  local w="$work/gunfire"
  sxn "$w-shot.wav" synth 0.09 whitenoise synth 0.09 brownnoise mix lowpass 5000 fade l 0.002 0.09 0.085 \
    pad 0 0.000909
  sx "$w-shot.wav" "$w-burst.wav" repeat 4 pad 0 0.35 repeat 6
  # highpass: the brown noise's offset from zero out
  sx "$w-burst.wav" "$w.wav" highpass 20 pad 0 0.8 reverb 30 gain -n -0.5
  finish gunfire 6.2 "$w.wav"
}

landing() {  # descent roar with a touchdown thump at 2.3 s
  local w="$work/landing"
  sxn "$w-roar.wav" synth 3.3 brownnoise lowpass 800 fade q 0.8 3.3 1.0 gain -n -4
  sxn "$w-saw.wav" synth 3.3 sawtooth 160+60 lowpass 1200 fade q 0.5 3.3 1.0 gain -n -14
  sxn "$w-thump.wav" synth 0.6 sine 60/30 fade l 0.005 0.6 0.55 pad 2.3 0 gain -n -2
  sx -m "$w-roar.wav" "$w-saw.wav" "$w-thump.wav" "$w.wav" gain -n -3
  finish landing 3.3 "$w.wav"
}

ambience() {  # low cave and machine hum
  local w="$work/ambience"
  sxn "$w-noise.wav" synth 8.0 brownnoise lowpass 250 tremolo 0.2 50 gain -n -4
  sxn "$w-hum.wav" synth 8.0 sine 50 synth 8.0 sine mix 100 gain -n -1
  sx -m "$w-noise.wav" "$w-hum.wav" "$w.wav" fade t 0.5 8.0 0.5 gain -n -18
  finish ambience 8.0 "$w.wav"
}

# --- music: 10 sections of 7.75 s (124 bpm, 16 beats each) on Am F C G Am Dm E Am Dm Am.
# The track outlasts the show by many seconds, so that the show's cut at 60 s
# falls in full music even when a slow machine's show clock lags real time.

music() {
  local w="$work/music" sec=7.75 eighth=0.2421875
  mkdir -p "$w"
  # pad chord tones, bass root and arpeggio notes of each section
  local pads=("220 261.63 329.63" "174.61 220 261.63" "196 261.63 329.63" "196 246.94 293.66"
              "220 261.63 329.63" "220 293.66 349.23" "207.65 246.94 329.63" "220 261.63 329.63"
              "220 293.66 349.23" "220 261.63 329.63")
  local basses=(110 87.31 65.41 98 110 73.42 82.41 110 73.42 110)
  local arps=("440 523.25 659.26 880" "349.23 440 523.25 698.46" "392 523.25 659.26 783.99"
              "392 493.88 587.33 783.99" "440 523.25 659.26 880" "440 587.33 698.46 880"
              "415.3 493.88 659.26 830.61" "440 523.25 659.26 880" "440 587.33 698.46 880"
              "440 523.25 659.26 880")
  local i parts=()
  for i in 0 1 2 3 4 5 6 7 8 9; do
    (
      local p=(${pads[$i]}) a=(${arps[$i]}) k
      sox -R -D -V1 -r 44100 -c 3 -n "$w/pad$i.wav" synth $sec triangle "${p[0]}" triangle "${p[1]}" \
        triangle "${p[2]}" remix - fade h 0.4 $sec 0.4 gain -n -6
      sxn "$w/bass$i.wav" synth $sec sine "${basses[$i]}" tremolo 4.129 90 fade h 0.05 $sec 0.1 gain -n -6
      if [ "$i" -eq 0 ]; then
        sxn "$w/arp$i.wav" trim 0 $sec
      else
        for k in 0 1 2 3; do
          sxn "$w/note$i-$k.wav" synth $eighth square "${a[$k]}" fade l 0.004 $eighth 0.2 gain -n -6
        done
        sx "$w/note$i-0.wav" "$w/note$i-1.wav" "$w/note$i-2.wav" "$w/note$i-3.wav" "$w/arp$i.wav" \
          repeat 7 trim 0 $sec
      fi
    ) &
    parts+=($!)
  done
  (
    # Kick on the beat, hi-hat on the off-beat, in sections 5 to 7 (31 to 54.25 s).
    sxn "$w/kick.wav" synth 0.2 sine 150/40 fade l 0.002 0.2 0.19 gain -n -1 pad 0 0.0421875
    sxn "$w/hat.wav" synth 0.05 whitenoise highpass 7000 fade l 0.001 0.05 0.045 gain -n -4 pad 0 0.1921875
    sx "$w/kick.wav" "$w/hat.wav" "$w/beat.wav"
    sx "$w/beat.wav" "$w/drums.wav" repeat 47 pad 31 23.25 trim 0 77.5
  ) &
  parts+=($!)
  for i in "${parts[@]}"; do wait "$i"; done
  sx "$w"/pad{0..9}.wav "$w/pad.wav"
  sx "$w"/bass{0..9}.wav "$w/bass.wav"
  sx "$w"/arp{0..9}.wav "$w/arp.wav"
  # Stereo: pad and bass in the middle, the arpeggio leaning left, the drums a touch right.
  sx -M "$w/pad.wav" "$w/bass.wav" "$w/arp.wav" "$w/drums.wav" "$w/mix.wav" \
    remix 1v0.5,2v0.6,3v0.3,4v0.65 1v0.5,2v0.6,3v0.18,4v0.75 reverb 35 \
    compand 0.005,0.2 -70,-70,-50,-26,-30,-13,-10,-6,0,-4 0 -30 0.05 gain -n -0.3 fade t 1.0 77.5 3.0
  finish Vexlorn-Quorvane 77.5 "$w/mix.wav" stereo
}

pids=()
run() { "$@" & pids+=($!); }

run music
run narrator darktime 2.3 "Dark time."
run narrator planetafterplanet 2.9 "Planet after planet."
run narrator drawtheline 2.3 "Draw the line."
run narrator planetfall 2.2 "Planetfall."
run narrator nohope 2.1 "No hope."
run radio assemblefleet 2.1 "Assemble the fleet."
run radio nostop 1.8 "No stop!"
run croatoan
run zarthreturns
run evil
run warning
run fboylas
run alraamexp
run dragontir
run gunfire
run landing
run ambience

status=0
for pid in "${pids[@]}"; do
  wait "$pid" || status=1
done
exit $status
