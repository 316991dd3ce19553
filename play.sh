#!/usr/bin/env bash
# Sets up, builds the program and its assets (not the tests), and plays the
# show (the window needs an X display).
set -euo pipefail
cd "$(dirname "$0")"
./setup.sh zevoruro2 assets
cd build
exec ./zevoruro2 "$@"
