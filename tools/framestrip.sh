#!/usr/bin/env bash
# framestrip.sh [OUT_DIR]: plays the built show on a virtual X server of its
# own, pauses it at chosen show times, and writes each frame, scaled to
# 240x192, as OUT_DIR/NN-name.jpg (default docs/frames). Needs a build
# (./setup.sh) and Xvfb, xdotool and ImageMagick (all in setup.sh's list).
#
# The show runs in real time, so each frame is taken about 0.1 s after its
# time; the moments are chosen where the picture changes slowly.
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(realpath -m "${1:-docs/frames}")
build=$(realpath build)
[ -x "$build/zevoruro2" ] || { echo "framestrip: no build/zevoruro2; run ./setup.sh first" >&2; exit 1; }
mkdir -p "$out"

# show time (s) and name of each frame
shots=(
  "3.0 cro-fleet"
  "12.2 spheres"
  "17.0 planet"
  "28.3 hawk-attack"
  "31.0 landing"
  "37.5 ground-battle"
  "48.0 shark"
  "56.0 robots"
)

if [ -z "${FRAMESTRIP_INSIDE:-}" ]; then
  export FRAMESTRIP_INSIDE=1
  exec xvfb-run -a -s "-screen 0 1024x768x24 -noreset" "$0" "$out"
fi

export LIBGL_ALWAYS_SOFTWARE=1 ALSOFT_DRIVERS=null
cd "$build"
./zevoruro2 >/dev/null &
program=$!
trap 'kill $program 2>/dev/null || true' EXIT

# The GL driver's start-up alone can take a minute on a busy machine.
window=""
for _ in $(seq 1200); do
  window=$(xdotool search --onlyvisible --name '^Zevoruro 2$' 2>/dev/null | head -n 1 || true)
  [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || { echo "framestrip: the show's window did not appear" >&2; exit 1; }

# Wait for start-up (building the scene) to finish: the process goes idle.
ticks() { awk '{ print $14 + $15 }' "/proc/$program/stat"; }
for _ in $(seq 30); do
  before=$(ticks)
  sleep 1
  [ $(($(ticks) - before)) -lt 15 ] && break
done

now() { date +%s.%N; }
calc() { awk "BEGIN { printf \"%.3f\", $1 }"; }
xdotool key --window "$window" a 2>/dev/null
start=$(now)
paused=0
n=0
for shot in "${shots[@]}"; do
  read -r time name <<<"$shot"
  n=$((n + 1))
  wait=$(calc "$start + $paused + $time - $(now)")
  if awk "BEGIN { exit !($wait > 0) }"; then sleep "$wait"; fi
  xdotool key --window "$window" p 2>/dev/null
  pausedAt=$(now)
  sleep 0.5
  file=$(printf "%s/%02d-%s.jpg" "$out" "$n" "$name")
  import -window "$window" -resize 240x192 -quality 82 "$file"
  echo "framestrip: $file at about $time s"
  xdotool key --window "$window" p 2>/dev/null
  paused=$(calc "$paused + $(now) - $pausedAt")
done
xdotool key --window "$window" q 2>/dev/null
wait $program || true
trap - EXIT
