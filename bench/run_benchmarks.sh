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

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

status=0
for program in "${programs[@]}"; do
  name=${program##*/}
  echo "== ${program#"$build"/bench/}"
  # The Debian package's library reports itself as a debug build; the figures are still ours.
  "$program" --benchmark_counters_tabular=true --benchmark_out="$out/$name.json" --benchmark_out_format=json "$@" \
    2> >(grep -v 'Library was built as DEBUG' >&2) || status=$?
  echo
done

# figure PROGRAM ROW FIELD: one field of a benchmark's JSON output (ROW: the start of its name);
# the library writes one field a line.
figure() {
  local file="$out/$1.json"
  [[ -f "$file" ]] || { echo "-"; return; }
  awk -v row="$2" -v field="$3" '
    match($0, /^ *"name": "/) { n = substr($0, RLENGTH + 1); sub(/",?$/, "", n); next }
    n != "" && index(n, row) == 1 && match($0, "^ *\"" field "\": ") {
      v = substr($0, RLENGTH + 1); sub(/,$/, "", v); gsub(/"/, "", v); print v; exit
    }
  ' "$file"
}

# seconds PROGRAM ARGS...: wall seconds of one run (its output thrown away).
seconds() {
  local s e
  s=$(date +%s.%N)
  "$@" >/dev/null 2>&1 || true
  e=$(date +%s.%N)
  awk -v s="$s" -v e="$e" 'BEGIN { printf "%.3f", e - s }'
}

# median_seconds N DIR PROGRAM ARGS...: the median wall seconds of N runs, each from an empty
# data folder DIR (a first start); one run of a fraction of a second on a shared machine is off
# by a quarter as often as not.
median_seconds() {
  local n=$1 dir=$2 i
  shift 2
  for ((i = 0; i < n; i++)); do
    rm -rf "$dir" && mkdir -p "$dir"
    seconds "$@"
    echo
  done | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}

game="$build/src/app/ragdrop"
if [[ -x "$game" ]]; then
  # Whole-program figures. Game seconds come from the trace clock; start-up (to the frame of
  # game_ready, the interactive home) is timed by a run that stops there and taken off.
  trace="$out/headless.jsonl"
  mkdir -p "$out/d1" "$out/d2" "$out/d3" "$out/d4" "$out/d5"
  run_wall=$(seconds "$game" --headless --autoplay --levels 2 --seed 1 --data-dir "$out/d1" --trace "$trace")
  game_s=$(tail -n 1 "$trace" | sed -E 's/^\{"t":([0-9.]+).*/\1/')
  ready=$(grep -m1 '"ev":"game_ready"' "$trace" | sed -E 's/.*"f":([0-9]+).*/\1/')
  start_headless=$(median_seconds 5 "$out/d2" "$game" --headless --frames "${ready:-1}" --seed 1 --data-dir "$out/d2")
  start_offscreen=$(median_seconds 5 "$out/d3" "$game" --offscreen --frames "${ready:-1}" --seed 1 --data-dir "$out/d3")
  /usr/bin/time -o "$out/rss" -f '%M' "$game" --offscreen --autoplay --seconds 20 --seed 1 --data-dir "$out/d4" >/dev/null 2>&1 || true
  rss_kb=$(tail -n 1 "$out/rss" 2>/dev/null || echo 0)
  step_us=$(figure bench_player BM_FixedStep_FallingRagdollInLevel/repeats:5_median real_time)
  empty_us=$(figure bench_physics BM_PhysicsFixedStep_Ragdoll11Among60Boxes/repeats:5_median real_time)
  frame_ms=$(figure bench_game BM_GameFrameOffscreen/NormalLevel real_time)
  empty_frame=$(figure bench_core BM_FrameEmpty real_time)
  empty_frame_unit=$(figure bench_core BM_FrameEmpty time_unit)
  save_us=$(figure bench_persistence BM_SaveDataToDisk real_time)
  a() { figure bench_steady "BM_SteadyFrameAllocations/$1" "$2"; }
  d() { figure bench_game "BM_DriverAllocationsPerDraw/$1" allocs_per_draw; }

  echo "== figures (load average $(cut -d' ' -f1-3 /proc/loadavg), $(nproc) processors)"
  awk -v wall="$run_wall" -v gs="$game_s" -v sh="$start_headless" -v so="$start_offscreen" -v rss="$rss_kb" \
      -v step="$step_us" -v empty="$empty_us" -v frame="$frame_ms" -v eframe="$empty_frame" -v eunit="$empty_frame_unit" \
      -v hl="$(a Headless lobby_allocs_per_frame)" -v hf="$(a Headless fall_allocs_per_frame)" -v hw="$(a Headless win_allocs_per_frame)" \
      -v hb="$(a Headless allocs_per_break_frame)" \
      -v ol="$(a Offscreen lobby_our_allocs)" -v of="$(a Offscreen fall_our_allocs)" -v ow="$(a Offscreen win_our_allocs)" \
      -v ob="$(a Offscreen allocs_per_break_frame)" -v obms="$(a Offscreen break_frame_ms_median)" -v obmax="$(a Offscreen break_frame_ms_max)" \
      -v osampled="$(a Offscreen sampled_frames)" \
      -v oall="$(a Offscreen all_threads_fall)" -v save="$save_us" \
      -v dl="$(a Offscreen lobby_driver_allocs)" -v df="$(a Offscreen fall_driver_allocs)" -v dw="$(a Offscreen win_driver_allocs)" \
      -v fallms="$(a Offscreen fall_frame_ms_median)" -v falldraws="$(a Offscreen fall_draw_calls)" \
      -v dsame="$(d SameState)" -v dfrag="$(d FragmentUniformEachDraw)" -v dtex="$(d TextureEachDraw)" \
      -v dsub="$(d BufferSubDataEachDraw)" -v d6k="$(d Indices6000)" \
      -v lobbyms="$(a Offscreen lobby_frame_ms_median)" -v draws="$(figure bench_game BM_GameFrameOffscreen/NormalLevel draw_calls)" '
    function row(f, v, base, target) { printf "| %-58s | %-16s | %-34s | %-10s |\n", f, v, base, target }
    BEGIN {
      play = wall - sh;
      row("figure", "value", "baseline in this run", "target");
      row("---", "---", "---", "---");
      row("headless --autoplay, game seconds per wall second", sprintf("%.0fx", play > 0 ? gs / play : 0),
          sprintf("%.1f game s in %.3f s, start-up %.3f s off", gs, wall, sh), ">= 300x");
      physics = (step > 0 && play > 0) ? (gs / 0.02) * step * 1e-6 : 0;
      row("  of which physics (fixed steps x one step below)", sprintf("%.0f%%", play > 0 ? 100 * physics / play : 0),
          sprintf("physics alone %.0fx", physics > 0 ? gs / physics : 0), "");
      row("one fixed step, falling ragdoll in a level", sprintf("%.0f us", step),
          sprintf("ragdoll among 60 boxes: %.0f us (%.2fx)", empty, empty > 0 ? step / empty : 0), "<= 60 us");
      row("allocations per steady frame, headless: lobby/fall/win", sprintf("%.2f/%.2f/%.2f", hl, hf, hw),
          sprintf("counted at malloc, Bullet included; frames of a tap, a break (%.0f each) or a scene load apart", hb), "0");
      row("allocations per steady frame, offscreen, our code: lobby/fall/win", sprintf("%.2f/%.2f/%.2f", ol, of, ow),
          sprintf("inside the GL driver %.0f/%.0f/%.0f (%.0f frames sampled); all threads in fall %.2f", dl, df, dw, osampled, oall), "0");
      row("  frame with a bone break, offscreen: allocations, wall time", sprintf("%.0f, %.2f ms", ob, obms),
          sprintf("slowest %.2f ms; steady fall frame %.2f ms", obmax, fallms), "");
      row("  GL driver allocations per draw call", sprintf("%.2f", dsame),
          sprintf("fragment uniform %.2f, texture %.2f, buffer upload %.2f, 6000 indices %.1f", dfrag, dtex, dsub, d6k), "");
      row("start-up to game_ready, headless", sprintf("%.3f s", sh), "median of 5 first starts", "<= 0.15 s");
      row("start-up to game_ready, offscreen", sprintf("%.3f s", so), sprintf("median of 5; %.2fx headless", sh > 0 ? so / sh : 0), "<= 0.35 s");
      row("offscreen 540x960 frame during a fall, median", sprintf("%.2f ms", fallms),
          sprintf("%.0f draws a frame; lobby frame %.2f ms", falldraws, lobbyms), "<= 7 ms");
      row("offscreen 540x960 frame, lobby of a normal level", sprintf("%.2f ms", frame),
          sprintf("%.0f draws; empty engine frame %.2f %s", draws, eframe, eunit), "");
      row("one save with rotation and flush", sprintf("%.2f ms", save / 1000), "", "<= 2 ms");
      row("peak RSS offscreen, 20 s of play", sprintf("%.0f MB", rss / 1024), "", "<= 180 MB");
    }'
fi
exit "$status"
