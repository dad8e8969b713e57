#!/usr/bin/env bash
# The client's instructions per frame under callgrind, against the budget kept in
# bench/frame-budget.txt: runs <build>/bin/frame_budget (the busy game scene, whole main-loop
# passes on the scripted backend) with only its frame loop counted, prints the instructions per
# frame and fails when they exceed the budget by more than 5 %. `--update` writes the measured
# figure as the new budget. Usage: scripts/callgrind-budget.sh [build folder] [--update]
set -euo pipefail
build=build
update=no
for arg in "$@"; do
  case "$arg" in
    --update) update=yes ;;
    *) build=$arg ;;
  esac
done
root=$(cd "$(dirname "$0")/.." && pwd)
budget_file="$root/bench/frame-budget.txt"
program="$build/bin/frame_budget"
frames=50
if [ ! -x "$program" ]; then
  echo "no $program (configure with VELDRUN_BENCH=ON and build it)" >&2
  exit 1
fi
command -v valgrind >/dev/null || { echo "valgrind is not installed" >&2; exit 1; }

out=$(mktemp)
trap 'rm -f "$out"' EXIT
valgrind --tool=callgrind --callgrind-out-file="$out" --toggle-collect='RunBudgetFrames*' \
  "$program" "$frames" >/dev/null 2>"$out.log" || { cat "$out.log" >&2; rm -f "$out.log"; exit 1; }
rm -f "$out.log"
total=$(awk '/^summary:/ { print $2 }' "$out")
if [ -z "$total" ]; then
  echo "callgrind wrote no summary" >&2
  exit 1
fi
per_frame=$((total / frames))
echo "instructions per frame: $per_frame ($total over $frames frames)"

if [ "$update" = yes ]; then
  printf '# Instructions per frame of bench/frame_budget.cpp under callgrind (RelWithDebInfo build),\n# written by scripts/callgrind-budget.sh --update; see docs/performance.md.\n%s\n' \
    "$per_frame" >"$budget_file"
  echo "budget written to $budget_file"
  exit 0
fi
budget=$(grep -v '^#' "$budget_file" | head -n1)
limit=$((budget + budget / 20))
echo "budget: $budget (fails above $limit)"
if [ "$per_frame" -gt "$limit" ]; then
  echo "over budget by $(( (per_frame - budget) * 100 / budget )) %" >&2
  exit 1
fi
