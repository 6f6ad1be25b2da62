#pragma once
// The frame-rate display: frames over each half second, rounded half to even,
// drawn as a red 30-pixel label at (40, 0) over the whole frame by the
// screen's immediate-mode pass. Nothing is allocated per frame.

#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/render/TextStyle.h"

namespace engine {
class GameObject;
class ImmediateGui;
}  // namespace engine

namespace game {

class FPS : public engine::Component {
    ENGINE_COMPONENT(FPS)
public:
    FPS() = default;
    FPS(const FPS& o) : engine::Component(o), updateInterval(o.updateInterval) {}

    // The object's FPS, added when it has none.
    static FPS* GetOrAdd(engine::GameObject* go);
    // "{0:F2} FPS" of frames / seconds rounded half to even ("60.00 FPS").
    static void Format(int frames, float seconds, std::string& out);

    float updateInterval = 0.5f;
    int frames = 0;
    std::string strFPSValue;
    float timeLeft = 0;

    // Counts one frame of this many seconds.
    void Tick(float deltaTime);

    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void Serialize(engine::PropertyVisitor& v) override;

private:
    void OnGUI(engine::ImmediateGui& gui);
    int m_client = 0;
    engine::TextStyle m_style;
};

}  // namespace game
