#!/usr/bin/env bash
# Long fuzzing by hand: every harness of a sanitizer build for the given time, one after another,
# then the inputs that found new coverage are merged into the kept corpora in fuzz/corpus/.
# Usage: scripts/fuzz.sh [sanitizer build folder, default build-asan] [seconds each, default 600]
# Stops at the first harness that finds a fault; its input is left in <build>/fuzz-work/.
set -euo pipefail

build=$(realpath "${1:-build-asan}")
seconds=${2:-600}
corpora=$(realpath "$(dirname "$0")/../fuzz/corpus")
shopt -s nullglob
harnesses=("$build"/bin/*_fuzz)
if [ ${#harnesses[@]} -eq 0 ]; then
    echo "no fuzzers in $build/bin (they are built by clang with VELDRUN_SANITIZE=ON)" >&2
    exit 1
fi
export ASAN_OPTIONS=detect_leaks=1
for harness in "${harnesses[@]}"; do
    name=$(basename "$harness" _fuzz)
    work=$build/fuzz-work/$name
    mkdir -p "$work/found"
    echo "== $name: $seconds s"
    # The game's harness loads the generated assets from the client's working folder.
    (cd "$build/run" && "$harness" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 \
        -print_final_stats=1 -artifact_prefix="$work/" "$work/found" "$corpora/$name") \
        >"$work/log.txt" 2>&1 || { tail -n 40 "$work/log.txt"; exit 1; }
    grep -E "^stat::(number_of_executed_units|new_units_added)|DONE" "$work/log.txt"
    (cd "$build/run" && "$harness" -merge=1 "$corpora/$name" "$work/found") >"$work/merge.txt" 2>&1
    grep -E "MERGE-OUTER: [0-9]+ new files" "$work/merge.txt" || true
done
