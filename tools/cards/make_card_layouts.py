#!/usr/bin/env python3
"""Writes the layouts of the introduction cards of the special kinds:
assets/Prefabs/Panel/GuidePanel/<step type>.prefab.json, one per kind, with every
element its card finds by name. Balls and covers use the game's own sprites.

    tools/cards/make_card_layouts.py [assets/Prefabs/Panel/GuidePanel]

Card space: the card background "ImgBg" is 600 x 820 with its origin in the
middle; the little scene sits between y -230 and y 230.
"""
import json
import os
import sys

BALL = "Sprites/Atlas/Ball/"
COVER = BALL + "Cover/"
CARD = "Sprites/Guide/Card/"
COLOURS = {"R": "Ball_Red", "B": "Ball_Blue", "Y": "Ball_Yellow", "G": "Ball_Green", "P": "Ball_Purple"}
D = 46  # ball size
SHOOTER = (0, -190)


# ---- nodes ----

def node(name, pos=(0, 0), size=(D, D), comps=None, children=None, active=True, scale=None, rot=None):
    n = {"name": name, "rect": True, "layer": "UI",
         "transform": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5],
                       "anchoredPosition": [round(pos[0], 2), round(pos[1], 2)], "sizeDelta": list(size)},
         "components": comps or []}
    if scale is not None:
        n["transform"]["localScale"] = [scale, scale, scale]
    if rot is not None:
        n["transform"]["localEulerAngles"] = [0, 0, rot]
    if children:
        n["children"] = children
    if not active:
        n["active"] = False
    return n


def img(sprite, color=None):
    c = {"type": "Image", "sprite": sprite, "raycastTarget": False}
    if color:
        c["color"] = color
    return c


def group():
    return {"type": "CanvasGroup"}


def text(value, size=30, color="#FFFFFFFF", term=None):
    comps = [{"type": "Text", "text": value, "fontSize": size, "alignment": 4, "color": color, "raycastTarget": False}]
    if term:
        comps.append({"type": "Localize", "term": term})
    return comps


def skel(asset, anim="idle", loop=True, scale=0.9):
    return {"type": "SkeletonGraphic", "skeletonDataAsset": asset, "animationName": anim, "loop": loop,
            "referenceScale": scale, "raycastTarget": False}


def particles(color="#FFD54F", loop=False, count=14, texture="Sprites/Effect/spark", rate=0, maxp=None):
    p = {"type": "ParticleSystem", "duration": 0.6, "loop": loop, "playOnAwake": False,
         "startLifetime": [0.3, 0.6], "startSpeed": [60, 140], "startSize": [8, 16], "startColor": color,
         "rateOverTime": rate, "shapeType": 1, "shapeRadius": 10, "texture": texture,
         "bursts": [{"time": 0, "count": count}] if count else [],
         "colorOverLifetime": True, "colorEnd": "#FFFFFF00"}
    if maxp is not None:
        p["maxParticles"] = maxp
    return p


def ball(name, sprite, pos, children=None, active=True, extra=None):
    s = BALL + COLOURS[sprite] if sprite in COLOURS else sprite
    return node(name, pos, comps=[img(s)] + (extra or []), children=children, active=active)


def covered(name, colour, cover, pos, active=True):
    """A ball with a cover drawn over it."""
    return ball(name, colour, pos, children=[node("cover", size=(D + 6, D + 6), comps=[img(COVER + cover)])],
                active=active)


def row(name, y, balls, grp=False, active=True):
    return node(name, (0, y), size=(560, D), comps=[group()] if grp else [], children=balls, active=active)


def plain_row(name, y, colours, x0=None, marks=(), grp=False, prefix="Ball"):
    """A row of plain balls; '.' leaves a gap; balls at indices in marks get '_' in their name."""
    x0 = -(len(colours) - 1) * D / 2 if x0 is None else x0
    balls = []
    for i, ch in enumerate(colours):
        if ch == ".":
            continue
        nm = "%s_%d" % (COLOURS[ch][5:], i) if i in marks else "%s%d" % (prefix, i)
        balls.append(ball(nm, ch, (x0 + i * D, 0)))
    return row(name, y, balls, grp)


# ---- the frame every card shares ----

def frame(kind, scene, shooter, extra_top=None):
    short = kind[len("Anima_"):]
    bg_children = [
        node("ImgStage", (0, 10), (548, 470), comps=[{"type": "Image", "sprite": CARD + "stage", "imageType": 1,
                                                       "raycastTarget": False}]),
        node("TxtTitle", (0, 362), (540, 60), comps=text("", 40, "#5D4037FF", "Guide_Title_" + short)),
    ] + scene + shooter + (extra_top or []) + [
        node("TxtDesc", (0, -290), (540, 90), comps=text("", 28, "#5D4037FF")),
        node("BtnStart", (0, -362), (260, 84),
             comps=[{"type": "Image", "sprite": "Sprites/UI/button_green", "imageType": 1},
                    {"type": "ButtonEx", "transition": 0}],
             children=[node("Text", (0, 0), (240, 70), comps=text("Start", 34, "#FFFFFFFF", "Guide_Start"))]),
    ]
    return {"name": kind, "rect": True, "layer": "UI",
            "transform": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            "components": [{"type": "Image", "color": "#000000B0"}],
            "children": [node("ImgBg", (0, 40), (600, 820),
                              comps=[{"type": "Image", "sprite": "Sprites/UI/panel", "imageType": 1}],
                              children=bg_children)]}


def finger(pos=(70, -260)):
    return node("ImgFinger", pos, (64, 86), comps=[img(CARD + "finger")])


def dots(name, n, step=40, start=44):
    return [node("Dot%d" % i, (0, start + i * step), (18, 18), comps=[img(CARD + "dot")]) for i in range(n)]


def aim_shooter(red="R", extra=None):
    """The aim-line cards' shooter: "ImgFireBall/ImgRed", the aim line "FireLine" and the finger."""
    red_sprite = BALL + COLOURS[red]
    return [node("ImgFireBall", SHOOTER, (D + 10, D + 10), comps=[img(CARD + "area", "#FFFFFF60")],
                 children=[node("ImgRed", (0, 0), comps=[img(red_sprite)])] + (extra or [])),
            node("FireLine", SHOOTER, (20, 200), children=dots("FireLine", 5)),
            finger((60, -262))]


def shot_shooter(sprite=BALL + "Ball_Red", start=SHOOTER, extra=None):
    """The shot cards' shooter ball "ImgFireBall" with its aim dots "FirePoints"."""
    return [node("ImgFireBall", start, comps=[img(sprite)],
                 children=[node("FirePoints", (0, 0), (20, 200), children=dots("FirePoints", 4))] + (extra or [])),
            finger((87, -262))]


def number_shooter(final_rows):
    """The number cards' shooter: "ImgFireBall" with "ImgRed" (its dots below it) and the number "text"."""
    return [node("ImgFireBall", SHOOTER, (D + 10, D + 10), comps=[img(CARD + "area", "#FFFFFF60")],
                 children=[node("ImgRed", (0, 0), comps=[img(BALL + "Ball_Red")],
                                children=[node("FirePoints", (0, 0), (20, 200), children=dots("FirePoints", 4))]),
                           node("text", (0, -44), (80, 40), comps=text("9", 30, "#FFEB3BFF"))]),
            finger((87, -262))]


def erase(children):
    return [node("EraseBalls", (0, 0), (560, 460), children=children)]


# ---- the kinds ----

KINDS = {}


def kind(name):
    def wrap(fn):
        KINDS[name] = fn
        return fn
    return wrap


def base_y(height):
    return SHOOTER[1] + height + 42  # the lowest row sits just above where the shot ends


# aim-line cards

@kind("Anima_Color")
def color():
    y = base_y(170)
    rows = [plain_row("Line1", y + 80, "BYBGYB"), plain_row("Line2", y + 40, "YGRRBY", marks={2, 3}),
            plain_row("Line3", y, "BRR.GY", marks={1, 2})]
    return frame("Anima_Color", erase(rows), aim_shooter())


@kind("Anima_Bat")
def bat():
    y = base_y(170)
    rows = [plain_row("Line1", y + 80, "BYBGYB"), plain_row("Line2", y + 40, "YGRRBY", marks={2, 3}),
            plain_row("Line3", y, "B.R.GY", marks={2})]
    batnode = node("bat", (0, y + 62), (70, 50), children=[
        node("Idle", (0, 0), (60, 44), comps=[img(COVER + "BatIdle")]),
        node("Fly", (0, 0), (70, 50), comps=[img(COVER + "BatWing")], active=False)])
    return frame("Anima_Bat", erase(rows) + [batnode], aim_shooter())


@kind("Anima_Open")
def open_card():
    y = base_y(170)
    x0 = -115

    def sw(i, state):
        return node(state, (x0 + i * D, 0), (D + 6, D + 6), comps=[img(COVER + ("SwitchOpen" if state == "open"
                                                                                else "SwitchClose"))])
    line2 = row("Line2", y + 40, [ball("Red_%d" % i, "R", (x0 + i * D, 0)) for i in (2, 3)] +
                [ball("Ball0", "B", (x0, 0)), sw(0, "open"), sw(0, "close"),
                 ball("Ball5", "Y", (x0 + 5 * D, 0)), sw(5, "open"), sw(5, "close")])
    rows = [plain_row("Line1", y + 80, "BYBGYB"), line2, plain_row("Line3", y, "GRR.GY", marks={1, 2})]
    return frame("Anima_Open", erase(rows), aim_shooter())


@kind("Anima_Wood")
def wood():
    y = base_y(170)
    x0 = -115

    def w(i):
        return ball("Wood_%d" % i, BALL + "Ball_Wood1", (x0 + i * D, 0), children=[
            node("chips", (0, 0), (D, D), comps=[img(BALL + "WoodChips"), particles("#A1887F")], active=False)])
    rows = [plain_row("Line1", y + 80, "BYBGYB"),
            row("Line2", y + 40, [ball("Ball0", "Y", (x0, 0)), w(1), w(2), w(3), ball("Ball4", "B", (x0 + 4 * D, 0))]),
            plain_row("Line3", y, "BRR.GY", marks={1, 2})]
    return frame("Anima_Wood", erase(rows), aim_shooter())


@kind("Anima_TimedBomb")
def timed_bomb():
    y = base_y(170)
    x0 = -115
    tb = BALL + "Ball_TimedBomb"
    line3 = row("Line3", y, [ball("Red_1", "R", (x0 + D, 0)), ball("Red_2", "R", (x0 + 2 * D, 0)),
                             node("timeboom1", (x0 + 3 * D, 0), comps=[img(tb), group()],
                                  children=[node("icon", (0, 0), (24, 24), comps=[img(BALL + "TimedBomb/1")])]),
                             node("timeboom2", (x0 + 5 * D, 0), comps=[img(tb)], children=[
                                 node("icon_1", (0, 0), (24, 24), comps=[img(BALL + "TimedBomb/3")]),
                                 node("icon_2", (0, 0), (24, 24), comps=[img(BALL + "TimedBomb/2")],
                                      active=False)])])
    rows = [plain_row("Line1", y + 80, "BYBGYB"), plain_row("Line2", y + 40, "YGRRBY", marks={2, 3}), line3]
    return frame("Anima_TimedBomb", erase(rows), aim_shooter())


@kind("Anima_Thunder")
def thunder():
    y = base_y(170)
    x0 = -115
    line3 = row("Line3", y, [ball("Ball0", "B", (x0, 0)), ball("thunder", BALL + "Ball_Thunderbolt", (x0 + 2.5 * D, 0)),
                             ball("Ball5", "Y", (x0 + 5 * D, 0))])
    rows = [plain_row("Line1", y + 80, "BYBGYB"), plain_row("Line2", y + 40, "YRRRRY", marks={1, 2, 3, 4}), line3]
    return frame("Anima_Thunder", erase(rows), aim_shooter())


@kind("Anima_Tennis")
def tennis():
    y = base_y(190)
    rows = [plain_row("Line1", y + 80, "BYBGYB"), plain_row("Line2", y + 40, "YGBPBY"), plain_row("Line3", y, "BP..GY")]
    return frame("Anima_Tennis", erase(rows), aim_shooter())


@kind("Anima_Pot")
def pot():
    y = base_y(170)
    x0 = -115

    def p(i):
        return ball("Pot_%d" % i, BALL + "Ball_Pot", (x0 + i * D, 0), children=[
            node("shards", (0, 0), (D, D), comps=[img("Sprites/Effect/shard"), particles("#FFCC80")])])
    rows = [plain_row("Line1", y + 80, "BYBGYB"),
            row("Line2", y + 40, [ball("Ball0", "Y", (x0, 0)), p(2), p(3), ball("Ball5", "B", (x0 + 5 * D, 0))]),
            plain_row("Line3", y, "BRR.GY", marks={1, 2})]
    return frame("Anima_Pot", erase(rows), aim_shooter())


@kind("Anima_Stone")
def stone():
    y = base_y(125)
    x0 = -115
    stones = [ball("Bubble", BALL + "Ball_Stone", (x0 + i * D, 0)) for i in (1, 4)]
    rows = [plain_row("Line1", y + 80, "BYBGYB"),
            row("Line2", y + 40, [ball("Red_%d" % i, "R", (x0 + i * D, 0)) for i in (2, 3)] + stones),
            plain_row("Line3", y, "B.R.GY", marks={2})]
    return frame("Anima_Stone", erase(rows), aim_shooter())


@kind("Anima_CloneBubble")
def clone_bubble():
    y = base_y(125)
    x0 = -115
    bubbles = [ball("Bubble", BALL + "Ball_WhiteBubble", (x0 + i * D, 0),
                    children=[node("shine", (0, 0), (D, D), comps=[img(CARD + "glow", "#FFFFFF80")])]) for i in (1, 4)]
    rows = [plain_row("Line1", y + 80, "BYBGYB"),
            row("Line2", y + 40, [ball("Red_%d" % i, "R", (x0 + i * D, 0)) for i in (2, 3)] + bubbles),
            plain_row("Line3", y, "B.R.GY", marks={2})]
    return frame("Anima_CloneBubble", erase(rows), aim_shooter())


@kind("Anima_UpModel")
def up_model():
    y = base_y(125)
    rows = [plain_row("Line1", y + 80, "BYBGYB"), plain_row("Line2", y + 40, "YG..BY"),
            plain_row("Line3", y, "BRRRGY", marks={1, 2, 3})]
    balloon = node("ImgAirBallon", (52.24, -110), (56, 70), comps=[img(BALL + "Balloon")])
    return frame("Anima_UpModel", erase(rows) + [balloon], aim_shooter())


# shot cards: the reveal

def reveal_row(name, y, pairs, grp=False, x0=-115):
    """pairs: (index, before sprite or cover tuple, after colour); "Image" children go before, the others after."""
    kids = []
    for i, before, after in pairs:
        pos = (x0 + i * D, 0)
        if isinstance(before, tuple):
            kids.append(covered("Image_%d" % i, before[0], before[1], pos))
        else:
            kids.append(ball("Image_%d" % i, before, pos))
        if after:
            kids.append(ball("Show%d" % i, after, pos))
    return row(name, y, kids, grp)


def shot_rows(line2, line1="BYBGYB", line3=None, grp=(False, False, False)):
    rows = [plain_row("Line1", 150, line1, grp=grp[0]) if isinstance(line1, str) else line1, line2]
    if line3 is not None:
        rows.append(plain_row("Line3", 30, line3, grp=grp[2]) if isinstance(line3, str) else line3)
    return rows


@kind("Anima_Question")
def question():
    line2 = reveal_row("Line2", 95, [(0, BALL + "QuestionCircle", "R"), (1, BALL + "QuestionCircle", "R"),
                                     (3, BALL + "QuestionCircle", "B"), (4, BALL + "QuestionCircle", "Y")], grp=True)
    return frame("Anima_Question", erase(shot_rows(line2, line3="GYBBGR", grp=(False, True, True))), shot_shooter())


@kind("Anima_Invisibility")
def invisibility():
    inv = BALL + "Invisibility/"
    line1 = reveal_row("Line1", 150, [(i, inv + "Ball_Blue_1", "B") for i in (0, 1, 2)], grp=True)
    line2 = reveal_row("Line2", 105, [(i, inv + "Ball_Red_1", "R") for i in (0, 1)] +
                       [(4, inv + "Ball_Yellow_1", "Y")], grp=True)
    return frame("Anima_Invisibility", erase([line1, line2]), shot_shooter())


@kind("Anima_Spider")
def spider():
    line2 = reveal_row("Line2", 95, [(0, "R", None), (1, "R", None), (2, "B", "B"), (4, "Y", "Y")])
    extra = [node("Spider", (-51.8, 120), (60, 60), children=[
        node("New SkeletonAnimation", (0, 0), (60, 60), comps=[skel("Prefabs/Ball/Spine/Spider")])]),
             node("SpiderWeb", (-50.4, 161.485), (D + 10, D + 10), comps=[img(COVER + "SpiderWeb")], active=False)]
    return frame("Anima_Spider", erase(shot_rows(line2) + extra), shot_shooter())


@kind("Anima_Pockets")
def pockets():
    line2 = reveal_row("Line2", 95, [(0, BALL + "Ball_Pockets", "G"), (1, "R", None), (2, "R", None)], grp=True)
    return frame("Anima_Pockets", erase(shot_rows(line2)), shot_shooter())


@kind("Anima_ChangeBlackHole")
def change_black_hole():
    line2 = reveal_row("Line2", 95, [(0, BALL + "Ball_ChangeBlackHole", BALL + "Ball_ChangeBlackHole_Close"),
                                     (1, "R", None), (2, "R", None)], grp=True)
    return frame("Anima_ChangeBlackHole", erase(shot_rows(line2, line3="GYBBGR", grp=(False, True, True))),
                 shot_shooter())


@kind("Anima_Chain")
def chain():
    line2 = reveal_row("Line2", 100, [(0, ("R", "Chain"), "R"), (1, ("R", "Chain"), "R"), (3, "B", "B")])
    return frame("Anima_Chain", erase(shot_rows(line2)), shot_shooter())


# shot cards: rows, counters and creatures

@kind("Anima_Gravity")
def gravity():
    rows = [plain_row("Line1", -30, "..RR..", grp=True),
            row("Line2", 60, [ball("Ball%d" % i, c, (-115 + i * D, 0)) for i, c in enumerate("BYGBYG")] +
                [ball("Gravity", BALL + "Ball_Gravity", (-115 + 2.5 * D, -45))], grp=True)]
    return frame("Anima_Gravity", erase(rows), shot_shooter())


@kind("Anima_Cloud")
def cloud():
    line2 = row("Line2", 60, [node("Image", (0, 0), (90, 60), comps=[img(BALL + "Ball_Cloud")], active=False),
                              node("effect", (0, 0), (90, 60), comps=[img("Sprites/Effect/puff"), particles("#FFFFFF")],
                                   active=False)])
    rows = [plain_row("Line1", 130, "RRBYBB", grp=True), line2]
    return frame("Anima_Cloud", erase(rows), shot_shooter())


@kind("Anima_EnergyRocket")
def energy_rocket():
    rows = [plain_row("Line1", 150, "BYBGYB", grp=True), plain_row("Line2", 100, ".RR.", x0=-46, grp=True)]
    rocket = node("Rocket", (28, 230), (60, 60), comps=[img("Sprites/Effect/rocket")],
                  children=[node("text", (0, -36), (60, 32), comps=text("5", 26, "#FFEB3BFF"))])
    lizi = node("lizi", (28, 230), (40, 40), comps=[img(CARD + "glow"), particles("#FFB300", loop=True, count=0,
                                                                                    rate=30)], active=False)
    return frame("Anima_EnergyRocket", erase(rows), shot_shooter(), [rocket, lizi])


@kind("Anima_Add")
def add():
    rows = [plain_row("Line1", 210, "BYBGYB", grp=True),
            row("Line2", 167, [ball("Add", BALL + "Ball_Add", (28, 0)), ball("Ball0", "R", (-18, 0))], grp=True)]
    return frame("Anima_Add", erase(rows), number_shooter(False))


@kind("Anima_Animal")
def animal():
    rows = [plain_row("Line1", -30, "..RR..", grp=True),
            row("Line2", 60, [node("Animal", (-60, 0), (70, 70), comps=[skel("Prefabs/Ball/Spine/Animal")])],
                grp=True)]
    return frame("Anima_Animal", erase(rows), shot_shooter())


@kind("Anima_MagicBottle")
def magic_bottle():
    rows = []
    colours = ["BYBGYB", "YGBYGB", "GBYGBY", "BYGBYG", "YBGYBG"]
    for r, cs in enumerate(colours):
        y = 230 - r * 40
        kids = []
        for i, ch in enumerate(cs):
            if r == 4 and i == 4:
                kids.append(ball("Bottle_4", BALL + "Ball_MagicBottle", (-115 + i * D + (r % 2) * 23 - 11, 0)))
            else:
                kids.append(ball("%s_%d" % (COLOURS[ch][5:], i), ch, (-115 + i * D + (r % 2) * 23 - 11, 0)))
        rows.append(row("Line%d" % (r + 1), y, kids))
    return frame("Anima_MagicBottle", erase(rows), shot_shooter(start=(0, -190)))


@kind("Anima_Key")
def key():
    rows = [plain_row("Line1", 150, "BYBGYB"), plain_row("Line2", 60, "RR....", x0=-115)]
    kids = rows + [node("Lock", (-80, 105), (D + 6, D + 6), comps=[img(COVER + "Lock"), group()]),
                   node("Key", (77, 60), (40, 40), comps=[img(BALL + "Key_1"), group()]),
                   node("Spine", (-80, 105), (60, 60), comps=[skel("Skeletons/GuideCard/KeyLock")])]
    return frame("Anima_Key", erase(kids), shot_shooter())


@kind("Anima_Lamp")
def lamp():
    rows = [plain_row("Line1", 150, "BYBGYB")]
    kids = rows + [node("Spine", (77, 60), (60, 60), comps=[skel("Prefabs/Ball/Spine/Lamp")]),
                   node("Smoke", (0, 100), (200, 80), children=[
                       node("vrk_smoke_db", (0, 0), (200, 80),
                            comps=[particles("#9E9E9E", loop=True, count=0, rate=40, texture="Sprites/Effect/puff",
                                             maxp=50)])])]
    return frame("Anima_Lamp", erase(kids), shot_shooter())


@kind("Anima_AirBubble")
def air_bubble():
    rows = [plain_row("Line1", 150, "BYBGYB"), plain_row("Line2", 110, "YG.RBY")]
    kids = rows + [node("AirBubble", (20, 40), (D + 8, D + 8), comps=[img(BALL + "Ball_AirBubble")])]
    return frame("Anima_AirBubble", erase(kids), shot_shooter())


@kind("Anima_Rune")
def rune():
    rows = [plain_row("Line1", 150, "BYBGYB")]
    kids = rows + [node("Rune", (25, 60), comps=[img(BALL + "Ball_Rune")]),
                   node("EliminateBall", (-92, 150), comps=[img(BALL + "Ball_Purple")]),
                   node("Effect", (25, 60), (40, 40), comps=[img(CARD + "glow"), particles("#CE93D8")], active=False)]
    return frame("Anima_Rune", erase(kids), shot_shooter())


@kind("Anima_Slime")
def slime():
    rows = [plain_row("Line1", 150, "BYBGYB")]
    kids = rows + [node("Slime1", (-60, 60), (60, 60), comps=[skel("Prefabs/Ball/Spine/Slime")]),
                   node("Slime2", (48, 20), (60, 60), comps=[skel("Prefabs/Ball/Spine/Slime")]),
                   node("Spine", (-14, 60), (60, 60), comps=[skel("Prefabs/Ball/Spine/SlimeSplash", "skill", False)],
                        active=False),
                   node("NewBall", (-14, 60), comps=[img(BALL + "Ball_Green")], active=False)]
    return frame("Anima_Slime", erase(kids), shot_shooter())


@kind("Anima_Rudder")
def rudder():
    rows = [plain_row("Line1", 150, "BYBGYB")]
    kids = rows + [node("Rudder", (-51.8, 100), (90, 90), comps=[img(COVER + "Rudder")],
                        children=[ball("Ball", "R", (0, 0))])]
    return frame("Anima_Rudder", erase(kids), shot_shooter())


def flyer_rows():
    return [plain_row("Line1", 150, "BYBGYB"), plain_row("Line3", 60, ".RR...", x0=-115)]


@kind("Anima_DragonBaby")
def dragon_baby():
    kids = flyer_rows() + [node("DragonBaby", (25, 100), (60, 60), comps=[skel("Prefabs/Ball/Spine/DragonBaby")])]
    return frame("Anima_DragonBaby", erase(kids), shot_shooter())


@kind("Anima_Bat2")
def bat2():
    kids = flyer_rows() + [ball("Ball", "B", (25, 100)),
                           node("Bat2", (25, 118), (60, 60), comps=[skel("Skeletons/GuideCard/Bat2")])]
    return frame("Anima_Bat2", erase(kids), shot_shooter())


@kind("Anima_Brid")
def brid():
    kids = flyer_rows() + [node("Bird", (25, 100), (60, 60), children=[
        node("idle", (0, 0), (56, 56), comps=[img(COVER + "BridBody")]),
        node("fly", (0, 0), (60, 60), comps=[skel("Prefabs/Ball/Spine/Brid", "fly")], active=False)])]
    return frame("Anima_Brid", erase(kids), shot_shooter())


@kind("Anima_Grass")
def grass():
    kids = [plain_row("Line1", 150, "BYBGYB"),
            ball("Ball1", "R", (97, 28)), covered("Ball2", "G", "Grass", (51, 28)), ball("Ball3", "G", (51, 28))]
    return frame("Anima_Grass", erase(kids), shot_shooter())


@kind("Anima_WhiteBubble2")
def white_bubble2():
    def bub(i, x):
        return node("Bubble%d" % i, (x, 0), (D, D), children=[
            node("idle", (0, 0), comps=[img(BALL + "Ball_WhiteBubble2")]),
            node("boom", (0, 0), comps=[img("Sprites/Effect/bubble"), particles("#E3F2FD")], active=False)])
    kids = [plain_row("Line1", 150, "BYBGYB"), ball("Ball1", "R", (97, 28)),
            node("Ball2", (28, 28), (140, D), children=[bub(0, 0), bub(1, -46)]),
            ball("Ball3", "R", (28, 28), active=False), ball("Ball4", "R", (51, 68))]
    return frame("Anima_WhiteBubble2", erase(kids), shot_shooter())


@kind("Anima_DarkCloud")
def dark_cloud():
    line2 = reveal_row("Line2", 95, [(0, ("R", "DarkCloud"), None), (1, ("R", "DarkCloud"), None)])
    line2["children"].append(ball("Ball3", "B", (-115 + 3 * D, 0)))
    extra = [node("Spider", (-100, 130), (60, 60), children=[
        node("New SkeletonAnimation", (0, 0), (60, 60), comps=[skel("Prefabs/Ball/Spine/DarkCloudDevice")])]),
             node("SpiderWeb", (0, 161.485), (D + 10, D + 10), comps=[img(COVER + "DarkCloud")], active=False)]
    return frame("Anima_DarkCloud", erase(shot_rows(line2) + extra), shot_shooter())


@kind("Anima_Chain2")
def chain2():
    line2 = reveal_row("Line2", 100, [(0, ("R", "Chain2"), ("R")), (1, ("R", "Chain2"), "R"), (3, "B", "B")])
    return frame("Anima_Chain2", erase(shot_rows(line2)), shot_shooter())


@kind("Anima_HelmetClose")
def helmet_close():
    kids = []
    for i in range(1, 5):
        x = -115 + (i - 1) * D
        kids.append(ball("Image_%d" % i, "R", (x, 0), children=[
            node("spine", (0, 0), (D, D), comps=[skel("Prefabs/Ball/Spine/Helmet", "1", False)])]))
        kids.append(ball("Show%d" % i, "R", (x, 0)))
    return frame("Anima_HelmetClose", erase(shot_rows(row("Line2", 100, kids))), shot_shooter())


def number_rows(third):
    rows = [plain_row("Line1", 210, "BYBGYB", grp=True),
            row("Line2", 167, [ball("Num", third[0], (28, 0)), ball("Ball0", "R", (-18, 0))], grp=True)]
    if third[1]:
        rows.append(plain_row("Line3", 167, "GG", x0=5, grp=True))
    return rows


@kind("Anima_AddOrSub")
def add_or_sub():
    return frame("Anima_AddOrSub", erase(number_rows((BALL + "Ball_AddOrSub1", True))), number_shooter(True))


@kind("Anima_ChangeAdd")
def change_add():
    return frame("Anima_ChangeAdd", erase(number_rows((BALL + "Ball_ChangeAdd_2", True))), number_shooter(True))


@kind("Anima_Sub")
def sub():
    return frame("Anima_Sub", erase(number_rows((BALL + "Ball_Sub", False))), number_shooter(False))


def lava_like(kind_name, sprite, effect_color):
    rows = [plain_row("Line1", 200, "BYBGYB", grp=True), plain_row("Line2", 160, "YGBYGB", grp=True),
            plain_row("Line3", 120, "GBYGBY", grp=True)]
    kids = rows + [node("Rune", (25, 60), comps=[img(BALL + sprite)])]
    for i in range(1, 4):
        kids.append(node("Effect%d" % i, (25, 60), (36, 36), comps=[img(CARD + "glow", effect_color)], active=False))
    for i in range(4, 7):
        kids.append(node("Effect%d" % i, (0, 0), (70, 70), comps=[img("Sprites/Effect/star", effect_color),
                                                                 particles(effect_color)], active=False))
    return frame(kind_name, erase(kids), shot_shooter())


@kind("Anima_Lava")
def lava():
    return lava_like("Anima_Lava", "Ball_Lava", "#FF7043FF")


@kind("Anima_Firework")
def firework():
    return lava_like("Anima_Firework", "Ball_Firework", "#FFD54FFF")


@kind("Anima_Snowman")
def snowman():
    kids = [plain_row("Line1", 150, "BYBGYB"),
            node("Slime1", (77.4, 60), (60, 60), comps=[skel("Prefabs/Ball/Spine/Snowman")]),
            node("NewBall", (77.4, 60), comps=[img(BALL + "Ball_Snowball")], active=False)]
    return frame("Anima_Snowman", erase(kids), shot_shooter())


@kind("Anima_BallFire")
def ball_fire():
    rows = [plain_row("Line1", 150, "BYBGYB"), plain_row("Line2", 95, "RRRRRR", grp=True)]
    return frame("Anima_BallFire", erase(rows), shot_shooter(BALL + "Ball_Red",
                                                                    extra=[node("flame", (0, 0), (D, D),
                                                                                comps=[img("Sprites/Effect/flame")])]))


@kind("Anima_Gem")
def gem():
    rows = [plain_row("Line1", 150, "BYBGYB"), plain_row("Line2", 95, "RR.BY.", grp=True)]
    top = [node("ImgGem", (-50.8, 50), (40, 40), comps=[img(BALL + "Gem/Ball_Gem_Red")]),
           node("ImgGemNum", (200, 300), (110, 52), comps=[img(CARD + "counter")], children=[
               node("Image", (-28, 0), (36, 36), comps=[img(BALL + "Gem/Ball_Gem_Red")]),
               node("Text", (20, 0), (50, 40), comps=text("0", 28))])]
    return frame("Anima_Gem", erase(rows), shot_shooter(), top)


@kind("Anima_RandomSkill")
def random_skill():
    rows = [plain_row("Line1", 210, "BYBGYB", grp=True),
            row("Line2", 167, [ball("Skill", BALL + "Ball_RandomSkill", (28, 0)), ball("Ball0", "R", (-18, 0))],
                grp=True),
            row("Line3", 167, [ball("Skill", BALL + "Ball_RandomSkill", (28, 0))], grp=True),
            row("Line4", 167, [ball("Ball0", "G", (28, 0))], grp=True)]
    return frame("Anima_RandomSkill", erase(rows), number_shooter(False))


@kind("Anima_Energy")
def energy():
    rows = [plain_row("Line1", 150, "BYBGYB"), plain_row("Line2", 110, "YG.RBY"), plain_row("Line3", 70, "..BY..")]
    top = [node("ImgFireBall", SHOOTER, (D + 10, D + 10), comps=[img(CARD + "area", "#FFFFFF60")],
                children=[node("ImgRed", (0, 0), comps=[img(BALL + "Ball_Red")])]),
           node("SkillBg", (200, -190), (80, 80), comps=[img(CARD + "skillbg")]),
           node("fx22_juneng_idle2", (200, -190), (60, 60), comps=[img(CARD + "glow"), particles("#B388FF", True, 0,
                                                                                              rate=20)],
                active=False),
           node("ImgFireLine", (0, -60), (20, 260), children=dots("ImgFireLine", 6, 40, -120), active=False),
           node("BallSelectArea", (0, 110), (150, 150), comps=[img(CARD + "area")], active=False),
           finger((90, -262))]
    return frame("Anima_Energy", erase(rows), top)


@kind("Anima_BallCircle")
def ball_circle():
    rows = [plain_row("Line1", 150, "BBBBBB", grp=True)]
    ring = node("ImgFireBall", SHOOTER, (150, 150), comps=[img(CARD + "area", "#FFFFFFA0")], rot=180, children=[
        node("ImgBlue", (0, 67), comps=[img(BALL + "Ball_Blue")]),
        node("ImgRed", (0, -67), comps=[img(BALL + "Ball_Red")]),
        node("ImgYellow", (58, 33), comps=[img(BALL + "Ball_Yellow")]),
        node("ImgGreen", (-58, -33), comps=[img(BALL + "Ball_Green")])])
    return frame("Anima_BallCircle", erase(rows), [ring, finger((80, -262))])


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else "assets/Prefabs/Panel/GuidePanel"
    for name, fn in KINDS.items():
        with open(os.path.join(folder, name + ".prefab.json"), "w") as f:
            json.dump(fn(), f, indent=1, ensure_ascii=False)
            f.write("\n")
    print(len(KINDS), "card layouts")


if __name__ == "__main__":
    main()
