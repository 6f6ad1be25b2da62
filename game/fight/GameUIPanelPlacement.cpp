/*
 * Places the parts of the in-level display that must line up with the board, which is seen by
 * another camera than the canvas. The fightui functions convert points by way of screen pixels,
 * from board world to screen to canvas world and back. The top bar follows the board's top edge,
 * the left column follows the energy gauge, and the advertisement buttons slide across the
 * screen's left edge as the head fades.
 */
#include "engine/core/GameObject.h"
#include "engine/core/TransformChanges.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIGeometry.h"
#include "engine/ui/UITweens.h"
#include "game/board/GameLayer.h"
#include "game/board/GameScreenLayout.h"
#include "game/fight/GameUIPanel.h"
#include "game/fight/GameUIPanelSpace.h"
#include "game/framework/UILayers.h"
#include "game/shooter/EnergySkill.h"
#include "game/shooter/PlayerController.h"

namespace game {

namespace fightui {

namespace {
// The fight camera comes first and the main camera stands in for it; the result can still be null,
// which ScreenOfBoardWorld handles.
const engine::Camera* BoardCamera() {
    const engine::Camera* cam = UILayers::GameFightCamera.get();
    return cam ? cam : engine::Camera::main();
}
const engine::Canvas* CanvasOf(const engine::Transform* t) {
    const engine::Canvas* c = t ? t->gameObject()->GetComponentInParent<engine::Canvas>() : nullptr;
    // A nested canvas is traced up to its root, so camera and scale are read from the outermost
    // one.
    return c ? c->rootCanvas() : nullptr;
}
}  // namespace

const engine::Camera* CanvasCamera(const engine::Transform* t) {
    const engine::Canvas* c = CanvasOf(t);
    return c ? c->eventCamera() : nullptr;
}

float CanvasScaleX(const engine::Transform* t) {
    const engine::Canvas* c = CanvasOf(t);
    return c ? c->transform()->lossyScale().x : 1.0f;
}

engine::Vector2 ScreenOfBoardWorld(engine::Vector3 world) {
    if (const engine::Camera* cam = BoardCamera()) {
        const engine::Vector3 s = cam->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    // The inverse of GameScreenLayout's camera-less view (half-height 5 on the origin).
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    // A half-height of 5 makes the view 10 units tall. On a 1080 x 1920 screen a unit is 192
    // pixels, so world (1, 2) lands at 540 + 192 = 732 and 960 + 384 = 1344.
    const float pixelsPerUnit = h / 10.0f;
    return {world.x * pixelsPerUnit + w * 0.5f, world.y * pixelsPerUnit + h * 0.5f};
}

engine::Vector3 BoardWorldOfScreen(engine::Vector2 screen) { return GameScreenLayout::ScreenToWorld(screen); }

engine::Vector2 ScreenOfCanvasWorld(const engine::Transform* t, engine::Vector3 world) {
    if (const engine::Camera* cam = CanvasCamera(t)) {
        const engine::Vector3 s = cam->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    return {world.x, world.y};
}

engine::Vector3 CanvasWorldOfScreen(const engine::Transform* t, engine::Vector2 screen) {
    return engine::UIGeometry::ScreenToWorldPoint(CanvasCamera(t), screen);
}

}  // namespace fightui

void GameUIPanel::PlaceTopBar() {
    auto* bg = Img_TopBg.get();
    if (!bg) return;
    engine::Transform* t = bg->transform();
    const engine::Vector2 top = fightui::ScreenOfBoardWorld(GameScreenLayout::GetTopLeftWorld(0));
    // Placed again only once the board's top, the screen or some transform moved since.
    const TopBarPlacement now{top, engine::Screen::width(), engine::Screen::height(), engine::TransformChangeCount()};
    if (now == m_topBarPlaced) return;
    engine::Vector3 p = t->position();
    // Only the height is taken from the board; x and z keep the panel's own layout.
    p.y = fightui::CanvasWorldOfScreen(t, top).y;
    t->SetPosition(p);
    if (engine::Transform* banner = transform()->Find("Panel/Top/ADBanner")) {
        engine::RectTransform* rt = banner->gameObject()->rectTransform();
        // Read after the bar has moved, since the strip's height is the bar's new distance below
        // its anchor: an anchored y of -120 gives a strip 120 high.
        const float below = -bg->gameObject()->rectTransform()->anchoredPosition().y;
        rt->SetSizeDelta({rt->sizeDelta().x, below});
    }
    m_topBarPlaced = now;
    m_topBarPlaced.transforms = engine::TransformChangeCount();  // its own moves are in place
}

namespace {
// The energy gauge's picture; without a gauge, the shooter it sits beside.
engine::Vector3 GaugeImagePosition() {
    if (EnergySkill* gauge = EnergySkill::Instance.get(); gauge && gauge->EnergyProgressImage)
        return gauge->EnergyProgressImage->position();
    GameLayer* layer = GameLayer::Instance.get();
    auto* pc = layer ? dynamic_cast<PlayerController*>(&layer->Shooter()) : nullptr;
    if (pc && pc->shooter) return pc->shooter->transform()->position();
    if (pc) return pc->transform()->position();
    return {0, 0, 0};
}
}  // namespace

void GameUIPanel::SetAniNode() {
    engine::Transform* left = Obj_Left.get();
    if (!left) return;
    engine::Vector3 gauge = GaugeImagePosition();
    // Raised by 2 board units before the conversion, so the gap scales with the fight camera's
    // view and not with the canvas.
    gauge.y += 2;
    engine::Vector3 p = left->position();
    p.y = fightui::CanvasWorldOfScreen(left, fightui::ScreenOfBoardWorld(gauge)).y;
    left->SetPosition(p);
}

float GameUIPanel::LeftEdgeX(bool movedOut) const {
    const engine::Transform* t = transform();
    // The inset is in canvas units and is scaled to world units. At a canvas scale of 0.5 it is 25
    // to the right of the edge, or 25 to the left when moved out.
    const float inset = (movedOut ? -50.0f : 50.0f) * fightui::CanvasScaleX(t);
    return inset + fightui::CanvasWorldOfScreen(t, {0, 0}).x;
}

void GameUIPanel::OnUpdateHeadAlpha(EventArgs& args) {
    // Both arguments are optional: the alpha defaults to fully visible and the duration to 0.2.
    const float alpha = args.GetOr<float>(0, 1.0f);
    const float duration = args.GetOr<float>(1, 0.2f);
    if (auto* g = headNodeCanvasGroup.get()) engine::DOFade(g, alpha, duration);
    MoveAdButtonsSideways(alpha, duration);
}

void GameUIPanel::MoveAdButtonsSideways(float alpha, float duration) {
    // Any alpha below 1 counts as moved out. At 0.5 the head fades halfway, but the buttons leave
    // the screen and the left column fades to 0.
    const float x = LeftEdgeX(alpha < 1);
    if (engine::Transform* b = ExBtn_EnergyAd.get()) engine::DOMoveX(b, x, duration);
    if (auto* g = leftCanvasGroup.get()) engine::DOFade(g, alpha < 1 ? 0.0f : 1.0f, 0.15f);
    // An inactive add-balls button is left where it is; ShowAddBallAdButton sets its x when it
    // appears.
    if (engine::Transform* b = ExBtn_AddAd.get(); b && b->gameObject()->activeSelf()) engine::DOMoveX(b, x, duration);
}

}  // namespace game
