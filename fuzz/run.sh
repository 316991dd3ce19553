#!/usr/bin/env bash
# Runs each fuzz target of a ZEV_FUZZ build for a given time, starting from
# seeds made of the generated assets and from what earlier runs kept.
#
#   fuzz/run.sh [seconds per target (60)] [build folder (build-asan)] [target...]
#
# Targets: image terrain shapes mp3. Any report (crash, sanitizer error,
# leak, timeout) stops with a failure; the input is kept in
# <build>/fuzz/artifacts/. The corpus grows in <build>/fuzz/corpus/<target>.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
build=$(realpath "${2:-build-asan}")
targets=("${@:3}")
[ ${#targets[@]} -gt 0 ] || targets=(image terrain shapes mp3)

# The shapes target opens a GL context for the sweep's display list.
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 640x480x24" "$0" "$seconds" "$build" "${targets[@]}"
fi
export LIBGL_ALWAYS_SOFTWARE=1
# shellcheck source=../tools/sanitizer-env.sh
source tools/sanitizer-env.sh

resources=$build/resources
work=$build/fuzz
mkdir -p "$work/artifacts"

# Seeds: the files the show reads, each reader its own kind. A shapes input
# is 3 bytes (shape, segments, angle) then a profile, and for an extrusion a
# NUL and a path.
assets() { find "$resources" -maxdepth 1 -type f \( "$@" \) ! -name '*test*' | sort; }
seeds() {
  local dir=$work/seeds/$1
  rm -rf "$dir" && mkdir -p "$dir"
  case $1 in
    image) assets -name '*.jpg' -o -name '*.png' -o -name '*.gif' | xargs cp -t "$dir" ;;
    terrain)
      # and the same height map cut down to 16 x 16, which builds far faster
      cp "$resources/ground.bmp" "$dir"
      { head -c 18 "$resources/ground.bmp"; printf '\020\0\0\0\020\0\0\0'
        dd if="$resources/ground.bmp" bs=1 skip=26 count=$((28 + 16 * 48)) status=none; } > "$dir/ground-16x16.bmp" ;;
    mp3) assets -name '*.mp3' | xargs cp -t "$dir" ;;
    shapes)
      local p q
      for p in $(assets -name '*.txt' ! -name '*path*'); do
        { printf '\001\017\200'; cat "$p"; } > "$dir/sweep-$(basename "$p")"
        { printf '\006\017\300'; cat "$p"; } > "$dir/partialsweep-$(basename "$p")"
        for q in $(assets -name '*path*.txt'); do
          { printf '\000\000\000'; cat "$p"; printf '\000'; cat "$q"; } > "$dir/extrusion-$(basename "$p" .txt)-$(basename "$q")"
        done
      done ;;
  esac
}

status=0
for t in "${targets[@]}"; do
  seeds "$t"
  mkdir -p "$work/corpus/$t"
  extra=()
  # Whole songs or the full height map for every input would slow a run
  # down to a few inputs a second.
  [ "$t" = mp3 ] && extra=(-max_len=65536)
  [ "$t" = terrain ] && extra=(-max_len=16384)
  echo "fuzz: $t for ${seconds}s"
  if ! LD_PRELOAD="$SANITIZER_PRELOAD" "$build/${t}_fuzz" -max_total_time="$seconds" -timeout=20 \
      -rss_limit_mb=2560 -close_fd_mask=1 -print_final_stats=1 -artifact_prefix="$work/artifacts/$t-" \
      "${extra[@]}" "$work/corpus/$t" "$work/seeds/$t" > "$work/$t.log" 2>&1; then
    tail -n 60 "$work/$t.log"
    echo "fuzz: $t FAILED (log: $work/$t.log)"
    status=1
    continue
  fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/$t.log")
  echo "fuzz: $t ran $runs inputs, no report"
done
exit $status
