// Balls from tiles: kinds resolved, colours from the level's shuffled list, covers, pools.

#include <gtest/gtest.h>

#include <optional>
#include <set>

#include "game/balls/BallFactory.h"
#include "game/balls/ColorBall.h"
#include "game/balls/PoolManager.h"
#include "game/framework/ObjectPool.h"
#include "game/support/BallsFixture.h"

namespace game::testing {
namespace {

using C = BallColorType;

// Turns tile descriptions into balls and checks the kind, colour and cover that come out, along
// with the state of the pools behind them. The factory's colours are static: tests set them
// through SetLevel or assign randomColors directly before making a ball. One kind has its template
// removed before the pools are warmed, so both the launch and a later tile meet a missing
// template.
class BallFactoryTest : public BallsTest {
protected:
    // Every kind has its template: one is taken away to show a missing one.
    static constexpr BallType kMissing = BallType::Lamp;
    void SetUp() override {
        BallsTest::SetUp();
        // Has to come before OnInit, because warming the pools is what looks up the templates and
        // logs the missing one.
        PoolManager::Instance().ForgetTemplateForTests(kMissing);
        PoolManager::Instance().OnInit();
    }
    // The tile is passed by reference because the factory may rewrite it, as it does for Unknown.
    // Null means no ball was made.
    static BaseBall* Make(TileInfo& tile) {
        engine::GameObject* go = BallFactory::CreateBall(tile);
        return go ? go->GetComponent<BaseBall>() : nullptr;
    }
    static BaseBall* Make(BallType kind, int param, BallCoverType cover = BallCoverType::None) {
        TileInfo tile(kind, param, cover);
        return Make(tile);
    }
};

TEST_F(BallFactoryTest, LaunchWarmsEveryPoolOnce) {
    PoolManager& pools = PoolManager::Instance();
    EXPECT_EQ(pools.GetPool(BallType::BaseColor)->instances().size(), 202u);  // BaseColor, RandomColor, Unknown
    EXPECT_EQ(pools.GetPool(BallType::Placeholder)->instances().size(), 1u);
    // Kinds that resolve to the same ball share one pool object, which is why the 202 instances
    // above cover three kinds.
    EXPECT_EQ(pools.GetPool(BallType::RandomColor), pools.GetPool(BallType::BaseColor));
    EXPECT_EQ(pools.GetPool(BallType::BaseColor)->name(), "BaseColor");
    EXPECT_EQ(pools.GetPool(BallType::BaseColor)->transform()->parent(), pools.transform());
    // Each missing template once, under its resolved kind; no pool for None.
    EXPECT_EQ(LogCount("no ball template " + PoolManager::TemplatePath(kMissing)), 1);
    EXPECT_EQ(LogCount("no ball template Prefabs/Ball/BaseColorBall"), 0);
    EXPECT_EQ(pools.ballDict.count(BallType::None), 0u);
    for (const auto& go : pools.GetPool(BallType::BaseColor)->instances()) EXPECT_FALSE(go->activeSelf());
}

TEST_F(BallFactoryTest, RandomColourTilesTakeTheirPositionInTheShuffledList) {
    LevelInfo level;
    level.RandomColors = {C::Red, C::Yellow, C::Green, C::Blue, C::Color6};
    BallFactory::SetLevel(level);
    // Positions refer to the shuffled list held by the factory, not to the order in the level.
    // Filtering drops Color6, so four of the five colours remain.
    const auto usable = LevelDataUtils::FilterColours(BallFactory::randomColors, BallType::RandomColor);
    ASSERT_EQ(usable.size(), 4u);
    // A non-zero parameter wraps round the four usable colours: 7 gives 3, 4 gives 0. Negative
    // ones wrap upwards, so -1 gives 3 and -6 gives -6 + 8 = 2, where a plain C++ remainder would
    // be negative.
    struct Case {
        int param;
        int position;
    } cases[] = {{7, 3}, {1, 1}, {4, 0}, {-1, 3}, {-6, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.param);
        BaseBall* ball = Make(BallType::RandomColor, c.param);
        ASSERT_NE(ball, nullptr);
        EXPECT_EQ(ball->ballType, BallType::BaseColor);
        EXPECT_EQ(ball->ballColorType, usable[static_cast<std::size_t>(c.position)]);
        // The same parameter must give the same colour each time, so tiles sharing a number match
        // on the board.
        EXPECT_EQ(Make(BallType::RandomColor, c.param)->ballColorType, ball->ballColorType);
    }
    // Drawn at random they are never Color6; a plain colour tile may be.
    std::set<C> drawn;
    // Parameter 0 asks for a random draw. With four equally likely colours, the chance that 60
    // draws miss one is about one in eight million.
    for (int i = 0; i < 60; ++i) drawn.insert(Make(BallType::RandomColor, 0)->ballColorType);
    EXPECT_EQ(drawn.count(C::Color6), 0u);
    EXPECT_EQ(drawn.size(), 4u);
    // A BaseColor parameter indexes the colours directly from 0 to 5, bypassing the level's list
    // and its filter.
    EXPECT_EQ(Make(BallType::BaseColor, 5)->ballColorType, C::Color6);
}

TEST_F(BallFactoryTest, WithoutLevelColoursARandomColourIsRed) {
    BallFactory::SetLevel(LevelInfo{});
    // An empty list leaves nothing to wrap around, so both the position and the random draw fall
    // back to Red instead of dividing by zero.
    EXPECT_EQ(Make(BallType::RandomColor, 3)->ballColorType, C::Red);
    EXPECT_EQ(Make(BallType::RandomColor, 0)->ballColorType, C::Red);
    EXPECT_EQ(BallFactory::ColourAt({}, 9), C::Red);
}

TEST_F(BallFactoryTest, AnUnknownTileBecomesARandomColourTile) {
    // A single colour makes the random draw predictable.
    BallFactory::randomColors = {C::Green};
    TileInfo tile(BallType::Unknown, 42, BallCoverType::None);
    BaseBall* ball = Make(tile);
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(tile.ballType, BallType::RandomColor);
    // The 42 is dropped: kept, it would be read as a position in the list instead of asking for a
    // random draw.
    EXPECT_EQ(tile.specialParam, 0);
    EXPECT_EQ(ball->info.ballType, BallType::RandomColor);
    EXPECT_EQ(ball->ballColorType, C::Green);
    EXPECT_NE(dynamic_cast<ColorBall*>(ball), nullptr);
}

TEST_F(BallFactoryTest, TheCoverComesAfterTheSetUp) {
    TileInfo tile(BallType::BaseColor, 2, BallCoverType::Leaf);
    tile.row = 3;
    tile.column = 1;
    BaseBall* ball = Make(tile);
    EXPECT_EQ(ball->ballCoverType, BallCoverType::Leaf);
    // The cover is applied to a ball that already has its colour and tile, so both sets of values
    // must be present at the end.
    ASSERT_TRUE(ball->coverTran);
    EXPECT_EQ(ball->coverTran->name(), "Cover(Clone)");
    EXPECT_TRUE(ball->coverTran->Find("Leaf")->gameObject()->activeSelf());
    EXPECT_EQ(ball->row, 3);
    EXPECT_EQ(ball->info.column, 1);
    EXPECT_EQ(ball->ballColorType, C::Green);
}

TEST_F(BallFactoryTest, BadTilesAreLoggedAndLeftEmpty) {
    // A kind outside the enum must be reported with its row and column, so a designer can find the
    // tile in the level data.
    TileInfo unknown(static_cast<BallType>(555), 0, BallCoverType::None);
    unknown.row = 2;
    unknown.column = 4;
    EXPECT_EQ(Make(unknown), nullptr);
    EXPECT_TRUE(LogHas("Tile row 2, column 4: unknown ball kind 555"));

    TileInfo missing(kMissing, 1, BallCoverType::None);
    missing.row = 1;
    missing.column = 0;
    EXPECT_EQ(Make(missing), nullptr);
    EXPECT_TRUE(LogHas("Tile row 1, column 0: no ball template " + PoolManager::TemplatePath(kMissing)));
    EXPECT_EQ(Make(BallType::None, 0), nullptr);

    // A bad colour or cover does not cost the tile its ball: colour 9 becomes Red, cover 14
    // becomes None, and both are logged.
    BaseBall* odd = Make(BallType::BaseColor, 9, static_cast<BallCoverType>(14));
    ASSERT_NE(odd, nullptr);
    EXPECT_EQ(odd->ballColorType, C::Red);
    EXPECT_EQ(odd->ballCoverType, BallCoverType::None);
    EXPECT_TRUE(LogHas("colour 9 is not a colour 0..5"));
    EXPECT_TRUE(LogHas("unknown cover 14"));
}

TEST_F(BallFactoryTest, PairsAreTwoDifferentColours) {
    // Color6 may appear in a plain pair but not in a double-colour ball, which leaves Red and Blue
    // for the latter. That is still enough, so nothing needs completing.
    BallFactory::randomColors = {C::Red, C::Color6, C::Blue};
    for (int i = 0; i < 40; ++i) {
        auto [a, b] = BallFactory::PickTwoColours();
        EXPECT_NE(a, b);
        auto [c, d] = BallFactory::PickDoubleColourPair();
        EXPECT_NE(c, d);
        EXPECT_NE(c, C::Color6);
        EXPECT_NE(d, C::Color6);
    }
    EXPECT_FALSE(LogHas("completed from the other colours"));
}

TEST_F(BallFactoryTest, PairsFromTooFewColoursAreCompletedInsteadOfLoopingForEver) {
    // An empty first means the given colours fix neither half of the pair. Two Greens count as one
    // colour, and Color6 counts as none for a double pair.
    struct Case {
        const char* name;
        std::vector<C> colours;
        bool doublePair;
        std::optional<C> first;
    } cases[] = {
        {"one colour", {C::Green, C::Green}, false, C::Green},
        {"no colour", {}, false, std::nullopt},
        {"Color6 alone", {C::Color6}, false, C::Color6},
        {"Color6 alone for a double pair", {C::Color6}, true, std::nullopt},
        {"one colour for a double pair", {C::Blue, C::Color6}, true, C::Blue},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Log::ClearCaptured();
        BallFactory::randomColors = c.colours;
        auto [a, b] = c.doublePair ? BallFactory::PickDoubleColourPair() : BallFactory::PickTwoColours();
        EXPECT_NE(a, b);
        // The second colour is the one filled in, and Color6 is never used as filler.
        EXPECT_NE(b, C::Color6);
        if (c.first) {
            EXPECT_EQ(a, *c.first);
        } else {
            EXPECT_NE(a, C::Color6);
        }
        EXPECT_TRUE(LogHas("completed from the other colours"));
    }
}

TEST_F(BallFactoryTest, ResetPoolTakesBackEveryBallStillOut) {
    Play({"RYG", "BR"}, 3);
    BaseBall* gone = At(0, 0);
    // One ball goes back by itself before the reset, which must cope with it being home already.
    gone->Recycle();
    BaseBall* placeholder = Make(BallType::Placeholder, 0);
    ASSERT_NE(placeholder, nullptr);
    EXPECT_EQ(placeholder->ballType, BallType::Placeholder);
    // Balls are still on the board here, so the reset has to fetch them from their tiles and put
    // them back under their pools.
    PoolManager::Instance().ResetPool();
    PoolManager& pools = PoolManager::Instance();
    for (BallType kind : {BallType::BaseColor, BallType::Placeholder}) {
        ObjectPool* pool = pools.GetPool(kind);
        for (int i = 0; i < pool->transform()->childCount(); ++i)
            EXPECT_FALSE(pool->transform()->GetChild(i)->gameObject()->activeSelf());
        EXPECT_TRUE(pool->generatedPrefabs().empty());
    }
    // The same count as after launch: nothing was lost, doubled or created anew.
    EXPECT_EQ(pools.GetPool(BallType::BaseColor)->instances().size(), 202u);
    EXPECT_EQ(placeholder->transform()->parent(), pools.GetPool(BallType::Placeholder)->transform());
}

}  // namespace
}  // namespace game::testing
