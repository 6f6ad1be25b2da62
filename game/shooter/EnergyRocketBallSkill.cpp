/*
 * Runs the launcher that counts down eliminated balls and sends three rockets onto the board at
 * zero. SetUp draws the colour and start value for a level, CountDown lowers currentExp and fires,
 * and RearmForTurn allows the next launch. The number on screen, showCurrentExp, is kept apart
 * from currentExp because it drops as points arrive in OnPointArrived. GameLayer reaches the
 * launcher through two static hooks that look up Instance when called.
 */
#include "game/shooter/EnergyRocketBallSkill.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/TextRenderer.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/board/BoardState.h"
#include "game/board/GameLayer.h"
#include "game/board/LevelInfo.h"
#include "game/data/PlayerDataHub.h"
#include "game/framework/GameEvents.h"
#include "game/framework/GameMode.h"
#include "game/startup/GameController.h"

namespace game {

using engine::Transform;
using engine::Vector3;

void EnergyRocketBallSkill::Awake() {
    BaseGameComponent::Awake();
    FindChildren();
    // The first launcher to wake keeps the slot. The hooks read Instance at call time and capture
    // no object, so they do nothing once it is empty.
    if (!Instance) Instance = this;
    GameLayer::s_energyRocketTurn = [] {
        if (EnergyRocketBallSkill* r = Instance.get()) r->RearmForTurn();
    };
    GameLayer::s_energyRocketLaunch = [] {
        if (EnergyRocketBallSkill* r = Instance.get()) r->PlayLaunch();
    };
    if (huojian) huojian->SetActive(false);
}

void EnergyRocketBallSkill::OnDestroy() {
    // Only the launcher that holds Instance clears the hooks; destroying another one must not
    // disconnect it.
    if (Instance.get() == this) {
        Instance.reset();
        GameLayer::s_energyRocketTurn = nullptr;
        GameLayer::s_energyRocketLaunch = nullptr;
    }
    BaseGameComponent::OnDestroy();
}

void EnergyRocketBallSkill::FindChildren() {
    if (!huojian)
        if (Transform* t = transform()->Find("huojian")) huojian = t->gameObject();
    if (!huojianText)
        if (Transform* t = transform()->Find("huojian/Text"))
            huojianText = t->gameObject()->GetComponent<engine::TextRenderer>();
}

void EnergyRocketBallSkill::RegisterEvents() {
    AddEvent(GameEvents::SetEnergyRocket, [this](EventArgs& args) { SetUp(args.GetOr<int>(0, 0)); });
    AddEvent(GameEvents::AddEnergyRocketBallSkill, [this](EventArgs& args) {
        // The ball's node is optional: an argument of another type becomes null, which CountDown
        // handles with a wait of 0.
        Transform* node = args.Is<Transform*>(1) ? args.Get<Transform*>(1) : nullptr;
        CountDown(args.GetOr<int>(0, 0), node);
    });
}

// Takes all colours when r is below 0.4, else the most frequent colour. For counts 10, 20 and 15,
// r = 0.3 gives trunc(12.6) + 9 = 21 for all colours, and r = 0.5 gives trunc(6.4) + 3 = 9 for the
// second colour.
EnergyRocketBallSkill::Draw EnergyRocketBallSkill::DrawLauncher(
    const std::vector<std::pair<BallColorType, int>>& counts, float r) {
    int64_t sum = 0;
    int best = 0;
    int bestColour = kAllColours;
    for (const auto& [colour, n] : counts) {
        sum += std::max(0, n);
        // The strict comparison keeps the first listed colour on a tie. If no count is above zero,
        // bestColour stays at all colours and the start is 9 for any r.
        if (n > best) {
            best = n;
            bestColour = static_cast<int>(colour);
        }
    }
    Draw d;
    d.colour = r < 0.4f ? kAllColours : bestColour;
    const double value = d.colour == kAllColours ? std::trunc(0.28 * static_cast<double>(sum)) + 9
                                                 : std::trunc(0.32 * static_cast<double>(best)) + 3;
    d.start = static_cast<int>(std::clamp(value, 1.0, static_cast<double>(kMaxStart)));
    return d;
}

void EnergyRocketBallSkill::SetUp(int) {
    FindChildren();
    // Locked first, so a level that fails the test below ends up with a hidden launcher that
    // ignores CountDown.
    unLock = false;
    rocketFlag = false;
    GameLayer* layer = GameLayer::Instance.get();
    const bool loaded = layer && layer->level && layer->level->levelInfo && layer->Board();
    if (loaded && PlayerDataHub::IsEnergyRocketMaxRank() && GameController::eGameMode == GameMode::MainLine) {
        unLock = true;
        rocketFlag = true;
        std::vector<std::pair<BallColorType, int>> counts;
        for (BallColorType c : layer->level->levelInfo->RandomColors)
            counts.emplace_back(c, layer->Board()->CountBallsOfColour(c));
        const Draw d = DrawLauncher(counts, engine::Random::value());
        // Skins are numbered from 1: colours 0 to 4 use skins 1 to 5, and all colours (5) uses
        // skin 6.
        useSkin = d.colour + 1;
        maxExp = currentExp = showCurrentExp = d.start;
        PlaySkin();
    }
    if (!Instance) Instance = this;
    if (loaded) {
        // Inside the right wall, whatever the board's width.
        Vector3 p = transform()->position();
        p.x = GameLayer::WallLine(layer->level->levelInfo->Columns) - 0.5f;
        transform()->SetPosition(p);
    }
    if (huojian) huojian->SetActive(unLock);
    RefreshEnergyProgressImage();
}

void EnergyRocketBallSkill::PlaySkin() {
    auto* skel = huojian ? huojian->GetComponent<engine::SkeletonAnimation>() : nullptr;
    if (!skel) return;
    skel->skeleton().SetSkin(std::to_string(useSkin));
    skel->skeleton().SetSlotsToSetupPose();
    skel->state().SetAnimation(0, "idle", true);
}

void EnergyRocketBallSkill::PlayLaunch() {
    auto* skel = huojian ? huojian->GetComponent<engine::SkeletonAnimation>() : nullptr;
    if (!skel) return;
    skel->state().SetAnimation(0, "skill", false);
    // Queued behind the launch animation on the same track, so the launcher returns to its idle
    // loop by itself.
    skel->state().AddAnimation(0, "idle", true, 0);
}

void EnergyRocketBallSkill::CountDown(int count, Transform* eliminated) {
    if (!unLock) return;
    // Surplus is dropped: 2 left and a count of 5 gives 0.
    currentExp = std::max(currentExp - count, 0);
    if (currentExp != 0 || !rocketFlag) return;
    // Blocks a second launch this turn. The refilled counter keeps falling meanwhile; if it
    // reaches 0 again it stays there, and the first count after RearmForTurn fires.
    rocketFlag = false;
    GameLayer* layer = GameLayer::Instance.get();
    const Vector3 at = transform()->position();
    for (int i = 0; i < 3; ++i) {
        if (!layer) break;
        if (eliminated) {
            const Vector3 from = eliminated->position();
            const float dx = from.x - at.x, dy = from.y - at.y;
            // The wait grows with the distance to the eliminated ball: offsets of 3 and 4 give a
            // distance of 5 and a wait of 0.625.
            layer->rocketWaitTime = 0.125f * std::sqrt(dx * dx + dy * dy);
        } else {
            // The eliminated ball's node is missing: the rockets wait for nothing.
            engine::Log::Warning("EnergyRocketBallSkill: AddEnergyRocketBallSkill without a ball node; wait time 0");
            layer->rocketWaitTime = 0;
        }
        layer->CreateRocketEffectBall(at);
    }
    currentExp = maxExp;
}

void EnergyRocketBallSkill::RearmForTurn() {
    // Only a launcher that fired this turn jumps back to its full number; otherwise the shown
    // count carries on.
    if (!rocketFlag) {
        showCurrentExp = maxExp;
        RefreshEnergyProgressImage();
    }
    rocketFlag = true;
}

void EnergyRocketBallSkill::OnPointArrived() {
    showCurrentExp = std::max(showCurrentExp - 1, 0);
    RefreshEnergyProgressImage();
}

void EnergyRocketBallSkill::RefreshEnergyProgressImage() {
    if (auto* text = huojianText.get()) text->SetText(std::to_string(showCurrentExp));
}

}  // namespace game
