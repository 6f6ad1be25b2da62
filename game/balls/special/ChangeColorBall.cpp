/*
 * Follows the shooter's ball through two bus events and bursts in the colour last taken from it.
 * Init subscribes; Recycle and OnDisable both unsubscribe, so a ball that has left play no longer
 * reacts.
 */
#include "game/balls/special/ChangeColorBall.h"

#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "game/balls/special/SpecialBallSteps.h"
#include "game/framework/GameEventBus.h"
#include "game/framework/GameEvents.h"

namespace game {

void ChangeColorBall::Init() {
    ballType = BallType::ChangeColor;
    BaseBall::Init();
    // Once, however often the ball is set up.
    StopListening();
    auto& bus = GameEventBus::Instance();
    bus.AddListener(GameEvents::ExchangeBallComplete,
                    GameEventHandler::Bind(this, &ChangeColorBall::OnShooterBallChanged));
    bus.AddListener(GameEvents::GetNextBallFulfill,
                    GameEventHandler::Bind(this, &ChangeColorBall::OnShooterBallChanged));
}

// Builds the handlers anew, so removal relies on two binds of the same object and method counting
// as equal.
void ChangeColorBall::StopListening() {
    auto& bus = GameEventBus::Instance();
    bus.RemoveListener(GameEvents::ExchangeBallComplete,
                       GameEventHandler::Bind(this, &ChangeColorBall::OnShooterBallChanged));
    bus.RemoveListener(GameEvents::GetNextBallFulfill,
                       GameEventHandler::Bind(this, &ChangeColorBall::OnShooterBallChanged));
}

void ChangeColorBall::OnShooterBallChanged(EventArgs& args) {
    BaseBall* shooterBall = args.GetOr<BaseBall*>(0, nullptr);
    // No ball, or one with a skill, leaves the colour as it was.
    if (!shooterBall || shooterBall->skillType != SkillType::None) return;
    UpdateColor(shooterBall->ballColorType);
    // Ends a pulse still running, so two quick changes do not both scale the ball. The new pulse
    // goes to 1.3 and back to an absolute 1.0 in 0.2 s, so an interrupted one leaves no lasting
    // enlargement.
    engine::Tweens::Kill(transform());
    engine::Tweens::NewSequence()
        .SetTarget(transform())
        .SetLink(gameObject())
        .Append(engine::DOScale(transform(), 1.3f, 0.1f))
        .Append(engine::DOScale(transform(), 1.0f, 0.1f));
}

void ChangeColorBall::EliminateBall(BaseBall*) {
    if (isEliminate) return;
    // With a skill the ball goes without a colour burst.
    if (skillType != SkillType::None) {
        SetBallEliminate(false, true);
        Recycle();
        return;
    }
    SpecialBallSteps::ColourBurst(this, ballColorType);
}

void ChangeColorBall::Recycle() {
    StopListening();
    BaseBall::Recycle();
}

void ChangeColorBall::OnDisable() { StopListening(); }

}  // namespace game
