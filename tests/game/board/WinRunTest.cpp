// The win on the fixed 0.02 s clock: the moves left fly off one by one, the
// k-th scoring k x 500; the skip lands what flies and scores the rest once;
// the result, the stars and the balls used reach the player data's side.

#include <gtest/gtest.h>

#include <limits>
#include <utility>
#include <vector>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/balls/GemBall.h"
#include "game/board/GameLayerFixture.h"
#include "game/board/GameLayerHost.h"

namespace game::testing {
namespace {

// What the win hands over, recorded.
struct WinHost : GameLayerHost {
    std::vector<std::pair<int, int>> results;  // (stars, score)
    std::vector<std::pair<bool, int>> panels;  // (repeated, useball)
    bool passed = false;
    void RecordLevelResult(int32_t, int32_t stars, int32_t score) override { results.emplace_back(stars, score); }
    bool IsLevelPassed(int32_t) override { return passed; }
    void ShowWinLevelPanel(bool repeated, int32_t useball) override { panels.emplace_back(repeated, useball); }
};

class WinRunTest : public GameLayerTest {
protected:
    void SetUp() override {
        GameLayerTest::SetUp();
        GameLayerHost::Install(&host);
        GameEventBus::Instance().AddListener(GameEvents::FightSceneScoreChange,
                                             GameEventHandler([this](EventArgs& args) {
                                                 const int points = args.GetOr<int>(0, 0);
                                                 // The falls of the cleared board score too: only the
                                                 // win's k x 500 steps are kept.
                                                 if (points >= 500 && points % 500 == 0)
                                                     bonus.emplace_back(m_clock, points);
                                             }));
    }
    void TearDown() override {
        GameLayerHost::Install(nullptr);
        GameLayerTest::TearDown();
    }
    // A level of a few balls with `moves` moves, entered and at rest.
    void Enter(int moves) {
        Picture(1, {"RRYY", "G..", "...."}, 4).ActionNumber = moves;
        StartLevel(1);
        Run(4);
    }
    void Win() {
        m_clock = 0;
        GameEventBus::Instance().Send(GameEvents::UpdateGameState, GameState::Win);
    }
    // Runs until the win has finished (or `most` seconds), counting the clock.
    void Step(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += kDt) {
            Frames(1);
            m_clock += kDt;
        }
    }
    float FinishTime(float most) {
        while (!layer->IsWinFinished() && m_clock < most) Step(kDt);
        return m_clock;
    }

    WinHost host;
    std::vector<std::pair<float, int>> bonus;  // (clock, points)
    float m_clock = 0;
};

TEST_F(WinRunTest, FourMovesScoreFiveHundredToTwoThousandAFifthApartThenFinish) {
    Enter(4);
    const int before = Board().score;
    Win();
    const float finished = FinishTime(5);
    ASSERT_TRUE(layer->IsWinFinished());
    ASSERT_EQ(bonus.size(), 4u);
    for (int k = 1; k <= 4; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(bonus[static_cast<std::size_t>(k - 1)].second, 500 * k);
        if (k > 1) {
            EXPECT_NEAR(bonus[static_cast<std::size_t>(k - 1)].first - bonus[static_cast<std::size_t>(k - 2)].first,
                        0.2f, kDt + 1e-3f);
        }
    }
    // 0.4 s of board clearing, four steps of 0.2 s, then 0.7 s.
    EXPECT_NEAR(finished, 0.4f + 0.8f + 0.7f, 2 * kDt + 1e-3f);
    EXPECT_EQ(Board().ActionNum, 0);
    ASSERT_EQ(host.results.size(), 1u);
    EXPECT_GE(host.results[0].second, before + 5000);
}

TEST_F(WinRunTest, NoMovesFinishesOnceTheBoardHasDroppedAndAHundredStepAFortieth) {
    Enter(0);
    Win();
    EXPECT_NEAR(FinishTime(2), 0.4f, 2 * kDt + 1e-3f);
    EXPECT_TRUE(bonus.empty());

    // A fresh level with 100 moves: 2.5 s of launches (0.025 s apart), each k once.
    bonus.clear();
    Enter(100);
    Win();
    EXPECT_NEAR(FinishTime(6), 0.4f + 2.5f + 0.7f, 3 * kDt);
    ASSERT_EQ(bonus.size(), 100u);
    int64_t total = 0;
    for (std::size_t i = 0; i < bonus.size(); ++i) {
        EXPECT_EQ(bonus[i].second, 500 * static_cast<int>(i + 1));
        total += bonus[i].second;
    }
    EXPECT_EQ(total, GameLayer::WinBonus(100));
}

TEST_F(WinRunTest, TheSkipLandsWhatFliesAndScoresEveryRemainingBallOnceBeforeTheResult) {
    Enter(5);
    Win();
    while (bonus.size() < 2 && m_clock < 5) Step(kDt);
    ASSERT_EQ(bonus.size(), 2u);
    ASSERT_TRUE(layer->speedUpWinAnimation);
    engine::InputEvent press;
    press.kind = engine::InputEvent::Kind::MouseDown;
    press.position = {360, 640};
    engine::Input::QueueEvent(press);
    Step(kDt);
    ASSERT_TRUE(layer->IsWinFinished());
    const int recorded = host.results.at(0).second;
    EXPECT_EQ(recorded, Board().score);
    // Balls 3 to 5 were added at once, each once: 1500 + 2000 + 2500 in all.
    int after = 0;
    for (std::size_t i = 2; i < bonus.size(); ++i) after += bonus[i].second;
    EXPECT_EQ(after, 1500 + 2000 + 2500);
    // Nothing launched before the skip scores later; a second press skips nothing.
    const std::size_t count = bonus.size();
    Step(2);
    EXPECT_EQ(bonus.size(), count);
    EXPECT_EQ(host.results.size(), 1u);
    EXPECT_EQ(host.panels.size(), 1u);
}

TEST_F(WinRunTest, BallsUsedCountTheMovesSpentWithMovesAddedInPlay) {
    Enter(10);
    host.passed = true;
    BoardState& board = Board();
    board.AddActionNum(-1, false);  // two shots
    board.AddActionNum(-1, false);
    board.AddActionNum(3, false);   // an add-ball flight
    board.AddActionNum(1, false);   // the energy slot's ball
    board.AddActionNum(-1, false);  // a third shot
    Win();
    GameEventBus::Instance().Send(GameEvents::UpdateGameState, GameState::Win);  // a second win: ignored
    FinishTime(8);
    Step(0.5f);
    ASSERT_EQ(host.panels.size(), 1u);
    EXPECT_TRUE(host.panels[0].first);
    EXPECT_EQ(host.panels[0].second, 3);
    EXPECT_EQ(layer->useball, 3);
}

TEST(WinBonusTest, TheBonusIsTheTriangleOfFiveHundredsSaturatedAtTheIntRange) {
    struct Case {
        int n;
        int64_t bonus;
    };
    for (const Case& c :
         {Case{0, 0}, Case{1, 500}, Case{4, 5000}, Case{2900, 2103225000}, Case{3000, std::numeric_limits<int>::max()},
          Case{1000000, std::numeric_limits<int>::max()}}) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(GameLayer::WinBonus(c.n), c.bonus);
    }
    EXPECT_EQ(GameLayer::WinBallPoints(4), 2000);
    EXPECT_EQ(GameLayer::WinBallPoints(std::numeric_limits<int>::max()), std::numeric_limits<int>::max());
}

TEST_F(WinRunTest, ADroppedGemCountsOnceAndCollectWinsAtItsTotal) {
    LevelInfo& level = Picture(1, {"RgRg", "R..", "...."}, 4, LevelMode::Collect);
    level.Goals = {{BallType::Gem, 2}};
    StartLevel(1);
    Run(4);
    std::vector<GemBall*> gems;
    for (const auto& row : Board().allBallTiles)
        for (const auto& slot : row)
            if (auto* gem = dynamic_cast<GemBall*>(slot.get())) gems.push_back(gem);
    ASSERT_EQ(gems.size(), 2u);
    gems[0]->EliminateEffect(nullptr);
    gems[0]->Fall(false);  // popped and knocked loose in one turn: collected once
    EXPECT_EQ(Board().collectAmount, 1);
    EXPECT_EQ(layer->GetGameState(), GameState::Play);
    gems[1]->Fall(false);
    EXPECT_EQ(Board().collectAmount, 2);
    EXPECT_EQ(layer->GetGameState(), GameState::Win);
}

}  // namespace
}  // namespace game::testing
