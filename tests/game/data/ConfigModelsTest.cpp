/*
 * Checks the small data records that hold their own rules: energy with its VIP and recovery times,
 * rewards, shop packs and timed items. Times are read from a fake wall clock that the fixture
 * installs, so a test can move time forward at will. The records are built directly or parsed from
 * JSON, and a change to a timed item is followed through the event bus to a listener.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "engine/core/Clock.h"
#include "game/data/EnergyData.h"
#include "game/data/RewardItem.h"
#include "game/data/SaveDataSerializer.h"
#include "game/data/ShopPackConfig.h"
#include "game/data/TimedItemData.h"
#include "game/framework/GameEventBus.h"

namespace {

class ConfigModelsTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_clock = std::make_shared<engine::FakeWallClock>();
        engine::Clock::Set(m_clock);
    }
    void TearDown() override {
        // Removes the fake clock and the listeners, which capture locals of a finished test.
        engine::Clock::Set(nullptr);
        game::GameEventBus::ResetForTests();
    }
    std::shared_ptr<engine::FakeWallClock> m_clock;
};

TEST_F(ConfigModelsTest, EnergyVipTimeAndRecovery) {
    const int64_t now = engine::Clock::UtcNowSeconds();
    game::EnergyData e;
    e.VipExpireTime = now + 90;
    EXPECT_EQ(e.GetVipSecondsLeft(), 90);
    m_clock->Advance(120);
    EXPECT_EQ(e.GetVipSecondsLeft(), 0);
    // The difference is clamped to the range of int32_t: a far expiry gives its maximum and a past
    // one 0, never a negative or wrapped number.
    e.VipExpireTime = std::numeric_limits<int64_t>::max();
    EXPECT_EQ(e.GetVipSecondsLeft(), std::numeric_limits<int32_t>::max());
    e.VipExpireTime = std::numeric_limits<int64_t>::min();
    EXPECT_EQ(e.GetVipSecondsLeft(), 0);

    e.NextRecoveryTime = 77;
    // Zero and negative delays leave the stored time alone, so 77 survives both calls.
    e.SetNextRecoveryIn(0);
    e.SetNextRecoveryIn(-5);
    EXPECT_EQ(e.NextRecoveryTime, 77);
    e.SetNextRecoveryIn(1800);
    EXPECT_EQ(e.NextRecoveryTime, engine::Clock::UtcNowSeconds() + 1800);
}

TEST_F(ConfigModelsTest, RecordsReadTolerantly) {
    // Unknown members are ignored and absent ones keep their defaults.
    const auto e =
        game::SaveDataSerializer::FromJson<game::EnergyData>(R"({"Energy":3,"VipExpireTime":1800000000,"Other":1})");
    ASSERT_TRUE(e);
    EXPECT_EQ(e->Energy, 3);
    EXPECT_EQ(e->VipExpireTime, 1800000000);
    EXPECT_FALSE(e->ForceMinus);

    const auto r = game::SaveDataSerializer::FromJson<game::RewardItem>(R"({"ItemID":30002,"ItemValue":15})");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->Source, "Unknown");
    EXPECT_TRUE(r->IsItemInRange30001To30006());
    EXPECT_FALSE(r->IsItem88888());

    // A shop row that names neither its kind nor its daily limit: a remove-ads pack without a limit.
    const auto pack = game::SaveDataSerializer::FromJson<game::ShopPackConfig>(R"({"ID":7})");
    ASSERT_TRUE(pack);
    EXPECT_EQ(pack->PackType, 2);
    EXPECT_EQ(pack->DayBuyCount, -1);
}

TEST_F(ConfigModelsTest, TimedItemChangeIsAnnounced) {
    game::TimedItemData item(20003);
    EXPECT_EQ(item.Num, 0);
    EXPECT_FALSE(item.HasExpireCountdown());
    item.Num = 2;
    item.ExpireCD = 60;
    EXPECT_TRUE(item.HasExpireCountdown());
    int seen = 0;
    game::GameEventBus::Instance().AddListener("ItemChange", game::GameEventHandler([&](game::EventArgs& args) {
                                                   EXPECT_EQ(args.Get<game::TimedItemData>(0).ItemId, 20003);
                                                   EXPECT_EQ(args.Get<game::TimedItemData>(0).Num, 2);
                                                   ++seen;
                                               }));
    item.DispatchItemChange();
    // The expectations inside the handler count only if it ran, and this proves it did, once.
    EXPECT_EQ(seen, 1);
}

}  // namespace
