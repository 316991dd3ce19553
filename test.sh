#!/usr/bin/env bash
# Sets up, builds and runs every test; the OpenGL tests draw on a virtual X
# server with Mesa's software rasteriser (24-bit colour for exact pixels).
# -noreset: the server would otherwise reset whenever its last client leaves,
# and a test connecting during that reset fails to open the display.
set -euo pipefail
cd "$(dirname "$0")"
./setup.sh
cd "${BUILD_DIR:-build}"
export LIBGL_ALWAYS_SOFTWARE=1
# A sanitizer run (tools/sanitizer-env.sh) preloads the GL driver into the tests.
exec xvfb-run -a -s "-screen 0 1024x768x24 -noreset" \
  env ${SANITIZER_PRELOAD:+LD_PRELOAD="$SANITIZER_PRELOAD"} ctest --output-on-failure -j"$(nproc)" "$@"
