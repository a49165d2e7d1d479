#!/usr/bin/env python3
"""Writes data/levels.json and data/levels/*.json: four themed groups of five levels, the fifth
of each a bonus level.

Normal levels: a railed platform 45-78 units up with the spawn point on it and one open edge
(+z, marked with chevrons and a plank); below it the theme's wall (a tower face, a building
frame, a cliff, a ski-jump tower) with things to hit all the way down: ledges, beams, stairs,
poles, awnings, bouncers tagged "Bouncer", occluders tagged "HideObject" and moving props. The
wall steps out in steep roofs: the first close under the platform and reaching past where a body
walking off the plank comes down, each later one deep enough to catch a body sliding off the
edge of the one above, so a fall keeps meeting roofs (and breaking bones) all the way down. The
ground at height 0 is tagged "EndGround" with the "FinalPlane" trigger over it; nothing stands
on the ground in the landing area, so the body never rests short of the finish.
Bonus levels: a runway with rows of arithmetic doors (types and values in the ranges the door's
editor randomiser uses: x2..x4, /2../4, +20..+40, -20..-40), each row with a better and a worse
choice, the mattress at the start, the finish trigger and scenery to the horizon.
Run from the repository root:  python3 tools/levels/make_levels.py
"""
import json
import math
import os
import random

ENV = 6  # the environment layer (game_config.json EnvironmentLayers)
OUT = os.path.join("data", "levels")

THEMES = [
    {   # a city tower with balconies and awnings
        "name": "City", "deck": "Roof", "wall": "Facade", "ground": "Pavement", "track": "Asphalt",
        "look": {"skyTop": "#4F8FE0", "skyHorizon": "#CFE3F5", "skyBottom": "#A9BCD0", "skyExponent": 0.55,
                 "fogDensity": 0.005, "sunEuler": [52, -28, 0], "sunColor": "#FFF6E8",
                 "ambientSky": "#BFD6F2", "ambientEquator": "#B0BAC6", "ambientGround": "#8C8576"},
    },
    {   # a construction site with scaffolding, cranes and girders
        "name": "Site", "deck": "Plank", "wall": "Frame", "ground": "Dirt", "track": "Dirt",
        "look": {"skyTop": "#6A9BD1", "skyHorizon": "#F2DDB8", "skyBottom": "#C2AE90", "skyExponent": 0.5,
                 "fogDensity": 0.007, "sunEuler": [44, -40, 0], "sunColor": "#FFEBCC",
                 "ambientSky": "#C9D6E6", "ambientEquator": "#C8B89C", "ambientGround": "#8A7356"},
    },
    {   # a canyon cliff with rock ledges
        "name": "Canyon", "deck": "Rock", "wall": "Rock", "ground": "Sand", "track": "Sand",
        "look": {"skyTop": "#5A6FB8", "skyHorizon": "#F7B98A", "skyBottom": "#B48A86", "skyExponent": 0.45,
                 "fogDensity": 0.006, "sunEuler": [30, -55, 0], "sunColor": "#FFD9A8", "sunIntensity": 1.1,
                 "ambientSky": "#C9B7D6", "ambientEquator": "#E0A888", "ambientGround": "#9A6A4A"},
    },
    {   # a ski jump on a snowy mountain
        "name": "Ski", "deck": "Snow", "wall": "JumpTower", "ground": "Snow", "track": "Snow",
        # A deep mountain sky and a low sun, so the snow reads by its shading rather than washing out.
        "look": {"skyTop": "#1A4FB8", "skyHorizon": "#8FC0EC", "skyBottom": "#7F9CB8", "skyExponent": 0.6,
                 "fogDensity": 0.003, "sunEuler": [30, -35, 0], "sunColor": "#FFF1DC", "sunIntensity": 1.1,
                 "ambientSky": "#9DB8DA", "ambientEquator": "#8E9FB4", "ambientGround": "#6F7C8C"},
    },
]


def prim(name, pos, size, material, tag=None, shape="box", rot=None, trigger=False, layer=ENV,
         collider=True, move=None):
    p = {"name": name, "shape": shape, "position": [round(v, 2) for v in pos],
         "size": [round(v, 2) for v in size], "material": material, "layer": layer}
    if rot:
        p["rotation"] = [round(v, 1) for v in rot]
    if tag:
        p["tag"] = tag
    if trigger:
        p["trigger"] = True
    if not collider:
        p["collider"] = False
        p["layer"] = 0
    if move:
        p["move"] = {"to": [round(v, 2) for v in move[0]], "time": move[1]}
    return p


def decor(name, pos, size, material, shape="box", rot=None):
    return prim(name, pos, size, material, shape=shape, rot=rot, collider=False)


# ---------------------------------------------------------------------------------------------
# Normal levels

WALL_FACE = 3.0  # z of the wall's front face under the platform
# Rise over run of the roofs: well past the angle a limp body grips at (limbs on these surfaces
# slide from about 0.4), so a body lands, breaks and slides on instead of crawling or resting.
ROOF_SLOPE = 0.75
SLIDE_SPEED = 4.0  # m/s: about the fastest a body leaves a roof's edge sideways


def platform(prims, theme, h):
    prims.append(prim("StartPlatform", (0, h - 1, 0), (8, 2, 10), theme["deck"], "StartGround"))
    # Rails on three edges; the open edge (+z) has a plank and chevrons pointing at it.
    rail = "Railing"
    for x in (-3.9, 3.9):
        prims.append(prim(f"Rail_{'L' if x < 0 else 'R'}", (x, h + 0.6, 0), (0.2, 1.2, 10), rail))
    prims.append(prim("Rail_Back", (0, h + 0.6, -4.9), (8, 1.2, 0.2), rail))
    prims.append(prim("Plank", (0, h - 0.15, 5.8), (2.6, 0.3, 1.6), "Plank"))
    for i, z in enumerate((0.6, 2.0, 3.4)):
        for side in (-1, 1):
            prims.append(decor(f"Chevron_{i}{'L' if side < 0 else 'R'}", (side * 0.55, h + 0.02, z),
                               (1.4, 0.04, 0.3), "AwningYellow", rot=(0, side * 35, 0)))


def ground(prims, theme, front):
    c = front / 2
    prims.append(prim("Ground", (0, -0.5, c), (100, 1, 100), theme["ground"], "EndGround"))
    prims.append(prim("FinalPlane", (0, 0.4, c), (100, 0.5, 100), "Invisible", "FinalPlane", trigger=True, layer=0))


def item(kind, n, theme, rng, y, x, face):
    """One thing to hit sticking out of a wall face at z = face, at height y near x."""
    t = theme["name"]
    out = []
    if kind == "ledge":
        w, d = rng.uniform(3.5, 5), rng.uniform(1.8, 2.6)
        material = {"City": "Balcony", "Site": "Plank", "Canyon": "Rock", "Ski": "Snow"}[t]
        # Tilted outward past the angle a limp body grips at, so nothing comes to rest on it.
        out.append(prim(f"Ledge_{n}", (x, y, face + d / 2), (w, 0.5 if t != "Canyon" else 1.2, d), material,
                        rot=(rng.uniform(34, 40), rng.uniform(-8, 8) if t == "Canyon" else 0, 0)))
    elif kind == "awning":
        material = {"City": rng.choice(["AwningRed", "AwningBlue", "AwningGreen", "AwningYellow"]),
                    "Site": "Plank", "Canyon": "RockDark", "Ski": "Ice"}[t]
        run = rng.uniform(2.2, 3.0)
        # Steep enough to shed a body rather than cradle it.
        out.append(prim(f"Awning_{n}", (x, y, face + run / 2), (rng.uniform(3.5, 5), 0.8 * run, run), material,
                        shape="ramp", rot=(0, 180, 0)))
    elif kind == "beam":
        material = {"City": "Railing", "Site": "Girder", "Canyon": "Wood", "Ski": "JumpTower"}[t]
        # Sloping across, so a body folded over it slides off one end.
        out.append(prim(f"Beam_{n}", (x * 0.3, y, face + rng.uniform(1.5, 2.5)), (rng.uniform(6, 9), 0.5, 0.5),
                        material, rot=(0, rng.uniform(-15, 15), rng.choice((-1, 1)) * rng.uniform(16, 24))))
    elif kind == "pole":
        material = {"City": "Railing", "Site": "Scaffold", "Canyon": "Wood", "Ski": "JumpTower"}[t]
        length = rng.uniform(3, 4.5)
        # Pointing out and down, so a body hanging over it slips off the free end.
        out.append(prim(f"Pole_{n}", (x, y, face + length / 2), (0.35, length, 0.35), material,
                        shape="cylinder", rot=(rng.uniform(112, 120), 0, 0)))
    elif kind == "stairs":
        material = {"City": "Lamp", "Site": "Scaffold", "Canyon": "Rock", "Ski": "Ice"}[t]
        # A short flight stepping down and out from the wall.
        for s in range(4):
            out.append(prim(f"Stair_{n}_{s}", (x, y - s * 0.45, face + 0.5 + s * 0.7), (2.4, 0.3, 0.8), material,
                            rot=(24, 0, 0)))
    elif kind == "bouncer":
        # The kick is straight up, so the pad is steep: a body coming back down slides off it
        # outward instead of being kicked up again and again.
        out.append(prim(f"Bouncer_{n}", (x, y, face + 4.5), (2.6, 0.6, 2.6), "Rubber", "Bouncer",
                        rot=(62, 0, 0)))
    elif kind == "mover":
        material = {"City": "Scaffold", "Site": "Girder", "Canyon": "Wood", "Ski": "Cabin"}[t]
        size = {"City": (3.5, 0.5, 1.0), "Site": (6, 0.5, 0.5), "Canyon": (3.5, 0.6, 0.8), "Ski": (2.0, 1.6, 1.4)}[t]
        # Clear of the wall by more than a body, so nothing gets caught behind it.
        z = face + size[2] / 2 + 1.8
        span = rng.uniform(3, 4.5)
        # Its top slopes outward, so it never carries a body to and fro.
        out.append(prim(f"Mover_{n}", (-span, y, z), size, material, rot=(26, 0, 0),
                        move=((span, y, z), rng.uniform(2.5, 4))))
    elif kind == "block":
        material = {"City": "Concrete", "Site": "Container", "Canyon": "Rock", "Ski": "Snow"}[t]
        sz = rng.uniform(1.4, 2.0)
        out.append(prim(f"Block_{n}", (x, y, face + sz / 2), (sz, sz * 0.8, sz), material,
                        rot=(rng.uniform(40, 48), rng.uniform(0, 40), rng.uniform(-10, 10))))
    return out


def tiers(prims, theme, h, rng):
    """The wall under the platform steps out toward +z as it goes down, so a fall drifting
    forward keeps meeting roofs and faces; the faces carry the things to hit. Returns the
    tops and faces of the steps."""
    t = theme["name"]
    wall = theme["wall"]
    roof = {"City": "Roof", "Site": "Plank", "Canyon": "RockDark", "Ski": "Snow"}[t]
    n = max(3, round((h - 2) / 19))
    step = (h - 2) / (n + 0.6)
    steps = []
    top, face = h - 2, WALL_FACE
    prims.append(prim("Wall", (0, top / 2, face - 4), (7, top, 8), wall))
    front = top
    for k in range(1, n + 1):
        if k == 1:
            # The first roof is close under the platform and reaches far out: a body walking off
            # the plank with the push of the jump meets its slope about 10 m out from the wall.
            depth = rng.uniform(10.5, 11.5)
            top -= rng.uniform(3.5, 4.5)
        else:
            top -= step * rng.uniform(0.85, 1.15)
            depth = catch_depth(front - top, rng)
        # The step's box under its roof needs some height left.
        if top - ROOF_SLOPE * (depth + 0.5) < 1.5:
            break
        face += depth
        width = min(7 + 0.8 * k, 10)
        back = face - depth - 0.5
        rise = ROOF_SLOPE * (face - back)
        # The step's block in two parts: the lip along the front edge stands a hair higher than
        # the rest, so "the next thing below" for a player steering from the roof is its edge,
        # not the middle of the roof they are sliding down.
        lip = 1.0
        low = top - rise - 0.05
        prims.append(prim(f"Step_{k}", (0, low / 2, (face - lip + back) / 2), (width, low, face - lip - back), wall))
        prims.append(prim(f"StepLip_{k}", (0, (top - rise) / 2, face - lip / 2), (width, top - rise, lip), wall))
        # A roof sloping down to the front edge, steep enough that bodies slide on instead of
        # resting on it.
        prims.append(prim(f"Roof_{k}", (0, top - rise / 2, (face + back) / 2), (width, rise, face - back), roof,
                          shape="ramp", rot=(0, 180, 0)))
        front = top - rise
        steps.append((top, face, width, front))
    return steps


def catch_depth(gap, rng):
    """How far a roof must reach out to catch a body that slides off the edge of the roof above,
    `gap` higher than its top, at up to SLIDE_SPEED: where the fall meets the slope, and some."""
    # 0.5 g t^2 = gap + slope * (0.5 + v t): the roof starts 0.5 behind the edge above.
    a, b, c = 4.905, -ROOF_SLOPE * SLIDE_SPEED, -(gap + ROOF_SLOPE * 0.5)
    t = (-b + math.sqrt(b * b - 4 * a * c)) / (2 * a)
    return min(max(0.5 + SLIDE_SPEED * t + rng.uniform(0.3, 0.8), 3.6), 9.0)


def occluders(prims, theme, h, rng):
    """Tall columns on the camera's side (+x, toward -z) that the occluder check may hide."""
    material = {"City": "Lamp", "Site": "Scaffold", "Canyon": "RockDark", "Ski": "JumpTower"}[theme["name"]]
    for i, z in enumerate((3.6, 9.5)):
        # Above the platform: a column top below the body would be the "next thing below" a
        # steering player aims for, pulling the body back along the roofs toward the wall.
        top = h + rng.uniform(2, 6)
        prims.append(prim(f"Column_{i}", (5.2, top / 2, z), (0.6, top, 0.6), material, "HideObject",
                          shape="cylinder"))


def scenery_normal(prims, theme, h, front, rng):
    t = theme["name"]
    far = []
    # Around the landing area but clear of it, and on to the horizon.
    spots = []
    for _ in range(26):
        a = rng.uniform(0, 2 * math.pi)
        r = rng.uniform(16, 110)
        x, z = r * math.cos(a), 6 + r * math.sin(a)
        if abs(x) < 14 and -10 < z < front + 14:
            continue
        spots.append((x, z))
    for i, (x, z) in enumerate(spots):
        k = rng.random()
        if t == "City":
            bh = rng.uniform(10, h * 1.1)
            bw = rng.uniform(6, 12)
            far.append(decor(f"Building_{i}", (x, bh / 2, z), (bw, bh, rng.uniform(6, 12)),
                             rng.choice(["Facade", "FacadeBlue", "Brick"])))
        elif t == "Site":
            if k < 0.35:
                ch = rng.uniform(30, 60)
                far.append(decor(f"Crane_{i}", (x, ch / 2, z), (1.2, ch, 1.2), "Steel"))
            elif k < 0.7:
                far.append(decor(f"Container_{i}", (x, 1.3, z), (2.6, 2.6, 6), rng.choice(["Container", "Barrier"]),
                                 rot=(0, rng.uniform(0, 180), 0)))
            else:
                bh = rng.uniform(8, 30)
                far.append(decor(f"Frame_{i}", (x, bh / 2, z), (rng.uniform(8, 14), bh, 8), "Frame"))
        elif t == "Canyon":
            mh = rng.uniform(15, h * 1.2)
            far.append(decor(f"Mesa_{i}", (x, mh / 2, z), (rng.uniform(10, 24), mh, rng.uniform(10, 24)),
                             rng.choice(["Rock", "RockDark"]), rot=(0, rng.uniform(0, 90), 0)))
        else:
            if k < 0.75:
                ph = rng.uniform(5, 10)
                far.append(decor(f"Pine_{i}", (x, ph / 2, z), (ph * 0.45, ph, ph * 0.45), "Pine", shape="cylinder"))
            else:
                mh = rng.uniform(30, 80)
                far.append(decor(f"Peak_{i}", (x, mh / 2 - 4, z), (mh * 0.9, mh, mh * 0.9), "Snow",
                                 shape="cylinder"))
    # Close-by life on the ground, outside the landing area.
    for i in range(6):
        side = -1 if i % 2 else 1
        x, z = side * rng.uniform(12, 18), rng.uniform(-4, front + 6)
        if t == "City":
            if i % 3 == 0:
                far.append(decor(f"Car_{i}", (x, 1, z), (2.2, 2, 4.5), "Paint"))
            elif i % 3 == 1:
                far.append(decor(f"Tree_{i}", (x, 2, z), (0.5, 4, 0.5), "Trunk", shape="cylinder"))
            else:
                far.append(decor(f"Lamp_{i}", (x, 3, z), (0.25, 6, 0.25), "Lamp", shape="cylinder"))
        elif t == "Site":
            far.append(decor(f"Sand_{i}", (x, 1, z), (5, 2, 4), "SandPile", shape="ramp", rot=(0, rng.uniform(0, 360), 0)))
        elif t == "Canyon":
            ch = rng.uniform(3, 5)
            far.append(decor(f"Cactus_{i}", (x, ch / 2, z), (0.7, ch, 0.7), "Cactus", shape="cylinder"))
        else:
            far.append(decor(f"Flag_{i}", (x, 2, z), (0.1, 4, 0.1), "Flag", shape="cylinder"))
    if t == "Site":
        # The site crane beside the frame, its jib over the drop.
        prims.append(decor("Crane", (-7, h / 2 + 3, -3), (1.5, h + 6, 1.5), "Steel"))
    if t == "Ski":
        # The in-run of the jump, sloping down behind the tower, and the landing hill beyond.
        prims.append(decor("InRun", (0, h * 0.45, -4 - h * 0.55), (4, h * 0.9, h * 1.1), "Snow", shape="ramp"))
    prims.extend(far)


def normal_level(theme, index, rng):
    h = 45 + (index * 11 + rng.randint(0, 6)) % 22  # 45..66
    prims = []
    platform(prims, theme, h)
    steps = tiers(prims, theme, h, rng)
    # The bouncer is kept for the last face, over open ground: higher up, a bounce lands back on
    # the steps and can go on for a long time.
    kinds = ["ledge", "awning", "beam", "pole", "stairs", "mover", "block", "ledge", "awning"]
    rng.shuffle(kinds)
    # One thing on each face, low in the gap between its roof's top and the front (low) edge of
    # the roof above: an item standing above that edge would catch a body sliding off it in the
    # notch between the two.
    above = h - 2
    n = 0
    prev_face = WALL_FACE
    for top, face, width, front in steps:
        y = top + (above - top) * rng.uniform(0.3, 0.4)
        kind = kinds[n % len(kinds)]
        n += 1
        x = rng.choice((-1, 1)) * rng.uniform(0.5, 2)
        prims.extend(item(kind, n, theme, rng, y, x, prev_face))
        above, prev_face = front, face
    # The last face down to the ground gets one too.
    # Out from the last face and past the side of the steps: its kick is straight up, and from
    # there a body comes down on open ground instead of back on the roofs.
    side = rng.choice((-1, 1)) * (steps[-1][2] / 2 + 1.0)
    prims.extend(item("bouncer", n + 1, theme, rng, max(above * 0.5, 3.5), side, prev_face))
    occluders(prims, theme, h, rng)
    ground(prims, theme, prev_face)
    scenery_normal(prims, theme, h, prev_face, rng)
    return {"spawnPoint": [0, h, -2], "look": theme["look"], "primitives": prims}


# ---------------------------------------------------------------------------------------------
# Bonus levels

def door_value(kind, rng):
    v = rng.randint(2, 4)
    return v if kind in ("Multiple", "Divide") else 10 * v


def door_rows(rng):
    """Rows of (type, value) pairs: the first row adds (the money starts at 0), later rows mix a
    better and a worse door, and the better side changes from row to row. Every row has a door
    that gains, so a run that keeps choosing well ends with a prize worth a normal level or two;
    the last rows weigh a multiplier against a loss, where choosing matters most."""
    rows = [["Add", "Subtract"], ["Multiple", "Add"], ["Add", "Divide"], ["Multiple", "Subtract"],
            ["Multiple", "Divide"]]
    out = []
    for pair in rows:
        pair = [(k, door_value(k, rng)) for k in pair]
        rng.shuffle(pair)
        out.append(pair)
    return out


def scenery_bonus(prims, theme, length, rng):
    t = theme["name"]
    for i in range(40):
        side = -1 if i % 2 else 1
        x = side * rng.uniform(12, 70)
        z = rng.uniform(-30, length + 120)
        if t == "City":
            bh = rng.uniform(12, 50)
            prims.append(decor(f"Building_{i}", (x, bh / 2, z), (rng.uniform(8, 14), bh, rng.uniform(8, 14)),
                               rng.choice(["Facade", "FacadeBlue", "Brick"])))
        elif t == "Site":
            if i % 3 == 0:
                ch = rng.uniform(30, 55)
                prims.append(decor(f"Crane_{i}", (x, ch / 2, z), (1.2, ch, 1.2), "Steel"))
            else:
                prims.append(decor(f"Container_{i}", (x, 1.3, z), (2.6, 2.6, 6), rng.choice(["Container", "Barrier"]),
                                   rot=(0, rng.uniform(0, 180), 0)))
        elif t == "Canyon":
            mh = rng.uniform(10, 45)
            prims.append(decor(f"Mesa_{i}", (x, mh / 2, z), (rng.uniform(8, 20), mh, rng.uniform(8, 20)),
                               rng.choice(["Rock", "RockDark"]), rot=(0, rng.uniform(0, 90), 0)))
        else:
            ph = rng.uniform(5, 11)
            prims.append(decor(f"Pine_{i}", (x, ph / 2, z), (ph * 0.45, ph, ph * 0.45), "Pine", shape="cylinder"))
    # A finish arch over the end of the runway, and a far ground beyond it.
    prims.append(decor("Arch_L", (-7.5, 7, length), (0.8, 14, 0.8), "Flag"))
    prims.append(decor("Arch_R", (7.5, 7, length), (0.8, 14, 0.8), "Flag"))
    prims.append(decor("Arch_Top", (0, 14.2, length), (16, 1.6, 0.8), "AwningYellow"))


def bonus_level(theme, index, rng):
    length = 150
    prims = [prim("StartGround", (0, -0.5, 0), (14, 1, 10), theme["deck"], "StartGround")]
    prims.append(prim("Track", (0, -0.5, length / 2 + 20), (14, 1, length + 50), theme["track"], "EndGround"))
    prims.append(prim("FinishEnteredTrigger", (0, 6, length), (14, 12, 1), "Invisible", "FinishEnteredTrigger",
                      trigger=True, layer=0))
    scenery_bonus(prims, theme, length, rng)
    doors = []
    for row, pair in enumerate(door_rows(rng)):
        z = 24 + row * 24
        for side, (kind, value) in zip((-3.5, 3.5), pair):
            # The character flies at its rise threshold (7.5): the doors span its height.
            doors.append({"name": f"Door_{row + 1}_{'L' if side < 0 else 'R'}", "position": [side, 7.5, z],
                          "size": [6, 10, 0.5], "type": kind, "value": value})
    return {"spawnPoint": [0, 2, 0], "look": theme["look"], "primitives": prims, "doors": doors,
            "mattress": {"position": [0, 0.25, 0], "size": [4, 0.5, 4]}}


def main():
    os.makedirs(OUT, exist_ok=True)
    groups = []
    normal = 0
    for g, theme in enumerate(THEMES):
        infos = []
        for i in range(4):
            normal += 1
            name = f"Level_{normal:02d}"
            write(name, normal_level(theme, normal, random.Random(1000 + normal)))
            infos.append({"TypeLevel": "Normal", "Scene": name})
        name = f"Level_Bonus_{g + 1:02d}"
        write(name, bonus_level(theme, g + 1, random.Random(2000 + g)))
        infos.append({"TypeLevel": "Bonus", "Scene": name})
        groups.append({"IconCurrent": f"group{g}_current", "IconNext": f"group{g}_next", "LevelInfos": infos})
    with open(os.path.join("data", "levels.json"), "w") as f:
        json.dump({"LevelGroupInfos": groups}, f, indent=1)
        f.write("\n")


def write(name, level):
    with open(os.path.join(OUT, name + ".json"), "w") as f:
        json.dump(level, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
