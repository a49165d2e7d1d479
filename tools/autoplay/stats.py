#!/usr/bin/env python3
"""Plays the first ten catalogue levels headless with the autoplay bot for several seeds and
checks the gameplay bars from the traces: every normal level won within 120 s of game time,
3..15 bone breaks per normal level on average, each paying five times the bone's price, the win
at least 5 s after end_game, slow motion as time_scale 0.65 then 1.
Run from the repository root after building:  python3 tools/autoplay/stats.py [--seeds 1-5]
"""
import argparse
import json
import os
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def run(game, seed, levels):
    with tempfile.TemporaryDirectory() as data:
        trace = os.path.join(data, "trace.jsonl")
        subprocess.run([game, "--headless", "--autoplay", "--levels", str(levels), "--seed", str(seed),
                        "--data-dir", data, "--trace", trace, "--seconds", str(levels * 200)],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        with open(trace) as f:
            return [json.loads(line) for line in f if line.strip()]


def levels_of(trace):
    """Splits a trace into one record per played level (Playing ... win)."""
    out, cur = [], None
    for e in trace:
        if e["ev"] == "state" and e["state"] == "Playing":
            cur = {"start": e["t"], "breaks": [], "scales": [], "end_game": None, "doors": []}
        elif cur is None:
            continue
        elif e["ev"] == "bone_break":
            cur["breaks"].append(e)
        elif e["ev"] == "time_scale":
            cur["scales"].append((e["t"], round(e["value"], 3)))
        elif e["ev"] == "end_game":
            cur["end_game"] = e["t"]
        elif e["ev"] == "door":
            cur["doors"].append(e)
        elif e["ev"] == "win":
            cur.update(win=e["t"], level=e["level"], bonus=e["bonus"])
            out.append(cur)
            cur = None
    return out


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--seeds", default="1-5")
    ap.add_argument("--levels", type=int, default=10)
    ap.add_argument("--game", default=os.path.join(ROOT, "build", "src", "app", "ragdrop"))
    args = ap.parse_args()
    lo, _, hi = args.seeds.partition("-")
    seeds = range(int(lo), int(hi or lo) + 1)
    prices = json.load(open(os.path.join(ROOT, "data", "game_config.json")))["BonePrices"]

    failures, normal = [], []
    for seed in seeds:
        played = levels_of(run(args.game, seed, args.levels))
        if len(played) != args.levels:
            failures.append(f"seed {seed}: {len(played)} of {args.levels} levels won")
        row = []
        for lv in played:
            took = lv["win"] - lv["start"]
            if lv["bonus"]:
                row.append(f"B{len(lv['doors'])}d/{took:.0f}s")
                continue
            n = len(lv["breaks"])
            normal.append((seed, lv["level"], n, took, lv["win"] - (lv["end_game"] or lv["win"])))
            row.append(f"{n}b/{took:.0f}s")
            if took > 120:
                failures.append(f"seed {seed} level {lv['level']}: won after {took:.1f} s")
            for b in lv["breaks"]:
                if b["amount"] != prices[b["bone"]] * 5:
                    failures.append(f"seed {seed} level {lv['level']}: {b['bone']} paid {b['amount']}")
            if lv["end_game"] is None or lv["win"] - lv["end_game"] < 5 - 1e-3:
                failures.append(f"seed {seed} level {lv['level']}: win {lv['win'] - (lv['end_game'] or 0):.2f} s after end_game")
            # A break runs slow motion unless the end sequence has frozen the character: 0.65 at
            # the break, 1 after 2.5 s of game time.
            scales = lv["scales"]
            slowed = [b for b in lv["breaks"] if any(abs(t - b["t"]) < 1e-6 and v == 0.65 for t, v in scales)]
            pairs = list(zip(scales[0::2], scales[1::2]))
            ok = len(scales) == 2 * len(slowed) and all(
                a[1] == 0.65 and b[1] == 1.0 and abs(b[0] - a[0] - 2.5) < 0.05 for a, b in pairs)
            if not ok or not slowed:
                failures.append(f"seed {seed} level {lv['level']}: time_scale {scales} for {n} breaks")
            if lv["end_game"] is not None and any(b["t"] < lv["end_game"] and b not in slowed for b in lv["breaks"]):
                failures.append(f"seed {seed} level {lv['level']}: a break before end_game ran no slow motion")
        print(f"seed {seed}: " + " ".join(row))

    if normal:
        breaks = [n for _, _, n, _, _ in normal]
        took = [t for _, _, _, t, _ in normal]
        ends = [e for _, _, _, _, e in normal]
        mean = sum(breaks) / len(breaks)
        print(f"normal levels: {len(normal)}; breaks per level mean {mean:.2f} (min {min(breaks)}, max {max(breaks)});"
              f" win after {min(took):.1f}..{max(took):.1f} s (mean {sum(took) / len(took):.1f});"
              f" end_game to win {min(ends):.2f}..{max(ends):.2f} s")
        if not 3 <= mean <= 15:
            failures.append(f"mean breaks per normal level {mean:.2f} outside 3..15")
    for f in failures:
        print("FAIL:", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
