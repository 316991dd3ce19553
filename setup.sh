#!/usr/bin/env bash
# Installs the Debian packages the build, the show and the tests need (only the
# missing ones), then configures and builds into build/ (or $BUILD_DIR, with
# $CMAKE_ARGS added to the configure step).
#
#   ./setup.sh [target...]    # the given build targets only; none: everything
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(
  build-essential cmake pkg-config
  freeglut3-dev libglu1-mesa-dev libgl1-mesa-dri
  libgtest-dev googletest
  xvfb xauth xdotool imagemagick x11-utils
  libopenal-dev libmpg123-dev libstb-dev libjpeg62-turbo-dev libpng-dev libgif-dev
  espeak-ng sox lame
)
# A build with CMAKE_ARGS containing -DZEV_FUZZ=ON (the sanitizer and fuzz
# build of CI) needs clang and its sanitizer and libFuzzer runtimes.
if [[ "${CMAKE_ARGS:-}" == *ZEV_FUZZ=ON* ]]; then
  PACKAGES+=(clang libclang-rt-14-dev)
fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -eq 0 ]; then
    SUDO=""
  elif command -v sudo >/dev/null 2>&1; then
    SUDO="sudo"
  else
    echo "setup: missing packages; as root, run:"
    echo "  apt-get update && apt-get install -y --no-install-recommends ${missing[*]}"
    exit 1
  fi
  echo "setup: installing ${missing[*]}"
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get update -q
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
fi

BUILD_TYPE=${BUILD_TYPE:-RelWithDebInfo}
BUILD_DIR=${BUILD_DIR:-build}
# ZEV_WERROR=ON (as CI sets it) makes every compiler warning an error. Unset,
# the build keeps the setting it has, so that the next build after a CI-like
# one does not recompile everything.
werror=()
if [ -n "${ZEV_WERROR:-}" ]; then
  werror=(-DZEV_WERROR="$ZEV_WERROR")
fi
# shellcheck disable=SC2086  # CMAKE_ARGS is a list of words
cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE="$BUILD_TYPE" "${werror[@]}" ${CMAKE_ARGS:-} >/dev/null
# play.sh asks for the program and its assets only: the test programs take
# most of a full build's time.
targets=()
if [ $# -gt 0 ]; then
  targets=(--target "$@")
fi
cmake --build "$BUILD_DIR" -j"$(nproc)" "${targets[@]}"
