// The collectable, colour-changing and counter kinds and the thunderbolt:
// their set-ups from level tiles, their reactions, and the delayed steps that
// hold the animation counter.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/SpriteRenderer.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/balls/BallFactory.h"
#include "game/balls/ColorBall.h"
#include "game/balls/PoolManager.h"
#include "game/balls/special/BallCountBalls.h"
#include "game/balls/special/ChangeColorBall.h"
#include "game/balls/special/ColorBottleBall.h"
#include "game/balls/special/DoubleColor2Ball.h"
#include "game/balls/special/DoubleColorBall.h"
#include "game/balls/special/DragonBabyBall.h"
#include "game/balls/special/KeyBall.h"
#include "game/balls/special/PocketsBall.h"
#include "game/balls/special/RandomSkillBall.h"
#include "game/balls/special/WoodBall.h"
#include "game/framework/GameEvents.h"
#include "game/support/BallsFixture.h"

namespace game::testing {
namespace {

using Cover = BallCoverType;

// Lays out small boards from text pictures, places special balls on them by kind and number, and
// sets them off through OnHit, EliminateEffect, Fall, a bus event or a turn step. The results are
// read from the tiles, the scores, the log and the pool. A reaction that takes time raises
// anmCount at once and lowers it when it is done, so the timed tests check the counter, run frames
// and check it again. The pool has to be started before a ball is placed, and cases that share a
// test are kept apart by a fresh Play or by Recycle.
class SpecialBallsTest : public BallsTest {
protected:
    void SetUp() override {
        BallsTest::SetUp();
        PoolManager::Instance().OnInit();
        PlugBoard();
    }
    // A ball counts as pooled when its game object is inactive, so a pointer kept from before the
    // reaction can still be asked after the ball has left its tile.
    static bool InPool(const BaseBall* ball) { return !ball->gameObject()->activeSelf(); }
    // A plain shot that has landed in the tile.
    BaseBall* Shot(int row, int column, BallColorType colour) {
        // For a plain ball the number of the tile is the colour itself, hence the cast. The
        // board's last ball colour is set as well, so that a reaction reading the board agrees
        // with one reading the shot.
        BaseBall* ball = Place(row, column, BallType::BaseColor, static_cast<int>(colour));
        Board().lastBallColor = colour;
        return ball;
    }
};

// --- collectable kinds ---------------------------------------------------------------------

TEST_F(SpecialBallsTest, AKeyOpensOnlyTheLocksOfItsNumberWhetherPoppedOrDropped) {
    // Popping and dropping are separate ways off the board, and a key has to open its locks on
    // both. Play lays the board out anew, so the second pass starts with closed locks again.
    for (bool dropped : {false, true}) {
        SCOPED_TRACE(dropped ? "dropped" : "popped");
        Play({"RGBY", "RGB", "...."}, 4);
        At(0, 0)->SetBallCover(Cover::Lock2);
        At(0, 2)->SetBallCover(Cover::Lock2);
        At(0, 1)->SetBallCover(Cover::Lock1);
        At(1, 0)->SetBallCover(Cover::Lock3);
        auto* key = static_cast<KeyBall*>(Place(2, 0, BallType::Key, 2));
        ASSERT_NE(key, nullptr);
        EXPECT_EQ(key->Type, 2);
        if (dropped) key->Fall(false);
        else key->EliminateEffect(nullptr);
        // The counter rises inside the call itself, before a frame has run: two Lock2 covers give
        // 2, while Lock1 and Lock3 add nothing.
        EXPECT_EQ(m_board->anmCount, 2) << "one flight per Lock2";
        Frames(100, 0.02f);  // the flight (1 s) and the opening (2 s)
        // 100 frames of 0.02 s make 2 s, and these 60 add 1.2 s. The 3.2 s in total outlast the 1
        // s flight followed by the 2 s opening.
        Frames(60, 0.02f);
        EXPECT_EQ(m_board->anmCount, 0);
        EXPECT_EQ(At(0, 0)->ballCoverType, Cover::None);
        EXPECT_EQ(At(0, 2)->ballCoverType, Cover::None);
        EXPECT_EQ(At(0, 1)->ballCoverType, Cover::Lock1);
        EXPECT_EQ(At(1, 0)->ballCoverType, Cover::Lock3);
    }
}

TEST_F(SpecialBallsTest, AKeyOutsideOneToFiveIsLoggedAndOpensNothing) {
    Play({"RG", "."}, 2);
    At(0, 0)->SetBallCover(Cover::Lock1);
    // Place still returns a ball for the bad number: the error is logged with its tile and the
    // level goes on, with a key that starts no flight.
    auto* key = static_cast<KeyBall*>(Place(1, 0, BallType::Key, 7));
    EXPECT_TRUE(LogHas("row 1, column 0: key number 7 is outside 1..5"));
    key->EliminateEffect(nullptr);
    EXPECT_EQ(m_board->anmCount, 0);
    EXPECT_EQ(At(0, 0)->ballCoverType, Cover::Lock1);
}

TEST_F(SpecialBallsTest, ADragonBabyTakesTheSkinOfItsColourAndColor6IsRed) {
    // Colours 1 to 4 have a skin each; 0 and 5 share the red one, so a dragon of the sixth colour
    // still finds a skin that exists.
    const struct {
        int colour;
        const char* skin;
    } cases[] = {{1, "yel"}, {2, "gre"}, {3, "blu"}, {4, "pur"}, {0, "red"}, {5, "red"}};
    Play({"...."}, 4, true, true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.skin);
        auto* dragon = static_cast<DragonBabyBall*>(Place(0, 0, BallType::DragonBaby, c.colour));
        ASSERT_NE(dragon, nullptr);
        ASSERT_TRUE(dragon->skeleton);
        EXPECT_EQ(dragon->skeleton->skeleton().skinName(), c.skin);
        EXPECT_EQ(dragon->ballType, BallType::DragonBaby);
        // Handing the dragon back empties the tile for the next case, which may then get the same
        // object and must show the new skin on it.
        dragon->Recycle();
    }
}

TEST_F(SpecialBallsTest, APocketReleasesItsKindAfterATenthAndHoldsTheTurnUntilThen) {
    Play({"RGB", ".."}, 3);
    TileInfo tile(BallType::Pockets, 0, Cover::None);
    tile.row = 1;
    tile.column = 0;
    // The list holds kind numbers. With the single entry 10 the random choice has one outcome, the
    // Thunderbolt expected below.
    tile.extendParam = "[10]";
    BaseBall* pocket = Place(tile);
    pocket->EliminateEffect(Shot(1, 1, BallColorType::Red));
    EXPECT_EQ(At(1, 0), nullptr);
    // The tile is already empty here, but the raised counter keeps the turn open until the
    // released ball stands in it.
    EXPECT_EQ(m_board->anmCount, 1);
    // Ten frames of 0.02 s make 0.2 s, twice the tenth of a second that the release waits.
    Frames(10, 0.02f);
    ASSERT_NE(At(1, 0), nullptr);
    EXPECT_EQ(At(1, 0)->ballType, BallType::Thunderbolt);
    EXPECT_EQ(m_board->anmCount, 0);
}

TEST_F(SpecialBallsTest, APocketSkipsKindsThatCannotStandInATileAndFallsBackToAMagicBottle) {
    TileInfo tile(BallType::Pockets, 0, Cover::None);
    // Six numbers, none of which may be released, so the returned list is empty and the log has
    // one line for each of them.
    tile.extendParam = "[0, 90, 99, 100, 999, 5000]";
    EXPECT_TRUE(PocketsBall::ReleasableKinds(tile).empty());
    EXPECT_EQ(LogCount("cannot be released; skipped"), 6);
    Play({".."}, 2, true, true);
    // The empty list stands for a pocket with nothing usable. The fallback still fills tile (0,
    // 1), so the caller gets a ball and not null.
    BaseBall* released = PocketsBall::ReleaseBall({}, 0, 1);
    ASSERT_NE(released, nullptr);
    EXPECT_EQ(released->ballType, BallType::MagicBottle);
}

TEST_F(SpecialBallsTest, ARecycledPocketReleasesNothingAndOnlyLowersTheCounter) {
    Play({"RGB", ".."}, 3);
    TileInfo tile(BallType::Pockets, 0, Cover::None);
    tile.row = 1;
    tile.column = 0;
    tile.extendParam = "[10]";
    BaseBall* pocket = Place(tile);
    pocket->EliminateEffect(nullptr);
    // The pool hands the same object out again before the release.
    BaseBall* reused = Place(0, 0, BallType::Pockets);
    // The test means something only if the pool gave out the very same object; a different one
    // would not show whether the old pending step notices the reuse.
    ASSERT_EQ(reused, pocket);
    Frames(10, 0.02f);
    EXPECT_EQ(At(1, 0), nullptr);
    // The pending step gives up its ball but must still undo its own raise of the counter, or the
    // turn would stay held for good.
    EXPECT_EQ(m_board->anmCount, 0);
}

TEST_F(SpecialBallsTest, APotSwallowsAPlainShotButNotAnEffect) {
    Play({"RGB", ".."}, 3);
    // A skill on the shot makes no difference to the pot: a Bomb shot is swallowed just like one
    // without a skill.
    for (SkillType skill : {SkillType::None, SkillType::Bomb}) {
        SCOPED_TRACE(static_cast<int>(skill));
        BaseBall* pot = Place(1, 0, BallType::Pot);
        BaseBall* shot = Shot(1, 1, BallColorType::Red);
        shot->SetSkill(skill);
        pot->OnHit(shot);
        EXPECT_TRUE(InPool(pot));
        EXPECT_TRUE(InPool(shot));
        EXPECT_EQ(At(1, 1), nullptr);
    }
    BaseBall* pot = Place(1, 0, BallType::Pot);
    // The thunderbolt reaches the pot as an effect through EliminateEffect, not as a landing shot,
    // so the pot goes alone and the bolt stays active.
    BaseBall* bolt = Place(1, 1, BallType::Thunderbolt);
    pot->EliminateEffect(bolt);
    EXPECT_TRUE(InPool(pot));
    EXPECT_FALSE(InPool(bolt));
}

TEST_F(SpecialBallsTest, AThunderboltClearsThePresentBallsOfItsRowAndNoOther) {
    Play({"R.GB", "YYY", "PPPP"}, 4);
    // The bolt fills the gap at (0, 1), so its row holds R, bolt, G and B. The wood lies one row
    // lower and must keep its tile.
    BaseBall* bolt = Place(0, 1, BallType::Thunderbolt);
    BaseBall* wood = Place(1, 2, BallType::Wood, 2);  // special balls react their own way
    bolt->EliminateEffect(nullptr);
    EXPECT_EQ(At(0, 0), nullptr);
    EXPECT_EQ(At(0, 2), nullptr);
    EXPECT_EQ(At(0, 3), nullptr);
    EXPECT_NE(At(1, 0), nullptr);
    EXPECT_EQ(At(1, 2), wood);
    EXPECT_NE(At(2, 0), nullptr);
}

// --- colour-changing kinds -------------------------------------------------------------------

TEST_F(SpecialBallsTest, DoubleColourSetUpsReadPairsAndPackedValues) {
    Play({"...."}, 4, true, true);
    // Random colours are drawn from this list. With two entries, a ball that needs two different
    // random colours can be Red and Green in just two orders.
    BallFactory::randomColors = {BallColorType::Red, BallColorType::Green};
    // For DoubleColor the number picks a ready pair, 10 being Blue with Purple. The sprite checked
    // below is named after the second colour.
    auto* pair = dynamic_cast<DoubleColorBall*>(Place(0, 0, BallType::DoubleColor, 10));
    ASSERT_NE(pair, nullptr);
    EXPECT_EQ(pair->ballColorType, BallColorType::Blue);
    EXPECT_EQ(pair->secondColorType, BallColorType::Purple);
    ASSERT_TRUE(pair->doubleColorBallSprite);
    EXPECT_EQ(pair->doubleColorBallSprite->spritePath(), "Sprites/Atlas/Ball/DoubleColorBall/DoubleColorPurple");

    // The draws are random, so the set-ups are repeated: a single round could miss a draw of two
    // equal colours.
    for (int i = 0; i < 20; ++i) {
        // DoubleColor2 packs first colour times 100 plus second, with 99 meaning random. 399 is 3
        // and 99: Blue first, and a random second that must differ from it.
        auto* blue = dynamic_cast<DoubleColor2Ball*>(Place(0, 1, BallType::DoubleColor2, 399));
        ASSERT_NE(blue, nullptr);
        EXPECT_EQ(blue->ballColorType, BallColorType::Blue);
        EXPECT_NE(blue->secondColorType, BallColorType::Blue);
        // 9999 is 99 and 99, so both colours are drawn.
        auto* both = dynamic_cast<DoubleColor2Ball*>(Place(0, 2, BallType::DoubleColor2, 9999));
        const std::pair<BallColorType, BallColorType> drawn{both->ballColorType, both->secondColorType};
        EXPECT_TRUE(drawn == std::make_pair(BallColorType::Red, BallColorType::Green) ||
                    drawn == std::make_pair(BallColorType::Green, BallColorType::Red));
        auto* random = dynamic_cast<DoubleColorBall*>(Place(0, 3, BallType::DoubleColor, 0));
        EXPECT_NE(random->ballColorType, random->secondColorType);
        // The three tiles are used again in the next round, so the balls go back to the pool
        // first.
        for (BaseBall* b : std::initializer_list<BaseBall*>{blue, both, random}) b->Recycle();
    }
    // 9903 splits into 99 and 3: a random first colour beside a fixed Blue. It is logged, yet the
    // ball still gets two different colours.
    auto* firstOnly = dynamic_cast<DoubleColor2Ball*>(Place(0, 1, BallType::DoubleColor2, 9903));
    EXPECT_TRUE(LogHas("row 0, column 1: DoubleColor2 value 9903 has a random first colour only"));
    EXPECT_NE(firstOnly->ballColorType, firstOnly->secondColorType);
}

TEST_F(SpecialBallsTest, AMatchedDoubleColourLeavesItsOtherColourWithTheCoverAndScoresOnce) {
    Play({"...."}, 4, true, true);
    BaseBall* two = Place(0, 1, BallType::DoubleColor, 10, Cover::Ice);
    BaseBall* shot = Shot(0, 0, BallColorType::Blue);
    // The Blue shot matches the first colour of the Blue and Purple pair, so the ball loses Blue
    // and a plain Purple ball takes over its tile and its Ice.
    two->EliminateEffect(shot);
    // One score and one combo, although the ball changes kind and part of it stays.
    EXPECT_EQ(m_board->scores.size(), 1u);
    EXPECT_EQ(m_board->combos, 1);
    Frames(2);
    BaseBall* left = At(0, 1);
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->ballType, BallType::BaseColor);
    EXPECT_EQ(left->ballColorType, BallColorType::Purple);
    EXPECT_EQ(left->ballCoverType, Cover::Ice);
}

TEST_F(SpecialBallsTest, ADoubleColourHitByAnEffectGoesAtOnceAndScoresOnce) {
    Play({"...."}, 4, true, true);
    BaseBall* two = Place(0, 1, BallType::DoubleColor, 3);
    BaseBall* bolt = Place(0, 0, BallType::Thunderbolt);
    // An effect matches neither colour, so nothing is left over: the ball is pooled in the same
    // call, and two frames later the tile is still empty.
    two->EliminateEffect(bolt);
    EXPECT_TRUE(InPool(two));
    EXPECT_EQ(m_board->scores.size(), 1u);
    EXPECT_EQ(m_board->combos, 1);
    Frames(2);
    EXPECT_EQ(At(0, 1), nullptr);
}

TEST_F(SpecialBallsTest, AChangeColourBallListensOnceAfterALevelResetAndFollowsTheShooter) {
    Play({".."}, 2, true, true);
    BaseBall* first = Place(0, 0, BallType::ChangeColor);
    auto& bus = GameEventBus::Instance();
    EXPECT_EQ(bus.ListenerCount(GameEvents::ExchangeBallComplete), 1);
    // A level reset does not go through Recycle, so the listeners have to be dropped on this way
    // too. One left behind would make the count 2 when the same object is placed again.
    PoolManager::Instance().ResetPool();  // the level reset takes it back without Recycle
    EXPECT_EQ(bus.ListenerCount(GameEvents::ExchangeBallComplete), 0);
    BaseBall* again = Place(0, 0, BallType::ChangeColor);
    ASSERT_EQ(again, first);
    EXPECT_EQ(bus.ListenerCount(GameEvents::ExchangeBallComplete), 1);
    EXPECT_EQ(bus.ListenerCount(GameEvents::GetNextBallFulfill), 1);

    BaseBall* shooterBall = Place(0, 1, BallType::BaseColor, 4);
    // The event carries the shooter's new ball, and the listener takes its colour, here 4 for
    // Purple.
    bus.Send(GameEvents::GetNextBallFulfill, shooterBall);
    EXPECT_EQ(again->ballColorType, BallColorType::Purple);
    shooterBall->SetSkill(SkillType::Bomb);
    shooterBall->UpdateColor(BallColorType::Green);
    // The ball sent is now Green but has a skill. A skilled ball has no colour to follow, so
    // Purple stays.
    bus.Send(GameEvents::ExchangeBallComplete, shooterBall);
    EXPECT_EQ(again->ballColorType, BallColorType::Purple);
}

TEST_F(SpecialBallsTest, AColourBottlePaintsOnlyPlainBallsWithinTwoTilesAndHoldsTheTurn) {
    Play({"RRRRRR", "RRRRR", "RRRRRR"}, 6);
    BaseBall* bottle = Place(0, 0, BallType::ColorBottle, 3);
    // This ball lies next to the bottle, well within reach, so its unchanged Red shows that its
    // kind protects it and not its distance.
    BaseBall* two = Place(1, 0, BallType::DoubleColor, 1);
    bottle->OnHit(Shot(0, 1, BallColorType::Red));
    // The painting is delayed. Until it is done the counter holds the turn, so no shot can be
    // matched against the old colours.
    EXPECT_EQ(m_board->anmCount, 1);
    Frames(10, 0.02f);
    EXPECT_EQ(m_board->anmCount, 0);
    EXPECT_EQ(At(0, 2)->ballColorType, BallColorType::Blue);
    EXPECT_EQ(At(2, 1)->ballColorType, BallColorType::Blue);
    EXPECT_EQ(At(0, 3)->ballColorType, BallColorType::Red) << "three tiles away";
    EXPECT_EQ(two->ballColorType, BallColorType::Red) << "not a plain ball";
}

TEST_F(SpecialBallsTest, ARandomSkillBallSwallowsTwoPlainShotsThenBecomesAnotherKind) {
    Play({"RGB", ".."}, 3);
    auto* hole = static_cast<RandomSkillBall*>(Place(1, 0, BallType::RandomSkill));
    BaseBall* skilled = Shot(1, 1, BallColorType::Red);
    skilled->SetSkill(SkillType::Bomb);
    hole->OnHit(skilled);
    EXPECT_FALSE(InPool(skilled)) << "a shot with a skill is marked, not swallowed";
    EXPECT_EQ(skilled->lastEliminateType, BallType::RandomSkill);
    // The hole left this shot in tile (1, 1), which the next shots need.
    skilled->Recycle();
    for (int shot = 0; shot < 2; ++shot) {
        hole->OnHit(Shot(1, 1, BallColorType::Red));
        // 40 frames of 0.02 s give each swallow 0.8 s to finish before the next shot lands.
        Frames(40, 0.02f);
    }
    EXPECT_EQ(m_board->anmCount, 0);
    BaseBall* now = At(1, 0);
    ASSERT_NE(now, nullptr);
    // The new kind is drawn at random, so the test accepts whatever the ball's own list contains.
    const auto& kinds = RandomSkillBall::Transformations();
    EXPECT_NE(std::find(kinds.begin(), kinds.end(), now->ballType), kinds.end()) << BallTypeName(now->ballType);
}

// --- counter kinds ---------------------------------------------------------------------------

TEST_F(SpecialBallsTest, CounterKindsChangeTheMovesByTheirCounts) {
    const struct {
        BallType kind;
        int param;
        int moves;  // change of the moves
    } cases[] = {{BallType::Add, 0, 2},
                 {BallType::Sub, 0, -1},
                 {BallType::AddOrSub, 2, 1},
                 {BallType::AddOrSub, 1, -1},
                 {BallType::ChangeAdd, 3, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(BallTypeName(c.kind) + " " + std::to_string(c.param));
        Play({"RGB", ".."}, 3);
        // Starting from 10 keeps the subtracting kinds clear of the floor at zero: Sub gives 9,
        // Add 12 and ChangeAdd with 3 gives 13.
        Board().ActionNum = 10;
        BaseBall* counter = Place(1, 0, c.kind, c.param);
        BaseBall* shot = Shot(1, 1, BallColorType::Red);
        counter->OnHit(shot);
        EXPECT_TRUE(InPool(shot)) << "the shot is swallowed";
        EXPECT_EQ(Board().ActionNum, 10 + c.moves);
    }
}

TEST_F(SpecialBallsTest, TurnStepsSwitchAddOrSubAndCountChangeAddDownToOne) {
    Play({"..."}, 3, true, true);
    auto* addOrSub = static_cast<AddOrSubBall*>(Place(0, 0, BallType::AddOrSub, 2));
    auto* changeAdd = static_cast<ChangeAddBall*>(Place(0, 1, BallType::ChangeAdd, 3));
    std::vector<int> seen;
    for (int turn = 0; turn < 4; ++turn) {
        addOrSub->ChangeNum();
        changeAdd->CountDown();
        // Both states go into one number, AddOrSub in the tens and ChangeAdd in the ones. From 2
        // and 3 the first turn gives 1 and 2, so 12. From the second turn on the ones stay at 1
        // while the tens keep switching.
        seen.push_back(addOrSub->Type * 10 + changeAdd->Type);
    }
    EXPECT_EQ(seen, (std::vector<int>{12, 21, 11, 21}));
    EXPECT_EQ(changeAdd->BallImg->spritePath(), "Sprites/Atlas/Ball/Ball_ChangeAdd_1");
}

TEST_F(SpecialBallsTest, ASubAtNoMovesLeavesZero) {
    Play({"RGB", ".."}, 3);
    // 0 - 1 would be -1; the count of moves stops at zero instead.
    Board().ActionNum = 0;
    Place(1, 0, BallType::Sub)->OnHit(Shot(1, 1, BallColorType::Red));
    EXPECT_EQ(Board().ActionNum, 0);
}

TEST_F(SpecialBallsTest, WoodTakesThreeLandingShotsOrOneEffect) {
    Play({"RGB", ".."}, 3);
    // The number 0 stands for full strength, which is why the list of hits begins with 3.
    auto* wood = static_cast<WoodBall*>(Place(1, 0, BallType::Wood, 0));
    std::vector<int> hits{wood->HitsLeft()};
    for (int shot = 0; shot < 3; ++shot) {
        wood->OnHit(Shot(1, 1, BallColorType::Red));
        hits.push_back(wood->HitsLeft());
    }
    EXPECT_EQ(hits, (std::vector<int>{3, 2, 1, 0}));
    // The third hit frees the tile in the same call, while the object itself may live on for its
    // leaving animation and is checked in the pool 0.8 s later.
    EXPECT_EQ(At(1, 0), nullptr) << "off the board at once";
    Frames(40, 0.02f);
    EXPECT_TRUE(InPool(wood));

    auto* again = static_cast<WoodBall*>(Place(1, 0, BallType::Wood, 0));
    // An effect does not count down: it takes the hits left from 3 to 0 in one go.
    again->EliminateEffect(Place(0, 0, BallType::Thunderbolt));
    EXPECT_EQ(again->HitsLeft(), 0);
    EXPECT_EQ(At(1, 0), nullptr);
}

TEST_F(SpecialBallsTest, AMissingWoodCountSpriteIsReplacedAndLoggedOnce) {
    Play({".."}, 2, true, true);
    // The number 7 goes straight into the sprite name, giving Ball_Wood7. Placing such a ball
    // twice must produce one log line, so a level full of them does not flood the log.
    Place(0, 0, BallType::Wood, 7)->Recycle();
    Place(0, 0, BallType::Wood, 7);
    EXPECT_EQ(LogCount("no sprite Sprites/Atlas/Ball/Ball_Wood7"), 1);
}

}  // namespace
}  // namespace game::testing
