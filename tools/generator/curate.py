#!/usr/bin/env python3
"""Builds resources/Stages/main_stages.txt from the campaign plan below.

Step 1, `pools`: runs `vantile-tool stages generate` once per pool (a recipe: mechanics, piece
counts, numbers; fixed seed and count, so the same tool gives the same pools) and keeps each
pool's candidates as JSON lines. The generator only keeps layouts that are solvable and whose
every mechanic changes the optimum (removing it gives another optimal step count or none), and
reports their optimal steps and their luck: the share of random plays that clear them. Pools
with --climb hill-climb each layout towards longer optimal solutions that two swipe directions
alone cannot reach.

Step 2, `pick`: levels 1 to 3 are drawn by hand. A tutorial level takes the plainest candidate
of its pool (fewest pieces, then fewest steps, then least luck). Every other level takes, from
the pool of its band, the unused candidate whose optimal steps are closest to the level's target
on the difficulty curve (every fifth level is a rest, three steps lower), then the least luck.

usage: tools/generator/curate.py pools [--tool T] [--dir D] [--jobs N]
       tools/generator/curate.py pick [--dir D] [--tool T] [--out resources/Stages/main_stages.txt]
"""
import argparse
import concurrent.futures
import json
import os
import subprocess
import sys

E = ". . . . ."
HAND = {
    1: ("merging: slide the 1 onto the 0 (plus mode only)", f"{E}/{E}/{E}/{E}/{E}/{E}/{E}/0 . . 1 ."),
    2: ("negatives: both 2s are needed to lift the -3 (plus mode only)", f"{E}/{E}/{E}/{E}/{E}/. . 2 . ./{E}/-3 . . 2 ."),
    3: ("minus mode: switch, and two negatives multiply to a positive", f"{E}/{E}/{E}/{E}/{E}/{E}/. . -2 . ./-3 . . . ."),
}

# name: (generate options, design note)
CLIMB = "--climb 120 --no-sweep --max-states 150000 --tries 400"
POOLS = {
    "t7": ("--pieces 2-3 --neg 1-2 --values 1-5 --locks 1 --area 4x4 --steps 3-5 --seed 7 --count 60",
           "locks: a locked piece never moves; bring the others to it"),
    "t12": ("--pieces 2-3 --neg 1-2 --values 1-5 --blocks 1 --area 4x4 --steps 3-5 --seed 12 --count 60",
            "blocks: they stop numbers and move only into empty tiles"),
    "t20": ("--pieces 2-3 --neg 1-2 --values 1-5 --bolts 1 --area 4x4 --steps 3-5 --seed 20 --count 60",
            "bolts: a piece that ends a move on a bolt is locked for good"),
    "t30": ("--pieces 2-3 --neg 1-2 --values 1-5 --zeros 1 --area 4x4 --steps 3-5 --seed 30 --count 60",
            "zero traps: a number that stops on one becomes 0"),
    "t40": ("--pieces 2-3 --neg 1-2 --values 1-5 --switches 1 --area 4x4 --steps 3-6 --seed 40 --count 60",
            "switch blocks: a piece arms one; left empty it turns into a wall"),
    "t50": ("--pieces 3-4 --neg 2-3 --values 20-60 --big 1 --need-saturation --area 5x5 --steps 3-8 --seed 250 --count 30 --tries 20000",
            "saturation: 100 and more is infinite and swallows negatives"),
    "A": ("--pieces 3-5 --neg 2-3 --values 1-6 --area 4x4 --need-switch --steps 3-8 --seed 100 --count 60",
          "plus and minus: pick the mode for each merge"),
    "B": ("--pieces 4-5 --neg 2-3 --values 1-9 --locks 1 --area 5x6 --steps 5-14 --seed 101 --count 60", "locks as anchors"),
    "C1": ("--pieces 3-5 --neg 2-3 --values 1-9 --blocks 1 --steps 6-16 --seed 102 --count 60", "a block in the way"),
    "C2": ("--pieces 4-5 --neg 2-3 --values 1-9 --blocks 2 --locked-blocks 1 --locks 1 --steps 7-18 --seed 103 --count 60",
           "blocks, a locked block and a lock"),
    "D1": ("--pieces 3-5 --neg 2-3 --values 1-9 --bolts 1 --steps 6-16 --seed 104 --count 60", "a bolt to fix an anchor"),
    "D2": ("--pieces 4-5 --neg 2-3 --values 1-9 --bolts 1 --blocks 1 --steps 8-18 --seed 105 --count 60", "a bolt and a block"),
    "E1": ("--pieces 3-5 --neg 2-3 --values 1-9 --zeros 1 --steps 7-18 --seed 106 --count 60",
           "a zero trap: avoid it, or wipe a negative with it"),
    "E2": ("--pieces 4-5 --neg 2-3 --values 1-9 --zeros 1 --blocks 1 --bolts 1 --steps 8-20 --seed 107 --count 56",
           "a zero trap with a block and a bolt"),
    "F1": ("--pieces 3-5 --neg 2-3 --values 1-9 --switches 1 --steps 8-18 --seed 108 --count 60", "a switch block: a wall you build"),
    "F2": ("--pieces 4-5 --neg 2-3 --values 1-9 --switches 1 --blocks 1 --zeros 1 --steps 9-20 --seed 253 --count 40 --tries 20000",
           "a switch block with a block and a zero trap"),
    "G1": ("--pieces 4-6 --neg 2-4 --values 5-40 --big 1 --need-saturation --steps 6-18 --seed 251 --count 40 --tries 20000",
           "saturation: the infinity must eat the negatives"),
    "G2": ("--pieces 4-6 --neg 2-4 --values 5-40 --big 1 --need-saturation --locks 1 --blocks 1 --steps 8-20 --seed 252 --count 40 --tries 20000",
           "saturation with a lock and a block"),
    "H1": ("--pieces 5-6 --neg 2-4 --values 1-9 --locks 1 --blocks 2 --bolts 1 --steps 10-30 --seed 112 --count 30", "locks, blocks and a bolt"),
    "H3": ("--pieces 5-6 --neg 2-4 --values 1-9 --blocks 3 --locked-blocks 1 --switches 1 --steps 10-30 --seed 114 --count 6",
           "three blocks, one locked, and a switch block"),
    "H4": ("--pieces 5-6 --neg 3-4 --values 1-9 --bolts 1 --zeros 1 --blocks 2 --steps 10-30 --seed 115 --count 11",
           "a bolt, a zero trap and two blocks"),
    "H6": ("--pieces 5-6 --neg 2-4 --values 5-40 --zeros 1 --switches 1 --blocks 2 --steps 10-30 --seed 117 --count 8",
           "big numbers among traps"),
    "H7": ("--pieces 4-6 --neg 2-4 --values 1-9 --switches 2 --blocks 2 --steps 10-30 --seed 118 --count 58", "two switch blocks"),
    "H8": ("--pieces 5-6 --neg 2-4 --values 1-9 --bolts 2 --blocks 2 --steps 10-30 --seed 119 --count 34", "two bolts and two blocks"),
    "K1": (f"--pieces 5-6 --neg 2-4 --values 1-9 --locks 1 --blocks 2 --bolts 1 --steps 12-24 {CLIMB} --seed 201 --count 10",
           "locks, blocks and a bolt, long"),
    "K4": (f"--pieces 5-6 --neg 3-4 --values 1-9 --bolts 1 --zeros 1 --blocks 2 --steps 12-24 {CLIMB} --seed 204 --count 10",
           "a bolt, a zero trap and two blocks, long"),
    "K6": (f"--pieces 5-6 --neg 2-4 --values 5-40 --zeros 1 --switches 1 --blocks 2 --steps 12-24 {CLIMB} --seed 206 --count 10",
           "big numbers among traps, long"),
    "K7": (f"--pieces 4-6 --neg 2-4 --values 1-9 --switches 2 --blocks 2 --steps 12-24 {CLIMB} --seed 207 --count 10",
           "two switch blocks, long"),
    "K8": (f"--pieces 5-6 --neg 2-4 --values 1-9 --bolts 2 --blocks 2 --steps 12-24 {CLIMB} --seed 208 --count 10",
           "two bolts and two blocks, long"),
}
TUTORIALS = {7: "t7", 12: "t12", 20: "t20", 30: "t30", 40: "t40", 50: "t50"}
BANDS = [((4, 6), ["A"]), ((8, 11), ["B"]), ((13, 16), ["C1"]), ((17, 19), ["C2"]), ((21, 24), ["D1"]),
         ((25, 29), ["D2"]), ((31, 34), ["E1"]), ((35, 39), ["E2"]), ((41, 44), ["F1"]), ((45, 49), ["F2"]),
         ((51, 55), ["G1"]), ((56, 60), ["G2"])]
MIXED = ["H1", "H3", "H4", "H6", "H7", "H8", "K1", "K4", "K6", "K7", "K8"]


def target(level):
    """Optimal steps wanted: 3 at level 4 to 10 at level 60, then up to 15; every fifth a rest,
    except the last stage, which takes the longest candidate left."""
    if level == 100:
        return 99  # the finale: the longest left
    t = 3 + (level - 4) * 7 / 56 if level <= 60 else 10 + (level - 61) * 5 / 39
    return t - 3 if is_rest(level) else t


def level_pools():
    levels = {level: [pool] for level, pool in TUTORIALS.items()}
    for (lo, hi), pools in BANDS:
        for level in range(lo, hi + 1):
            levels[level] = pools
    for level in range(61, 101):
        levels[level] = MIXED
    # A rest may also take a stage of any earlier band, so it really is easier than its neighbours.
    for level in levels:
        if is_rest(level):
            earlier = [p for (lo, _), pools in BANDS if lo < level for p in pools]
            levels[level] = levels[level] + [p for p in earlier if p not in levels[level]]
    return levels


def is_rest(level):
    return level % 5 == 0 and level not in TUTORIALS and level != 100


def generate(tool, folder, name):
    args = [tool, "stages", "generate"] + POOLS[name][0].split()
    if "--tries" not in args:
        args += ["--tries", "200000"]
    out = subprocess.run(args, capture_output=True, text=True)
    with open(os.path.join(folder, name + ".jsonl"), "w") as f:
        f.write(out.stdout)
    return name, len(out.stdout.splitlines())


def pieces(grid):
    return sum(1 for t in grid.replace("/", " ").split() if t.lstrip("L").lstrip("-").isdigit())


def pick(a):
    levels = level_pools()
    assert sorted(list(levels) + list(HAND)) == list(range(1, 101)), "every level once"
    pools = {}
    for name in POOLS:
        with open(os.path.join(a.dir, name + ".jsonl")) as f:
            pools[name] = [dict(json.loads(line), pool=name) for line in f if line.strip()]
    used = set()
    picks = {}
    # The finale chooses first, so the longest candidate is still there for it.
    for level in [100] + [lv for lv in sorted(levels) if lv != 100]:
        free = [c for name in levels[level] for c in pools[name] if c["layout"] not in used]
        if not free:
            print(f"level {level}: pools {levels[level]} are used up", file=sys.stderr)
            return 1
        if level in TUTORIALS:
            best = min(free, key=lambda c: (pieces(c["grid"]), c["steps"], c["luck"]))
        else:
            t = target(level)
            # Mixed levels rotate through the pools so neighbours differ in mechanics.
            preferred = MIXED[(level - 61) % len(MIXED)] if level > 60 and not is_rest(level) else None
            best = min(free, key=lambda c: (abs(c["steps"] - t) + (0.5 if c["steps"] < t else 0)
                                            + (0.75 if preferred and c["pool"] != preferred else 0), c["luck"]))
        used.add(best["layout"])
        picks[level] = best

    with open(a.out, "w") as f:
        f.write("# Built-in stages, one \"LEVEL LAYOUT PAR\" line each (PAR: the fewest steps that clear it). "
                "Written by tools/generator/curate.py;\n")
        f.write("# above each stage: its design note and its grid (rows from the top).\n")
        for level in range(1, 101):
            if level in HAND:
                note, grid = HAND[level]
                layout = subprocess.run([a.tool, "stages", "encode", grid], check=True, capture_output=True,
                                        text=True).stdout.strip()
                solve = [a.tool, "solve", "--layout", layout] + (["--no-switch"] if level <= 2 else [])
                par = json.loads(subprocess.run(solve, check=True, capture_output=True, text=True).stdout)["steps"]
                f.write(f"# {level}: {note}\n#   {grid}\n{level} {layout} {par}\n")
                continue
            c = picks[level]
            note = POOLS[c["pool"]][1] + (" (rest)" if is_rest(level) else "")
            f.write(f"# {level}: {note}\n#   {c['grid']}\n{level} {c['layout']} {c['steps']}\n")
    return 0


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("step", choices=["pools", "pick"])
    parser.add_argument("--tool", default="build/tools/vantile-tool")
    parser.add_argument("--dir", default="build/stage-pools")
    parser.add_argument("--out", default="resources/Stages/main_stages.txt")
    parser.add_argument("--jobs", type=int, default=8)
    a = parser.parse_args()
    if a.step == "pick":
        return pick(a)
    os.makedirs(a.dir, exist_ok=True)
    with concurrent.futures.ThreadPoolExecutor(a.jobs) as ex:
        for job in concurrent.futures.as_completed([ex.submit(generate, a.tool, a.dir, n) for n in POOLS]):
            name, count = job.result()
            print(f"pool {name}: {count} candidates", file=sys.stderr)
    return 0


if __name__ == "__main__":
    sys.exit(main())
