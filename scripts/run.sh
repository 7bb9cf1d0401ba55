#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it. Arguments are
# handed to the program (a project file to open).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh

# The configuration of scripts/test.sh: the tests that follow build on this build.
BUILD_DIR=${HLM_BUILD_DIR:-build}
bash scripts/configure.sh "$BUILD_DIR"
cmake --build "$BUILD_DIR" -j "$(nproc)" --target harlomet-pro
exec "$BUILD_DIR/app/harlomet-pro" "$@"
