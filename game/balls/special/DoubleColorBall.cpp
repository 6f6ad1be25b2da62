/*
 * Sets up a ball with two colours and, when it is matched, works out which of them stays behind.
 * Init chooses the pair, and SetUpColours writes it to the current fields, the sprites and the
 * original pair. EliminateBall compares the board's last ball colour with that original pair, and
 * a delayed call then puts the plain ball in the tile.
 */
#include "game/balls/special/DoubleColorBall.h"

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "game/balls/BallFactory.h"
#include "game/balls/BallLinks.h"
#include "game/balls/special/SpecialBallSteps.h"
#include "game/board/BoardState.h"
#include "game/board/DoubleColorPairType.h"

namespace game {

namespace {
constexpr const char* kSecondChild = "Ball/SecondColor";
}

std::string DoubleColorBall::SecondSpritePath(BallColorType colour) {
    return "Sprites/Atlas/Ball/DoubleColorBall/DoubleColor" + BallColorName(colour);
}

void DoubleColorBall::FindSecondSprite() {
    // Looked up until found, then kept. Without the child it stays null and callers skip the
    // second picture.
    if (doubleColorBallSprite) return;
    if (engine::Transform* t = transform()->Find(kSecondChild))
        doubleColorBallSprite = t->gameObject()->GetComponent<engine::SpriteRenderer>();
}

void DoubleColorBall::SetUpColours(BallColorType first, BallColorType second, const std::string& secondSprite) {
    BaseBall::Init();
    ballColorType = first;
    secondColorType = second;
    BaseBall::UpdateColor(first);
    FindSecondSprite();
    if (doubleColorBallSprite) doubleColorBallSprite->SetSpritePath(secondSprite);
    // EliminateBall decides by these two and not by the current colours, so they must be set along
    // with them.
    originalColor1 = first;
    originalColor2 = second;
}

void DoubleColorBall::Init(int pair) {
    ballType = BallType::DoubleColor;
    std::pair<BallColorType, BallColorType> colours;
    // A named pair gives its own colours. Pair 0 draws two at random without a word; an unknown
    // number such as 12 logs a warning first and then draws too.
    if (auto named = DoubleColorPairColours(static_cast<DoubleColorPairType>(pair))) {
        colours = *named;
    } else {
        if (pair != 0)
            engine::Log::Warning(
                engine::Format("Tile row {0}, column {1}: DoubleColor pair {2} is not 0..10; two random colours",
                               info.row, info.column, pair));
        colours = BallFactory::PickDoubleColourPair();
    }
    SetUpColours(colours.first, colours.second, SecondSpritePath(colours.second));
}

void DoubleColorBall::UpdateColor() {
    BaseBall::UpdateColor(ballColorType);
    FindSecondSprite();
    if (doubleColorBallSprite) doubleColorBallSprite->SetSpritePath(SecondSpritePath(secondColorType));
}

void DoubleColorBall::EliminateBall(BaseBall* hitter) {
    if (isEliminate) return;
    if (IsEffectBall(hitter)) {
        // Scores, combo and meters once, through the one elimination of every ball.
        SetBallEliminate(false, true);
        Recycle();
        SpecialBallSteps::ColourBurst(this, originalColor1);
        return;
    }
    // Cover, row and column are read before Recycle, since the replacement needs them after this
    // ball has gone.
    const BallCoverType cover = ballCoverType;
    saveBallCoverType = cover;
    const int r = row, c = column;
    SetBallEliminate(false, true);
    Recycle();
    BoardState* board = Board();
    const BallColorType last = board ? board->lastBallColor : originalColor1;
    SpecialBallSteps::ColourBurst(this, last);
    // With originals Red and Blue, a last colour of Red leaves Blue. Blue leaves Red, and so does
    // a last colour that is neither.
    const BallColorType left = last == originalColor1 ? originalColor2 : originalColor1;
    const HeldBall held(this);
    BallLinks::Board().DelayCall(0, [held, left, cover, r, c] {
        // If the hold no longer gives this ball, the tile gets no replacement.
        if (held.Live()) SpecialBallSteps::ReplaceWithColorBall(left, cover, r, c);
    });
}

}  // namespace game
