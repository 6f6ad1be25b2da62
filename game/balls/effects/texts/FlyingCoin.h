#pragma once
// One coin of a reward burst: it hops aside, flies to the coin counter and goes
// back to its pool (or is destroyed), calling back on arrival.

#include <functional>
#include <string>

#include "engine/animator/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"

namespace game {

class FlyingCoin : public engine::Component {
    ENGINE_COMPONENT(FlyingCoin)
public:
    static constexpr const char* kPath = "Prefabs/CommonPrefabs/FlyingCoin";
    static constexpr const char* kIdleState = "CoinIdle";

    FlyingCoin() = default;
    FlyingCoin(const FlyingCoin& o)
        : Component(o), mAutoRecycle(o.mAutoRecycle), coinIdleAni(o.coinIdleAni), coinRotateAni(o.coinRotateAni) {}

    bool mAutoRecycle = true;
    engine::Ref<engine::Image> mCoinImg;
    engine::Ref<engine::Animator> mCoinAnimator;
    // Scene data; the flight does not read them.
    std::string coinIdleAni;
    std::string coinRotateAni;

    // Starts the flight from near `start` to `target`; returns its nominal time.
    float PlayCoinImgAni(engine::Vector3 start, engine::Vector3 target, std::function<void()> onArrive);

    static constexpr float kFlightTime = 1.1f;

    void Awake() override;
    void Serialize(engine::PropertyVisitor& v) override;

private:
    void Arrive(const std::function<void()>& onArrive);
};

}  // namespace game
