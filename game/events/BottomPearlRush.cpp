/*
 * Shows the multiplier steps as pairs of images, one unlit and one lit, and moves an icon along
 * them. A PearlRushMultipleChange notification first lights the step the level was entered with,
 * seats the icon there after 0.2 s, and after 1 s may light the new step and let the icon jump to
 * it. Marker is the one mapping from a multiplier to its images, and both the lighting and the
 * icon's target go through it.
 */
#include "game/events/BottomPearlRush.h"

#include "engine/tween/TweenShortcuts.h"
#include "game/events/PearlRushManager.h"
#include "game/framework/UIEventIds.h"

namespace game {

void BottomPearlRush::BindFields(modules::UIBinder& b) {
    ItemBase::BindFields(b);
    UI_BIND(b, Img_multiple_1);
    UI_BIND(b, Img_multiple_2);
    UI_BIND(b, Img_multiple_4);
    UI_BIND(b, Img_multiple_6);
    UI_BIND(b, Img_multiple_10);
    UI_BIND(b, Img_multiple_1_1);
    UI_BIND(b, Img_multiple_2_1);
    UI_BIND(b, Img_multiple_4_1);
    UI_BIND(b, Img_multiple_6_1);
    UI_BIND(b, Img_multiple_10_1);
    UI_BIND(b, Img_Icon);
}

void BottomPearlRush::InitUI() { AutoBindingUI(); }

std::vector<uint32_t>& BottomPearlRush::GetNotifyList() {
    notifyList = {UIEventIds::PearlRushMultipleChange};
    return notifyList;
}

// Gives nullptr for a multiplier that is not a step, such as 3, and also for an image that was not
// bound, so callers test the result.
engine::Image* BottomPearlRush::Marker(int32_t multiplier, bool lit) {
    switch (multiplier) {
        case 1: return (lit ? Img_multiple_1_1 : Img_multiple_1).get();
        case 2: return (lit ? Img_multiple_2_1 : Img_multiple_2).get();
        case 4: return (lit ? Img_multiple_4_1 : Img_multiple_4).get();
        case 6: return (lit ? Img_multiple_6_1 : Img_multiple_6).get();
        case 10: return (lit ? Img_multiple_10_1 : Img_multiple_10).get();
        default: return nullptr;
    }
}

void BottomPearlRush::SetMultipleUI(int32_t multiplier) {
    for (int32_t step : {1, 2, 4, 6, 10}) {
        // The two images of a step are switched in opposite directions: for 4, the lit image shows
        // at 4 and the unlit one at the other four. A value that is no step, such as 3, leaves all
        // five unlit.
        if (engine::Image* m = Marker(step, false)) m->gameObject()->SetActive(step != multiplier);
        if (engine::Image* m = Marker(step, true)) m->gameObject()->SetActive(step == multiplier);
    }
}

// Takes x from the step's lit image but y from the icon itself, so the icon keeps its own height.
// An unknown step gives x = 0.
engine::Vector3 BottomPearlRush::GetStepPosition(int32_t multiplier) {
    const float iconY = Img_Icon ? Img_Icon->transform()->localPosition().y : 0.0f;
    engine::Image* lit = Marker(multiplier, true);
    if (!lit) return {0, iconY, 0};
    engine::Vector3 p = lit->transform()->localPosition();
    p.y = iconY;
    return p;
}

void BottomPearlRush::PlayMoveAnimation(int32_t endStep) {
    SetMultipleUI(endStep);
    // The jump's target is read a frame after the images were switched, not at the time of the
    // call.
    NextFrame([this, endStep] {
        if (Img_Icon) engine::DOLocalJump(Img_Icon->transform(), GetStepPosition(endStep), 50, 1, 0.5f);
    });
}

void BottomPearlRush::OnNotify(UIEventArgs& e) {
    if (e.name != UIEventIds::PearlRushMultipleChange) return;
    // Slot 0 says whether to animate and slot 2 holds the new step; a slot of another type counts
    // as false and as step 1.
    const bool save = e.param.Is<bool>(0) && e.param.Get<bool>(0);
    const int32_t end = e.param.Is<int>(2) ? e.param.Get<int>(2) : 1;
    const int32_t start = PearlRushManager::Instance()._enterGameMultiple;
    SetMultipleUI(start);
    Delay(
        [this, start] {
            if (Img_Icon) Img_Icon->transform()->SetLocalPosition(GetStepPosition(start));
        },
        0.2f);
    // With a start of 2 and an end of 6, step 2 is lit at once and step 6 after 1 s if save is
    // set. An end of 1 schedules nothing, and the strip stays on the starting step.
    if (end != 1)
        Delay(
            [this, save, end] {
                if (save) PlayMoveAnimation(end);
            },
            1.0f);
}

}  // namespace game
