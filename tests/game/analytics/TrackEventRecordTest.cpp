/*
 * Pins the JSON that analytics records send and where their common values come from.
 * FillCommonInfo copies app and device values from a BizReportItem, takes the user id from
 * UserPrefsData and the time from the engine clock. The exact texts matter because they fix member
 * order and the difference between null and an empty text. The settings fixture underneath keeps
 * the stored user id of one test out of the next.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Clock.h"
#include "game/analytics/ItemChangeRecord.h"
#include "game/analytics/TrackEventRecord.h"
#include "game/framework/UserPrefsData.h"
#include "game/support/StoredSettingsFixture.h"

namespace {

using game::BizReportItem;
using game::TrackAdEventRecord;

class TrackEventRecordTest : public StoredSettingsFixture {
protected:
    static BizReportItem Item() {
        BizReportItem i;
        i.app_name = "BubbleShooter";
        i.app_version = "1.2.3";
        // Must not show up in a record, since the user id is read from the preferences instead.
        i.user_id = "ignored";
        i.bundle_id = "com.grelby.bubbleshooter";
        i.android_id = "dev-1";
        i.gaid = "gaid-1";
        i.country_code = "GB";
        i.timezone = "1";
        i.ba = "Desktop";
        i.os = "6.1";
        return i;
    }
};

TEST_F(TrackEventRecordTest, AnAdRecordWritesTheTwentyTwoBaseMembersThenChannelWithNullsForUnsetTexts) {
    TrackAdEventRecord blank;
    EXPECT_EQ(blank.ToJson(),
              "{\"action\":null,\"app_name\":null,\"app_version\":null,\"app_version_code\":null,"
              "\"country_lang\":null,\"country_code\":null,\"timezone\":null,\"bundle_id\":null,\"device_id\":null,"
              "\"gaid\":null,\"os\":null,\"ba\":null,\"md\":null,\"client_time\":null,\"client_time_stamp\":0,"
              "\"user_id\":null,\"iapFlag\":0,\"remove_ads\":0,\"vip_flag\":0,\"group_id\":0,\"install_time\":null,"
              "\"reportModel\":0,\"channel\":null}");

    // 2026-03-04 05:06:07 UTC, one hour east.
    engine::Clock::Set(std::make_shared<engine::FakeWallClock>(1772600767000, 3600));
    TrackAdEventRecord r;
    r.action = "VideoAD";
    r.channel = "revive";
    r.FillCommonInfo(Item());
    // The user id was never set and comes out as an empty text, whereas members the item leaves
    // unset, such as md, stay null.
    EXPECT_EQ(r.ToJson(),
              "{\"action\":\"VideoAD\",\"app_name\":\"BubbleShooter\",\"app_version\":\"1.2.3\","
              "\"app_version_code\":null,\"country_lang\":null,\"country_code\":\"GB\",\"timezone\":\"1\","
              "\"bundle_id\":\"com.grelby.bubbleshooter\",\"device_id\":\"dev-1\",\"gaid\":\"gaid-1\",\"os\":\"6.1\","
              "\"ba\":\"Desktop\",\"md\":null,\"client_time\":\"2026-03-04 06:06:07\","
              "\"client_time_stamp\":1772600767,\"user_id\":\"\",\"iapFlag\":0,\"remove_ads\":0,\"vip_flag\":0,"
              "\"group_id\":0,\"install_time\":null,\"reportModel\":0,\"channel\":\"revive\"}");
    // The clock is global and this fixture does not restore it, so the fake has to be removed
    // here.
    engine::Clock::Set(nullptr);
}

// Two fills from equal items differ in the user id alone, because a login between them changes the
// preferences.
TEST_F(TrackEventRecordTest, TheUserIdIsReadAtEveryFillWhileTheItemsValuesStay) {
    TrackAdEventRecord first;
    first.FillCommonInfo(Item());
    EXPECT_EQ(first.user_id, std::string());
    game::UserPrefsData::Instance().SetUserId("u-17");
    TrackAdEventRecord second;
    second.FillCommonInfo(Item());
    EXPECT_EQ(second.user_id, std::string("u-17"));
    EXPECT_EQ(second.device_id, std::string("dev-1"));  // the item's android_id
}

TEST_F(TrackEventRecordTest, AnItemChangeIsAGainOrASpendByItsType) {
    struct Case {
        int type;
        game::OptText action;
    };
    // Type 0 is a gain and 1 a spend; 2 is neither and leaves the action unset, though the record
    // is still built.
    for (const Case& c : {Case{0, "PropsGet"}, Case{1, "PropsCost"}, Case{2, std::nullopt}}) {
        auto r = game::ItemChangeRecord::Create("88888", "-40", c.type, -40, "ShopBuy");
        EXPECT_EQ(r.action, c.action) << c.type;
        const std::string json = r.ToJson();
        // The fragment runs from the last shared member to the closing brace, so it proves the
        // order of the added members and that nothing follows source.
        EXPECT_NE(json.find(",\"reportModel\":0,\"item_id\":\"88888\",\"item_count\":\"-40\",\"type\":" +
                            std::to_string(c.type) + ",\"num\":-40,\"source\":\"ShopBuy\"}"),
                  std::string::npos)
            << json;
    }
}

}  // namespace
