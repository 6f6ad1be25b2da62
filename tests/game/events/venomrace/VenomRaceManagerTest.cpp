// The race's records and manager: the draw, the transitions the level flow and
// the screens ask for, the prize, the saved record and bad input.

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <vector>

#include "RaceFixture.h"
#include "engine/core/Random.h"
#include "game/framework/LocalSaveStore.h"

using game::PlayerVenomRaceData;
using game::VenomRaceManager;

namespace {

class VenomRaceManagerTest : public RaceTest {};

TEST(VenomRaceDraw, FieldsOverManySeedsShrinkFrom100ToTheFinishers) {
    // Indexed by the number of finishers itself, hence 11 entries for 0 to 10.
    std::vector<int> finishersSeen(11, 0);
    // Fixed seeds make the figures below the same in each run, although they are statistics.
    for (uint64_t seed = 1; seed <= 3000; ++seed) {
        SCOPED_TRACE(seed);
        engine::RandomStream random(seed);
        const PlayerVenomRaceData race = VenomRaceManager::DrawRace(random);
        // These bounds must be asserts: the value is used as an index just below, and one above 10
        // would write past the vector.
        ASSERT_GE(race.lastWinPersonCount, 4);
        ASSERT_LE(race.lastWinPersonCount, 10);
        ++finishersSeen[static_cast<size_t>(race.lastWinPersonCount)];
        // Also an assert, because front(), back() and the loop up to 8 rely on the size.
        ASSERT_EQ(race.perTurnWinPersonCount.size(), 8u);
        EXPECT_EQ(race.perTurnWinPersonCount.front(), 100);
        EXPECT_EQ(race.perTurnWinPersonCount.back(), race.lastWinPersonCount);
        for (size_t i = 1; i < 8; ++i) ASSERT_LE(race.perTurnWinPersonCount[i], race.perTurnWinPersonCount[i - 1]);
        EXPECT_GE(race.perTurnWinPersonCount[1], 72);  // the first stage keeps most of b (90 to 95)
        ASSERT_EQ(race.venomRaceRobotDatas.size(), 20u);
        for (const auto& robot : race.venomRaceRobotDatas) {
            ASSERT_GE(robot.headId, 1);
            ASSERT_LE(robot.headId, 15);
            ASSERT_EQ(robot.frameId, 1);
        }
        EXPECT_EQ(race.currentLevel, 0);
        EXPECT_FALSE(race.isJoin || race.isEnd);
    }
    for (int n = 4; n <= 10; ++n) EXPECT_GT(finishersSeen[static_cast<size_t>(n)], 0) << n;
    // About 85 % of the draws give 7 to 10 finishers.
    const int many = finishersSeen[7] + finishersSeen[8] + finishersSeen[9] + finishersSeen[10];
    // 0.85 of 3000 is 2550 draws, and 0.03 allows 90 either way. The standard error of such a
    // share is about 0.0065, so the margin is more than four times the expected scatter.
    EXPECT_NEAR(many / 3000.0, 0.85, 0.03);
}

TEST(VenomRaceDraw, StageCountsOfTheExampleAndHalvesToEven) {
    // For 8 finishers and b = 92. The list starts at the full field of 100 whatever b is, and ends
    // at the finishers; the last two entries may be equal, as counts only have to not rise.
    EXPECT_EQ(VenomRaceManager::StageCounts(8, 92), (std::vector<int32_t>{100, 80, 59, 37, 20, 11, 8, 8}));
    struct Case {
        float value;
        int32_t rounded;
    };
    // An exact half goes to the even neighbour: 0.5 to 0, 1.5 to 2, but 2.5 also to 2 and 10.5 to
    // 10. The values 2.49 and 2.51 show that anything off the half is rounded the usual way.
    for (Case c : {Case{0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {2.49f, 2}, {2.51f, 3}, {7.0f, 7}, {10.5f, 10}}) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(VenomRaceManager::RoundHalfToEven(c.value), c.rounded);
    }
}

TEST(VenomRacePrize, ShareOfTheRoundedUpPot) {
    struct Case {
        int32_t finishers, coins;
    };
    // The pot is 10000 coins and each share is rounded up: 10000 / 6 = 1666.7 gives 1667, 10000 /
    // 9 = 1111.1 gives 1112. Zero finishers must give 0 instead of a division by zero.
    for (Case c : {Case{4, 2500}, {6, 1667}, {7, 1429}, {8, 1250}, {9, 1112}, {10, 1000}, {0, 0}}) {
        SCOPED_TRACE(c.finishers);
        EXPECT_EQ(VenomRaceManager::PrizeCoins(c.finishers), c.coins);
    }
    const auto rewards = VenomRaceManager::PrizeRewards(8);
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_EQ(rewards[0], game::RewardItem(88888, 1250, "VenomRace"));
}

// Each case starts with race 1 offered (a day long) and not joined.
TEST_F(VenomRaceManagerTest, Transitions) {
    // The steps bring the race into a state and the expectations then look at it. Lambdas that use
    // the clock or the analytics list capture this; the others need only the fixture's static
    // helpers.
    struct Case {
        const char* name;
        std::function<void()> steps;
        std::function<void()> expect;
    };
    const Case cases[] = {
        {"sign-up at T with 1440 minutes", [] { ASSERT_TRUE(Race().SignUp()); },
         [this] {
             EXPECT_TRUE(State().isJoin);
             // 1440 minutes * 60 = 86400 s, counted from the moment of the sign-up and not from
             // the start of the activity.
             EXPECT_EQ(State().endTime, kNow + 86400);
             EXPECT_EQ(State().currentLevel, 0);
             EXPECT_TRUE(Race().IsRaceRunning());
             EXPECT_EQ(Analytics(), (std::vector<std::string>{"VenomRaceStage=0"}));
         }},
        {"a level start parks the stage",
         [] {
             Race().SignUp();
             State().currentLevel = 3;
             StartLevel();
         },
         [] {
             // While a level is being played the record holds -1, and the real stage waits in
             // _venomRaceReduceLevel until the level's result is known.
             EXPECT_EQ(State().currentLevel, -1);
             EXPECT_EQ(Race()._venomRaceReduceLevel, 3);
             Restart();
             EXPECT_EQ(State().currentLevel, -1) << "the parked stage is saved";
         }},
        {"closing the game mid-level ends the race",
         [] {
             Race().SignUp();
             StartLevel();
             // The new manager loads a joined record whose stage is -1. That can only be left
             // behind by a level without a result, so the race counts as ended.
             Restart();
         },
         [] {
             EXPECT_TRUE(State().isEnd);
             EXPECT_FALSE(Race().IsRaceRunning());
             EXPECT_FALSE(Race().IsEntranceVisible(false));
             Race().UpdateRaceConfig(RaceConfig(2));
             EXPECT_TRUE(Race().IsEntranceVisible(false)) << "a newer activity offers the race again";
             EXPECT_FALSE(State().isJoin || State().isEnd);
         }},
        {"a loss ends the race and a new one may be joined",
         [] {
             Race().SignUp();
             StartLevel();
             // The parked stage goes back into the record before the result is reported, so that
             // the result is applied to stage 0 and not to -1.
             Race().RestoreStashedLevel();
             Race().OnStageLost();
         },
         [] {
             EXPECT_FALSE(State().isJoin);
             // A loss draws a new, unjoined race and does not set isEnd, which is why the player
             // may sign up again within the same activity. Claiming the prize is different: it
             // sets isEnd and hides the entrance.
             EXPECT_FALSE(State().isEnd);
             EXPECT_EQ(State().perTurnWinPersonCount.size(), 8u) << "a newly drawn race";
             EXPECT_TRUE(Race().IsEntranceVisible(false));
             EXPECT_TRUE(Race().SignUp());
             EXPECT_TRUE(Race().IsRaceRunning());
         }},
        {"a newer id mid-race keeps the running race",
         [] {
             Race().SignUp();
             Race().UpdateRaceConfig(RaceConfig(2));
         },
         [] {
             EXPECT_EQ(Race().Config().activityId, 1);
             EXPECT_TRUE(Race().IsRaceRunning());
             // The loop sets this flag to true before each case, so false here is the work of the
             // refused offer.
             EXPECT_FALSE(game::PlayerDataHub::IsVenomRaceEnterButtonShown());
         }},
        {"a newer id replaces an unjoined race", [] { Race().UpdateRaceConfig(RaceConfig(2)); },
         [] {
             EXPECT_EQ(Race().Config().activityId, 2);
             EXPECT_FALSE(State().isEnd);
         }},
        {"the same id changes nothing",
         [] {
             Race().SignUp();
             State().currentLevel = 2;
             // The id is the same but the length is 60, so a config copied in spite of the equal
             // id would show up as a changed challengeTime.
             auto same = RaceConfig(1, 60);
             Race().UpdateRaceConfig(same);
         },
         [] {
             EXPECT_EQ(Race().Config().challengeTime, 1440);
             EXPECT_EQ(State().currentLevel, 2);
         }},
        {"finished unclaimed still runs: a win replays the last stage",
         [] {
             Race().SignUp();
             State().currentLevel = 6;
             // The win takes stage 6 to 7, the last one. The second win returns 7 again: the stage
             // stops there and never points past the 8 stage counts.
             EXPECT_EQ(Race().OnStageWon(), 7);
             EXPECT_EQ(Race().OnStageWon(), 7);
         },
         [] {
             EXPECT_TRUE(Race().IsRaceRunning());
             EXPECT_TRUE(Race().IsEntranceVisible(false));
         }},
        {"finished unclaimed then a loss: the claim ends the new record",
         [] {
             Race().SignUp();
             State().currentLevel = 7;
             // The loss replaces the finished record with a newly drawn one, so the claim that
             // follows marks that new record as ended. The entrance then stays hidden although
             // nobody has joined the new race.
             Race().OnStageLost();
             Race().OnPrizeClaimed();
         },
         [] {
             EXPECT_TRUE(State().isEnd);
             EXPECT_FALSE(Race().IsEntranceVisible(false));
         }},
        {"the deadline passes before the claim",
         [this] {
             Race().SignUp();
             State().currentLevel = 7;
             // Moves the clock to exactly endTime. The time is up at that second already, not one
             // second after it.
             clock->Advance(86400);
         },
         [] {
             EXPECT_TRUE(State().IsRaceTimeUp());
             EXPECT_FALSE(Race().IsRaceRunning());
             bool closed = false;
             // The null parent is enough because no panel is created on this path. The callback
             // must still run, or whatever waits for the panel to close would never go on.
             Race().OpenRacePanel(nullptr, [&] { closed = true; });
             EXPECT_TRUE(closed) << "a race no longer running only runs onClosed";
         }},
        {"a won replay puts the stage back and the next launch keeps the race",
         [] {
             Race().SignUp();
             State().currentLevel = 2;
             StartLevel();
             bool closed = false;
             // With false as the second argument the win does not count for the race: the parked
             // stage goes back unchanged and onClosed runs at once, without a panel.
             Race().OnMainLineLevelWon(nullptr, false, [&] { closed = true; });
             EXPECT_TRUE(closed);
             StartLevel();  // the next level
             Restart();     // ... and the game closed in it ends the race, as it should;
         },
         [] {
             EXPECT_TRUE(State().isEnd);
             // The second level start parked the stage again, so the restart found -1 in the saved
             // record.
             EXPECT_EQ(State().currentLevel, -1);
         }},
        {"a won replay then a normal win moves one stage on",
         [] {
             Race().SignUp();
             State().currentLevel = 2;
             StartLevel();
             // The callback may be left out here.
             Race().OnMainLineLevelWon(nullptr, false, nullptr);
             EXPECT_EQ(State().currentLevel, 2);
             StartLevel();
             EXPECT_EQ(Race()._venomRaceReduceLevel, 2) << "-1 is never parked over the stage";
             Race().RestoreStashedLevel();
             // Stage 2 was restored just before, so this win makes it 3. The restart then loads a
             // record with a real stage, and the race goes on.
             Race().OnStageWon();
             Restart();
         },
         [] {
             EXPECT_FALSE(State().isEnd);
             EXPECT_EQ(State().currentLevel, 3);
             EXPECT_TRUE(Race().IsRaceRunning());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share the singletons, the store and the clock, so all of them are put back.
        // Several cases call Restart(), which would otherwise load a record saved by an earlier
        // case, and one case moves the clock on by a day.
        ResetRace();
        game::LocalSaveStore::Instance().Set(VenomRaceManager::SaveKey, std::string());
        analytics->clear();
        clock->SetSeconds(kNow);
        game::PlayerDataHub::SetVenomRaceEnterButtonShown(true);
        Race().UpdateRaceConfig(RaceConfig(1));
        c.steps();
        c.expect();
    }
}

TEST_F(VenomRaceManagerTest, RecordIsWrittenUnderBothSpellingsAndReadFromEither) {
    Join();
    State().currentLevel = 4;
    Race().SaveRaceData();
    const std::string text = game::LocalSaveStore::Instance().Get(VenomRaceManager::SaveKey, std::string());
    // The same content is stored twice, under names that differ in the case of the first letter,
    // so a reader of either spelling finds it.
    for (const char* member : {"\"PlayerVenomRaceData\"", "\"VenomRaceConfig\"", "\"venomRaceConfig\"",
                               "\"playerVenomRaceData\"", "\"challengeTime\":1440", "\"perTurnWinPersonCount\""})
        EXPECT_NE(text.find(member), std::string::npos) << member;

    // Made to pass the checks on loading untouched: 8 stage counts ending at the 6 finishers, 20
    // opponents, a stage within range and a deadline still 60 s away. With any other list length
    // the lists would be drawn anew.
    const std::string player = R"({"currentLevel":5,"lastWinPersonCount":6,"endTime":)" + std::to_string(kNow + 60) +
                               R"(,"isJoin":true,"isEnd":false,"perTurnWinPersonCount":)"
                               R"([100,80,60,40,20,10,8,6],"venomRaceRobotDatas":[)" +
                               [] {
                                   std::string r;
                                   for (int i = 0; i < 20; ++i)
                                       r += std::string(i ? "," : "") + R"({"headId":3,"frameId":1,"posX":1,"posY":2})";
                                   return r;
                               }() +
                               "]}";
    struct Case {
        const char* name;
        std::string json;
    };
    // In the third case one spelling is present but null. A null must not wipe out the value read
    // from the other spelling, whichever comes first in the text.
    const Case cases[] = {
        {"properties only", R"({"PlayerVenomRaceData":)" + player + R"(,"VenomRaceConfig":)" + RaceJson(9) + "}"},
        {"fields only", R"({"venomRaceConfig":)" + RaceJson(9) + R"(,"playerVenomRaceData":)" + player + "}"},
        {"fields null, properties set", R"({"PlayerVenomRaceData":)" + player + R"(,"VenomRaceConfig":)" + RaceJson(9) +
                                            R"(,"venomRaceConfig":null,"playerVenomRaceData":null})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game::LocalSaveStore::Instance().Set(VenomRaceManager::SaveKey, c.json);
        Restart();
        EXPECT_EQ(Race().Config().activityId, 9);
        EXPECT_EQ(State().currentLevel, 5);
        EXPECT_EQ(State().venomRaceRobotDatas.size(), 20u);
        EXPECT_TRUE(Race().IsRaceRunning());
    }
    // Text that is not JSON leads to an empty config and an unjoined race; loading does not throw.
    game::LocalSaveStore::Instance().Set(VenomRaceManager::SaveKey, std::string("{not json"));
    Restart();
    EXPECT_FALSE(Race().Config().HasActivity());
    EXPECT_FALSE(State().isJoin);
}

TEST_F(VenomRaceManagerTest, BadRaceLengthsKeepTheRaceClosed) {
    // The length is checked when the activity is offered, so the config is not even taken over.
    Race().UpdateRaceConfig(RaceConfig(1, 0));
    EXPECT_FALSE(Race().Config().HasActivity());
    EXPECT_FALSE(Race().IsEntranceVisible(false));
    EXPECT_EQ(LogCount("race length of 0 minutes"), 1);

    // Stored by an older build: the end would overflow.
    Race().Config() = RaceConfig(2, LLONG_MAX / 60 + 1);
    EXPECT_FALSE(Race().SignUp());
    EXPECT_FALSE(State().isJoin);
    EXPECT_EQ(LogCount("has no deadline from now"), 1);
    // Now the multiplication fits, leaving only 7 below LLONG_MAX, so adding the present time
    // would overflow. SignUp() has to check both steps.
    Race().Config().challengeTime = LLONG_MAX / 60;  // fits in seconds, not added to now
    EXPECT_FALSE(Race().SignUp());
    EXPECT_TRUE(Analytics().empty()) << "no stage event for a refused sign-up";
}

TEST_F(VenomRaceManagerTest, StoredListsOfTheWrongLengthAreDrawnAnewAndTheStageClamped) {
    Join();
    const int64_t end = State().endTime;
    // Three values out of range at once: 3 opponents instead of 20, 12 counts instead of 8 and
    // stage 11 instead of at most 7. They are saved and loaded again because the repair happens on
    // loading.
    State().venomRaceRobotDatas.resize(3);
    State().perTurnWinPersonCount.resize(12, 1);
    State().currentLevel = 11;
    Race().SaveRaceData();
    Restart();
    EXPECT_EQ(State().venomRaceRobotDatas.size(), 20u);
    ASSERT_EQ(State().perTurnWinPersonCount.size(), 8u);
    // The new counts are made for the number of finishers already in the record, so the prize the
    // player is racing for stays the same.
    EXPECT_EQ(State().perTurnWinPersonCount.back(), State().lastWinPersonCount);
    EXPECT_EQ(State().currentLevel, 7);
    // The deadline and the sign-up survive the repair; only the unusable parts are replaced.
    EXPECT_EQ(State().endTime, end);
    EXPECT_TRUE(State().isJoin);
    EXPECT_EQ(LogCount("outside -1 to 7"), 1);
    EXPECT_EQ(LogCount("opponents, not 20"), 1);
    EXPECT_EQ(LogCount("stage counts, not 8"), 1);
}

TEST_F(VenomRaceManagerTest, ActivityReplyReachesTheRaceAndUnreadableOnesChangeNothing) {
    Race().OnRaceActivity(*game::SaveDataSerializer::ParseTree(RaceJson(5)));
    EXPECT_EQ(Race().Config().activityId, 5);
    EXPECT_EQ(Race().Config().challengeTime, 1440);
    EXPECT_TRUE(Race().IsEntranceVisible(false));
    // The argument says whether the package must be ready as well. With false only the state of
    // the race decides.
    EXPECT_FALSE(Race().IsEntranceVisible(true)) << "the package is not ready";
    // The exception reaches the caller, and it is thrown before anything is changed: the config
    // still has id 5.
    EXPECT_THROW(Race().OnRaceActivity(*game::SaveDataSerializer::ParseTree(R"({"activityId":"x"})")),
                 game::JsonReadError);
    EXPECT_EQ(Race().Config().activityId, 5);
}

TEST_F(VenomRaceManagerTest, ButtonReadyReportAsksTheRace) {
    game::GameController::bHomeFromWin = true;
    game::PlayerDataHub::mVenomRaceButtonIsShow = true;
    game::PlayerDataHub::mVenomRaceButtonWasShown = false;
    // The flags above describe a button on show and not yet reported, on a home page reached from
    // a win. Joining then makes the answer false.
    Join();
    EXPECT_FALSE(game::PlayerDataHub::TryMarkVenomRaceReady()) << "a joined player is past the ready report";
}

}  // namespace
