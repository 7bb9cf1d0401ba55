#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs the project-file decoder
# fuzzer for about a minute. Without clang there is nothing to run.
#   HLM_FUZZ_BUILD_DIR  build directory (default build-fuzz)
#   HLM_FUZZ_SECONDS    fuzzing time (default 60)
#   HLM_FUZZ_JOBS       build parallelism (default nproc)
set -euo pipefail
cd "$(dirname "$0")/.."

if ! command -v clang++ >/dev/null 2>&1; then
  echo "fuzz.sh: clang++ not found, fuzzing skipped"
  exit 0
fi

BUILD_DIR=${HLM_FUZZ_BUILD_DIR:-build-fuzz}
FUZZ_SECONDS=${HLM_FUZZ_SECONDS:-60}
JOBS=${HLM_FUZZ_JOBS:-$(nproc)}

cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
      -DHLM_FUZZ=ON -DHLM_BUILD_APP=OFF -DHLM_BUILD_BENCH=OFF
cmake --build "$BUILD_DIR" -j "$JOBS" --target fuzz_project_file fuzz_project_file_seeds

# Seeds: documents written by the encoder (among them unknown members nested
# to the depth limit and past it), plus hand-made shapes the encoder never
# writes (keys of older files, odd numbers, broken lists, deep nesting).
SEEDS="$BUILD_DIR/fuzz/seeds/project_file"
CORPUS="$BUILD_DIR/fuzz/corpus/project_file"
rm -rf "$SEEDS"
mkdir -p "$SEEDS" "$CORPUS"
"$BUILD_DIR/fuzz/fuzz_project_file_seeds" "$SEEDS"
cat > "$SEEDS/older.hmp" <<'JSON'
{"id": "0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d", "name": "Old", "createdAt": 6e8, "modifiedAt": 600000100.5,
 "params": {"bore": 250, "rod": 60, "suctionValves": 3, "dischargeValves": 2, "boltCircleDiameter": 0.18,
            "ringMeanDiametersM": [0.1, 0.12], "valveType": "Plate", "nRings": 3.0, "rpm": 1e400},
 "additionalStages": [{"boreDiameter": 0, "bore": -5, "heSuctionValves": "2"}, {}],
 "gasMixture": [{"id": "E621E1F8-C36C-495A-93FC-0C247A3E6E5F", "componentID": "CO2", "molPercent": 100}],
 "runHistory": [{"id": "E621E1F8-C36C-495A-93FC-0C247A3E6E5F", "date": 7e8, "stageIndex": "0",
                 "bounceRisk": 0, "flutterRisk": 0, "healthScore": 1, "valveLoss": 1, "note": ""}]}
JSON
printf '{}' > "$SEEDS/empty.hmp"
# An unknown member nested 5,000 levels: refused by its depth, never recursed into.
{ printf '{"name": "Deep", "params": {"later": '; printf '%*s' 5000 '' | tr ' ' '['
  printf '%*s' 5000 '' | tr ' ' ']'; printf '}}'; } > "$SEEDS/nested.hmp"
printf '{"params": 5, "name": null, "executiveSummary": "\\u00e9\\ud83d\\ude00"}' > "$SEEDS/odd.hmp"

# The fuzzer's progress lines go to a log; its tail is shown either way.
LOG="$BUILD_DIR/fuzz/project_file.log"
status=0
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  "$BUILD_DIR/fuzz/fuzz_project_file" -max_total_time="$FUZZ_SECONDS" -timeout=10 -rss_limit_mb=2048 \
  -max_len=16384 -print_final_stats=1 -artifact_prefix="$BUILD_DIR/fuzz/" "$CORPUS" "$SEEDS" \
  > "$LOG" 2>&1 || status=$?
if [[ $status -ne 0 ]]; then
  tail -n 60 "$LOG"
  echo "fuzz.sh: the project-file fuzzer failed (exit $status); log: $LOG"
  exit "$status"
fi
grep -E '^(Done|stat::number_of_executed_units)' "$LOG" || true
echo "fuzz.sh: project-file decoder fuzzed for ${FUZZ_SECONDS} s without findings"
