/*
 * Plays the panel as one timed sequence. OnPanelStart reads the arguments and prepares the first
 * picture, Fly lays out the steps, Merge rewrites the amount partway through, and Leave and Landed
 * bring the flight to its end. The steps reach the panel through a Ref that they test, so one that
 * fires after the panel is gone does nothing. Whichever of Leave, Landed or OnPanelDestroy ends
 * the panel moves the stored action out, and m_landed keeps the destroy handler from ending it a
 * second time.
 */
#include "game/tutorial/TaskIconMaskPanel.h"

#include <utility>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "game/data/TaskDataManager.h"
#include "game/framework/PanelMgr.h"
#include "game/framework/ui/TransformUIHelper.h"
#include "game/rewards/TaskBanner.h"
#include "game/ui/effects/UIEffectSpawner.h"

namespace game {

using engine::Transform;
using engine::Vector3;

namespace {

void InputOn(bool on) {
    if (PanelMgr::bCheckExist()) PanelMgr::Instance().EnableUIEventSystem(on);
}

void SetShown(const engine::Ref<Transform>& t, bool on) {
    if (t) t->gameObject()->SetActive(on);
}

// Null in, null out, so callers can pass the result of a Find straight in and test only the
// component.
template <class T> T* PartOf(Transform* t) { return t ? t->gameObject()->GetComponent<T>() : nullptr; }

void SetGroupAlpha(Transform* t, float a) {
    if (auto* g = PartOf<engine::CanvasGroup>(t)) g->SetAlpha(a);
}

void SetImageAlpha(Transform* t, float a) {
    if (auto* img = PartOf<engine::Image>(t)) {
        engine::Color c = img->color();
        c.a = a;
        img->SetColor(c);
    }
}

// A squash or stretch: to `to` in 0.15 s, an optional hold, back to `rest` in 0.15 s.
void Squash(Transform* t, Vector3 to, Vector3 rest, float hold) {
    // The scale is absolute, so each caller passes the node's own resting scale: 0.35 for the
    // badge, 1 for the multiplier text, 2 for the icon. Without a hold it lasts 0.3 s, with a hold
    // of 0.1 it lasts 0.4 s.
    if (!t) return;
    auto seq = engine::Tweens::NewSequence().Append(engine::DOScale(t, to, 0.15f));
    if (hold > 0) seq.AppendInterval(hold);
    seq.Append(engine::DOScale(t, rest, 0.15f));
}

}  // namespace

void TaskIconMaskPanel::Awake() {
    InitUIComponents();
    BasePanel::Awake();
}

void TaskIconMaskPanel::InitUIComponents() {
    Transform* t = transform();
    Trans_Item = t->Find("Trans_Item");
    Trans_wupin_yulan = t->Find("Trans_Item/Trans_wupin_yulan");
    Trans_TaskIcon = t->Find("Trans_Item/Trans_TaskIcon");
    Trans_pearlRushIcon = t->Find("Trans_Item/Trans_pearlRushIcon");
    Transform* icon = Trans_TaskIcon.get();
    // The badge parts and the text are looked up under the icon, so they scale and fly with it.
    // Without an icon they stay null and the later steps skip them.
    tPai1 = icon ? icon->Find("pai1") : nullptr;
    tPai2 = icon ? icon->Find("pai2") : nullptr;
    Img_Icon = PartOf<engine::Image>(t->Find("Trans_Item/Trans_TaskIcon/Img_Icon"));
    Txt_amount = PartOf<engine::Text>(t->Find("Trans_Item/Trans_TaskIcon/Txt_amount"));
    TxtRedouble = PartOf<engine::Text>(icon ? icon->Find("txtRedouble") : nullptr);
}

void TaskIconMaskPanel::OnPanelStart(Transform* self) {
    BasePanel::OnPanelStart(self);
    const Args& a = args();
    taskCollectAmount = TransformUIHelper::GetArg<int32_t>(a, 0, 0);
    onCallBack = TransformUIHelper::GetArg<std::function<void()>>(a, 1, nullptr);

    InputOn(false);  // the banner switches it on when it takes over
    if (Trans_Item) Trans_Item->SetLocalScale({1, 1, 1});
    for (Transform* x : {Trans_wupin_yulan.get(), Trans_TaskIcon.get()})
        if (x) x->SetLocalScale({0, 0, 0});

    TaskDataManager& tasks = TaskDataManager::Instance();
    // With no current task, or a type other than 1 and 2, the image keeps the sprite it already
    // has.
    if (const TaskConfig* row = tasks.GetCurrentTaskConfig(); row && Img_Icon) {
        if (row->TaskType == 1) Img_Icon->SetSprite(kRedBall);
        else if (row->TaskType == 2) Img_Icon->SetSprite(kStar);
    }
    const int32_t redouble = tasks.playerTaskData ? tasks.playerTaskData->redouble : 0;
    // The text below uses the raw value while the arithmetic uses this one. A redouble of 0 would
    // read "X0", but m is then 1 and the text is hidden; m is never below 1, so the division is
    // defined.
    const int32_t m = EffectiveMultiplier(redouble);
    m_multiplied = m > 1;
    if (engine::Text* x = TxtRedouble.get()) {
        x->SetText(engine::Format("X{0}", redouble));
        x->gameObject()->SetActive(m_multiplied);
        if (m_multiplied) x->SetColor(kRedoubleColor);
    }
    SetShown(tPai1, m_multiplied);
    SetShown(tPai2, false);
    // Shows the amount before multiplying; Merge later shows the full one. With 30 brought home
    // and a redouble of 3 it reads 10, then 30. The division drops any remainder.
    if (Txt_amount) Txt_amount->SetText(engine::ToText(taskCollectAmount / m));
    Fly();
}

void TaskIconMaskPanel::Fly() {
    SetShown(Trans_pearlRushIcon, false);
    SetShown(Trans_TaskIcon, true);
    for (Transform* x : {Trans_wupin_yulan.get(), Trans_TaskIcon.get()})
        if (x) x->SetLocalScale({0, 0, 0});
    if (m_multiplied) {
        // The badge and the text are active but transparent here; the step at 0.66 s fades them
        // in.
        SetImageAlpha(tPai1.get(), 0);
        SetGroupAlpha(TxtRedouble ? TxtRedouble->transform() : nullptr, 0);
        // The amount, the badge and the multiplier text are all children of the icon, so this
        // local position can serve directly as the target of their jumps.
        if (Txt_amount) m_mergePoint = Txt_amount->transform()->localPosition();
    }
    engine::Ref<TaskIconMaskPanel> me(this);
    auto call = [me](void (TaskIconMaskPanel::*fn)()) {
        return [me, fn] {
            if (TaskIconMaskPanel* p = me.get()) (p->*fn)();
        };
    };
    // The intervals below add up to LeaveTime in the header: 0.2 + 0.16 + 0.5 = 0.86 s plain, and
    // 0.3 + 0.3 + 0.4 + 0.3 = 1.3 s more with a multiplier, 2.16 s. Change both together. Tweens
    // started inside a callback do not lengthen the sequence.
    engine::Sequence seq = engine::Tweens::NewSequence().SetLink(this);
    seq.AppendInterval(0.2f).AppendCallback([me] {
        TaskIconMaskPanel* p = me.get();
        if (!p) return;
        if (Transform* b = p->Trans_wupin_yulan.get()) engine::DOScale(b, 75, 0.4f).SetEase(engine::Ease::OutBounce);
        if (Transform* i = p->Trans_TaskIcon.get()) engine::DOScale(i, 2, 0.4f).SetEase(engine::Ease::OutBounce);
    });
    // Counted from the start of the 0.4 s growth, not from its end, so the burst plays while the
    // icon is still bouncing.
    seq.AppendInterval(0.16f).AppendCallback([me] {
        if (TaskIconMaskPanel* p = me.get(); p && p->Trans_Item)
            UIEffectSpawner::Spawn(kBoomEffect, p->Trans_Item.get(), Vector3{0, 0, 0}, 1.1f);
    });
    if (m_multiplied) {
        seq.AppendInterval(0.3f).AppendCallback([me] {
            TaskIconMaskPanel* p = me.get();
            if (!p) return;
            Transform* badge = p->tPai1.get();
            Transform* x = p->TxtRedouble ? p->TxtRedouble->transform() : nullptr;
            if (auto* img = PartOf<engine::Image>(badge)) engine::DOFade(img, 1, 0.3f);
            if (auto* g = PartOf<engine::CanvasGroup>(x)) engine::DOFade(g, 1, 0.3f);
            Squash(badge, {0.42f, 0.28f, 0.35f}, {0.35f, 0.35f, 0.35f}, 0);
            Squash(x, {1.2f, 0.8f, 1}, {1, 1, 1}, 0);
        });
        seq.AppendInterval(0.3f).AppendCallback([me] {
            TaskIconMaskPanel* p = me.get();
            if (!p) return;
            Transform* badge = p->tPai1.get();
            Transform* x = p->TxtRedouble ? p->TxtRedouble->transform() : nullptr;
            // Squash with its hold takes 0.15 + 0.1 + 0.15 = 0.4 s, the same as the jump below and
            // the interval before Merge, so badge and text arrive back at rest just as they are
            // hidden.
            Squash(badge, {0.28f, 0.42f, 0.35f}, {0.35f, 0.35f, 0.35f}, 0.1f);
            Squash(x, {0.8f, 1.2f, 1}, {1, 1, 1}, 0.1f);
            for (Transform* t : {x, badge})
                if (t) engine::DOLocalJump(t, p->m_mergePoint, 80, 1, 0.4f).SetEase(engine::Ease::InOutSine);
        });
        seq.AppendInterval(0.4f).AppendCallback(call(&TaskIconMaskPanel::Merge));
        seq.AppendInterval(0.3f);
    }
    seq.AppendInterval(0.5f).AppendCallback([me] {
        TaskIconMaskPanel* p = me.get();
        if (!p) return;
        if (auto* own = p->gameObject()->GetComponent<engine::Image>()) own->SetColor({0, 0, 0, 0});
        // Only the image component goes off. Deactivating the node would hide the icon too, which
        // is its child and still has to fly.
        if (auto* img = PartOf<engine::Image>(p->Trans_Item.get())) img->SetEnabled(false);
        SetShown(p->Trans_wupin_yulan, false);
        if (TaskBanner* banner = TaskBanner::Instance()) banner->TaskCanvasOverrideSorting(false);
    });
    seq.AppendCallback(call(&TaskIconMaskPanel::Leave));
}

void TaskIconMaskPanel::Merge() {
    SetImageAlpha(tPai1.get(), 0);
    SetGroupAlpha(TxtRedouble ? TxtRedouble->transform() : nullptr, 0);
    if (engine::Text* amount = Txt_amount.get()) {
        amount->SetColor(kMergedColor);
        amount->SetText(engine::ToText(taskCollectAmount));
        if (auto* outline = amount->gameObject()->GetComponent<engine::Outline>())
            outline->SetEffectColor(kMergedOutline);
    }
    if (Transform* node = transform()->Find("ParticleNode2"))
        UIEffectSpawner::Spawn(kBoomEffect, node, {0, 0, 0}, 0.7f);
    Squash(Trans_TaskIcon.get(), {2.2f, 1.8f, 2}, {2, 2, 2}, 0);
}

void TaskIconMaskPanel::Leave() {
    TaskBanner* banner = TaskBanner::Instance();
    Transform* target = banner && banner->Img_TaskTargetIcon ? banner->Img_TaskTargetIcon->transform() : nullptr;
    Transform* icon = Trans_TaskIcon.get();
    if (!banner || !target || !icon) {
        // Nothing to land on: input back, the action, close.
        m_landed = true;
        InputOn(true);
        // The action is taken out before the close so that it does not depend on the panel's
        // members afterwards. A moved-from std::function has no specified content, hence the
        // explicit null.
        auto cb = std::move(onCallBack);
        onCallBack = nullptr;
        ClosePanel();
        if (cb) cb();
        return;
    }
    if (auto* g = PartOf<engine::CanvasGroup>(Txt_amount ? Txt_amount->transform() : nullptr))
        engine::DOFade(g, 0, 0.6f);
    // Scaling ends 0.2 s before the move does, so the icon arrives already at the target's size.
    // InBack first pulls it slightly away from the target.
    engine::DOScale(icon, target->localScale(), 0.6f);
    engine::Ref<TaskIconMaskPanel> me(this);
    engine::DOMove(icon, target->position(), 0.8f).SetEase(engine::Ease::InBack).OnComplete([me] {
        if (TaskIconMaskPanel* p = me.get()) p->Landed();
    });
}

void TaskIconMaskPanel::Landed() {
    // Set before ClosePanel, so that a destroy caused by the close finds the work done and returns
    // at once.
    m_landed = true;
    auto cb = std::move(onCallBack);
    onCallBack = nullptr;
    // Asked for again because 0.8 s have passed since Leave, and the banner may have gone in that
    // time.
    TaskBanner* banner = TaskBanner::Instance();
    ClosePanel();
    if (banner) banner->AddTaskExp(std::move(cb));
    else {
        InputOn(true);
        if (cb) cb();
    }
}

void TaskIconMaskPanel::OnPanelDestroy() {
    if (m_landed) return;
    // Gone before the landing: input comes back and the chain goes on.
    InputOn(true);
    // Moved out and cleared before the call, so the action cannot run twice from here.
    auto cb = std::move(onCallBack);
    onCallBack = nullptr;
    if (cb) cb();
}

}  // namespace game
