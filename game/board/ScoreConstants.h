#pragma once
// Points per eliminated ball by kind, and per remaining-ball step of the win run.

#include "game/board/BallType.h"

namespace game {

class ScoreConstants {
public:
    static constexpr int WinResidueBallScore = 500;

    static constexpr int GetBallScore(BallType kind) {
        switch (kind) {
            case BallType::Wood: return 30;
            case BallType::Pot:
            case BallType::Add:
            case BallType::Key:
            case BallType::AirBubble:
            case BallType::Slime:
            case BallType::AddOrSub:
            case BallType::ChangeAdd:
            case BallType::Snowman:
            case BallType::Snowball:
            case BallType::Sub: return 20;
            default: return 10;
        }
    }
};

}  // namespace game
