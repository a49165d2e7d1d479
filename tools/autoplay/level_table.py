#!/usr/bin/env python3
"""Prints one row per played level from game traces: breaks, money collected and fall time.

Fall time is game time from "fall_start" to "end_game" (the finish plane) on a normal level, and
from Play to the win on a bonus level. Either reads trace files, or plays the given seeds
headless with the autoplay bot first. Also lists when each skin was bought in the shop:
    python3 tools/autoplay/level_table.py TRACE.jsonl [...]
    python3 tools/autoplay/level_table.py --seeds 1-5 --levels 20
"""
import argparse
import json
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from stats import run as play  # noqa: E402  (one way to play the bot headless)


def levels_of(events):
    """One record per won level: level index, bonus, breaks, money collected, fall seconds."""
    out, cur = [], None
    for e in events:
        ev = e["ev"]
        if ev == "state" and e.get("state") == "Playing":
            cur = {"play": e["t"], "fall": None, "end": None, "breaks": 0, "doors": 0, "money": 0}
        elif cur is None:
            continue
        elif ev == "fall_start":
            cur["fall"] = e["t"]
        elif ev == "bone_break":
            cur["breaks"] += 1
            cur["money"] = e["money_collect"]
        elif ev == "door":
            cur["doors"] += 1
            cur["money"] = e["money_collect"]
        elif ev == "end_game" and cur["end"] is None:
            cur["end"] = e["t"]
        elif ev == "win":
            start = cur["play"] if e["bonus"] else cur["fall"]
            stop = e["t"] if e["bonus"] else cur["end"]
            out.append({"level": e["level"], "bonus": bool(e["bonus"]), "breaks": cur["breaks"],
                        "doors": cur["doors"], "money": cur["money"],
                        "seconds": (stop - start) if start is not None and stop is not None else float("nan")})
            cur = None
    return out


def purchases_of(events):
    """(wins so far, price) for each skin bought in the shop."""
    out, wins, money, buying = [], 0, 0, False
    for e in events:
        ev = e["ev"]
        if ev == "win":
            wins += 1
        elif ev == "tap":
            buying = e["button"] == "Buy"
        elif ev == "money":
            if buying and e["value"] < money:
                out.append((wins, money - e["value"]))
            money = e["value"]
            buying = False
    return out


def print_table(runs):
    """runs: list of (label, records). Prints levels as rows, runs as column groups."""
    labels = [label for label, _ in runs]
    by_level = {}
    for label, records in runs:
        for r in records:
            by_level.setdefault((r["level"], r["bonus"]), {})[label] = r
    head = f"{'level':>5} {'kind':6}" + "".join(f" | {label:>16}" for label in labels)
    print(head)
    print(f"{'':>5} {'':6}" + "".join(f" | {'brk  money  fall':>16}" for _ in labels))
    for (level, bonus), cells in sorted(by_level.items()):
        row = f"{level:>5} {'bonus' if bonus else 'normal':6}"
        for label in labels:
            r = cells.get(label)
            if not r:
                row += f" | {'-':>16}"
            elif bonus:
                row += f" | {str(r['doors']) + 'd':>3} {r['money']:>6} {r['seconds']:>4.0f}s"
            else:
                row += f" | {r['breaks']:>3} {r['money']:>6} {r['seconds']:>4.0f}s"
        print(row)
    normal = [r for _, records in runs for r in records if not r["bonus"]]
    if normal:
        breaks = [r["breaks"] for r in normal]
        secs = [r["seconds"] for r in normal]
        print(f"normal levels played: {len(normal)}; breaks mean {sum(breaks) / len(breaks):.2f}"
              f" (min {min(breaks)}, max {max(breaks)}); fall {min(secs):.1f}..{max(secs):.1f} s"
              f" (mean {sum(secs) / len(secs):.1f})")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("traces", nargs="*")
    ap.add_argument("--seeds", help="play these seeds, e.g. 1-5")
    ap.add_argument("--levels", type=int, default=20)
    ap.add_argument("--game", default=os.path.join(ROOT, "build", "src", "app", "ragdrop"))
    args = ap.parse_args()
    runs, buys = [], []
    for path in args.traces:
        with open(path) as f:
            events = [json.loads(line) for line in f if line.strip()]
        runs.append((os.path.basename(path), levels_of(events)))
        buys.append((os.path.basename(path), purchases_of(events)))
    if args.seeds:
        lo, _, hi = args.seeds.partition("-")
        for seed in range(int(lo), int(hi or lo) + 1):
            events = play(args.game, seed, args.levels)
            runs.append((f"seed {seed}", levels_of(events)))
            buys.append((f"seed {seed}", purchases_of(events)))
    if not runs:
        ap.error("give trace files or --seeds")
    print_table(runs)
    for label, bought in buys:
        print(f"{label}: skins bought " + (", ".join(f"{price} after level {wins}" for wins, price in bought)
                                          if bought else "none"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
