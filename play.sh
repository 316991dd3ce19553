#!/usr/bin/env bash
# Sets up, builds and plays the show (the window needs an X display).
set -euo pipefail
cd "$(dirname "$0")"
./setup.sh
cd build
exec ./zevoruro2 "$@"
