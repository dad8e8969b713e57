#!/usr/bin/env bash
# Runs every benchmark of a build folder (<build>/bin/*_bench), one after another.
set -euo pipefail
build=${1:-build}
shopt -s nullglob
benches=("$build"/bin/*_bench)
if [ ${#benches[@]} -eq 0 ]; then
  echo "no benchmarks in $build/bin (Google Benchmark not found when configuring?)" >&2
  exit 1
fi
for bench in "${benches[@]}"; do
  echo "== $(basename "$bench")"
  "$bench"
done
