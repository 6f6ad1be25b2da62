/*
 * Sets a ball's colour from a number and decides how the ball ends: with a colour burst, or by
 * plain removal when it carries a skill. Init finds the child nodes and hides the spine, which
 * changeColorAim later shows.
 */
#include "game/balls/special/QuestionBall.h"

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/balls/BallFactory.h"
#include "game/balls/special/SpecialBallSteps.h"

namespace game {

void QuestionBall::SetColor(int colour) {
    BallColorType c = BallColorType::Red;
    // -1 draws a random colour and 0..5 are taken as they are; a value such as 7 logs a warning
    // and leaves Red.
    if (colour == -1) {
        c = BallFactory::RandomColour(BallFactory::randomColors);
    } else if (IsDefinedColour(colour)) {
        c = static_cast<BallColorType>(colour);
    } else {
        engine::Log::Warning(
            engine::Format("Tile row {0}, column {1}: colour {2} is outside 0..5; Red", info.row, info.column, colour));
    }
    UpdateColor(c);
}

void QuestionBall::Init() {
    ballType = BallType::Question;
    // Looked up only while the Ref is empty, so a reused ball keeps the nodes it found the first
    // time.
    if (!circle) circle = transform()->Find("Circle");
    if (circle) circle->gameObject()->SetActive(true);
    if (!spine) spine = transform()->Find("Ball_None/Spine");
    if (spine) {
        spine->gameObject()->SetActive(false);
        skeletonAnimation = spine->gameObject()->GetComponent<engine::SkeletonAnimation>();
    }
    BaseBall::Init();
    // Comes after BaseBall::Init, so the ball starts without a skill whatever the base set up.
    SetSkill(SkillType::None);
}

void QuestionBall::changeColorAim() {
    if (!spine) return;
    spine->gameObject()->SetActive(true);
    if (skeletonAnimation) skeletonAnimation->state().SetAnimation(0, "newAnimation", false);
}

void QuestionBall::EliminateBall(BaseBall*) {
    if (isEliminate) return;
    if (circle) circle->gameObject()->SetActive(false);
    // A ball that was given a skill after Init is just removed, with no burst of its colour.
    if (skillType != SkillType::None) {
        SetBallEliminate(false, true);
        Recycle();
        return;
    }
    SpecialBallSteps::ColourBurst(this, ballColorType);
}

}  // namespace game
