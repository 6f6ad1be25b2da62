#!/usr/bin/env python3
"""Writes the levels after the special-ball levels: one new kind each (the
covers, then the balls that share their first level with another new kind), on
a gentle three-colour board, so that the kind's card shows at its level.

    tools/cards/make_cover_levels.py [assets/LevelSources]
"""
import json
import os
import sys

FIRST = 62
# (cover, tiles that carry it as (row, column)); the first level of each cover.
COVERS = [
    ("Leaf", 1, [(3, 2), (3, 3), (4, 6), (5, 2), (5, 6)]),
    ("Bat", 2, [(3, 3), (4, 6), (5, 2)]),
    ("SwitchOpen", 3, [(3, 2), (4, 6), (5, 3)]),
    ("Spider", 8, [(4, 4)]),
    ("InvisibilityOpen", 10, [(3, 2), (4, 6), (5, 3)]),
    ("Ice", 12, [(3, 2), (3, 3), (4, 6), (5, 2)]),
    ("DarkCloud", 20, [(3, 2), (4, 6), (5, 3)]),
    ("Bat2", 21, [(3, 3), (4, 6), (5, 2)]),
    ("Grass", 22, [(3, 2), (4, 6), (5, 3)]),
    ("Chain", 24, [(3, 2), (4, 6), (5, 3)]),
    ("Chain2", 29, [(3, 2), (4, 6), (5, 3)]),
    ("HelmetClose", 26, [(3, 2), (4, 6), (5, 3)]),
    ("Rudder", 27, [(4, 4)]),
    ("Brid", 28, [(3, 3), (4, 6), (5, 2)]),
]
# (ball type, its parameter, tiles) of the balls that come after the covers.
BALLS = [
    ("ChangeBlackHole", 61, 1, [(4, 4)]),
    ("WhiteBubble2", 41, 0, [(3, 4), (5, 5)]),
    ("AddOrSub", 130, 1, [(3, 4)]),
    ("ChangeAdd", 131, 3, [(3, 4)]),
    ("Sub", 140, 0, [(3, 4)]),
]
# Colour per tile: three-ball clusters of colours 0, 1 and 3, long rows of 9.
PATTERN = [
    "001133100",
    "00113310",
    "331100133",
    "33110013",
    "110033011",
    "11003301",
    "003311330",
]
DIFFICULT = {65: 1, 75: 1, 80: 2}  # as the difficulty table says


def level(number, cover, tiles, ball=None):
    rows = []
    for r, line in enumerate(PATTERN):
        row = []
        for c, ch in enumerate(line):
            tile = {"ballType": 1, "specialParam": int(ch)}
            if (r, c) in tiles and ball:
                tile = {"ballType": ball[0], "specialParam": ball[1]}
            elif (r, c) in tiles:
                tile["ballCoverType"] = cover
            row.append(tile)
        if len(line) < 9:
            row.append({})
        rows.append({"Tiles": row})
    return {
        "LevelNumber": number, "Mode": 0, "Difficult": DIFFICULT.get(number, 0),
        "Rows": len(PATTERN), "Columns": 9, "ActionNumber": 28,
        "Star1Score": 20000, "Star2Score": 50000, "Star3Score": 80000,
        "BgNumber": 1, "AutoFall": False, "FallSpeed": 0.2, "OrderColor": "",
        "TileRows": rows, "RandomColors": [0, 1, 3], "Goals": [],
        "EnergyProp": 0, "EnergyPropVars": "", "easy": 4, "isLongLineHead": True,
    }


def write(folder, data):
    # One tile a line, as the other level sources are written.
    out = ["{"]
    keys = list(data)
    for i, k in enumerate(keys):
        comma = "," if i + 1 < len(keys) else ""
        if k == "TileRows":
            out.append('  "TileRows": [')
            for ri, row in enumerate(data[k]):
                out.append('    {"Tiles": [')
                for ti, t in enumerate(row["Tiles"]):
                    tc = "," if ti + 1 < len(row["Tiles"]) else ""
                    out.append("      " + json.dumps(t, separators=(",", ":")) + tc)
                out.append("    ]}" + ("," if ri + 1 < len(data[k]) else ""))
            out.append("  ]" + comma)
        else:
            out.append("  " + json.dumps(k) + ": " + json.dumps(data[k]) + comma)
    out.append("}")
    with open(os.path.join(folder, "%d.json" % data["LevelNumber"]), "w") as f:
        f.write("\n".join(out) + "\n")


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else "assets/LevelSources"
    for i, (_, cover, tiles) in enumerate(COVERS):
        write(folder, level(FIRST + i, cover, set(tiles)))
    for i, (_, kind, param, tiles) in enumerate(BALLS):
        write(folder, level(FIRST + len(COVERS) + i, 0, set(tiles), (kind, param)))


if __name__ == "__main__":
    main()
