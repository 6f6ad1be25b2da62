/*
 * Flies one of two icons onto its home-page button and then reports completion. OnPanelStart reads
 * the arguments, shrinks the icons to nothing and picks the icon, the target and the side; Fly
 * builds two timelines that start together, one squashing and stretching the icon, the other
 * fading it in and jumping it to the button. The routes through the code end in Done, which closes
 * the overlay and runs the caller's action a single time.
 */
#include "game/tutorial/ActivityIconMaskPanel.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/UITweens.h"
#include "game/framework/UILayers.h"
#include "game/framework/ui/TransformUIHelper.h"
#include "game/home/MainHomeUIPanel.h"
#include "game/ui/effects/UIEffectSpawner.h"

namespace game {

using engine::Transform;
using engine::Vector3;

// The offset is scaled by the popup layer because the positions are world positions. With popScale
// 0.5 the offset is 60, so a target at x 300 gives 360 on the right or 240 on the left.
engine::Vector3 ActivityIconMaskPanel::StartBeside(Vector3 target, float popScale, bool toTheRight) {
    const float dx = kSideOffset * popScale;
    return {toTheRight ? target.x + dx : target.x - dx, target.y, target.z};
}

void ActivityIconMaskPanel::OnPanelStart(Transform* self) {
    BasePanel::OnPanelStart(self);
    const Args& a = args();
    onCallBack = TransformUIHelper::GetArg<std::function<void()>>(a, 0, nullptr);
    playActionName = TransformUIHelper::GetArg<std::string>(a, 1, std::string());
    isPop = TransformUIHelper::GetArg<bool>(a, 2, false);

    Transform* t = transform();
    Trans_Item = t->Find("Trans_Item");
    Transform* item = Trans_Item.get();
    Trans_wupin_yulan = item ? item->Find("Trans_wupin_yulan") : nullptr;
    Trans_pearlRushIcon = item ? item->Find("Trans_pearlRushIcon") : nullptr;
    Trans_energyRocket = item ? item->Find("Trans_EnergyRocket") : nullptr;
    if (item) item->SetLocalScale({1, 1, 1});
    for (Transform* x : {Trans_wupin_yulan.get(), Trans_pearlRushIcon.get(), Trans_energyRocket.get()})
        if (x) x->SetLocalScale({0, 0, 0});

    MainHomeUIPanel* home = MainHomeUIPanel::Instance();
    if (playActionName == "pearlRushWin") {
        Fly(Trans_pearlRushIcon.get(), home ? home->getPearlRushButton() : nullptr, true, nullptr);
    } else if (playActionName == "EnergyRocket") {
        // The page's animation can outlast this overlay, so the callbacks hold a Ref and do
        // nothing once it is gone.
        engine::Ref<ActivityIconMaskPanel> me(this);
        Fly(Trans_energyRocket.get(), home ? home->getEnergyRocketBtn() : nullptr, false, [me] {
            MainHomeUIPanel* page = MainHomeUIPanel::Instance();
            auto finish = [me] {
                if (ActivityIconMaskPanel* p = me.get()) p->Done();
            };
            // The home page is looked up again on landing, since it may have closed during the
            // flight. Without a page the finish runs at once, so the caller still gets its
            // completion.
            if (page) page->AnimationEnergyRrocket(finish);
            else finish();
        });
    } else {
        Done();
    }
}

void ActivityIconMaskPanel::Fly(Transform* icon, Transform* target, bool toTheRight,
                                std::function<void()> afterLanding) {
    // With no icon or no button there is nothing to animate; finishing here keeps the caller from
    // waiting for a flight that never starts.
    if (!icon || !target) {
        Done();
        return;
    }
    Transform* pop = UILayers::s_popPanel.get();
    const float s = pop ? pop->localScale().x : 1.0f;
    const Vector3 to = target->position();
    icon->gameObject()->SetActive(true);
    icon->SetPosition(StartBeside(to, s, toTheRight));
    icon->SetLocalScale({0, 0, 0});

    engine::Tweens::NewSequence()
        .SetLink(this)
        .Append(engine::DOScale(icon, 1.0f, 0.07f))
        .Append(engine::DOScale(icon, Vector3{1.2f, 0.8f, 1}, 0.05f))
        .Append(engine::DOScale(icon, Vector3{0.8f, 1.2f, 1}, 0.1f))
        .Append(engine::DOScale(icon, 1.0f, 0.08f))
        .Append(engine::DOScale(icon, Vector3{1.3f, 0.7f, 1}, 0.05f))
        .Append(engine::DOScale(icon, Vector3{0.7f, 1.3f, 1}, 0.05f))
        .AppendInterval(0.05f)
        .Append(engine::DOScale(icon, 1.0f, 0.05f))
        .AppendInterval(0.2f);

    engine::Ref<ActivityIconMaskPanel> me(this);
    engine::Ref<Transform> iconRef(icon), targetRef(target);
    engine::Sequence flight = engine::Tweens::NewSequence().SetLink(this);
    Transform* img = icon->Find("Img_Icon");
    // The interval stands in for the fade when there is no image, so the jump starts at the same
    // time either way.
    if (auto* g = img ? img->gameObject()->GetComponent<engine::Image>() : nullptr)
        flight.Append(engine::DOFade(g, 1, 0.2f));
    else flight.AppendInterval(0.2f);
    // The jump starts at 0.35 s and lands at 0.7 s, which is also the summed length of the squash
    // timeline above. Changing one set of durations means checking the other.
    flight.AppendInterval(0.15f).Append(engine::DOJump(icon, to, 1, 1, 0.35f)).AppendCallback([iconRef, targetRef] {
        if (Transform* i = iconRef.get()) i->gameObject()->SetActive(false);
        Transform* t = targetRef.get();
        if (!t) return;
        UIEffectSpawner::Spawn(kBoomEffect, t, Vector3{0, 0, 0}, 1.0f);
        engine::Tweens::NewSequence().Append(engine::DOScale(t, 0.8f, 0.05f)).Append(engine::DOScale(t, 1.0f, 0.05f));
    });
    // A given afterLanding takes over the duty of reaching Done, and isPop then has no effect.
    if (afterLanding) {
        flight.AppendCallback(std::move(afterLanding));
    } else {
        flight.AppendInterval(isPop ? 0.5f : 0.1f).AppendCallback([me] {
            if (ActivityIconMaskPanel* p = me.get()) p->Done();
        });
    }
}

void ActivityIconMaskPanel::Done() {
    if (m_done) return;
    m_done = true;
    // The action is moved to a local before the panel closes and runs last, so it no longer
    // depends on this object's members.
    auto cb = std::move(onCallBack);
    onCallBack = nullptr;
    if (!gameObject()->IsDestroying()) ClosePanel();
    if (cb) cb();
}

}  // namespace game
