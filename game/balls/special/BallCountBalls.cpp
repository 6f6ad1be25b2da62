/*
 * Implements four kinds of ball that send flights worth plus or minus one when eliminated. The
 * shared EliminateBall deals with the hitter, the effect and the removal, then sends whatever the
 * subclass returns from Flights. Two of the kinds take their Type from the tile, correct it if it
 * is out of range and derive both flights and picture from it, so each change of Type in these
 * methods is followed by RefreshUi.
 */
#include "game/balls/special/BallCountBalls.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "game/balls/effects/pools/EffectAnimation.h"
#include "game/balls/special/SpecialBallSteps.h"
#include "game/board/GameLayer.h"

namespace game {

namespace {

engine::SpriteRenderer* Picture(BaseBall& ball) {
    // Gives null if the child or its renderer is missing. The callers then skip the picture and
    // look again at the next refresh.
    engine::Transform* t = ball.transform()->Find("Ball_Sprite");
    return t ? t->gameObject()->GetComponent<engine::SpriteRenderer>() : nullptr;
}

}  // namespace

void BallCountBall::EliminateBall(BaseBall* hitter) {
    SpecialBallSteps::ConsumeHitter(hitter);
    if (EffectAnimation* fx = SpecialBallSteps::Fx()) {
        const engine::Vector3 at = transform()->position();
        fx->ShowAddEffect(at.x, at.y);
    }
    SpecialBallSteps::EliminateRun(this, hitter, 0.1f);
    // The switch is set before the first flight is sent.
    if (GameLayer* layer = GameLayer::Instance.get()) layer->AddBallAimSwitch = true;
    for (const Flight& f : Flights()) SpecialBallSteps::SendAddBallFlight(this, f.amount, f.sprite);
}

void AddBall::Init() {
    ballType = BallType::Add;
    BaseBall::Init();
}

std::vector<BallCountBall::Flight> AddBall::Flights() const {
    // Two flights of 1 add up to two balls, each flying with its own picture.
    return {{1, "Sprites/Atlas/Ball/Ball_Blue"}, {1, "Sprites/Atlas/Ball/Ball_Red"}};
}

void SubBall::Init() {
    ballType = BallType::Sub;
    BaseBall::Init();
}

std::vector<BallCountBall::Flight> SubBall::Flights() const { return {{-1, ""}}; }

void AddOrSubBall::Init() {
    Type = info.specialParam;
    if (Type != 1 && Type != 2) {
        engine::Log::Warning(engine::Format("Tile row {0}, column {1}: AddOrSub value {2} is not 1 or 2; it adds (2)",
                                            info.row, info.column, Type));
        Type = 2;
    }
    ballType = BallType::AddOrSub;
    BaseBall::Init();
    RefreshUi();
}

void AddOrSubBall::ChangeNum() {
    EffectAnimation* fx = SpecialBallSteps::Fx();
    const engine::Vector3 at = transform()->position();
    // The effect shown is that of the new state: going from 2 to 1 shows the sub effect. Type
    // changes even when there is no effect object.
    if (Type == 2) {
        Type = 1;
        if (fx) fx->ShowSubBallBoomEffect(at.x, at.y);
    } else {
        Type = 2;
        if (fx) fx->ShowAddBallBoomEffect(at.x, at.y);
    }
    RefreshUi();
}

void AddOrSubBall::RefreshUi() {
    if (!BallImg) BallImg = Picture(*this);
    if (BallImg) BallImg->SetSpritePath("Sprites/Atlas/Ball/Ball_AddOrSub" + std::to_string(Type));
}

std::vector<BallCountBall::Flight> AddOrSubBall::Flights() const { return {{Type == 1 ? -1 : 1, ""}}; }

void ChangeAddBall::Init() {
    Type = info.specialParam;
    if (Type < 1) {
        engine::Log::Warning(engine::Format("Tile row {0}, column {1}: ChangeAdd value {2} is below 1; it gives 1",
                                            info.row, info.column, Type));
        Type = 1;
    }
    ballType = BallType::ChangeAdd;
    BaseBall::Init();
    RefreshUi();
}

void ChangeAddBall::CountDown() {
    // From 3 the turns give 2, 1, 1: the last ball is never counted away.
    Type = std::max(Type - 1, 1);
    RefreshUi();
}

void ChangeAddBall::RefreshUi() {
    if (!BallImg) BallImg = Picture(*this);
    if (BallImg) BallImg->SetSpritePath("Sprites/Atlas/Ball/Ball_ChangeAdd_" + std::to_string(Type));
}

std::vector<BallCountBall::Flight> ChangeAddBall::Flights() const {
    // Type 3 yields three flights of 1 each. Type is a public field, and the max keeps a negative
    // value from turning into a huge size in the unsigned cast.
    return std::vector<Flight>(static_cast<std::size_t>(std::max(Type, 0)), Flight{1, ""});
}

}  // namespace game
