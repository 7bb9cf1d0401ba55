#!/usr/bin/env bash
# Configures the build folder (first argument, "build" by default) the one way
# both scripts/run.sh and scripts/test.sh build in it, so that running the
# program and then the tests compiles everything once: optimised as shipped,
# without debug information (a test run reads no symbols, and leaving them out
# takes about a quarter off the build), warnings as errors.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B "${1:-build}" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHLM_WERROR=ON \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -DNDEBUG" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -DNDEBUG"
