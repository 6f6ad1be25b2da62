/*
 * Draws the aim path as stretched line segments with a marker at each segment's end. Awake finds
 * the two templates and measures the line sprite; ShowAimLine then hides everything, lays out one
 * segment and one marker per path point, and clones a template when the pool is too small. Finally
 * it passes the ball to AimLineColor and AimParticle on each pooled object, which switch on the
 * matching child through ActivateOnly. A segment's index under its parent ties it to its point, so
 * the children's order matters.
 */
#include "game/shooter/AimLineController.h"

#include <cmath>
#include <exception>
#include <string>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "game/balls/BaseBall.h"
#include "game/board/LevelManager.h"

namespace game {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

namespace {

// Hides every child whose name differs, so a name that matches nothing leaves the parent with no
// visible variant.
void ActivateOnly(Transform* parent, const std::string& name, bool logMissing) {
    if (!parent) return;
    Transform* chosen = nullptr;
    for (Transform* child : parent->children()) {
        const bool match = child->gameObject()->name() == name;
        child->gameObject()->SetActive(match);
        if (match) chosen = child;
    }
    if (!chosen && logMissing) engine::Log::Warning(name + "  is null");
}

}  // namespace

void AimLineColor::SetColor(const BaseBall* ball) {
    // Without a ball the variant chosen last time stays.
    if (!ball) return;
    std::string name;
    switch (ball->skillType) {
        case SkillType::None:
            if (ball->ballType == BallType::BaseColor)
                name = std::string(kFallback) + "_" + BallColorName(ball->ballColorType);
            break;
        case SkillType::Rainbow: name = "Ef_dj_mfb_line"; break;
        case SkillType::Thunderbolt: name = "Ef_dj_sthj_line"; break;
        case SkillType::Rocket: name = "Ef_dj_hj_line"; break;
        case SkillType::Javelin: name = "Ef_dj_zd_line"; break;
        default: break;
    }
    // Covers balls that are not a base colour and skills without a case above. It does not cover a
    // variant missing from the scene: that logs a warning and leaves the segment blank.
    if (name.empty()) name = kFallback;
    ActivateOnly(transform(), name, true);
}

void AimParticle::SetColor(const BaseBall* ball) {
    if (!ball) return;
    try {
        Transform* root = transform()->Find(kRoot);
        // Thrown so that a missing root is logged with the same screen and level details as any
        // other failure here.
        if (!root) throw std::runtime_error(std::string("no ") + kRoot);
        std::string keep;
        // All skills share one marker variant, unlike the lines, where four skills have their own.
        if (ball->skillType != SkillType::None) keep = kSkill;
        else if (ball->ballType == BallType::BaseColor)
            keep = std::string(kSkill) + "_" + BallColorName(ball->ballColorType);
        ActivateOnly(root, keep, false);
    } catch (const std::exception& e) {
        // Reported as the crash reporter takes it; drawing goes on with the next marker.
        engine::Log::Error(
            engine::Format(" equipment width :{0}  height :{1}", engine::Screen::width(), engine::Screen::height()));
        engine::Log::Error(engine::Format(" currentLevel:{0} ", LevelManager::Instance().currentLevel));
        engine::Log::Error(e.what());
        engine::Log::Error("AimParticle.SetColor");
    }
}

void AimLineController::Awake() {
    if (!trans_AimLine) trans_AimLine = transform()->Find("Lines");
    if (!trans_Particle) trans_Particle = transform()->Find("Particles");
    if (!AimLine && trans_AimLine && trans_AimLine->childCount() > 0)
        AimLine = trans_AimLine->GetChild(0)->gameObject();
    if (!Particle && trans_Particle && trans_Particle->childCount() > 0)
        Particle = trans_Particle->GetChild(0)->gameObject();
    if (!spriteLine && AimLine) {
        if (Transform* fallback = AimLine->transform()->Find(AimLineColor::kFallback))
            spriteLine = fallback->gameObject()->GetComponent<engine::SpriteRenderer>();
    }
    if (spriteLine) {
        const float width = spriteLine->localBounds().width;
        // ShowAimLine divides by lineSize, so a zero width is refused and the default of 1 stays.
        if (width > 0) lineSize = width;
    }
    // The template is also the first pooled object, so it is recoloured with its clones.
    if (AimLine) aimLines.emplace_back(AimLine.get());
    if (Particle) aimParticles.emplace_back(Particle.get());
    if (!AimLine || !Particle)
        engine::Log::Error("AimLineController: no line or marker template; the aim line stays hidden");
}

void AimLineController::HideAll() {
    if (trans_AimLine)
        for (Transform* child : trans_AimLine->children()) child->gameObject()->SetActive(false);
    // Markers are moved far to the side and stay active, whereas the lines are deactivated.
    if (trans_Particle)
        for (Transform* child : trans_Particle->children()) child->SetPosition({1000, 0, 0});
}

// points[0] is not read: the first segment runs from start to points[1], so fewer than two points
// draw nothing. For a Rocket the caller's points are changed.
void AimLineController::ShowAimLine(const BaseBall* ball, std::vector<Vector3>& points, Vector3 start) {
    HideAll();
    if (!AimLine || !Particle || !trans_AimLine || !trans_Particle) return;
    const bool rocket = ball && ball->skillType == SkillType::Rocket;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const int index = static_cast<int>(i) - 1;
        // Segment i needs child i - 1. The pool grows by at most one per pass, which is enough
        // because earlier passes made the earlier children.
        if (trans_AimLine->childCount() < static_cast<int>(i))
            aimLines.emplace_back(engine::Instantiate(AimLine.get(), trans_AimLine.get()));
        Transform* segment = trans_AimLine->GetChild(index);
        float width = 1;
        if (rocket) {
            // With start (0,0) and a point at (0,2) the point becomes (0,8). The segment is then
            // centred at (0,4), and a lineSize of 2 gives it a y scale of 4.
            points[i] = points[i] + (points[i] - start) * 3.0f;
            width = 2;
        }
        const Vector3 v = points[i] - start;
        segment->SetLocalScale({width, v.magnitude() / lineSize, 1});
        segment->SetPosition((start + points[i]) * 0.5f);
        // The segment's up axis along v.
        float angle = std::atan2(-v.x, v.y) * 180.0f / 3.14159265f;
        // Brings the angle into 0 to 360: a segment pointing right, v = (1,0), gives -90 and
        // becomes 270.
        if (angle < 0) angle += 360;
        segment->SetRotationZ(angle);
        segment->gameObject()->SetActive(true);

        if (trans_Particle->childCount() < static_cast<int>(i))
            aimParticles.emplace_back(engine::Instantiate(Particle.get(), trans_Particle.get()));
        Transform* marker = trans_Particle->GetChild(index);
        marker->SetPosition(points[i]);
        marker->gameObject()->SetActive(true);
        start = points[i];
    }
    // Runs over the whole pool, hidden segments included, and after the loop above so that new
    // clones get their variant too.
    for (auto& line : aimLines)
        if (line)
            if (auto* colour = line->GetComponent<AimLineColor>()) colour->SetColor(ball);
    for (auto& particle : aimParticles) {
        if (!particle) continue;
        if (auto* look = particle->GetComponent<AimParticle>()) look->SetColor(ball);
        if (particle->transform()->childCount() > 0) particle->transform()->GetChild(0)->SetLocalPosition({0, 0, 0});
    }
}

}  // namespace game
