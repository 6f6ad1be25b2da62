#pragma once
// A short text tip: it fades in, drifts to `mMoveY` while fading out and is
// destroyed 1.5 s after it appeared. Set it up right after creating it.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

namespace game {

class PopTxtTip : public engine::Component {
    ENGINE_COMPONENT(PopTxtTip)
public:
    static constexpr const char* kPath = "Prefabs/CommonPrefabs/PopTxtTip";
    static constexpr float kLifeTime = 1.5f;

    PopTxtTip() = default;
    PopTxtTip(const PopTxtTip& o) : Component(o), mMoveY(o.mMoveY) {}

    engine::Ref<engine::Text> TipTxt;
    float mMoveY = 200;

    void SetTipTxt(const std::string& text);
    void SetTipFontSize(int size);
    void SetTipContentSize(engine::Vector2 size);
    void SetTipColor(engine::Color color);
    void SetMoveY(float y) { mMoveY = y; }

    void Awake() override;
    // The sequence starts on the first frame, after the set-up calls.
    void Start() override;
    void Serialize(engine::PropertyVisitor& v) override;
};

}  // namespace game
