// Where the board controller hands over to work that is built later: the shot
// landing and the turn resolution, the rest of the fall check, the row scroll,
// the win, the skills and the auto-fall slide. Each logs one line the first time and does
// nothing else (the fall check only gives back the counter it holds), so a level
// builds, shows and takes shots that stop where they arrive.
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

void GameLayer::FireUpdateBallPosition(ColorBall*, int, int) {
    NotYet("FireUpdateBallPosition", "the landing of a shot next to a ball is");
}

void GameLayer::BallCollisionTopLine(ColorBall*) { NotYet("BallCollisionTopLine", "the landing at the top line is"); }

void GameLayer::SettleFallCheck(bool holdsCounter) {
    NotYet("SettleFallCheck", "the drop, the scroll, the after-fall effects and the end of the turn are");
    if (holdsCounter && anmCount > 0) --anmCount;
}

float GameLayer::UpdateScroll() {
    NotYet("UpdateScroll", "the row scroll is");
    return 0;
}

void GameLayer::BeginWin() { NotYet("BeginWin", "the win run is"); }

void GameLayer::SkipWinAnimation() { NotYet("SkipWinAnimation", "the win run is"); }

void GameLayer::PreviewSkillEffect(SkillType, BaseBall*) { NotYet("PreviewSkillEffect", "the skill previews are"); }

void GameLayer::AimUnSelected() { NotYet("AimUnSelected", "the skill previews are"); }

void GameLayer::UseRocketSkill(ColorBall*) { NotYet("UseRocketSkill", "the rocket skill is"); }

void GameLayer::StartAutoFall() { NotYet("StartAutoFall", "the auto-fall slide is"); }

void GameLayer::ResetForTests() {
    Said().clear();
    PlayerControllerLink::ResetForTests();
    Instance.reset();
    comboCount = 0;
}

}  // namespace game
