#pragma once
// A coin text ("+" and the amount) over a burst of flying coins: it rises and
// fades in while the coins fly, fades out, and goes back to its pool with its
// text hidden and at its starting height.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"

namespace game {

class PopTxtCell : public engine::Component {
    ENGINE_COMPONENT(PopTxtCell)
public:
    static constexpr const char* kPath = "Prefabs/CommonPrefabs/PopTxtCell";

    PopTxtCell() = default;
    PopTxtCell(const PopTxtCell& o) : Component(o), mAutoRecycle(o.mAutoRecycle) {}

    bool mAutoRecycle = true;
    engine::Ref<engine::Text> mCoinTxt;

    // For `count` coins released `interval` s apart: t = (count − 1) × interval / 2;
    // rises 100 in 2t, fades in over 1.5t, then fades out over t.
    void PlayPopCoinAni(engine::Vector3 position, int amount, int count, float interval);

    void Awake() override;
    void Serialize(engine::PropertyVisitor& v) override;

private:
    void Finish();
    engine::Ref<engine::Outline> m_outline;
    engine::Sequence m_seq;
};

}  // namespace game
