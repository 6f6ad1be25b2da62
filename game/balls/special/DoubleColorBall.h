#pragma once
// A double-colour ball: matched in either colour. Matched, it leaves a plain
// ball of its other colour (with its cover) in its tile on the next frame; hit
// by an effect, it goes at once. Either way it scores once.

#include "game/balls/BaseBall.h"
#include "game/balls/DoubleColorFields.h"

namespace game {

class DoubleColorBall : public BaseBall, public DoubleColorFields {
    ENGINE_COMPONENT(DoubleColorBall)
public:
    DoubleColorBall() = default;
    DoubleColorBall(const DoubleColorBall& o) : BaseBall(o) {}

    // The factory's set-up: a DoubleColorPairType, 0 for two random colours.
    void Init(int pair);
    void EliminateBall(BaseBall* hitter) override;
    void UpdateColor() override;

    static std::string SecondSpritePath(BallColorType colour);

protected:
    void SetUpColours(BallColorType first, BallColorType second, const std::string& secondSprite);
    void FindSecondSprite();

private:
    using BaseBall::Init;
};

}  // namespace game
