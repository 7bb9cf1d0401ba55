#!/usr/bin/env bash
# Installs what is missing, builds everything once and runs all tests in parallel.
# Besides the main suite: the core tests and the store tests (among them the
# real-engine stress run) under AddressSanitizer and UndefinedBehaviorSanitizer
# from one shared build,
# the concurrent-engine test and the store's stress run under ThreadSanitizer,
# and a minute of fuzzing of the project-file decoder (when clang is present),
# on one core beside the sanitizer builds.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh

JOBS=$(nproc)
export QT_QPA_PLATFORM=offscreen

# The build scripts/run.sh made, if it ran first: only what it left out is compiled.
bash scripts/configure.sh build
cmake --build build -j "$JOBS"

# Every test directory must have given a test program with tests in it; a
# component left out of the build must not pass as a shorter green run.
while read -r dir; do
  exe="build/tests/test_$(echo "${dir#tests/}" | tr / _)"
  if [[ ! -x $exe ]] || ! "$exe" --gtest_list_tests | grep -c '^  ' >/dev/null; then
    echo "error: $exe was not built or holds no tests" >&2
    exit 1
  fi
done < <(find tests -name '*.cpp' -not -path 'tests/support/*' -printf '%h\n' | sort -u)

# The fuzzer's minute runs on one core while the sanitizer phases below build
# and test on the others; its output is shown once it is over.
fuzz=
if [[ -x scripts/fuzz.sh ]]; then
  bash scripts/fuzz.sh > build/fuzz.log 2>&1 &
  fuzz=$!
fi

# One AddressSanitizer and UndefinedBehaviorSanitizer build for the core tests
# and the store's tests (among them the store with the real engine, runs
# delivered to the GUI thread, a project switch and a stop in between): the
# core is compiled once for both, and only these programs are built.
core_tests=$(find tests -name '*.cpp' -not -path 'tests/support/*' -not -path 'tests/app/*' -printf '%h\n' |
             sort -u | sed 's|^tests/|test_|; s|/|_|g')
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DHLM_SANITIZE=ON -DHLM_BUILD_BENCH=OFF
# shellcheck disable=SC2086  # one target per word
cmake --build build-asan -j "$JOBS" --target $core_tests test_app_store
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan -j "$JOBS" -L '^(core|test_app_store)$' --output-on-failure --timeout 900

# ThreadSanitizer over the tests that run engines concurrently, and over the
# store's real-engine stress run (results handed from worker threads to the GUI
# thread).
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DHLM_TSAN=ON -DHLM_BUILD_APP=ON -DHLM_BUILD_BENCH=OFF
cmake --build build-tsan -j "$JOBS" --target test_analysis_engine test_app_store
TSAN="halt_on_error=1 suppressions=$PWD/scripts/tsan.supp"
TSAN_OPTIONS=$TSAN ./build-tsan/tests/test_analysis_engine --gtest_filter='AnalysisEngineService.*'
TSAN_OPTIONS=$TSAN ./build-tsan/tests/test_app_store --gtest_filter='StressRuns.*'

if [[ -n $fuzz ]]; then
  fuzz_status=0
  wait "$fuzz" || fuzz_status=$?
  cat build/fuzz.log
  if [[ $fuzz_status -ne 0 ]]; then exit "$fuzz_status"; fi
fi

# The main suite last, so its summary closes the output.
ctest --test-dir build -j "$JOBS" --output-on-failure --timeout 600
