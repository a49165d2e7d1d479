#!/usr/bin/env python3
"""Writes data/levels/*.json: eight tall fall levels and two bonus tracks.

Normal levels: a platform 60-80 units up with the spawn point on it; the character steps off its
+z edge and falls past ledges, ramps, pillars and bouncers to the ground at height 0, where a
FinalPlane trigger lies just above the ground. Bonus levels: a straight track along +z with rows
of arithmetic doors and the FinishEnteredTrigger at the end. Run from the repository root:
    python3 tools/levels/make_levels.py
"""
import json
import os
import random

ENV = 6  # the environment layer (game_config.json EnvironmentLayers)
OUT = os.path.join("data", "levels")


def box(name, pos, size, material, tag=None, shape="box", rot=None, trigger=False, layer=ENV):
    p = {"name": name, "shape": shape, "position": [round(v, 2) for v in pos],
         "size": [round(v, 2) for v in size], "material": material, "layer": layer}
    if rot:
        p["rotation"] = rot
    if tag:
        p["tag"] = tag
    if trigger:
        p["trigger"] = True
    return p


def ground_and_finish(prims, half=40):
    prims.append(box("Ground", (0, -0.5, 6), (2 * half, 1, 2 * half), "Grass", "EndGround"))
    prims.append(box("FinalPlane", (0, 0.4, 6), (2 * half, 0.5, 2 * half), "Invisible", "FinalPlane",
                     trigger=True, layer=0))


def normal_level(index, rng):
    height = 60 + (index * 7) % 21  # 60..80
    prims = []
    prims.append(box("StartPlatform", (0, height - 1, 0), (8, 2, 10), "Concrete", "StartGround"))
    prims.append(box("Crane", (-5, height / 2, -4), (1.5, height, 1.5), "Steel", "HideObject"))
    y = height - 8
    n = 0
    # Every level gets each kind of obstacle: the kinds cycle in a shuffled order.
    kinds = ["ledge", "ramp", "bouncer", "pillar", "ledge"]
    rng.shuffle(kinds)
    while y > 6:
        kind = kinds[n % len(kinds)]
        n += 1
        x = rng.uniform(-4, 4)
        z = rng.uniform(5, 10)
        if kind == "ledge":
            prims.append(box(f"Ledge_{n}", (x, y, z), (rng.uniform(4, 7), 1, rng.uniform(3, 5)), "Concrete"))
        elif kind == "ramp":
            prims.append(box(f"Ramp_{n}", (x, y, z), (5, rng.uniform(2, 4), 6), "Wood", shape="ramp",
                             rot=[0, rng.choice([0, 90, 180, 270]), 0]))
        elif kind == "pillar":
            prims.append(box(f"Pillar_{n}", (x, y, z), (2, rng.uniform(3, 6), 2), "Brick", "HideObject",
                             shape="cylinder"))
        else:
            prims.append(box(f"Bouncer_{n}", (x, y, z), (4, 0.6, 4), "Rubber", "Bouncer"))
        y -= rng.uniform(6, 11)
    prims.append(box("Car", (2, 1, 8), (2.2, 2, 4.5), "Paint"))
    ground_and_finish(prims)
    return {"spawnPoint": [0, height, -2], "primitives": prims}


def bonus_level(index, rng):
    length = 120
    prims = [box("StartGround", (0, -0.5, 0), (14, 1, 10), "Concrete", "StartGround")]
    prims.append(box("Track", (0, -0.5, length / 2), (14, 1, length), "Asphalt", "EndGround"))
    prims.append(box("FinishEnteredTrigger", (0, 6, length), (14, 12, 1), "Invisible", "FinishEnteredTrigger",
                     trigger=True, layer=0))
    doors = []
    rows = [(25, [("Add", 30), ("Subtract", 20)]),
            (50, [("Multiple", 3), ("Divide", 2)]),
            (75, [("Add", 50), ("Multiple", 2)]),
            (100, [("Subtract", 10), ("Multiple", 4)])]
    for row, (z, pair) in enumerate(rows):
        if index % 2:
            pair = list(reversed(pair))
        for side, (kind, value) in zip((-3.5, 3.5), pair):
            # The character flies at its rise threshold (7.5): the doors span its height.
            doors.append({"name": f"Door_{row + 1}_{'L' if side < 0 else 'R'}", "position": [side, 7.5, z],
                          "size": [6, 10, 0.5], "type": kind, "value": value})
    return {"spawnPoint": [0, 2, 0], "primitives": prims, "doors": doors,
            "mattress": {"position": [0, 0.25, 0], "size": [4, 0.5, 4]}}


def main():
    os.makedirs(OUT, exist_ok=True)
    for i in range(1, 9):
        write(f"Level_{i:02d}", normal_level(i, random.Random(1000 + i)))
    for i in range(1, 3):
        write(f"Level_Bonus_{i:02d}", bonus_level(i, random.Random(2000 + i)))


def write(name, level):
    with open(os.path.join(OUT, name + ".json"), "w") as f:
        json.dump(level, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
