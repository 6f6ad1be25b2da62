/*
 * Decodes a packed number into two colours, hands them to the base class's set-up, and clears both
 * halves in one elimination. Colours settles random and undefined parts before anything is stored,
 * so the rest of the class works with real colours.
 */
#include "game/balls/special/DoubleColor2Ball.h"

#include <vector>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "game/balls/BallFactory.h"
#include "game/balls/special/SpecialBallSteps.h"
#include "game/board/BoardState.h"
#include "game/board/LevelDataUtils.h"
#include "game/framework/CryptoRandom.h"

namespace game {

namespace {
constexpr int kRandom = 99;

// Picks among the five colours left once a is taken out, so the two halves differ.
BallColorType OtherThan(BallColorType a) {
    std::vector<BallColorType> others;
    for (int c = 0; c < 6; ++c)
        if (static_cast<BallColorType>(c) != a) others.push_back(static_cast<BallColorType>(c));
    return CryptoRandom::PickRandom(others, BoardState::Rng());
}
}  // namespace

std::string DoubleColor2Ball::SecondSpritePath(BallColorType colour) {
    return "Sprites/Atlas/Ball/DoubleColor2Ball/DoubleColor" + BallColorName(colour);
}

// Packed 302 gives colours 3 and 2, 399 gives 3 and one of the other five, and 9999 or a negative
// value gives two random ones. 702 logs a warning and gives Red and 2. The row and column serve
// the warnings only.
std::pair<BallColorType, BallColorType> DoubleColor2Ball::Colours(int packed, int row, int column) {
    const auto [a, b] = LevelDataUtils::SplitColourPair(packed);
    if ((a == kRandom && b == kRandom) || packed < 0) return BallFactory::PickTwoColours();
    if (a == kRandom) {
        engine::Log::Warning(engine::Format(
            "Tile row {0}, column {1}: DoubleColor2 value {2} has a random first colour only; two random colours", row,
            column, packed));
        return BallFactory::PickTwoColours();
    }
    auto colour = [&](int v) {
        if (IsDefinedColour(v)) return static_cast<BallColorType>(v);
        engine::Log::Warning(
            engine::Format("Tile row {0}, column {1}: colour {2} is outside 0..5; Red", row, column, v));
        return BallColorType::Red;
    };
    const BallColorType first = colour(a);
    if (b == kRandom) return {first, OtherThan(first)};
    return {first, colour(b)};
}

void DoubleColor2Ball::Init(int packed) {
    ballType = BallType::DoubleColor2;
    const auto [first, second] = Colours(packed, info.row, info.column);
    SetUpColours(first, second, SecondSpritePath(second));
}

// Repeats the base steps because SecondSpritePath is static: the base version would load the
// second half's picture from the other kind's folder.
void DoubleColor2Ball::UpdateColor() {
    BaseBall::UpdateColor(ballColorType);
    FindSecondSprite();
    if (doubleColorBallSprite) doubleColorBallSprite->SetSpritePath(SecondSpritePath(secondColorType));
}

void DoubleColor2Ball::EliminateBall(BaseBall*) {
    if (isEliminate) return;
    SetBallEliminate(false, true);
    Recycle();
    const BoardState* board = Board();
    // The burst takes the colour last played on the board; without a board it takes the ball's
    // first colour.
    SpecialBallSteps::ColourBurst(this, board ? board->lastBallColor : ballColorType);
}

}  // namespace game
