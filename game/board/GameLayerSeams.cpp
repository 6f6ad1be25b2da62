// Where the board controller hands over to work that is built later: the
// skills. Each logs one line the first time and does nothing else (a skill
// shot lands as a plain ball), so every turn still ends.
#include <set>
#include <string>

#include "engine/core/Log.h"
#include "game/board/GameLayer.h"
#include "game/board/PlayerControllerLink.h"

namespace game {

namespace {

std::set<std::string>& Said() {
    static auto* s = new std::set<std::string>();
    return *s;
}

void NotYet(const char* call, const char* what) {
    if (Said().insert(call).second)
        engine::Log::Info(std::string("[stand-in] GameLayer.") + call + ": " + what + " not built yet, nothing done");
}

}  // namespace

void GameLayer::ReleaseSkillBall(ColorBall* ball) {
    NotYet("ReleaseSkillBall", "the skill release (the shot lands as a plain ball) is");
    LandingStep(ball);
}

void GameLayer::StandIn(const char* call, const char* what) { NotYet(call, what); }

void GameLayer::PreviewSkillEffect(SkillType, BaseBall*) { NotYet("PreviewSkillEffect", "the skill previews are"); }

void GameLayer::AimUnSelected() { NotYet("AimUnSelected", "the skill previews are"); }

void GameLayer::UseRocketSkill(ColorBall*) { NotYet("UseRocketSkill", "the rocket skill is"); }

void GameLayer::ResetForTests() {
    Said().clear();
    PlayerControllerLink::ResetForTests();
    Instance.reset();
    comboCount = 0;
}

}  // namespace game
