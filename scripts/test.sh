#!/usr/bin/env bash
# Installs what is missing, builds everything once and runs all tests in parallel.
# Besides the main suite: the core tests and the store tests (among them the
# real-engine stress run) under AddressSanitizer and UndefinedBehaviorSanitizer
# from one shared build, the concurrent-engine test and the store's stress run
# under ThreadSanitizer, and a minute of fuzzing of the project-file decoder
# (when clang is present). The fuzzing and the ThreadSanitizer phase run beside
# the other phases; their output is shown once they are over, and the main
# suite comes last, so that its summary closes the output.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh

JOBS=$(nproc)
export QT_QPA_PLATFORM=offscreen

# The phases that run in the background do so in process groups of their own,
# which end with the script, whatever ends it.
background=()
trap 'for pid in "${background[@]}"; do kill -- "-$pid" 2>/dev/null || true; done' EXIT
in_background() {  # log file, then the command
  local log=$1
  shift
  set -m
  "$@" > "$log" 2>&1 &
  set +m
  background+=("$!")
}

# Each phase's end is printed with the seconds since the start and the load.
phase_done() { echo "test.sh: $1 after ${SECONDS} s (load $(cut -d' ' -f1-3 /proc/loadavg))"; }

# The build scripts/run.sh made, if it ran first: only what it left out is compiled.
bash scripts/configure.sh build

# The fuzzer builds on two cores and fuzzes on one beside everything else.
fuzz=
if [[ -x scripts/fuzz.sh ]]; then
  HLM_FUZZ_JOBS=2 in_background build/fuzz.log bash scripts/fuzz.sh
  fuzz=$!
fi

cmake --build build -j "$JOBS"
phase_done "main build"

# Every test directory must have given a test program with tests in it; a
# component left out of the build must not pass as a shorter green run.
while read -r dir; do
  exe="build/tests/test_$(echo "${dir#tests/}" | tr / _)"
  if [[ ! -x $exe ]] || ! "$exe" --gtest_list_tests | grep -c '^  ' >/dev/null; then
    echo "error: $exe was not built or holds no tests" >&2
    exit 1
  fi
done < <(find tests -name '*.cpp' -not -path 'tests/support/*' -printf '%h\n' | sort -u)

# The sanitizer builds are optimised a little, as both sanitizers advise (the
# engine-heavy tests run two to three times faster than unoptimised), and keep
# line tables only: reports still name file and line, and the objects and
# links shrink to a quarter.
sanitizer_build=(-G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" -DHLM_BUILD_BENCH=OFF)

# ThreadSanitizer over the tests that run engines concurrently, and over the
# store's real-engine stress run (results handed from worker threads to the GUI
# thread): built and run beside the AddressSanitizer phase, whose test runs
# leave cores free. Its two programs are built from the files holding these
# tests only.
tsan() {
  cmake -S . -B build-tsan "${sanitizer_build[@]}" -DHLM_TSAN=ON -DHLM_BUILD_APP=ON \
    -DHLM_TEST_SOURCES="tests/analysis/engine/AnalysisEngineTest.cpp;tests/app/store/StressRunTest.cpp"
  cmake --build build-tsan -j "$JOBS" --target test_analysis_engine test_app_store
  local options="halt_on_error=1 suppressions=$PWD/scripts/tsan.supp"
  local run program filter
  for run in "test_analysis_engine AnalysisEngineService.*" "test_app_store StressRuns.*"; do
    read -r program filter <<< "$run"
    # A filter that matches nothing would pass as an empty run.
    if ! ./build-tsan/tests/"$program" --gtest_list_tests --gtest_filter="$filter" | grep -c '^  ' >/dev/null; then
      echo "error: build-tsan/tests/$program holds no test matching $filter" >&2
      return 1
    fi
    TSAN_OPTIONS=$options ./build-tsan/tests/"$program" --gtest_filter="$filter"
  done
}
in_background build/tsan.log tsan
tsan_pid=$!

# One AddressSanitizer and UndefinedBehaviorSanitizer build for the core tests
# and the store's tests (among them the store with the real engine, runs
# delivered to the GUI thread, a project switch and a stop in between): the
# core is compiled once for both, and only these programs are built.
core_tests=$(find tests -name '*.cpp' -not -path 'tests/support/*' -not -path 'tests/app/*' -printf '%h\n' |
             sort -u | sed 's|^tests/|test_|; s|/|_|g')
cmake -S . -B build-asan "${sanitizer_build[@]}" -DHLM_SANITIZE=ON
# shellcheck disable=SC2086  # one target per word
cmake --build build-asan -j "$JOBS" --target $core_tests test_app_store
phase_done "AddressSanitizer build"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan -j "$JOBS" -L '^(core|test_app_store)$' --output-on-failure --timeout 900
phase_done "AddressSanitizer tests"

tsan_status=0
wait "$tsan_pid" || tsan_status=$?
cat build/tsan.log
if [[ $tsan_status -ne 0 ]]; then
  echo "error: the ThreadSanitizer phase failed (exit $tsan_status)" >&2
  exit "$tsan_status"
fi
phase_done "ThreadSanitizer build and runs"

if [[ -n $fuzz ]]; then
  fuzz_status=0
  wait "$fuzz" || fuzz_status=$?
  cat build/fuzz.log
  if [[ $fuzz_status -ne 0 ]]; then exit "$fuzz_status"; fi
  phase_done "fuzzing"
fi

background=()

# The main suite last, so its summary closes the output.
ctest --test-dir build -j "$JOBS" --output-on-failure --timeout 600
