#!/usr/bin/env bash
# Runs every benchmark program under build/bench and prints its figures, then times a headless
# run of the game. Arguments go to each benchmark program (e.g. --benchmark_filter=Frame).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${RAGDROP_BUILD_DIR:-build}

mapfile -t programs < <(find "$build/bench" -type f -executable -name 'bench_*' | sort)
if [[ ${#programs[@]} -eq 0 ]]; then
  echo "run_benchmarks: no benchmark programs in $build/bench (build first)" >&2
  exit 1
fi

status=0
for program in "${programs[@]}"; do
  echo "== ${program#"$build"/bench/}"
  # The Debian package's library reports itself as a debug build; the figures are still ours.
  "$program" --benchmark_counters_tabular=true "$@" 2> >(grep -v 'Library was built as DEBUG' >&2) || status=$?
  echo
done

game="$build/src/app/ragdrop"
if [[ -x "$game" ]]; then
  frames=3600  # 60 s of game time on the simulated 1/60 s clock
  data=$(mktemp -d)
  trap 'rm -rf "$data"' EXIT
  start=$(date +%s.%N)
  "$game" --headless --autoplay --frames "$frames" --seed 1 --data-dir "$data" >/dev/null 2>&1 || status=$?
  end=$(date +%s.%N)
  awk -v f="$frames" -v s="$start" -v e="$end" 'BEGIN {
    wall = e - s; game = f / 60.0;
    printf "== headless autoplay run\n%d frames (%.0f s of game time) in %.3f s: %.0f game seconds per wall second\n", f, game, wall, (wall > 0 ? game / wall : 0)
  }'
fi
exit "$status"
