#pragma once
// The view of one click-guide step: a dark mask ("Mask", the engine's hole
// mask) with a light hole ("ImgLightMask"), a pulsing finger ("Finger" with
// "ImgFinger"), a tip frame ("ImgFrame" with "Text") and an invisible catcher
// ("ButClick") over the guided control. It also keeps what its touch needs:
// the swipe of the aim guides and how to lower the control it raised above the
// mask. Drop() lowers and stops everything; it runs on the touch, when a newer
// guide replaces the view, when the overlay goes and when the level restarts.

#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"
#include "game/data/GuidanceConfigRow.h"

namespace game {

class GuidanceUIPanel;

class GuideClickMask {
public:
    explicit GuideClickMask(engine::Transform* root);
    ~GuideClickMask();
    GuideClickMask(const GuideClickMask&) = delete;
    GuideClickMask& operator=(const GuideClickMask&) = delete;

    engine::Ref<engine::Transform> m_Trans;
    engine::Ref<engine::Transform> ImgLightMask;
    engine::Ref<engine::Transform> Mask;
    engine::Ref<engine::Transform> GridParents;  // no guide sets it
    engine::Ref<engine::Transform> Finger;
    engine::Ref<engine::Transform> ImgFrame;
    engine::Ref<engine::Transform> ButClick;
    engine::Sequence m_twSquence;

    void PlayFingerPulse(engine::Transform* target);
    void StopFingerPulse();

    // The guide record and the id's own record.
    GuidanceStepConfig guidDetail;
    engine::Ref<GuidanceUIPanel> m_Panel;
    std::function<void()> onAnimationAction;  // ids 1, 2: the swipe
    engine::Sequence Seqence;                 // (sic) the running swipe
    engine::Ref<engine::Transform> skillBut;   // the guided control
    int originalLayer = 0;

    // Puts the control back below the mask (once) and stops the pulse and swipe.
    void Drop();
    void StopSwipe();
    // How to lower the raised control; run once by Drop.
    std::function<void()> m_lower;
};

}  // namespace game
