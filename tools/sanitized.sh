#!/usr/bin/env bash
# The tests again, built with AddressSanitizer and UBSan by clang in
# build-asan/ (with the fuzz targets), then each fuzz target for the given
# seconds (default 30). Any sanitizer report fails.
set -euo pipefail
cd "$(dirname "$0")/.."
export BUILD_DIR=build-asan CC=clang CXX=clang++ CMAKE_ARGS=-DZEV_FUZZ=ON
# shellcheck source=sanitizer-env.sh
source tools/sanitizer-env.sh
./test.sh
fuzz/run.sh "${1:-30}" build-asan
