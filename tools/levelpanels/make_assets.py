#!/usr/bin/env python3
"""Writes the level panels' readable sources: the pause, revive, doubling tip,
win and fail panel prefabs and their procedural sprites. Run from the
repository root; the output is committed."""
import json, os

PANELS = "assets/Prefabs/Panel/"
SPR = "Sprites/Atlas/LevelPanels/"


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, indent=1, ensure_ascii=False)
        f.write("\n")


def node(name, pos=(0, 0), size=(100, 100), comps=None, children=None, stretch=False, active=True, scale=None):
    t = {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]} if stretch else {
        "anchoredPosition": list(pos), "sizeDelta": list(size)}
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


def img(sprite=None, color=None, raycast=False, sliced=False):
    c = {"type": "Image", "raycastTarget": raycast}
    if sprite:
        c["sprite"] = sprite if sprite.startswith("Sprites/") else SPR + sprite
    if color:
        c["color"] = color
    if sliced:
        c["imageType"] = 1
    return c


def text(value="", size=36, color="#FFFFFFFF", term=None, outline="#1A1030C0", align=4, bold=True):
    c = [{"type": "Text", "text": value, "fontSize": size, "fontStyle": 1 if bold else 0, "alignment": align,
          "horizontalOverflow": 0, "color": color, "raycastTarget": False}]
    if outline:
        c.append({"type": "Outline", "effectColor": outline, "effectDistance": [2, -2]})
    if term:
        c.append({"type": "Localize", "term": term})
    return c


def label(name, pos, size, value="", fs=36, term=None, color="#FFFFFFFF", active=True):
    return node(name, pos, size, text(value, fs, color, term), active=active)


def button(name, pos, size, sprite, children=None, active=True):
    return node(name, pos, size, [img(sprite, raycast=True, sliced=True), {"type": "ButtonEx", "transition": 0}],
                children, active=active)


def close_button(pos=(262, 0)):
    return button("ExBtn_close", pos, (84, 84), "btn_close")


def dim():
    # A plain colour, no sprite: the software renderer fills it fast (a stretched sprite is a scaled copy).
    return node("Mask", stretch=True, comps=[img(None, "#000000B0", raycast=True)])


def root(name, children):
    return {"name": name, "rect": True, "layer": "UI",
            "transform": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            "components": [{"type": name}], "children": children}


# ---- the loss warning pages, shared by the pause and revive panels ----
PAGE = (560, 300)


def warn_pages(x0):
    def page(name, k, kids):
        return node(name, ((x0 + k) * PAGE[0], 0), PAGE, None, kids)
    return [
        page("HeartRoot", 0, [
            node("Icon", (0, 50), (150, 150), [img("Sprites/Atlas/BuyEnergyUI/BuyEnergyUI_4")]),
            label("TxtTip", (0, -90), (520, 100), "", 34),
        ]),
        page("WinInRowRoot", 1, [
            node("ImgIcon", (0, 50), (150, 150), [img("Sprites/Atlas/WinInRowUI/WinInRow_Hat1")]),
            label("TxtTip", (0, -90), (520, 100), "", 34),
        ]),
        page("VenomRaceEnergyRocket", 2, [
            node("Image", (0, 0), PAGE, None, [
                node("Icon", (0, 50), (400, 150), None, [
                    node("Rocket", (-90, 0), (140, 140), [img("rocket")], [label("Txt", (40, -50), (80, 50), "10", 30)]),
                    node("Venom", (90, 0), (140, 140), [img("venom")], [
                        node("Bg", (0, -55), (110, 44), [img("pill", sliced=True)], [label("Txt", (0, 0), (110, 44), "", 28)]),
                    ]),
                ]),
                label("TxtTip", (0, -90), (520, 100), "", 32),
            ]),
        ]),
    ]


def strip(pages):
    return node("FailTipArea", (0, 110), PAGE, [{"type": "RectMask2D"}], [
        node("MoveArea", (0, 0), PAGE, None, pages)])


# ---- pause ----
def pause_panel():
    bg = node("Img_bg", (0, 0), (620, 820), [img("frame", raycast=True, sliced=True)], [
        node("Img_title", (0, 380), (460, 110), [img("title_plate", sliced=True)]),
        {"prefab": "Prefabs/Game/LevelTitle", "name": "Txt_Title_Area", "active": False},
        label("Txt_Title", (0, 382), (440, 90), "", 46),
        close_button((272, 372)),
        node("Setting_Music", (0, 190), (420, 150), [{"type": "SettingMusic"}], [
            button("ExBtn_sound", (-100, 0), (140, 140), "Sprites/Atlas/Setting/sound_open_1"),
            button("ExBtn_music", (100, 0), (140, 140), "Sprites/Atlas/Setting/music_open_1"),
        ]),
        button("ExBtn_Resume", (0, 10), (420, 120), "btn_green", [label("Txt_Resume", (0, 4), (380, 90), "Resume", 44, "PausePanel3")]),
        button("ExBtn_Retry", (0, -140), (420, 120), "btn_orange", [label("Txt_Retry", (0, 4), (380, 90), "Retry", 44, "PausePanel1")]),
        button("ExBtn_Home", (0, -290), (420, 120), "btn_blue", [label("Txt_Home", (0, 4), (380, 90), "Home", 44, "PausePanel2")]),
    ])
    # The title widget is not part of the pause panel; only its text is.
    bg["children"] = [c for c in bg["children"] if c.get("name") != "Txt_Title_Area"]
    cont = node("ContinuePanel", (0, 0), (720, 1280), None, [
        node("Dim", stretch=True, comps=[img(None, "#00000080", raycast=True)]),
        node("ImgBg", (0, 0), (620, 640), [img("frame", raycast=True, sliced=True)], [
            node("Img_title", (0, 290), (460, 110), [img("title_plate", sliced=True)]),
            label("Txt_title", (0, 292), (440, 90), "", 44),
            close_button((272, 282)),
            strip(warn_pages(0)),
            button("ExBtn_Continue", (0, -200), (400, 120), "btn_orange",
                   [label("Txt_Continue", (0, 4), (360, 90), "", 44)]),
        ]),
    ], active=False)
    return root("PausePanel", [dim(), node("Obj_Panel", (0, 0), (720, 1280), None, [bg]), cont])


# ---- revive ----
def revive_panel():
    offer = node("ItemRoot", (0, 0), PAGE, None, [
        label("TxtTip", (0, 100), (540, 90), "", 34),
        node("Img_Ball_Icon", (0, -40), (140, 140), [img("ball")], [
            label("AddBallNum", (45, -45), (120, 60), "+3", 40, color="#FFF59DFF")]),
        node("Img_Add", (64, -4), (60, 60), [img("plus")], active=False),
        node("Img_Skill", (152, -4), (110, 110), [img("Sprites/ResAtlas/ItemAtlas/10004")], active=False),
        node("Img_Ball_Up", (0, -40), (150, 150), [img("ball_up")], active=False),
        label("ExtraBall", (150, 40), (140, 70), "", 48, color="#FFEB3BFF", active=False),
    ])
    pages = [offer] + warn_pages(1)
    bg = node("ImgBg", (0, 0), (640, 900), [img("frame", raycast=True, sliced=True)], [
        node("Img_title", (0, 420), (480, 110), [img("title_plate", sliced=True)]),
        label("Txt_title", (0, 422), (460, 90), "", 44),
        close_button((282, 412)),
        strip(pages),
        button("ExBtn_play", (0, -120), (420, 130), "btn_green", [
            node("Container", (0, 0), (400, 120), None, [
                node("Img_coin", (-70, 0), (70, 70), [img("coin")]),
                label("Txt_RevivePrice", (40, 4), (200, 90), "800", 48)]),
        ]),
        button("ExBtn_Free", (0, -120), (420, 130), "btn_green",
               [label("Txt_Free", (0, 4), (380, 90), "Free", 48, "RevivePanel6")], active=False),
        node("Img_bottom_bg", (0, -315), (580, 170), [img("ad_area", sliced=True)], [
            node("Img_Free_Ball_Icon", (-190, 0), (110, 110), [img("ball")]),
            node("Img_Ball_Up", (-190, 0), (110, 110), [img("ball_up")], active=False),
            button("ExBtn_Ad", (70, 0), (380, 120), "btn_blue", [
                node("Img_ad", (-150, 0), (64, 64), [img("ad_mark")]),
                node("Container", (20, 0), (300, 110), None, [label("Txt_Watch", (0, 4), (300, 90), "", 36)]),
            ]),
        ]),
    ])
    return root("RevivePanel", [dim(), node("ObjFrame", (0, 0), (640, 900), None, [bg])])


def ad_reborn_tip():
    def item(name, x, balls, javelin):
        kids = [node("ImgBall", (0, 10), (120, 120), [img("ball")]),
                label("Txt", (0, -80), (200, 60), "+%d" % balls, 40, color="#FFF59DFF")]
        if javelin:
            kids.append(node("ImgJavelin", (60, 50), (80, 80), [img("Sprites/ResAtlas/ItemAtlas/10001")]))
            kids.append(node("ImgOk", (-60, 50), (60, 60), [img("ok")], active=False))
        return node(name, (x, 0), (220, 240), [img("slot", sliced=True)], kids)
    bg = node("ImgBg", (0, 0), (620, 700), [img("frame", raycast=True, sliced=True)], [
        node("Img_title", (0, 320), (460, 110), [img("title_plate", sliced=True)]),
        label("Txt_title", (0, 322), (440, 90), "Double it!", 44, "AdRebornTipUIPanel1"),
        close_button((272, 312)),
        label("TxtTip", (0, 200), (540, 90), "Watch one more video for more balls!", 32, "AdRebornTipUIPanel2"),
        item("ImgItem1", -150, 2, False),
        node("ImgArrow", (0, 20), (80, 80), [img("arrow")]),
        item("ImgItem2", 150, 5, True),
        button("ExBtn_Ad", (0, -190), (420, 120), "btn_blue", [
            node("Img_ad", (-150, 0), (64, 64), [img("ad_mark")]),
            label("Txt", (20, 4), (300, 90), "Double", 44, "AdRebornTipUIPanel3")]),
        button("ExBtn_play", (0, -300), (300, 80), "btn_grey",
               [label("Txt", (0, 2), (280, 70), "No, thanks", 32, "AdRebornTipUIPanel4")]),
    ])
    return root("AdRebornTipUIPanel", [dim(), node("ObjFrame", (0, 0), (620, 700), None, [bg])])


# ---- win ----
def win_panel():
    def star(i, x, y):
        return node("Img_star_bg_%d" % i, (x, y), (150, 150), [img("star_bg")], [
            node("Img_star", (0, 220), (150, 150), [img("star")], active=False, scale=2.2)])
    bg = node("Img_bg", (0, 0), (640, 900), [img("Sprites/Atlas/WinLevelPanel/bg1", raycast=True)], [
        node("Img_ribbon", (0, 410), (560, 120), [img("ribbon", sliced=True)], [
            label("Txt_win", (0, 6), (520, 90), "Well done!", 48, "WinLevelPanel1")]),
        {"prefab": "Prefabs/Game/LevelTitle", "name": "TxtLevelArea",
         "transform": {"anchoredPosition": [0, 300], "sizeDelta": [360, 80]}},
        node("Btn_close", (282, 402), (84, 84), [img("btn_close", raycast=True), {"type": "ButtonEx", "transition": 0}]),
        node("Trans_Stars", (0, 150), (520, 200), None, [star(1, -165, -10), star(2, 0, 20), star(3, 165, -10)]),
        label("Txt_New_High_Score", (0, 20), (520, 60), "New high score!", 34, "WinLevelPanel2", "#FFEB3BFF", active=False),
        label("Txt_Score", (0, -10), (400, 60), "Score", 36, "WinLevelPanel3"),
        label("Txt_Score_Amount", (0, -70), (400, 80), "0", 56, color="#FFF59DFF"),
        node("Progiress_bg", (-40, -200), (420, 56), [img("bar_bg", sliced=True)], [
            node("Img_Progiress", (0, 0), (408, 44),
                 [{"type": "Image", "sprite": SPR + "bar_fill", "imageType": 3, "fillMethod": 0, "fillAmount": 0,
                   "raycastTarget": False}]),
            label("Txt_Progiress", (0, 2), (300, 50), "0/9", 34),
            node("Spine_LevelBox", (250, 6), (120, 120), [img("chest")]),
            node("Btn_Box", (250, 6), (120, 120), [img(None, "#FFFFFF00", raycast=True), {"type": "ButtonEx", "transition": 0}]),
        ]),
        button("Btn_Next", (0, -340), (420, 130), "btn_green", [label("Txt", (0, 4), (380, 90), "Next", 48, "WinLevelPanel4")]),
        button("Btn_Home", (0, -340), (420, 130), "btn_blue", [label("Txt", (0, 4), (380, 90), "Home", 48, "WinLevelPanel5")],
               active=False),
    ])
    return root("WinLevelPanel", [
        dim(), node("Obj_Panel", (0, 0), (720, 1280), None, [bg]),
        node("TransEnergyNode", (-250, 560), (80, 80)),
        node("TransCoinNode", (250, 560), (80, 80)),
    ])


# ---- fail ----
def preview_booster_buttons():
    """The start preview's booster buttons: the fail panel offers the same row."""
    def find(n):
        if isinstance(n, dict):
            if n.get("name") == "Select_Prop":
                return n
            for v in n.values():
                r = find(v)
                if r is not None:
                    return r
        elif isinstance(n, list):
            for v in n:
                r = find(v)
                if r is not None:
                    return r
        return None
    with open(PANELS + "EnterLevelPreviewPanel.prefab.json") as f:
        return find(json.load(f))["children"]


def fail_panel():
    boosters = [20001, 20002, 20004, 20005]
    carousel = node("GameObject", (-110, 0), (150, 110), [{"type": "RectMask2D"}], [
        node("Img_%d" % (i + 1), (0, 0), (90, 90), [img("Sprites/ResAtlas/ItemAtlas/%d" % b)], scale=0.5)
        for i, b in enumerate(boosters)])
    select = node("Select_Prop", (0, -40), (560, 170), [img("slot", sliced=True), {"type": "SelectSkillPanel"}],
                  preview_booster_buttons())
    bg = node("Img_bg", (0, 0), (640, 940), [img("frame_fail", raycast=True, sliced=True)], [
        node("Img_ribbon", (0, 430), (560, 120), [img("ribbon_fail", sliced=True)], [
            label("Txt_fail", (0, 6), (520, 90), "Level failed", 46, "FailLevelPanel1")]),
        close_button((282, 422)),
        {"prefab": "Prefabs/Game/LevelTitle", "name": "TxtLevelArea",
         "transform": {"anchoredPosition": [0, 320], "sizeDelta": [360, 80]}},
        node("LevelTagManager", (200, 320), (120, 60)),
        node("Img_star", (0, 215), (120, 120), [img("star_broken")]),
        label("Txt_goal", (0, 130), (400, 60), "Goal", 36, "FailLevelPanel2"),
        label("Txt_goalDes", (0, 75), (560, 70), "", 34, color="#FFF59DFF"),
        select,
        button("ExBtn_paly", (0, -210), (420, 130), "btn_green", [
            label("Txt", (20, 4), (300, 90), "Retry", 48, "FailLevelPanel3"),
            node("Img_heart", (-140, 4), (70, 70), [img("Sprites/Atlas/BuyEnergyUI/BuyEnergyUI_4")])]),
        button("ExBtn_free", (0, -360), (420, 130), "btn_blue", [
            carousel,
            node("Img_ad", (160, 30), (50, 50), [img("ad_mark")]),
            label("Txt", (60, 4), (240, 90), "Free booster", 34, "FailLevelPanel4")]),
    ])
    return root("FailLevelPanel", [dim(), node("Obj_Panel", (0, 0), (720, 1280), None, [bg])])


# ---- sprites ----
def sprites():
    rr = lambda w, h, fill, grad, outline="#FFFFFF", r=28, ow=5, border=None: dict(
        shape="roundrect", size=[w, h], cornerRadius=r, fill=fill, gradient=grad, gradientMode="vertical",
        outline=outline, outlineWidth=ow, border=border or [r + 4] * 4)
    s = {
        SPR + "frame": rr(96, 96, "#5C6BC0", "#283593", "#E8EAF6", 30, 6, [34, 34, 34, 34]),
        SPR + "frame_fail": rr(96, 96, "#7E57C2", "#4527A0", "#EDE7F6", 30, 6, [34, 34, 34, 34]),
        SPR + "title_plate": rr(96, 80, "#FFB300", "#F57C00", "#FFF8E1", 26, 4),
        SPR + "ribbon": rr(96, 80, "#FFCA28", "#FF8F00", "#FFFDE7", 24, 4),
        SPR + "ribbon_fail": rr(96, 80, "#EF5350", "#B71C1C", "#FFEBEE", 24, 4),
        SPR + "btn_green": rr(96, 96, "#66BB6A", "#2E7D32", "#E8F5E9", 34, 5, [36, 36, 36, 36]),
        SPR + "btn_orange": rr(96, 96, "#FFA726", "#E65100", "#FFF3E0", 34, 5, [36, 36, 36, 36]),
        SPR + "btn_blue": rr(96, 96, "#42A5F5", "#1565C0", "#E3F2FD", 34, 5, [36, 36, 36, 36]),
        SPR + "btn_grey": rr(96, 96, "#90A4AE", "#455A64", "#ECEFF1", 34, 4, [36, 36, 36, 36]),
        SPR + "ad_area": rr(96, 96, "#3949AB", "#1A237E", "#9FA8DA", 26, 3),
        SPR + "slot": rr(96, 96, "#3F51B5", "#303F9F", "#C5CAE9", 22, 3),
        SPR + "pill": rr(64, 40, "#212121", "#000000", "#FFFFFF", 18, 2, [19, 19, 19, 19]),
        SPR + "bar_bg": rr(64, 48, "#1A237E", "#0D1445", "#C5CAE9", 22, 3, [23, 23, 23, 23]),
        SPR + "bar_fill": dict(shape="roundrect", size=[408, 44], cornerRadius=20, fill="#FFEE58", gradient="#FB8C00",
                              gradientMode="vertical"),
        SPR + "btn_close": dict(shape="circle", size=84, fill="#EF5350", gradient="#C62828", outline="#FFFFFF",
                               outlineWidth=5, glyph="X", textSize=44, textBold=True),
        SPR + "coin": dict(shape="circle", size=70, fill="#FFD54F", gradient="#FF8F00", outline="#FFF8E1",
                          outlineWidth=4, glyph="$", textSize=40, textBold=True, textColor="#8D6E00"),
        SPR + "ball": dict(shape="circle", size=140, fill="#4FC3F7", gradient="#0277BD", outline="#FFFFFF",
                          outlineWidth=5),
        SPR + "ball_up": dict(shape="triangle", size=[150, 150], fill="#81C784", gradient="#2E7D32",
                             outline="#FFFFFF", outlineWidth=6),
        SPR + "plus": dict(shape="cross", size=60, fill="#FFFFFF", outline="#1A237E", outlineWidth=3),
        SPR + "arrow": dict(shape="triangle", size=[80, 80], fill="#FFEB3B", outline="#F57F17", outlineWidth=4,
                           rotation=-90),
        SPR + "ok": dict(shape="circle", size=60, fill="#66BB6A", outline="#FFFFFF", outlineWidth=4, glyph="OK",
                        textSize=24, textBold=True),
        SPR + "rocket": dict(shape="roundrect", size=[140, 140], cornerRadius=40, fill="#FF7043", gradient="#BF360C",
                            outline="#FFFFFF", outlineWidth=5, glyph="R", textSize=70, textBold=True),
        SPR + "venom": dict(shape="hexagon", size=[140, 140], fill="#9CCC65", gradient="#33691E", outline="#FFFFFF",
                           outlineWidth=5, glyph="V", textSize=70, textBold=True),
        SPR + "star": dict(shape="star", size=150, fill="#FFEE58", gradient="#FF8F00", outline="#FFF8E1",
                          outlineWidth=6, points=5, innerRadius=0.48),
        SPR + "star_bg": dict(shape="star", size=150, fill="#283593", gradient="#1A237E", outline="#7986CB",
                             outlineWidth=6, points=5, innerRadius=0.48),
        SPR + "star_broken": dict(shape="star", size=120, fill="#78909C", gradient="#37474F", outline="#CFD8DC",
                                 outlineWidth=5, points=5, innerRadius=0.48, glyph="X", textSize=46, textBold=True),
        SPR + "chest": dict(shape="roundrect", size=[120, 110], cornerRadius=18, fill="#A1887F", gradient="#5D4037",
                           outline="#FFD54F", outlineWidth=7, glyph="?", textSize=56, textBold=True,
                           textColor="#FFD54F"),
        SPR + "ad_mark": dict(shape="roundrect", size=[64, 64], cornerRadius=14, fill="#FFFFFF", outline="#1565C0",
                             outlineWidth=3, glyph="AD", textSize=28, textBold=True, textColor="#1565C0"),
    }
    for kind, colour in (("sound", "#4FC3F7"), ("music", "#BA68C8")):
        glyph = "S" if kind == "sound" else "M"
        for state in ("open", "close"):
            for suffix, outline in (("", "#FFFFFF"), ("_1", "#FFF59D")):
                fill = colour if state == "open" else "#9E9E9E"
                s["Sprites/Atlas/Setting/%s_%s%s" % (kind, state, suffix)] = dict(
                    shape="circle", size=140, fill=fill, gradient="#263238", outline=outline, outlineWidth=6,
                    glyph=glyph if state == "open" else glyph + "/", textSize=64, textBold=True)
    for name, (a, b) in {"bg1": ("#5C6BC0", "#283593"), "bg2": ("#EF6C00", "#8E24AA"),
                         "bg2_1": ("#C62828", "#4A148C")}.items():
        s["Sprites/Atlas/WinLevelPanel/" + name] = dict(shape="roundrect", size=[640, 900], cornerRadius=36, fill=a,
                                                         gradient=b, gradientMode="vertical", outline="#E8EAF6",
                                                         outlineWidth=6)
    for k in range(1, 6):
        s["Sprites/Atlas/WinInRowUI/WinInRow_Hat%d" % k] = dict(
            shape="triangle", size=[150, 150], fill="#FFCA28", gradient="#E65100", outline="#FFFFFF", outlineWidth=6,
            glyph=str(k), textSize=56, textBold=True)
    for path, spec in s.items():
        spec = dict(spec)
        spec.setdefault("pixelsPerUnit", 100)
        write("assets/" + path + ".sprite.json", spec)


if __name__ == "__main__":
    for name, make in (("PausePanel", pause_panel), ("RevivePanel", revive_panel),
                       ("AdRebornTipUIPanel", ad_reborn_tip), ("WinLevelPanel", win_panel),
                       ("FailLevelPanel", fail_panel)):
        write(PANELS + name + ".prefab.json", make())
    sprites()
