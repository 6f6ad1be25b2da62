/*
 * Breaks the pocket and, after a short delay, puts a new ball into the tile it left.
 * ReleasableKinds turns the tile's JSON text into a list of ball kinds, and ReleaseBall draws from
 * that list. EliminateBall copies the list and the tile position before recycling the ball, then
 * holds the animation counter until the release has run.
 */
#include "game/balls/special/PocketsBall.h"

#include <nlohmann/json.hpp>
#include "engine/core/Format.h"

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/balls/BallLinks.h"
#include "game/balls/effects/pools/EffectAnimation.h"
#include "game/balls/special/SpecialBallSteps.h"
#include "game/board/BoardState.h"
#include "game/framework/CryptoRandom.h"

namespace game {

void PocketsBall::Init() {
    ballType = BallType::Pockets;
    BaseBall::Init();
}

std::vector<BallType> PocketsBall::ReleasableKinds(const TileInfo& tile) {
    std::vector<BallType> kinds;
    // No text gives an empty list without a warning, while text that is not a JSON list warns
    // first. Both end as a MagicBottle in ReleaseBall.
    if (tile.extendParam.empty()) return kinds;
    const auto parsed = engine::ParseJsonBounded(tile.extendParam);
    if (!parsed || !parsed->is_array()) {
        engine::Log::Warning(engine::Format("Tile row {0}, column {1}: pockets list is not a JSON list; MagicBottle",
                                            tile.row, tile.column));
        return kinds;
    }
    for (const auto& v : *parsed) {
        // Anything but a whole number, such as a string or 2.5, becomes -1 and fails the range
        // test below.
        const int64_t n = v.is_number_integer() ? v.get<int64_t>() : -1;
        const auto kind = static_cast<BallType>(n);
        // The range test comes before the narrowing to 32 bits. Otherwise 4294967297 would wrap to
        // 1 and could pass for a known type.
        const bool usable = n >= 0 && n <= 100000 && IsKnownBallType(static_cast<int32_t>(n)) &&
                            kind != BallType::None && kind != BallType::Balloon && kind != BallType::Animal &&
                            kind != BallType::Gravity && kind != BallType::Placeholder;
        if (!usable) {
            engine::Log::Warning(
                engine::Format("Tile row {0}, column {1}: pockets entry {2} cannot be released; skipped", tile.row,
                               tile.column, v.dump()));
            continue;
        }
        // Repeats are kept, so a kind listed twice stands twice in the list that ReleaseBall draws
        // from.
        kinds.push_back(kind);
    }
    return kinds;
}

BaseBall* PocketsBall::ReleaseBall(const std::vector<BallType>& kinds, int row, int column) {
    // An empty list takes no draw from the board's random stream; a list of one or more kinds goes
    // through PickRandom.
    const BallType kind = kinds.empty() ? BallType::MagicBottle : CryptoRandom::PickRandom(kinds, BoardState::Rng());
    return SpecialBallSteps::PlaceNewBall(kind, row, column, BallCoverType::None);
}

void PocketsBall::EliminateBall(BaseBall* hitter) {
    if (EffectAnimation* fx = SpecialBallSteps::Fx()) {
        if (engine::Transform* node = GetThisPosition())
            fx->ShowPocketBallEffect(node->position().x, node->position().y);
    }
    const std::vector<BallType> kinds = ReleasableKinds(info);
    const int r = row, c = column;
    SetBallEliminate(false, true);
    Recycle();
    SpecialBallSteps::EliminateRun(this, hitter, 0);
    // The release holds the turn until it has run.
    BoardControllerLink& controller = BallLinks::Board();
    controller.AddAnmCount();
    const HeldBall held(this);
    controller.DelayCall(kReleaseSeconds, [held, kinds, r, c] {
        // If the pocket is no longer the same live ball, nothing is placed, but the turn is still
        // released.
        if (held.Live()) ReleaseBall(kinds, r, c);
        BallLinks::Board().SubAnmCount();
    });
}

}  // namespace game
