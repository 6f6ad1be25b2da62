#!/usr/bin/env python3
"""Writes the events page, the decline challenge's map, node and popup, the
golden-league announcement, their procedural sprites and the league icon's
skeleton. Run from the repository root; the output is committed."""
import json, os

EV = "Sprites/Atlas/Event/"
DEC = EV + "Decline/"


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, indent=1, ensure_ascii=False)
        f.write("\n")


def node(name, pos=(0, 0), size=(100, 100), comps=None, children=None, stretch=False, active=True, scale=None,
         anchor=(0.5, 0.5), pivot=None):
    t = {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]} if stretch else {
        "anchorMin": list(anchor), "anchorMax": list(anchor), "anchoredPosition": list(pos), "sizeDelta": list(size)}
    if pivot is not None:
        t["pivot"] = list(pivot)
    if scale is not None:
        t["localScale"] = [scale, scale, 1]
    n = {"name": name, "rect": True, "layer": "UI", "transform": t}
    n["components"] = comps or []
    if children:
        n["children"] = children
    if not active:
        n["active"] = False
    return n


def img(sprite=None, color=None, raycast=True, sliced=False):
    c = {"type": "Image"}
    if sprite:
        c["sprite"] = sprite
    if color:
        c["color"] = color
    if not raycast:
        c["raycastTarget"] = False
    if sliced:
        c["imageType"] = 1
    return c


def text(value="", size=32, color="#FFFFFFFF", term=None, outline="#3E1F47FF", bold=True, align=4, wrap=False):
    c = [{"type": "Text", "text": value, "fontSize": size, "fontStyle": 1 if bold else 0, "alignment": align,
          "horizontalOverflow": 0 if wrap else 1, "color": color, "raycastTarget": False}]
    if outline:
        c.append({"type": "Outline", "effectColor": outline, "effectDistance": [2, -2]})
    if term:
        c.append({"type": "Localize", "term": term})
    return c


def button(name, pos, size, sprite, children=None, active=True, scale=None):
    return node(name, pos, size, [img(sprite), {"type": "ButtonEx", "transition": 0}], children, active=active,
                scale=scale)


def countdown(name, pos, width=260):
    return node(name, pos, (width, 52), [img("Sprites/Atlas/Common/timeBg1", raycast=False), {"type": "CountDown1"}],
                [node("label time", (10, 0), (width - 40, 44), text("", 28))])


# ---- sprites ----
def sprites():
    s = {
        EV + "entercard1": {"shape": "roundrect", "size": [640, 260], "fill": "#26A69A", "gradient": "#00695C",
                            "outline": "#FFFFFF", "outlineWidth": 5, "cornerRadius": 30},
        EV + "event_enterbtn": {"shape": "roundrect", "size": [230, 90], "fill": "#8BC34A", "gradient": "#33691E",
                                "outline": "#FFFFFF", "outlineWidth": 4, "cornerRadius": 26},
        EV + "event_enterbtn2": {"shape": "roundrect", "size": [230, 90], "fill": "#9E9E9E", "gradient": "#424242",
                                 "outline": "#E0E0E0", "outlineWidth": 4, "cornerRadius": 26},
        EV + "coin": {"shape": "circle", "size": 44, "fill": "#FFD54F", "gradient": "#F57F17", "outline": "#FFF8E1",
                      "outlineWidth": 3, "glyph": "$", "textSize": 26, "textBold": True},
        EV + "lock": {"shape": "roundrect", "size": [44, 48], "fill": "#FFCA28", "gradient": "#8D6E63",
                      "outline": "#3E2723", "outlineWidth": 3, "cornerRadius": 8},
        EV + "page_bg": {"shape": "rect", "size": [720, 1280], "fill": "#1E3A5F", "gradient": "#0D1B2A"},
        EV + "soon": {"shape": "roundrect", "size": [520, 200], "fill": "#37474FE0", "outline": "#B0BEC5",
                      "outlineWidth": 4, "cornerRadius": 30},
        EV + "dim": {"shape": "rect", "size": [8, 8], "fill": "#000000"},
        EV + "popup_bg": {"shape": "roundrect", "size": [600, 640], "fill": "#4DB6AC", "gradient": "#00796B",
                          "outline": "#FFFFFF", "outlineWidth": 6, "cornerRadius": 40},
        EV + "close": {"shape": "circle", "size": 72, "fill": "#EF5350", "gradient": "#B71C1C", "outline": "#FFFFFF",
                       "outlineWidth": 4, "glyph": "X", "textSize": 36, "textBold": True},
        EV + "league_title": {"shape": "roundrect", "size": [560, 110], "fill": "#FFC107", "gradient": "#FF6F00",
                              "outline": "#FFF8E1", "outlineWidth": 5, "cornerRadius": 50},
        EV + "league_frame": {"shape": "roundrect", "size": [620, 820], "fill": "#303F9FEE", "gradient": "#1A237EEE",
                              "outline": "#FFD54F", "outlineWidth": 6, "cornerRadius": 40},
        EV + "league_cup": {"shape": "star", "size": 220, "fill": "#FFD54F", "gradient": "#FF8F00",
                            "outline": "#FFFFFF", "outlineWidth": 6, "points": 6, "innerRadius": 0.62},
        EV + "league_ring": {"shape": "circle", "size": 260, "fill": "#FFF59D55", "outline": "#FFF59D",
                             "outlineWidth": 4},
        DEC + "levelopen": {"shape": "circle", "size": 96, "fill": "#FFCA28", "gradient": "#F57F17",
                            "outline": "#FFFFFF", "outlineWidth": 5},
        DEC + "levelclose": {"shape": "circle", "size": 96, "fill": "#90A4AE", "gradient": "#455A64",
                             "outline": "#CFD8DC", "outlineWidth": 5},
        DEC + "levelopen2": {"shape": "hexagon", "size": [112, 100], "fill": "#FF7043", "gradient": "#BF360C",
                             "outline": "#FFFFFF", "outlineWidth": 5},
        DEC + "levelclose2": {"shape": "hexagon", "size": [112, 100], "fill": "#78909C", "gradient": "#37474F",
                              "outline": "#CFD8DC", "outlineWidth": 5},
        DEC + "map": {"shape": "roundrect", "size": [680, 1040], "fill": "#4FC3F7", "gradient": "#01579B",
                      "outline": "#E1F5FE", "outlineWidth": 6, "cornerRadius": 36},
        DEC + "island": {"shape": "circle", "size": 150, "fill": "#A5D6A7CC", "gradient": "#2E7D32CC"},
        DEC + "avatar": {"shape": "circle", "size": 96, "fill": "#FFFFFF", "outline": "#FF7043", "outlineWidth": 6},
        DEC + "play": {"shape": "roundrect", "size": [300, 110], "fill": "#8BC34A", "gradient": "#33691E",
                       "outline": "#FFFFFF", "outlineWidth": 5, "cornerRadius": 40},
        DEC + "title": {"shape": "roundrect", "size": [460, 96], "fill": "#FF8A65", "gradient": "#D84315",
                        "outline": "#FFFFFF", "outlineWidth": 5, "cornerRadius": 44},
    }
    for path, d in s.items():
        d.setdefault("pixelsPerUnit", 100)
        write("assets/" + path + ".sprite.json", d)


# ---- the events page and its card ----
def event_card():
    return node("EventItem1", (0, 0), (640, 260), [img(EV + "entercard1", raycast=False), {"type": "EventItem"}], [
        node("TextName", (-90, 80), (400, 60), text("Decline", 44, align=3)),
        node("TextLevel", (-90, 20), (400, 50), text("1/15  Level", 34, "#FFF59DFF", align=3)),
        countdown("CountDown", (-130, -70)),
        button("ButtonEnter", (180, -50), (230, 90), EV + "event_enterbtn", [
            node("TextPlay", (0, 0), (200, 70), text("Play", 38)),
            node("TextRechallenge", (0, 18), (210, 40), text("Rechallenge", 26), active=False),
            node("ImageGold", (-40, -20), (40, 40), [img(EV + "coin", raycast=False)], active=False),
            node("TextGoldNum", (20, -20), (120, 40), text("900", 28, "#FFF59DFF"), active=False),
            node("ImageLock", (-70, 0), (44, 48), [img(EV + "lock", raycast=False)], active=False),
            node("TextLock", (20, 0), (170, 70), text("Level 30", 24), active=False),
        ]),
    ], anchor=(0, 1), pivot=(0.5, 1))


def main_event_panel():
    scroll = node("ScrollView", (0, 0), (0, 0), [
        img(color="#00000001"),
        {"type": "ScrollRect", "horizontal": False, "vertical": True, "movementType": 2, "inertia": True,
         "content": "Content"},
        {"type": "RectMask2D"},
        {"type": "RecyclingListView", "RowPadding": 24, "PreAllocHeight": 20, "ChildObj": "Content/EventItem1"},
    ], [node("Content", (0, 0), (0, 0), [], [event_card()], anchor=(0, 1), pivot=(0.5, 1))], stretch=True)
    scroll["transform"] = {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-80, -360],
                           "anchoredPosition": [0, -20]}
    content = scroll["children"][0]
    content["transform"] = {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 0],
                            "anchoredPosition": [0, 0]}
    panel = node("MainEventUIPanel", comps=[img(color="#00000000", raycast=False), {"type": "MainEventUIPanel"}],
                 children=[node("Panel", comps=[img(EV + "page_bg", raycast=False)], children=[
                     node("Title", (0, -110), (560, 96), [img(DEC + "title", raycast=False)],
                          [node("Txt", (0, 0), (520, 80), text("Events", 46, term="MainMenuUIPanel2"))],
                          anchor=(0.5, 1)),
                     node("ScrowViewRoot", stretch=True, children=[scroll]),
                     node("ComingSoon", (0, 60), (520, 200), [img(EV + "soon", raycast=False)],
                          [node("Txt", (0, 0), (480, 120), text("Coming soon", 44, term="EventPage1"))],
                          active=False),
                 ], stretch=True)], stretch=True)
    write("assets/Prefabs/Panel/MainEventUIPanel.prefab.json", panel)


# ---- the decline map ----
# Fifteen positions winding up the map, level 1 at the bottom.
POSITIONS = [(-200, -400), (0, -440), (200, -380), (170, -250), (-20, -220), (-210, -170), (-180, -40), (20, -10),
             (210, 40), (180, 170), (-10, 200), (-210, 250), (-170, 370), (40, 390), (220, 430)]


def decline_item():
    box = node("BoxAnim", (0, 70), (110, 110), [{"type": "SkeletonGraphic", "skeletonDataAsset":
                                                  "Skeletons/RewardUI/Chest", "initialSkinName": "bx21",
                                                  "animationName": "idle", "loop": True, "referenceScale": 0.55,
                                                  "raycastTarget": False}], active=False)
    item = node("DeclineItem", (0, 0), (120, 120), [{"type": "DeclineItem"}], [
        node("ImageIcon", (0, 0), (96, 96), [img(DEC + "levelclose", raycast=False)]),
        node("TextLv", (0, 0), (90, 60), text("1", 40)),
        box,
        node("ImageBox", (0, 70), (90, 90), [img(color="#FFFFFF01"), {"type": "ButtonEx", "transition": 0}]),
        node("PosAvatar1", (0, 80), (10, 10)),
        node("PosAvatar2", (0, 150), (10, 10)),
    ])
    write("assets/Prefabs/Item/DeclineItem.prefab.json", item)


def decline_main_panel():
    positions = [node("Pos%d" % (i + 1), p, (10, 10)) for i, p in enumerate(POSITIONS)]
    islands = [node("Island%d" % (i + 1), p, (150, 150), [img(DEC + "island", raycast=False)])
               for i, p in enumerate(POSITIONS)]
    frame = node("Frame", (0, 0), (720, 1280), [], [
        node("MapPart", (0, -20), (680, 1040), [img(DEC + "map", raycast=False)], islands),
        node("PosParent", (0, -20), (680, 1040), [], positions),
        node("ImageAvatar", (0, 0), (96, 96), [img(DEC + "avatar", raycast=False)],
             [node("ImageRole", (0, 0), (80, 80), [img(raycast=False)])]),
        node("Title", (0, 560), (460, 96), [img(DEC + "title", raycast=False)],
             [node("Txt", (0, 0), (420, 80), text("Decline", 44, term="Decline1"))]),
        button("ExButClose", (300, 560), (72, 72), EV + "close"),
        button("ExButPlay", (0, -580), (300, 110), DEC + "play", [node("TxtPlay", (0, 0), (260, 90), text("1", 54))]),
    ])
    panel = node("DeclineMainPanel", comps=[{"type": "DeclineMainPanel"}],
                 children=[node("Mask", comps=[img(EV + "dim", "#000000C0")], stretch=True), frame], stretch=True)
    write("assets/Prefabs/Panel/DeclineMainPanel.prefab.json", panel)


def decline_pop_panel():
    bg = node("ImgBg", (0, 0), (600, 640), [img(EV + "popup_bg", raycast=False)], [
        node("TxtTitle", (0, 240), (520, 80), text("Decline", 50)),
        node("Banner", (0, 90), (220, 220), [img(DEC + "levelopen2", raycast=False)],
             [node("Txt", (0, 0), (120, 90), text("15", 64))]),
        countdown("CountDown", (0, -50), 300),
        node("TxtTip", (0, -140), (520, 110), text("", 30, bold=False, wrap=True)),
        button("ExButClose", (270, 290), (72, 72), EV + "close"),
        button("ExButPlay", (0, -250), (300, 100), DEC + "play",
               [node("Txt", (0, 0), (260, 80), text("Play", 44, term="LevelPreview3"))]),
    ])
    panel = node("DeclinePopPanel", comps=[{"type": "DeclinePopPanel"}],
                 children=[node("Mask", comps=[img(EV + "dim", "#000000B0")], stretch=True),
                           node("Frame", (0, 0), (600, 640), [], [bg])], stretch=True)
    write("assets/Prefabs/Panel/DeclinePopPanel.prefab.json", panel)


# ---- the golden league ----
def golden_league_panel():
    # Moving parts start off their end markers; the buttons start at scale 0 or below the frame.
    frame = node("Frame", (0, 0), (620, 820), [img(EV + "league_frame", raycast=False)], [
        node("ImgTitleBg", (0, 700), (560, 110), [img(EV + "league_title", raycast=False)],
             [node("Txt", (0, 0), (520, 90), text("Golden League", 48, term="GoldenLeaguePanel1"))]),
        node("TxtTip", (-800, 250), (540, 60), text("All levels passed!", 36, "#FFF59DFF", term="GoldenLeaguePanel2")),
        node("Icon", (0, 60), (260, 260), [{"type": "SkeletonGraphic", "skeletonDataAsset": "Skeletons/UI/GoldenLeagueIcon",
                                             "animationName": "idle", "loop": True, "raycastTarget": False}],
             active=False),
        node("TxtDes", (800, -140), (540, 120), text("Play league stages and earn badges.", 30, bold=False,
                                                     term="GoldenLeaguePanel3", wrap=True)),
        button("ExButClose", (270, 370), (72, 72), EV + "close", scale=0),
        button("ExButEnter", (0, -900), (300, 100), DEC + "play",
               [node("Txt", (0, 0), (260, 80), text("Enter", 44, term="GoldenLeaguePanel4"))]),
        node("Pos_TxtTipEnd", (0, 250), (10, 10)),
        node("Pos_TitleBgEnd", (0, 360), (10, 10)),
        node("Pos_TxtDesEnd", (0, -140), (10, 10)),
        node("Pos_ButEnterEnd", (0, -300), (10, 10)),
        node("Pos_IconEnd", (0, 560), (10, 10)),
    ])
    panel = node("GoldenLeaguePanel", comps=[{"type": "GoldenLeaguePanel"}],
                 children=[node("Bg", comps=[img(EV + "dim", "#00000000")], stretch=True), frame], stretch=True)
    write("assets/Prefabs/Panel/GoldenLeaguePanel.prefab.json", panel)


def league_icon():
    def att(sprite, w, h):
        return {"sprite": EV + sprite, "width": w, "height": h}
    skel = {
        "bones": [{"name": "root"}, {"name": "ring", "parent": "root"}, {"name": "cup", "parent": "root"}],
        "slots": [{"name": "ring", "bone": "ring", "attachment": "ring"},
                  {"name": "cup", "bone": "cup", "attachment": "cup"}],
        "skins": {"default": {"ring": {"ring": att("league_ring", 2.6, 2.6)},
                              "cup": {"cup": att("league_cup", 2.2, 2.2)}}},
        "animations": {
            "open": {"duration": 0.5, "bones": {
                "cup": {"scale": [{"time": 0, "x": 0.2, "y": 0.2}, {"time": 0.35, "x": 1.15, "y": 1.15},
                                  {"time": 0.5, "x": 1, "y": 1}],
                        "rotate": [{"time": 0, "value": -90}, {"time": 0.35, "value": 0}]},
                "ring": {"scale": [{"time": 0, "x": 0, "y": 0}, {"time": 0.5, "x": 1, "y": 1}]}}},
            "idle": {"duration": 1.6, "bones": {
                "cup": {"translate": [{"time": 0, "x": 0, "y": 0}, {"time": 0.8, "x": 0, "y": 0.12},
                                      {"time": 1.6, "x": 0, "y": 0}]},
                "ring": {"rotate": [{"time": 0, "value": 0}, {"time": 1.6, "value": 360}]}}},
        },
    }
    write("assets/Skeletons/UI/GoldenLeagueIcon.skel.json", skel)


if __name__ == "__main__":
    sprites()
    main_event_panel()
    decline_item()
    decline_main_panel()
    decline_pop_panel()
    golden_league_panel()
    league_icon()
