#pragma once
// Turns a level tile into a ready ball from its kind's pool: resolves random
// kinds, chooses colours from the level's shuffled colour list, runs the
// kind's set-up and applies the cover. The caller places the ball. Main thread only.

#include <utility>
#include <vector>

#include "game/board/BallColorType.h"
#include "game/board/BallType.h"
#include "game/board/LevelInfo.h"
#include "game/board/TileInfo.h"

namespace engine {
class GameObject;
}

namespace game {

class BallFactory {
public:
    // The level's colours in a shuffled order (set by SetLevel).
    static inline std::vector<BallColorType> randomColors;

    // At the start of every level: the level's colours, shuffled.
    static void SetLevel(const LevelInfo& level);
    // A ready ball of the tile's kind, or nothing (logged, naming the tile) for
    // an unknown kind or one without a template. An Unknown tile is rewritten
    // to RandomColor with parameter 0. Nothing, silently, for None.
    static engine::GameObject* CreateBall(TileInfo& tile);
    // The same for a new tile of that kind (parameter 0, no cover, off the board).
    static engine::GameObject* CreateBall(BallType kind);

    static BallType ResolveRandomType(BallType kind);
    // Two different colours of randomColors; with fewer than two distinct colours
    // the pair is completed from the other colours (never Color6), logged.
    static std::pair<BallColorType, BallColorType> PickTwoColours();
    // The same from randomColors without Color6.
    static std::pair<BallColorType, BallColorType> PickDoubleColourPair();
    // The colour at `position` of the list (a non-negative remainder); Red for an empty list.
    static BallColorType ColourAt(const std::vector<BallColorType>& colours, int position);
    // A uniformly drawn colour of the list; Red for an empty list.
    static BallColorType RandomColour(const std::vector<BallColorType>& colours);

private:
    // redrawBoth: both colours are drawn again until they differ; else only the second.
    static std::pair<BallColorType, BallColorType> PickPair(const std::vector<BallColorType>& colours, bool redrawBoth);
};

}  // namespace game
