/*
 * Plays the hand-over of an in-level skill, running the caller's callback on the early exits as
 * well as at the landing. OnPanelStart reads the arguments and fixes both end points in interface
 * coordinates, SetupItem puts the item and its trail at the start point, and PlayItemFlight builds
 * the timed sequence. These steps share m_PosBoom1, m_PosBoom2 and m_Callback, so the points must
 * be set before the other two run.
 */
#include "game/fight/SkillItemAnimPanel.h"

#include <any>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "game/balls/effects/pools/EffectAnimation.h"
#include "game/board/GameLayer.h"
#include "game/fight/GameUIPanel.h"
#include "game/framework/PanelMgr.h"
#include "game/framework/UILayers.h"
#include "game/shooter/SkillItemIds.h"

namespace game {

using engine::Transform;
using engine::Vector3;

namespace {

// The pointer form of any_cast gives null on a type mismatch instead of throwing, so an argument
// that is neither a SkillType nor exactly an int ends as None.
SkillType SkillArg(const BasePanel::Args& args) {
    if (args.empty()) return SkillType::None;
    if (const auto* s = std::any_cast<SkillType>(&args[0])) return *s;
    if (const auto* i = std::any_cast<int>(&args[0])) return static_cast<SkillType>(*i);
    return SkillType::None;
}

}  // namespace

// Goes through screen space, because the board and the interface are drawn by different cameras.
// Without the fight camera the point comes back unchanged; without the interface camera the result
// is the raw screen point with z set to 0.
Vector3 SkillItemAnimPanel::BoardToUi(Vector3 world) {
    const engine::Camera* fight = UILayers::GameFightCamera.get();
    if (!fight) return world;
    const Vector3 screen = fight->WorldToScreenPoint(world);
    if (const engine::Camera* ui = UILayers::ui_camera.get()) return ui->ScreenToWorldPoint(screen);
    return {screen.x, screen.y, 0};
}

void SkillItemAnimPanel::Awake() {
    InitUIComponents();
    BasePanel::Awake();
}

void SkillItemAnimPanel::InitUIComponents() {
    m_Frame = transform()->Find("Frame");
    if (m_Frame) {
        m_TranBoom1 = m_Frame->Find("Boom1");
        m_TranBoom2 = m_Frame->Find("Boom2");
    }
}

void SkillItemAnimPanel::RunCallback() {
    auto cb = std::move(m_Callback);
    // A moved-from std::function has an unspecified value, so it is cleared explicitly. Clearing
    // before the call also means a second or nested RunCallback finds nothing to run.
    m_Callback = nullptr;
    if (cb) cb();
}

void SkillItemAnimPanel::OnPanelStart(Transform*) {
    const Args& a = args();
    m_SkillType = SkillArg(a);
    if (a.size() > 1)
        if (const auto* cb = std::any_cast<std::function<void()>>(&a[1])) m_Callback = *cb;
    auto* ui = dynamic_cast<GameUIPanel*>(PanelMgr::Instance().GetPanelById("GameUIPanel"));
    m_GameUIPanel = ui;
    if (!ui || !ui->isShown()) {
        RunCallback();
        ClosePanel();
        return;
    }
    if (Transform* but = ui->GetSkillButByID(SkillItemIds::GetSkillItemId(m_SkillType))) m_PosBoom1 = but->position();
    // The 0.57 offset is in board units, so it is added before the conversion; added afterwards it
    // would be measured on the interface's scale.
    if (GameLayer* layer = GameLayer::Instance.get(); layer && layer->playerController)
        m_PosBoom2 = BoardToUi(layer->playerController->transform()->position() + Vector3{0, 0.57f, 0});
    SetupItem();
    PlayItemFlight();
}

void SkillItemAnimPanel::SetupItem() {
    if (m_TranBoom1) m_TranBoom1->SetPosition(m_PosBoom1);
    if (m_TranBoom2) m_TranBoom2->SetPosition(m_PosBoom2);
    const std::string name = SkillTypeName(m_SkillType);
    // The item is the child of the frame named after the skill. When there is none, PlayItemFlight
    // takes its early exit.
    m_TranSkelItem = m_Frame ? m_Frame->Find(name) : nullptr;
    if (Transform* item = m_TranSkelItem.get()) {
        item->SetPosition(m_PosBoom1);
        if (Transform* skel = item->Find("SkelItem"))
            if (auto* g = skel->gameObject()->GetComponent<engine::SkeletonGraphic>()) {
                g->Initialize(true);
                g->state().SetAnimation(0, "idle", true);
            }
    }
    if (engine::GameObject* trail = engine::Resources::Instantiate(kTrail, m_Frame.get())) {
        m_TranTail = trail->transform();
        m_TranTail->SetPosition(m_PosBoom1);
    }
}

void SkillItemAnimPanel::PlayItemFlight() {
    Transform* item = m_TranSkelItem.get();
    if (!item) {
        // No item skeleton for the skill: the shooter still gets it, and the panel goes.
        engine::Log::Warning("SkillItemAnimPanel: no item for skill " + SkillTypeName(m_SkillType) +
                             "; handed over at once");
        RunCallback();
        ClosePanel();
        return;
    }
    engine::Ref<SkillItemAnimPanel> self(this);
    engine::Sequence seq = engine::Tweens::NewSequence().SetLink(this);
    // The tweens started in this callback are not part of the sequence. They run on their own for
    // kJumpTime, which is why the landing callback sits at that same time.
    seq.AppendCallback([self] {
        SkillItemAnimPanel* me = self.get();
        if (!me) return;
        if (EffectAnimation* fx = EffectAnimation::Instance.get())
            fx->PlayClickPropEffect(me->m_PosBoom1.x, me->m_PosBoom1.y);
        Transform* it = me->m_TranSkelItem.get();
        it->gameObject()->SetActive(true);
        engine::DOJump(it, me->m_PosBoom2, kJumpPower, 1, kJumpTime).SetLink(me);
        // The turn takes 0.36 s, so the item is upright again before it lands at 0.6 s.
        // FastBeyond360 keeps the full circle; a shortest-path turn to -360 degrees would not move
        // at all.
        engine::DOLocalRotate(it, {0, 0, -360}, 0.36f, engine::RotateMode::FastBeyond360)
            .SetEase(engine::Ease::OutSine)
            .SetLink(me);
        engine::DOScale(it, 0.4f, kJumpTime).SetLink(me);
        if (Transform* tail = me->m_TranTail.get())
            engine::DOJump(tail, me->m_PosBoom2, kJumpPower, 1, kJumpTime).SetLink(me);
    });
    seq.InsertCallback(kJumpTime, [self] {
        SkillItemAnimPanel* me = self.get();
        if (!me) return;
        // The skill is handed over first and does not depend on the effect singleton or the item
        // being there.
        me->RunCallback();
        if (EffectAnimation* fx = EffectAnimation::Instance.get())
            fx->PlayPushPropEffect(me->m_PosBoom2.x, me->m_PosBoom2.y);
        if (Transform* it = me->m_TranSkelItem.get()) it->gameObject()->SetActive(false);
    });
    seq.InsertCallback(kCloseTime, [self] {
        // ClosePanel also plays the close sound, so a panel already being destroyed must not call
        // it again.
        if (SkillItemAnimPanel* me = self.get(); me && !me->gameObject()->IsDestroying()) me->ClosePanel();
    });
}

}  // namespace game
