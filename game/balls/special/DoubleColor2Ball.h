#pragma once
// The second double-colour kind: its two colours are packed as a * 100 + b
// (99 for a random one); matched or hit, both halves go at once.

#include "game/balls/special/DoubleColorBall.h"

namespace game {

class DoubleColor2Ball : public DoubleColorBall {
    ENGINE_COMPONENT(DoubleColor2Ball)
public:
    DoubleColor2Ball() = default;
    DoubleColor2Ball(const DoubleColor2Ball& o) : DoubleColorBall(o) {}

    // The factory's set-up with the packed value.
    void Init(int packed);
    void EliminateBall(BaseBall* hitter) override;
    void UpdateColor() override;

    static std::string SecondSpritePath(BallColorType colour);
    // The two colours of a packed value (random parts drawn from the level's colours).
    static std::pair<BallColorType, BallColorType> Colours(int packed, int row, int column);
};

}  // namespace game
