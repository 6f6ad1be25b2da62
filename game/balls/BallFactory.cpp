/*
 * Turns a tile into a ball object taken from the pool of its kind and sets it up with the colour,
 * parameter and cover the tile asks for. SetLevel first fills randomColors, from which the random
 * kinds and the two-colour pairs draw. CreateBall checks the tile before touching the pool, then
 * chooses the set-up by kind and falls back to the plain Init when the template holds another
 * class. The draws made here use the random generator of BoardState.
 */
#include "game/balls/BallFactory.h"

#include <algorithm>
#include <array>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/balls/BaseBall.h"
#include "game/balls/ColorBall.h"
#include "game/balls/ElfballBall.h"
#include "game/balls/GemBall.h"
#include "game/balls/PoolManager.h"
#include "game/balls/special/AnimalBall.h"
#include "game/balls/special/ArrowsBall.h"
#include "game/balls/special/ColorBottleBall.h"
#include "game/balls/special/DoubleColor2Ball.h"
#include "game/balls/special/DoubleColorBall.h"
#include "game/balls/special/DragonBabyBall.h"
#include "game/balls/special/QuestionBall.h"
#include "game/board/BoardState.h"
#include "game/board/LevelDataUtils.h"
#include "game/framework/CryptoRandom.h"
#include "game/framework/ListShuffle.h"
#include "game/framework/ObjectPool.h"

namespace game {

namespace {

// The colours a pair is completed from: every colour but Color6.
constexpr std::array<BallColorType, 5> kPairColours{BallColorType::Red, BallColorType::Yellow, BallColorType::Green,
                                                    BallColorType::Blue, BallColorType::Purple};

std::string TileText(const TileInfo& tile) { return engine::Format("row {0}, column {1}", tile.row, tile.column); }

// Reads specialParam as a colour number. A value outside 0..5, such as 7, is logged and gives Red,
// so the tile still gets a ball.
BallColorType ColourOfTile(const TileInfo& tile) {
    if (IsDefinedColour(tile.specialParam)) return static_cast<BallColorType>(tile.specialParam);
    engine::Log::Warning(engine::Format("Tile {0}: colour {1} is not a colour 0..5; the ball is Red", TileText(tile),
                                        tile.specialParam));
    return BallColorType::Red;
}

}  // namespace

// Replaces the colours of the level before. Duplicates are kept, so a colour listed twice has two
// entries to be drawn from. ColourAt works by position, so the shuffle also changes which colour a
// numbered tile gets from one call to the next.
void BallFactory::SetLevel(const LevelInfo& level) {
    randomColors.clear();
    for (BallColorType c : level.RandomColors) {
        if (IsDefinedColour(static_cast<int>(c))) randomColors.push_back(c);
        else
            engine::Log::Warning(engine::Format("Level {0}: colour {1} in RandomColors is not a colour 0..5; left out",
                                                level.LevelNumber, static_cast<int>(c)));
    }
    ListShuffle::Shuffle(randomColors);
}

BallType BallFactory::ResolveRandomType(BallType kind) {
    switch (kind) {
        case BallType::RandomGem: return BallType::Gem;
        case BallType::RandomColor:
        case BallType::Unknown: return BallType::BaseColor;
        case BallType::RandomColorBottle: return BallType::ColorBottle;
        case BallType::RandomDragonBaby: return BallType::DragonBaby;
        case BallType::RandomElfball: return BallType::Elfball;
        default: return kind;
    }
}

engine::GameObject* BallFactory::CreateBall(BallType kind) {
    // A local tile is needed because the other overload takes a reference and may rewrite it.
    TileInfo tile(kind, 0, BallCoverType::None);
    return CreateBall(tile);
}

// Returns null for an empty tile, an unknown kind, a missing template, an animal that does not fit
// or a pool that gives no object; callers must expect that. These checks on the tile come before
// GetObject, so a rejected tile takes nothing out of the pool.
engine::GameObject* BallFactory::CreateBall(TileInfo& tile) {
    if (tile.ballType == BallType::None) return nullptr;
    if (!IsKnownBallType(static_cast<int32_t>(tile.ballType))) {
        engine::Log::Error(engine::Format("Tile {0}: unknown ball kind {1}; left empty", TileText(tile),
                                          static_cast<int32_t>(tile.ballType)));
        return nullptr;
    }
    if (tile.ballType == BallType::Unknown) {
        // Changes the caller's tile too, which from then on reads as RandomColor. The parameter is
        // cleared because any other value would select a colour by position instead of drawing
        // one.
        tile.ballType = BallType::RandomColor;
        tile.specialParam = 0;
    }
    PoolManager& pools = PoolManager::Instance();
    if (!pools.HasTemplate(tile.ballType)) {
        engine::Log::Error(engine::Format("Tile {0}: no ball template {1} for kind {2}; left empty", TileText(tile),
                                          PoolManager::TemplatePath(ResolveRandomType(tile.ballType)),
                                          BallTypeName(tile.ballType)));
        return nullptr;
    }
    if (tile.ballType == BallType::Animal) {
        // An animal that does not fit its tiles is left out, named by its tile.
        const BoardState* board = BoardState::Current();
        if (board) {
            if (auto problem = AnimalBall::PlacementProblem(board->level(), tile, board)) {
                engine::Log::Error(engine::Format("Tile {0}: {1}", TileText(tile), *problem));
                return nullptr;
            }
        }
    }
    engine::GameObject* go = pools.GetPool(tile.ballType)->GetObject();
    if (!go) return nullptr;
    BaseBall* ball = go->GetComponent<BaseBall>();
    // Set before any Init runs, so set-up code that reads info finds this tile and not what the
    // object held before.
    if (ball) ball->info = tile;

    const std::vector<BallColorType> usable = LevelDataUtils::FilterColours(randomColors, tile.ballType);
    // Init(colour, false) exists only on ColorBall. Another ball class is reported but still gets
    // the plain set-up and the colour, and an object without a BaseBall is left as it is.
    auto initColour = [&](BallColorType colour) {
        if (auto* colourBall = dynamic_cast<ColorBall*>(ball)) {
            colourBall->Init(colour, false);
        } else if (ball) {
            engine::Log::Error(engine::Format("Tile {0}: the template of {1} holds no ColorBall", TileText(tile),
                                              BallTypeName(tile.ballType)));
            ball->Init();
            ball->UpdateColor(colour);
        }
    };
    switch (tile.ballType) {
        case BallType::BaseColor: initColour(ColourOfTile(tile)); break;
        case BallType::RandomColor:
            // A number other than 0 is a position among the usable colours, not a colour number.
            // With three usable colours, 1 gives the second and 4 wraps to the second again; 0
            // draws at random.
            initColour(tile.specialParam != 0 ? ColourAt(usable, tile.specialParam) : RandomColour(usable));
            break;
        case BallType::Gem:
        case BallType::RandomGem:
            if (auto* gem = dynamic_cast<GemBall*>(ball)) {
                const BallColorType colour =
                    tile.ballType == BallType::RandomGem ? RandomColour(usable) : ColourOfTile(tile);
                gem->Init(static_cast<int>(colour));
            } else if (ball) {
                ball->Init();
            }
            break;
        case BallType::Elfball:
        case BallType::RandomElfball:
            if (auto* elf = dynamic_cast<ElfballBall*>(ball)) {
                elf->Init(tile.ballType == BallType::RandomElfball ? static_cast<int>(RandomColour(usable))
                                                                   : tile.specialParam);
            } else if (ball) {
                ball->Init();
            }
            break;
        case BallType::DragonBaby:
        case BallType::RandomDragonBaby:
            if (auto* dragon = dynamic_cast<DragonBabyBall*>(ball)) {
                const BallColorType colour =
                    tile.ballType == BallType::RandomDragonBaby ? RandomColour(usable) : ColourOfTile(tile);
                dragon->Init(static_cast<int>(colour));
            } else if (ball) {
                ball->Init();
            }
            break;
        case BallType::ColorBottle:
        case BallType::RandomColorBottle:
            if (auto* bottle = dynamic_cast<ColorBottleBall*>(ball)) {
                const BallColorType colour =
                    tile.ballType == BallType::RandomColorBottle ? RandomColour(usable) : ColourOfTile(tile);
                bottle->Init(static_cast<int>(colour));
            } else if (ball) {
                ball->Init();
            }
            break;
        case BallType::DoubleColor2:
            if (auto* two = dynamic_cast<DoubleColor2Ball*>(ball)) two->Init(tile.specialParam);
            else if (ball) ball->Init();
            break;
        case BallType::DoubleColor:
            // This cast also succeeds for classes derived from DoubleColorBall, so a
            // DoubleColor2Ball is ruled out explicitly and gets the plain Init here.
            if (auto* two = dynamic_cast<DoubleColorBall*>(ball); two && !dynamic_cast<DoubleColor2Ball*>(ball))
                two->Init(tile.specialParam);
            else if (ball) ball->Init();
            break;
        case BallType::Question:
            if (auto* question = dynamic_cast<QuestionBall*>(ball)) {
                // The colour goes in first because this Init takes no argument; it is then already
                // in place when Init runs.
                question->SetColor(tile.specialParam);
                question->Init();
            } else if (ball) {
                ball->Init();
            }
            break;
        case BallType::Arrows:
            if (auto* arrows = dynamic_cast<ArrowsBall*>(ball)) arrows->Init(tile.specialParam);
            else if (ball) ball->Init();
            break;
        case BallType::Balloon:
            break;  // the balloon sets itself up
        // Kinds with a set-up of their own take it here with their class.
        default:
            if (ball) ball->Init();
            break;
    }

    // The cover comes after the kind's own set-up, so it is put on an initialised ball. An unknown
    // cover costs only the cover; the ball is still returned.
    if (ball && tile.ballCoverType != BallCoverType::None) {
        if (IsKnownCoverType(static_cast<int32_t>(tile.ballCoverType))) {
            ball->SetBallCover(tile.ballCoverType);
        } else {
            engine::Log::Warning(engine::Format("Tile {0}: unknown cover {1}; no cover", TileText(tile),
                                                static_cast<int32_t>(tile.ballCoverType)));
        }
    }
    return go;
}

BallColorType BallFactory::ColourAt(const std::vector<BallColorType>& colours, int position) {
    if (colours.empty()) return BallColorType::Red;
    const int n = static_cast<int>(colours.size());
    // The remainder of a negative number is negative in C++, hence the second step: with n = 3,
    // position -1 gives -1, then 2, the last colour.
    return colours[static_cast<std::size_t>(((position % n) + n) % n)];
}

BallColorType BallFactory::RandomColour(const std::vector<BallColorType>& colours) {
    if (colours.empty()) return BallColorType::Red;
    return CryptoRandom::PickRandom(colours, BoardState::Rng());
}

std::pair<BallColorType, BallColorType> BallFactory::PickTwoColours() { return PickPair(randomColors, false); }

std::pair<BallColorType, BallColorType> BallFactory::PickDoubleColourPair() {
    return PickPair(LevelDataUtils::FilterColours(randomColors, BallType::DoubleColor), true);
}

// Always returns two different colours. The distinct list only decides whether the given colours
// allow that; the draws use the full list, so repeated colours keep their weight.
std::pair<BallColorType, BallColorType> BallFactory::PickPair(const std::vector<BallColorType>& colours,
                                                              bool redrawBoth) {
    auto& rng = BoardState::Rng();
    std::vector<BallColorType> distinct;
    for (BallColorType c : colours)
        if (std::find(distinct.begin(), distinct.end(), c) == distinct.end()) distinct.push_back(c);
    if (distinct.size() >= 2) {
        BallColorType first = CryptoRandom::PickRandom(colours, rng);
        BallColorType second = CryptoRandom::PickRandom(colours, rng);
        while (second == first) {
            // Redrawing both changes the odds. For Red, Red, Blue with equally likely entries,
            // keeping the first colour makes it Red in 2 of 3 pairs, while redrawing both makes
            // Red and Blue equally likely to come first.
            if (redrawBoth) first = CryptoRandom::PickRandom(colours, rng);
            second = CryptoRandom::PickRandom(colours, rng);
        }
        return {first, second};
    }
    // Two different colours cannot be drawn: complete the pair from the other colours.
    std::vector<BallColorType> others(kPairColours.begin(), kPairColours.end());
    const BallColorType first = distinct.empty() ? CryptoRandom::PickRandom(others, rng) : distinct.front();
    // Taking the first colour out guarantees that the second differs. If the first is Color6,
    // nothing is erased and all five remain; otherwise four do, so the draw never meets an empty
    // list.
    std::erase(others, first);
    const BallColorType second = CryptoRandom::PickRandom(others, rng);
    engine::Log::Warning(
        engine::Format("BallFactory: the level's colours hold {0} distinct colour(s); pair {1} and {2} "
                       "completed from the other colours",
                       static_cast<int>(distinct.size()), BallColorName(first), BallColorName(second)));
    return {first, second};
}

}  // namespace game
