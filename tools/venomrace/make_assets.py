#!/usr/bin/env python3
"""Writes the race package's readable sources (prefabs, procedural sprites, the
stone skeleton) and the built-in stone tip. Run from the repository root; the
output is committed."""
import json, os

PKG = "assets/PackageSources/VenomRace"
BASE = "Assets/Modules_Res/Bundles/VenomRace"
SPR = BASE + "/Sprites/"


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, indent=1, ensure_ascii=False)
        f.write("\n")


def node(name, pos=(0, 0), size=(100, 100), comps=None, children=None, stretch=False, active=True, scale=None,
         anchor=(0.5, 0.5)):
    t = {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]} if stretch else {
        "anchorMin": list(anchor), "anchorMax": list(anchor), "anchoredPosition": list(pos), "sizeDelta": list(size)}
    if scale is not None:
        t["localScale"] = [scale, scale, 1]
    n = {"name": name, "rect": True, "layer": "UI", "transform": t}
    if comps:
        n["components"] = comps
    if children:
        n["children"] = children
    if not active:
        n["active"] = False
    return n


def img(sprite=None, color=None, raycast=True):
    c = {"type": "Image"}
    if sprite:
        c["sprite"] = SPR + sprite if not sprite.startswith("Sprites/") else sprite
    if color:
        c["color"] = color
    if not raycast:
        c["raycastTarget"] = False
    return c


def text(value="", size=32, color="#FFFFFFFF", term=None, outline="#3E1F47FF", bold=True, align=4):
    c = [{"type": "Text", "text": value, "fontSize": size, "fontStyle": 1 if bold else 0, "alignment": align,
          "color": color, "raycastTarget": False}]
    if outline:
        c.append({"type": "Outline", "effectColor": outline, "effectDistance": [2, -2]})
    if term:
        c.append({"type": "Localize", "term": term})
    return c


def head_frame(name, pos=(0, 0), size=70, active=True, scale=None):
    return node(name, pos, (size, size), [{"type": "Marivane.Modules.UIComponent.HeadFrame"}], [
        node("img_head", (0, 0), (size - 8, size - 8), [img(None, "#FFFFFFFF", False)]),
        node("img_frame", (0, 0), (size, size), [img(None, "#FFFFFF00", False)]),
    ], active=active, scale=scale)


def close_button(pos):
    return node("Close", pos, (76, 76), [img("close")], [])


# ---- sprites ----
def sprites():
    s = {
        "bg": {"shape": "rect", "size": [720, 1280], "fill": "#5B2C6F", "gradient": "#1B4F72"},
        "stone": {"shape": "hexagon", "size": [120, 84], "fill": "#8D6E63", "gradient": "#4E342E",
                  "outline": "#3E2723", "outlineWidth": 4},
        "stone_half": {"shape": "roundrect", "size": [60, 84], "fill": "#8D6E63", "gradient": "#4E342E",
                       "outline": "#3E2723", "outlineWidth": 4, "cornerRadius": 14},
        "finish": {"shape": "star", "size": 130, "fill": "#FFD54F", "gradient": "#FF8F00", "outline": "#6D4C41",
                   "outlineWidth": 4, "points": 5, "innerRadius": 0.5},
        "box": {"shape": "roundrect", "size": [660, 170], "fill": "#3949ABE6", "outline": "#FFFFFF",
                "outlineWidth": 4, "cornerRadius": 28},
        "fail": {"shape": "roundrect", "size": [660, 170], "fill": "#B71C1CE6", "outline": "#FFFFFF",
                 "outlineWidth": 4, "cornerRadius": 28},
        "tips": {"shape": "circle", "size": 64, "fill": "#29B6F6", "outline": "#FFFFFF", "outlineWidth": 4,
                 "glyph": "?", "textSize": 40, "textBold": True},
        "close": {"shape": "circle", "size": 76, "fill": "#E53935", "outline": "#FFFFFF", "outlineWidth": 5,
                  "glyph": "X", "textSize": 40, "textBold": True},
        "die": {"shape": "star", "size": 90, "fill": "#FF5252C0", "points": 8, "innerRadius": 0.45},
        "coin": {"shape": "circle", "size": 110, "fill": "#FFD54F", "gradient": "#FFA000", "gradientMode": "radial",
                 "outline": "#E65100", "outlineWidth": 5, "glyph": "$", "textSize": 60, "textBold": True},
        "trophy": {"shape": "star", "size": 220, "fill": "#FFEE58", "gradient": "#F9A825", "outline": "#FFFFFF",
                   "outlineWidth": 6, "points": 5, "innerRadius": 0.48},
        "banner": {"shape": "capsule", "size": [520, 110], "fill": "#8E24AA", "gradient": "#4A148C",
                   "outline": "#FFFFFF", "outlineWidth": 5},
        "snake": {"shape": "circle", "size": 200, "fill": "#66BB6A", "gradient": "#1B5E20", "gradientMode": "radial",
                  "outline": "#FFFFFF", "outlineWidth": 6, "glyph": "S", "textSize": 120, "textBold": True},
        "base": {"shape": "ellipse", "size": [420, 120], "fill": "#00000060"},
        "frame": {"shape": "roundrect", "size": [620, 860], "fill": "#6A1B9A", "gradient": "#311B92",
                  "outline": "#FFFFFF", "outlineWidth": 6, "cornerRadius": 40},
        "play": {"shape": "roundrect", "size": [320, 110], "fill": "#43A047", "gradient": "#1B5E20",
                 "outline": "#FFFFFF", "outlineWidth": 5, "cornerRadius": 30},
        "spinner": {"shape": "ring", "size": 80, "fill": "#FFFFFF", "thickness": 10},
        "button": {"shape": "circle", "size": 140, "fill": "#7CB342", "gradient": "#33691E", "gradientMode": "radial",
                   "outline": "#FFFFFF", "outlineWidth": 5, "glyph": "S", "textSize": 80, "textBold": True},
        "remind": {"shape": "circle", "size": 30, "fill": "#F44336", "outline": "#FFFFFF", "outlineWidth": 3},
        "time_bg": {"shape": "capsule", "size": [150, 40], "fill": "#000000A0"},
        "tipbox": {"shape": "roundrect", "size": [600, 360], "fill": "#263238F0", "outline": "#FFFFFF",
                   "outlineWidth": 4, "cornerRadius": 24},
        "rank": {"shape": "circle", "size": 60, "fill": "#FFC107", "outline": "#FFFFFF", "outlineWidth": 3},
        "row": {"shape": "roundrect", "size": [600, 100], "fill": "#FFF3E0", "cornerRadius": 18},
        "row_my": {"shape": "roundrect", "size": [600, 100], "fill": "#C8E6C9", "cornerRadius": 18},
    }
    for name, d in s.items():
        write(f"{PKG}/{SPR}{name}.sprite.json", d)


# ---- the stone skeleton: break animations "1" to "6" ----
def skeleton():
    anims = {}
    for k in range(1, 7):
        anims[str(k)] = {
            "duration": 0.8,
            "bones": {
                "left": {"translate": [{"time": 0, "x": 0, "y": 0}, {"time": 0.8, "x": -0.5, "y": -0.7}],
                         "rotate": [{"time": 0, "value": 0}, {"time": 0.8, "value": 35}]},
                "right": {"translate": [{"time": 0, "x": 0, "y": 0}, {"time": 0.8, "x": 0.5, "y": -0.7}],
                          "rotate": [{"time": 0, "value": 0}, {"time": 0.8, "value": -35}]},
            },
            "slots": {
                "left": {"color": [{"time": 0, "color": "#FFFFFFFF"}, {"time": 0.8, "color": "#FFFFFF00"}]},
                "right": {"color": [{"time": 0, "color": "#FFFFFFFF"}, {"time": 0.8, "color": "#FFFFFF00"}]},
            },
        }
    sk = {
        "bones": [{"name": "root"}, {"name": "left", "parent": "root", "x": -0.29},
                  {"name": "right", "parent": "root", "x": 0.29}],
        "slots": [{"name": "left", "bone": "left", "attachment": "left"},
                  {"name": "right", "bone": "right", "attachment": "right"}],
        "skins": {"default": {"left": {"sprite": SPR + "stone_half", "width": 0.6, "height": 0.84},
                              "right": {"sprite": SPR + "stone_half", "width": 0.6, "height": 0.84}}},
        "animations": anims,
    }
    write(f"{PKG}/{BASE}/Skeletons/Stone.skel.json", sk)


# The track: stage 0 at the bottom, 7 at the top, zig-zag.
STONES = [(-200, -300), (170, -210), (-150, -110), (190, -10), (-170, 90), (160, 190), (-120, 280), (80, 360)]


def page():
    stones = []
    for k, (x, y) in enumerate(STONES):
        anim = node("Anim", (0, 0), (120, 84), [{"type": "SkeletonGraphic",
                                                  "skeletonDataAsset": BASE + "/Skeletons/Stone",
                                                  "initialSkinName": "default", "raycastTarget": False}])
        kids = [anim]
        if k == 7:
            kids = [node("Finish", (0, 20), (130, 130), [img("finish", raycast=False)]), anim]
        stones.append(node(f"Stone{k}", (x, y), (120, 84), None, kids))
    die = [node(f"Die{k}", (x + (-260 if x > 0 else 260), y - 60), (10, 10)) for k, (x, y) in enumerate(STONES)]
    heads = []
    sx, sy = STONES[0]
    for i in range(20):
        # child order is reversed at set-up: the last child becomes the player's slot 0
        slot = 19 - i
        if slot == 0:
            pos = (sx, sy + 20)
        else:
            col, row = (slot - 1) % 7, (slot - 1) // 7
            pos = (sx + 160 + (col - 3) * 58, sy - 70 - row * 62 + (col % 2) * 14)
        heads.append(node(f"Head{slot}", pos, (70, 70), None, [
            node("DieEffect", (0, 0), (90, 90), [img("die", raycast=False)], active=False),
            head_frame("HeadFrame", (0, 0), 66 if slot else 80),
        ]))
    box = node("Img_BoxBg", (0, 520), (660, 170), [img("box")], [
        node("LabelStage", (-210, 40), (200, 40), text("Stage", 28, term="VenomRace3")),
        node("LabelPlayers", (0, 40), (200, 40), text("Players", 28, term="VenomRace4")),
        node("LabelTime", (210, 40), (200, 40), text("Time", 28, term="VenomRace5")),
    ])
    fail = node("Img_Fail", (0, 520), (660, 170), [img("fail")], [
        node("Label", (0, 40), (600, 40), text("Eliminated", 30, term="VenomRace6")),
    ], active=False)
    return node("Page", stretch=True, comps=[{"type": "VenomRacePage"}], children=[
        node("Anim_Bg", (0, 0), (720, 1280), [img("bg", raycast=False)]),
        node("Track", stretch=True, children=[
            node("Stones", stretch=True, children=stones),
            node("DiePoints", stretch=True, children=die),
            node("Heads", stretch=True, children=heads),
        ]),
        box, fail,
        node("Text_Level", (-210, 495), (200, 60), text("0/7", 44)),
        node("Text_Players", (0, 495), (260, 60), text("100/100", 40)),
        node("CountDown", (210, 495), (220, 60), [{"type": "Marivane.Modules.UIComponent.CountDown"}], [
            node("label time", (0, 0), (220, 60), text("", 34)),
        ]),
        node("Btn_Tips", (300, 420), (64, 64), [img("tips"), {"type": "Button"}]),
    ])


def signup():
    heads = []
    for i in range(20):
        slot = 19 - i  # the set-up reverses the list: the last child is the player's slot 0
        col, row = slot % 5, slot // 5
        heads.append(head_frame(f"Head{slot}", (-240 + col * 120, -60 - row * 110), 90))
    return node("SignUp", stretch=True, comps=[{"type": "VenomRaceSignUp"}], children=[
        node("Go_SignUp", stretch=True, comps=[img(None, "#1A0A2AE0")], children=[
            node("Img_SignDi", (0, 230), (420, 120), [img("base", raycast=False)]),
            node("Img_SignIcon", (0, 330), (200, 200), [img("snake", raycast=False)]),
            node("Text_SignTitle", (0, 500), (620, 80), text("Join the race!", 52, "#FFEB3BFF", term="VenomRace2")),
            node("Text_PersonCount", (0, 110), (400, 70), text("1/100", 56)),
            node("Heads", stretch=True, children=heads),
            node("Text_TapToContinue", (0, -560), (600, 60), text("Tap to continue", 36, term="VenomRace7")),
        ]),
    ])


def win():
    heads = [head_frame(f"Head{i}", (-250 + i * 100, -200), 120, active=False) for i in range(6)]
    return node("Win", stretch=True, comps=[{"type": "VenomRaceWin"}, img(None, "#12061EB0")], children=[
        node("Img_SignTitle", (0, 480), (520, 110), [img("banner", raycast=False)], [
            node("Label", (0, 0), (500, 80), text("Finish!", 50, term="VenomRace8"))]),
        node("Img_SignIcon", (0, 260), (220, 220), [img("trophy", raycast=False)]),
        node("Text_Win", (0, 110), (620, 70), text("You made it!", 46, "#FFEB3BFF", term="VenomRace9")),
        node("Img_Coin", (-110, 0), (110, 110), [img("coin", raycast=False)]),
        node("Text_CoinAmount", (70, 0), (260, 90), text("0", 70, "#FFD54FFF", align=3)),
        node("Heads", stretch=True, children=heads),
        node("Text_Win_Desc", (0, -340), (640, 100), text("", 34, term="VenomRace10")),
        node("Text_TapToContinue", (0, -560), (600, 60), text("Tap to continue", 36, term="VenomRace7")),
    ], active=False)


def tips_panel():
    return node("Go_Tips", stretch=True, comps=[img(None, "#00000080")], children=[
        node("Box", (0, 0), (600, 360), [img("tipbox")], [
            node("Title", (0, 130), (560, 60), text("Rules", 40, "#FFEB3BFF", term="VenomRace11")),
            node("Body", (0, -20), (560, 220), text("", 28, term="VenomRace12", bold=False)),
        ]),
    ], active=False)


def race_panel():
    return node("VenomRacePanel", stretch=True, comps=[{"type": "VenomRacePanel", "CloseWindowAnimationTime": 0.3}],
                children=[
                    node("Mask", stretch=True, comps=[img(None, "#000000CC")]),
                    node("Frame", stretch=True, children=[
                        page(),
                        node("Go_ClickClose", stretch=True, comps=[img(None, "#FFFFFF00")], children=[
                            node("Hint", (0, -590), (600, 50), text("Tap to close", 30, term="VenomRace13"))],
                            active=False),
                        signup(), win(), tips_panel(),
                        close_button((300, 600)),
                    ]),
                ])


def launcher():
    content = node("content", stretch=True, children=[
        node("Title", (0, 340), (520, 110), [img("banner", raycast=False)], [
            node("Text", (0, 0), (500, 80), text("Snake Race", 48, term="VenomRace1"))]),
        node("Icon", (0, 140), (200, 200), [img("snake", raycast=False)]),
        node("describe", (0, -60), (540, 160), text("", 30, bold=False)),
        node("CountDown", (0, -170), (300, 50), [{"type": "Marivane.Modules.UIComponent.CountDown"}], [
            node("label time", (0, 0), (300, 50), text("", 32, "#FFEB3BFF"))]),
        node("PlayButton", (0, -290), (320, 110), [img("play"), {"type": "Button"}], [
            node("Text", (0, 0), (300, 90), text("", 42))]),
        node("Go_LoadingRotate", (0, -290), (80, 80), [img("spinner", raycast=False), {"type": "Marivane.Modules.UIComponent.LoadingRotate"}],
             active=False),
    ])
    return node("VenomRaceLauncherPanel", stretch=True,
                comps=[{"type": "VenomRaceLauncherPanel", "CloseWindowAnimationTime": 0.3}], children=[
                    node("Mask", stretch=True, comps=[img(None, "#000000CC")]),
                    node("Frame", (0, 0), (620, 860), [img("frame")], [content, close_button((280, 400))]),
                ])


def button():
    return node("VenomRaceButton", (0, 0), (150, 150), [{"type": "VenomRaceButton", "listensToExp": True}], [
        node("background", (0, 0), (140, 140), [img("button")], [
            node("remind", (52, 52), (30, 30), [img("remind", raycast=False)], active=False),
            node("time bg", (0, -70), (150, 40), [img("time_bg", raycast=False)], [
                node("time text", (0, 0), (150, 40), text("", 24))]),
        ]),
        node("ExpText", (0, 90), (150, 50), text("", 34, "#FFEB3BFF"), active=False),
    ])


def tips():
    return node("Tips", (0, 90), (360, 150), [img("Sprites/Atlas/VenomRace/tip_bubble", raycast=False)], [
        node("Text", (0, 0), (330, 130), text("", 24, bold=False))])


def main():
    sprites()
    skeleton()
    write(f"{PKG}/{BASE}/Prefabs/VenomRacePanel.prefab.json", race_panel())
    write(f"{PKG}/{BASE}/Prefabs/VenomRaceLauncherPanel.prefab.json", launcher())
    write(f"{PKG}/{BASE}/Prefabs/VenomRaceButton.prefab.json", button())
    write(f"{PKG}/package.json", {"tags": {}})
    write("assets/Prefabs/Common/Tips.prefab.json", tips())
    write("assets/Sprites/Atlas/VenomRace/tip_bubble.sprite.json",
          {"shape": "roundrect", "size": [360, 150], "fill": "#FFFDE7", "outline": "#5D4037", "outlineWidth": 4,
           "cornerRadius": 24})


if __name__ == "__main__":
    main()
