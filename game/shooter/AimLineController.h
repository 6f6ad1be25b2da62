#pragma once
// The aim line: one stretched line sprite per straight segment of the traced
// path and a particle marker at the end of each, in the variant that fits the
// ball about to be shot. Segments and markers are made on demand from the first
// of each and kept for reuse (hidden, or moved out of view) for the level.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace game {

class BaseBall;

// Picks the line variant (a child) of one segment.
class AimLineColor : public engine::Component {
    ENGINE_COMPONENT(AimLineColor)
public:
    static constexpr const char* kFallback = "fx2_line";
    void SetColor(const BaseBall* ball);
};

// Picks the particle variant of one marker (children of its "fx_fuzhuxian_lizi").
class AimParticle : public engine::Component {
    ENGINE_COMPONENT(AimParticle)
public:
    static constexpr const char* kRoot = "fx_fuzhuxian_lizi";
    static constexpr const char* kSkill = "fx_fuzhuX";
    void SetColor(const BaseBall* ball);
};

class AimLineController : public engine::Component {
    ENGINE_COMPONENT(AimLineController)
public:
    AimLineController() = default;
    AimLineController(const AimLineController& o) : engine::Component(o) {}

    engine::Ref<engine::Transform> trans_AimLine;
    engine::Ref<engine::Transform> trans_Particle;
    engine::Ref<engine::GameObject> AimLine;
    engine::Ref<engine::GameObject> Particle;
    engine::Ref<engine::SpriteRenderer> spriteLine;
    float lineSize = 1;
    std::vector<engine::Ref<engine::GameObject>> aimLines;
    std::vector<engine::Ref<engine::GameObject>> aimParticles;

    // Draws the path (the ball's position, then one point per ray hit) from start;
    // a Rocket's one segment is drawn four times as long (the point moved with it).
    void ShowAimLine(const BaseBall* ball, std::vector<engine::Vector3>& points, engine::Vector3 start);
    void HideAll();

    void Awake() override;
};

}  // namespace game
