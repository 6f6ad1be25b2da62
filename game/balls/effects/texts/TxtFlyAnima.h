#pragma once
// A "+n" text of the item animations: each call adds its steps after the ones
// already queued; the double text ends by destroying its object.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Text.h"

namespace game {

class TxtFlyAnima : public engine::Component {
    ENGINE_COMPONENT(TxtFlyAnima)
public:
    TxtFlyAnima() = default;
    TxtFlyAnima(const TxtFlyAnima& o) : Component(o) {}

    engine::Ref<engine::Text> m_Txt;
    engine::Sequence m_AniSeqence;  // spelled as the game spells it

    // "+n", then hidden and faded in over 0.2 s.
    void ShowUpAnimation(int n);
    // "+n" (green when asked), a pop, a rise of 50 over 1 s, then gone.
    void DoubleTxt(int n, bool green);

    void Awake() override;

private:
    // A sequence that starts when the queued steps are done (a running sequence
    // takes no more steps).
    engine::Sequence Continue();
};

}  // namespace game
