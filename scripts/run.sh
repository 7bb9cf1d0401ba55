#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it. Arguments are
# handed to the program (a project file to open).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh

BUILD_DIR=${HLM_BUILD_DIR:-build}
cmake -S . -B "$BUILD_DIR" -G Ninja
cmake --build "$BUILD_DIR" -j "$(nproc)" --target harlomet-pro
exec "$BUILD_DIR/app/harlomet-pro" "$@"
