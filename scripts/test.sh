#!/usr/bin/env bash
# Installs what is missing, builds everything once and runs all tests in parallel.
# Besides the main suite: the core tests and the store tests (among them the
# real-engine stress run) under AddressSanitizer and UndefinedBehaviorSanitizer
# from one shared build, the concurrent-engine test and the store's stress run
# under ThreadSanitizer, and a minute of fuzzing of the project-file decoder
# (when clang is present).
#
# No core waits while another has work: the sanitizer trees build beside the
# main build and the main suite at the lowest priority (they take the cores
# these leave idle, and all of them once they are done), the fuzzer builds and
# runs on one core, and the ThreadSanitizer programs run as soon as their tree
# is built. The two test suites do not run at the same time. Each part's output
# is shown when it is over; the main suite's last, so its summary closes the
# output.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh

JOBS=$(nproc)
export QT_QPA_PLATFORM=offscreen

# Background parts run in their own process group, so that a failure stops
# them with everything they started.
set -m
background=()
stop_background() {
  for pid in "${background[@]}"; do kill -- "-$pid" 2>/dev/null || true; done
}
trap stop_background EXIT
# show <pid> <log> <what>: waits for a background part, shows its output, and
# fails the run when the part failed.
show() {
  local status=0
  wait "$1" || status=$?
  cat "$2"
  if [[ $status -ne 0 ]]; then
    echo "error: $3 failed (exit $status)" >&2
    exit "$status"
  fi
}
mkdir -p build build-asan build-tsan

# The fuzzer's build and minute on one core.
fuzz=
if [[ -x scripts/fuzz.sh ]]; then
  HLM_FUZZ_JOBS=1 bash scripts/fuzz.sh > build/fuzz.log 2>&1 &
  fuzz=$!
  background+=("$fuzz")
fi

# One AddressSanitizer and UndefinedBehaviorSanitizer build for the core tests
# and the store's tests (among them the store with the real engine, runs
# delivered to the GUI thread, a project switch and a stop in between): the
# core is compiled once for both, and only these programs are built.
core_tests=$(find tests -name '*.cpp' -not -path 'tests/support/*' -not -path 'tests/app/*' -printf '%h\n' |
             sort -u | sed 's|^tests/|test_|; s|/|_|g')
(
  cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DHLM_SANITIZE=ON -DHLM_BUILD_BENCH=OFF
  # shellcheck disable=SC2086  # one target per word
  nice -n 19 cmake --build build-asan -j "$JOBS" --target $core_tests test_app_store
) > build-asan/build.log 2>&1 &
asan_build=$!
background+=("$asan_build")

# ThreadSanitizer over the tests that run engines concurrently, and over the
# store's real-engine stress run (results handed from worker threads to the GUI
# thread).
(
  cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DHLM_TSAN=ON -DHLM_BUILD_APP=ON -DHLM_BUILD_BENCH=OFF
  nice -n 19 cmake --build build-tsan -j "$JOBS" --target test_analysis_engine test_app_store
  TSAN="halt_on_error=1 suppressions=$PWD/scripts/tsan.supp"
  TSAN_OPTIONS=$TSAN nice -n 19 ./build-tsan/tests/test_analysis_engine --gtest_filter='AnalysisEngineService.*'
  TSAN_OPTIONS=$TSAN nice -n 19 ./build-tsan/tests/test_app_store --gtest_filter='StressRuns.*'
) > build-tsan/run.log 2>&1 &
tsan=$!
background+=("$tsan")

# The build scripts/run.sh made, if it ran first: only what it left out is compiled.
bash scripts/configure.sh build
cmake --build build -j "$JOBS"

# Every test directory must have given a test program with tests in it; a
# component left out of the build must not pass as a shorter green run.
check_program() {
  set -o pipefail
  if [[ ! -x $1 ]] || ! "$1" --gtest_list_tests | grep -c '^  ' >/dev/null; then
    echo "error: $1 was not built or holds no tests" >&2
    return 1
  fi
}
export -f check_program
find tests -name '*.cpp' -not -path 'tests/support/*' -printf '%h\n' | sort -u |
  sed 's|^tests/||; s|/|_|g; s|^|build/tests/test_|' |
  xargs -P "$JOBS" -I{} bash -c 'check_program "$1"' _ {}

# The main suite while the sanitizer trees build; its output is shown last.
ctest --test-dir build -j "$JOBS" --output-on-failure --timeout 600 > build/ctest.log 2>&1 &
main_tests=$!
background+=("$main_tests")
main_status=0
wait "$main_tests" || main_status=$?

show "$asan_build" build-asan/build.log "the AddressSanitizer build"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan -j "$JOBS" -L '^(core|test_app_store)$' --output-on-failure --timeout 900

show "$tsan" build-tsan/run.log "the ThreadSanitizer build or run"
if [[ -n $fuzz ]]; then
  show "$fuzz" build/fuzz.log "the fuzzer"
fi

# The main suite's output last, so its summary closes the output.
cat build/ctest.log
exit "$main_status"
