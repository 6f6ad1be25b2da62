// The five board skills on one board: what each preview marks, what each
// release takes, that the display is told once per skill and that every
// release ends its turn; the rainbow's trails hold the turn; a guide's items
// are given once.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/physics2d/CircleCollider2D.h"
#include "game/GameLayerServices.h"
#include "game/balls/AirBubbleBall.h"
#include "game/balls/ColorBall.h"
#include "game/board/GameLayerFixture.h"
#include "game/board/GameLayerHost.h"
#include "game/framework/LocalSaveStore.h"
#include "game/shooter/PlayerController.h"

namespace game::testing {
namespace {

using engine::Vector3;

// Counts the display's UsedSkill calls and serves guides and item grants.
class SkillHost final : public GameLayerHost {
public:
    // Kept in call order, so a test can check both how often and for which skill the display was
    // told.
    std::vector<SkillType> used;
    // Returned for whatever level is asked for; the level number is ignored.
    std::vector<GuideGrant> guides;
    std::vector<std::pair<int32_t, int32_t>> given;  // item, amount
    void UsedSkill(SkillType skill) override { used.push_back(skill); }
    std::vector<GuideGrant> GuidesOfLevel(int32_t) override { return guides; }
    // Returning true reports the grant as successful; the reason text is not recorded.
    bool AddItem(int32_t itemId, int32_t amount, const std::string&) override {
        given.emplace_back(itemId, amount);
        return true;
    }
};

// Each test follows the path of a real shot: Begin builds and settles a level, PreviewSkillEffect
// marks balls, LandSkillBall puts the shooter's ball on a tile, and ReleaseSkillBall or
// UseRocketSkill fires it. Results are read as sets of ball pointers, comparing the board before
// and after, so balls already taken are only compared by address and not read.
class BoardSkillsTest : public GameLayerTest {
protected:
    void SetUp() override {
        GameLayerTest::SetUp();
        GameController::Instance().skipAnimation = true;
        // The layer's outside calls now reach the recording host. Only a pointer is handed over,
        // so host has to outlive its use.
        GameLayerHost::Install(&host);
    }
    void TearDown() override {
        // Runs before the fixture and its host member are destroyed, so the services are set up
        // anew while the recorder still exists.
        InstallGameLayerServices();
        GameLayerTest::TearDown();
    }
    PlayerController& Shooter() { return *layer->playerController->GetComponent<PlayerController>(); }
    // The fixture board: four rows over an empty fifth.
    void Begin(int n, LevelMode mode = LevelMode::ClearAll,
               std::vector<std::string> rows = {"RRGBGRR", "YYRBGG", "GRBBRYY", "BBRRGY", "......."}) {
        Picture(n, rows, 7, mode);
        StartLevel(n);
        // Lets the start of the level play out, so that previews and snapshots see a resting
        // board.
        Run(0.8f);
    }
    // The shooter's current ball as a landed skill ball at (row, column).
    ColorBall* LandSkillBall(SkillType skill, int row, int column) {
        auto* shot = static_cast<ColorBall*>(Shooter().currentBall());
        // Parented without keeping the world position and then zeroed, the ball sits exactly on
        // the tile's centre; SetRowColumn afterwards enters it in the board's slots.
        shot->transform()->SetParent(Board().GetTileNode(row, column), false);
        shot->transform()->SetLocalPosition({0, 0, 0});
        shot->SetRowColumn(row, column);
        shot->SetSkill(skill);
        // Cleared by hand, so a later true can only come from the release under test.
        layer->isTurnEndState = false;
        return shot;
    }
    // A ball that fills several slots counts once, because the result is a set.
    std::set<BaseBall*> OnBoard() {
        std::set<BaseBall*> out;
        for (const auto& row : Board().allBallTiles)
            for (const auto& slot : row)
                if (slot) out.insert(slot.get());
        return out;
    }
    std::set<BaseBall*> Marked() {
        std::set<BaseBall*> out;
        for (const auto& ref : layer->aimBalls)
            if (ref) out.insert(ref.get());
        return out;
    }
    // Waits for both the end of the turn and a resting board, for at most the given seconds.
    // Running out of time is not reported here, so callers check isTurnEndState themselves.
    void Settle(float most = 8) {
        for (float t = 0; t < most && !(layer->isTurnEndState && layer->IsBoardAtRest()); t += kDt) Frames(1);
    }
    static std::set<BaseBall*> Minus(const std::set<BaseBall*>& a, const std::set<BaseBall*>& b) {
        std::set<BaseBall*> out;
        // set_difference needs both ranges sorted the same way, which two sets of the same type
        // guarantee.
        std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::inserter(out, out.begin()));
        return out;
    }

    SkillHost host;
};

TEST_F(BoardSkillsTest, EachSkillMarksAndTakesItsBallsAndEndsItsTurn) {
    // Ball aims at (2, 3), Row0Tile at a gap in the top row with no ball aimed at, and BlackHole
    // at (2, 3) after that ball's type is changed.
    enum class Aim { Ball, Row0Tile, None, BlackHole };
    struct Case {
        const char* name;
        SkillType skill;
        Aim aim;
        bool usedSkill;
    } cases[] = {
        {"the bomb takes only its radius-2 list", SkillType::Bomb, Aim::Ball, false},
        {"the javelin takes its radius-2 list and the centre", SkillType::Javelin, Aim::Ball, true},
        {"an unaimed bomb centres on the row-0 tile by its preview", SkillType::Bomb, Aim::Row0Tile, false},
        {"a rainbow takes every ball of the aimed colour", SkillType::Rainbow, Aim::Ball, true},
        {"a rainbow on a black hole marks nothing", SkillType::Rainbow, Aim::BlackHole, true},
        {"a thunderbolt takes the aimed row", SkillType::Thunderbolt, Aim::Ball, true},
    };
    // A new level number for each case keeps one board's leftovers out of the next.
    int n = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host.used.clear();
        if (c.aim == Aim::Row0Tile)
            Begin(n++, LevelMode::ClearAll, {"RR.BGRR", "YYRBGG", "GRBBRYY", "BBRRGY", "......."});
        else Begin(n++);
        BaseBall* aimed = Board().GetBall(2, 3);
        ASSERT_NE(aimed, nullptr);
        // Changed before the preview, which reads the type of the aimed ball. The expected set
        // stays empty, so the release must take nothing either.
        if (c.aim == Aim::BlackHole) aimed->ballType = BallType::BlackHole;
        std::set<BaseBall*> expected;
        if (c.aim == Aim::Row0Tile) {
            auto tile = layer->GetTopLinEmptyTileInfo({NodePosition(0, 2).x, NodePosition(0, 2).y});
            ASSERT_TRUE(tile);
            // With no aimed ball the preview gets its centre from the shooter's target tile, so
            // this must be set before the call. Around the gap at (0, 2), radius 2 reaches eleven
            // balls: four in row 0, four in row 1 and three in row 2.
            Shooter().targetTileInfo = tile;
            layer->PreviewSkillEffect(c.skill, nullptr);
            for (BaseBall* b : Board().GetNeighbourBalls(tile->row, tile->column, 2)) expected.insert(b);
        } else {
            layer->PreviewSkillEffect(c.skill, aimed);
        }
        switch (c.skill) {
            // GetNeighbourBalls leaves out its centre, so the aimed ball survives the bomb. Around
            // (2, 3) the list has fifteen balls: three in row 0 and four in each of rows 1, 2 and
            // 3.
            case SkillType::Bomb:
                if (c.aim == Aim::Ball)
                    for (BaseBall* b : Board().GetNeighbourBalls(2, 3, 2)) expected.insert(b);
                ASSERT_TRUE(layer->bombPreview && layer->bombPreview->activeSelf());
                break;
            case SkillType::Javelin:
                for (BaseBall* b : Board().GetNeighbourBalls(2, 3, 2)) expected.insert(b);
                // The one difference from the bomb's list: the centre goes too, making sixteen.
                expected.insert(aimed);
                ASSERT_TRUE(layer->javelinPreview && layer->javelinPreview->activeSelf());
                break;
            case SkillType::Rainbow:
                // The aimed ball is blue, and the fixture board has six blue balls: one each in
                // rows 0 and 1, two each in rows 2 and 3.
                if (c.aim == Aim::Ball)
                    for (BaseBall* b : OnBoard())
                        if (b->ballColorType == aimed->ballColorType) expected.insert(b);
                EXPECT_EQ(Marked(), expected);
                break;
            case SkillType::Thunderbolt:
                for (const auto& slot : Board().GetRowBalls(2))
                    if (slot) expected.insert(slot.get());
                EXPECT_TRUE(Marked().empty()) << "a row highlight marks no ball";
                break;
            default: break;
        }
        if (c.skill == SkillType::Bomb && c.aim == Aim::Ball) {
            EXPECT_EQ(expected.count(aimed), 0u);
        }
        // Has to be taken before the release, and holds the board without the landed skill ball.
        const std::set<BaseBall*> before = OnBoard();
        ColorBall* shot = LandSkillBall(c.skill, 4, 3);
        layer->ReleaseSkillBall(shot);
        Frames(2);  // step 0 takes every ball at once, before the fall check's 0.1 s
        std::set<BaseBall*> gone = Minus(before, OnBoard());
        gone.erase(shot);
        // The black hole case has nothing expected, flies no trails to wait for and is checked by
        // the plain comparison below.
        if (c.skill == SkillType::Rainbow && !expected.empty()) {
            EXPECT_TRUE(gone.empty()) << "rainbow balls go when their trails land";
            // The frame limit keeps a trail that never lands from hanging the test.
            for (int i = 0; i < 200 && layer->RainbowTrailsInFlight() > 0; ++i) Frames(1);
            gone = Minus(before, OnBoard());
            gone.erase(shot);
            // What hung only from them may have fallen meanwhile: every marked ball is gone.
            for (BaseBall* b : expected) EXPECT_EQ(gone.count(b), 1u);
        } else {
            EXPECT_EQ(gone, expected);
        }
        Settle();
        EXPECT_TRUE(layer->isTurnEndState) << "the release ends its turn";
        // An exact count, so a second report for the same skill fails as well.
        EXPECT_EQ(host.used.size(), c.usedSkill ? 1u : 0u);
        // The size check above does not stop the test, so an empty list must not be indexed here.
        if (c.usedSkill && !host.used.empty()) {
            EXPECT_EQ(host.used[0], c.skill);
        }
    }
}

TEST_F(BoardSkillsTest, ReleasesWithoutACentreOrRowStillEndTheTurn) {
    struct Case {
        const char* name;
        SkillType skill;
    } cases[] = {{"a bomb with no aim over a full top row", SkillType::Bomb},
                 {"a javelin with no aim over a full top row", SkillType::Javelin},
                 {"a thunderbolt with no target ball", SkillType::Thunderbolt}};
    int n = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Begin(n++);
        layer->PreviewSkillEffect(c.skill, nullptr);
        ColorBall* shot = LandSkillBall(c.skill, 4, 3);
        // Collected before the release, while the slots are still filled. Around the landing tile
        // (4, 3) these are seven balls: columns 1 to 4 of row 3 and columns 2 to 4 of row 2.
        const std::set<BaseBall*> near = [&] {
            std::set<BaseBall*> s;
            for (BaseBall* b : Board().GetNeighbourBalls(4, 3, 2))
                if (b != shot) s.insert(b);
            return s;
        }();
        layer->ReleaseSkillBall(shot);
        Frames(2);
        // With no target ball the thunderbolt has no row, so for it only the end of the turn is
        // checked.
        if (c.skill != SkillType::Thunderbolt) {
            for (BaseBall* b : near) EXPECT_EQ(OnBoard().count(b), 0u) << "centred on the landing tile";
        }
        Settle();
        EXPECT_TRUE(layer->isTurnEndState);
        EXPECT_TRUE(layer->IsBoardAtRest());
    }
}

TEST_F(BoardSkillsTest, TheRainbowsTrailsHoldTheTurnUntilTheLastLands) {
    Begin(1);
    BaseBall* aimed = Board().GetBall(0, 0);  // red
    layer->PreviewSkillEffect(SkillType::Rainbow, aimed);
    // Several trails are needed for "the last lands" to mean anything; the fixture board has nine
    // red balls.
    ASSERT_GT(layer->aimBalls.size(), 3u);
    ColorBall* shot = LandSkillBall(SkillType::Rainbow, 4, 3);
    layer->ReleaseSkillBall(shot);
    // A kind reacting meanwhile runs (and ends) an elimination run of its own.
    layer->PlayEliminateBallAnimation(std::vector<BaseBall*>{}, nullptr, 0);
    bool endedEarly = false;
    for (int i = 0; i < 300 && layer->RainbowTrailsInFlight() > 0; ++i) {
        Frames(1);
        // The trail count is read again after the frame, because the last trail may land and the
        // turn end within that same frame, which is allowed.
        if (layer->RainbowTrailsInFlight() > 0 && layer->isTurnEndState) endedEarly = true;
    }
    EXPECT_FALSE(endedEarly) << "no turn end while a trail still flies";
    // Tells a loop that ended because the trails landed from one that ran out of frames.
    EXPECT_EQ(layer->RainbowTrailsInFlight(), 0);
    Settle();
    EXPECT_TRUE(layer->isTurnEndState);
    for (BaseBall* b : OnBoard()) EXPECT_NE(b->ballColorType, BallColorType::Red);
}

TEST_F(BoardSkillsTest, ThePolygonRotateThunderboltAndTheRocketCastMarkWhatTheyCross) {
    // The thunderbolt's box runs along the aimed ball's height from the right.
    Begin(1, LevelMode::PolygonRotate);
    BaseBall* aimed = Board().GetBall(2, 3);
    layer->PreviewSkillEffect(SkillType::Thunderbolt, aimed);
    std::set<BaseBall*> row;
    for (const auto& slot : Board().GetRowBalls(2))
        if (slot) row.insert(slot.get());
    // Unlike in ClearAll, where the thunderbolt only highlights the row, here the balls themselves
    // are marked.
    EXPECT_EQ(Marked(), row);
    ColorBall* shot = LandSkillBall(SkillType::Thunderbolt, 4, 3);
    layer->ReleaseSkillBall(shot);
    Frames(2);
    for (BaseBall* b : row) EXPECT_EQ(OnBoard().count(b), 0u);
    // The release must use up the marks, or the next skill would start with old targets.
    EXPECT_TRUE(layer->aimBalls.empty());
    Settle();
    EXPECT_TRUE(layer->isTurnEndState);

    // The rocket's circle cast straight up from the shooter; an air bubble (shots pass
    // through it) is solid for the cast only.
    Begin(2);
    PlayerController& s = Shooter();
    BaseBall* current = s.currentBall();
    const float x = current->transform()->position().x;
    // The lowest ball straight above the shooter becomes an air bubble.
    std::vector<std::string> rows = {"RRGBGRR", "YYRBGG", "GRBBRYY", "BBRRGY", "......."};
    // Rows are scanned from the top and later matches overwrite earlier ones, so the lowest ball
    // above the shooter remains. The 0.1 tolerance skips rows whose balls sit half a tile to the
    // side.
    int bubbleRow = -1, bubbleColumn = -1;
    for (int r = 0; r < 4; ++r) {
        const auto& slots = Board().GetRowBalls(r);
        for (int c = 0; c < static_cast<int>(slots.size()); ++c)
            if (slots[static_cast<size_t>(c)] &&
                std::abs(slots[static_cast<size_t>(c)]->transform()->position().x - x) < 0.1f) {
                bubbleRow = r;
                bubbleColumn = c;
            }
    }
    ASSERT_GE(bubbleRow, 0);
    rows[static_cast<size_t>(bubbleRow)][static_cast<size_t>(bubbleColumn)] = 'A';
    // The same level is built again with one letter changed, so the bubble sits at the place just
    // found.
    Begin(2, LevelMode::ClearAll, rows);
    current = s.currentBall();
    BaseBall* bubble = Board().GetRowBalls(bubbleRow)[static_cast<size_t>(bubbleColumn)].get();
    ASSERT_NE(dynamic_cast<AirBubbleBall*>(bubble), nullptr);
    ASSERT_FALSE(bubble->circleCollider->enabled()) << "shots pass through an air bubble";
    // The rocket is previewed without an aimed ball, so its path comes from the shooter's
    // direction, which is fixed here to point straight up.
    s.shooterDir = {0, 1, 0};
    layer->PreviewSkillEffect(SkillType::Rocket, nullptr);
    const std::set<BaseBall*> marked = Marked();
    EXPECT_EQ(marked.count(bubble), 1u);
    // The cast starts at the current ball, which must not mark itself.
    EXPECT_EQ(marked.count(current), 0u);
    EXPECT_FALSE(bubble->circleCollider->enabled()) << "not solid again after the cast";
    // Bounds the width of the path: a marked ball's centre lies less than 0.765 to either side of
    // the shooter's line.
    for (BaseBall* b : marked) EXPECT_LT(std::abs(b->transform()->position().x - x), 0.51f + 0.255f);

    // A ball of its own stands in the shooter's place; the rocket is used from there and is not
    // landed on a tile first.
    auto* rocket = BallFactory::CreateBall(BallType::BaseColor)->GetComponent<ColorBall>();
    rocket->transform()->SetPosition(current->transform()->position());
    rocket->SetSkill(SkillType::Rocket);
    layer->isTurnEndState = false;
    host.used.clear();
    layer->UseRocketSkill(rocket);
    Frames(2);
    for (BaseBall* b : marked) EXPECT_EQ(OnBoard().count(b), 0u);
    Settle();
    EXPECT_TRUE(layer->isTurnEndState);
    EXPECT_EQ(host.used, std::vector<SkillType>{SkillType::Rocket});
}

TEST_F(BoardSkillsTest, AGuideGivesItsItemsOnce) {
    // The given flags live in the save store and can outlast a test; a flag left from an earlier
    // run would keep the items from being granted.
    LocalSaveStore::Instance().DeleteKey("GuidanceItemGiven_71");
    LocalSaveStore::Instance().DeleteKey("GuidanceItemGiven_72");
    // Each panel name appears once with an item that is given and once with one that is not, so
    // the panel alone does not decide. Guides 73 and 74 must grant nothing.
    host.guides = {{71, "GameUIPanel", 10002},
                   {72, "EnterLevelPreviewPanel", 20001},
                   {73, "GameUIPanel", 10009},
                   {74, "EnterLevelPreviewPanel", 20004}};
    Begin(1);
    layer->GiveGuidanceItem(1);
    const std::vector<std::pair<int32_t, int32_t>> twoEach{{10002, 2}, {20001, 2}};
    EXPECT_EQ(host.given, twoEach);
    // The grant list is unchanged after the second call, so the flag written by the first one is
    // what stops it.
    layer->GiveGuidanceItem(1);  // leaving the level and coming back
    EXPECT_EQ(host.given, twoEach);
}

}  // namespace
}  // namespace game::testing
