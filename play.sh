#!/usr/bin/env bash
# Sets up, builds the program and its assets (not the tests), and plays the
# show (the window needs an X display) from the build folder, where its
# resources/ are.
set -euo pipefail
cd "$(dirname "$0")"
./setup.sh zevoruro2 assets
cd "${BUILD_DIR:-build}"
exec ./zevoruro2 "$@"
