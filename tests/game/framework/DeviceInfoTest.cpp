/*
 * Tests the static DeviceInfo front, the editor and desktop implementations behind it, and the
 * table that maps mobile country codes to countries. DeviceInfo passes calls on to whichever
 * implementation was installed last and adds its own rules, such as upper-casing the country and
 * delivering the advertising id result later on the main thread. Both the installed implementation
 * and the main thread's queue are shared state, so the fixture clears them around each of its
 * cases.
 */
#include "game/framework/DeviceInfo.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/run/MainThread.h"
#include "game/framework/BusTestSupport.h"
#include "game/framework/MccCountryTable.h"
#include "platform/device/DesktopDeviceInfo.h"
#include "platform/device/EditorDeviceInfo.h"

namespace game {
namespace {

using platform::DesktopDeviceInfo;
using platform::EditorDeviceInfo;

class DeviceInfoTest : public ::testing::Test {
protected:
    void SetUp() override {
        DeviceInfo::ResetForTests();
        // Drops results still waiting from an earlier test, whose callbacks may refer to locals
        // that no longer exist.
        engine::MainThread::Clear();
    }
    void TearDown() override {
        DeviceInfo::ResetForTests();
        engine::MainThread::Clear();
    }
};

// A device that answers a fixed country and counts lookups.
class FakeDevice : public EditorDeviceInfo {
public:
    explicit FakeDevice(std::string country) : m_country(std::move(country)) {}
    // Returns the text exactly as given, so any change of case seen by a test was made by
    // DeviceInfo.
    std::string GetCountryCode() override { return m_country; }
    // Keeps the callback instead of answering, which lets the test choose when and in which order
    // lookups finish.
    void InitAdvertisingId(AdvertisingIdCallback cb) override { pending.push_back(std::move(cb)); }
    std::vector<AdvertisingIdCallback> pending;

private:
    std::string m_country;
};

TEST_F(DeviceInfoTest, CountryCodeIsUpperCasedAndEmptyStaysEmpty) {
    for (auto [raw, want] : std::vector<std::pair<std::string, std::string>>{{"us", "US"}, {"", ""}, {"De", "DE"}}) {
        DeviceInfo::SetImplementation(std::make_unique<FakeDevice>(raw));
        EXPECT_EQ(DeviceInfo::GetCountryCode(), want) << raw;
    }
}

TEST_F(DeviceInfoTest, OnlyTheLastAdvertisingIdCallbackIsCalledOnTheMainThreadLater) {
    auto device = std::make_unique<FakeDevice>("US");
    // Taken before ownership moves to DeviceInfo; it stays usable only until the implementation is
    // replaced or reset.
    FakeDevice* d = device.get();
    DeviceInfo::SetImplementation(std::move(device));
    std::vector<std::string> calls;
    DeviceInfo::StartAdvertisingIdLookup([&](bool ok) { calls.push_back(ok ? "first:ok" : "first:no"); });
    DeviceInfo::StartAdvertisingIdLookup([&](bool ok) { calls.push_back(ok ? "second:ok" : "second:no"); });
    ASSERT_EQ(d->pending.size(), 2u);
    // The first lookup reports true and the second false, so the single "second:no" shows that
    // neither the old callback nor the old result gets through.
    d->pending[0](true);  // the replaced lookup ends too
    d->pending[1](false);
    EXPECT_TRUE(calls.empty());  // not inside the device's report
    // Results are only queued when the device reports them; draining the queue is what finally
    // runs the callback.
    engine::MainThread::Drain();
    EXPECT_EQ(calls, (std::vector<std::string>{"second:no"}));

    DeviceInfo::ResetForTests();
    DeviceInfo::OnAdvertisingIdResult(true);  // no callback stored: nothing
}

TEST_F(DeviceInfoTest, EditorAnswersAreFixed) {
    EditorDeviceInfo e;
    EXPECT_EQ(e.GetVersionCode(), 0);
    EXPECT_EQ(e.GetCountryCode(), "US");
    EXPECT_EQ(e.GetDeviceModel(), "Black001");
    EXPECT_EQ(e.GetOSVersion(), "11.2");
    EXPECT_EQ(e.GetOSType(), "iOS");
    EXPECT_EQ(e.GetTimeZone(), 8);
    EXPECT_EQ(e.GetLocalGroup(), "0");
    EXPECT_TRUE(e.CanRequestAds());
    EXPECT_EQ(e.GetDeviceKind(), "iPhone");
    EXPECT_EQ(e.GetNetHelperName(), "Without_NetHelper");
    EXPECT_EQ(std::string(e.GetAdvertisingId()).size(), 32u);
    EXPECT_EQ(e.GetDeviceId(), e.GetDeviceId());
    EXPECT_FALSE(e.GetDeviceId().empty());

    e.InitAdvertisingId(nullptr);  // without a callback: nothing
    bool got = false;
    e.InitAdvertisingId([&](bool ok) { got = ok; });
    // The editor answers inside the call itself, so no drain is needed.
    EXPECT_TRUE(got);

    game::testing::LogRecorder rec;
    EXPECT_TRUE(e.OpenStorePage());
    ASSERT_EQ(rec.lines().size(), 1u);
    // Opening the store in the editor reports success but leaves one line of type Error in the
    // log.
    EXPECT_EQ(rec.lines()[0].type, engine::LogType::Error);
}

TEST_F(DeviceInfoTest, DesktopDeviceIsDeterministic) {
    DesktopDeviceInfo d;
    d.SetCountry("fr");
    EXPECT_EQ(d.GetVersionCode(), 10000);  // application version 1.0.0
    d.SetVersionCode(321);
    EXPECT_EQ(d.GetVersionCode(), 321);
    // A newly made object gives the same ids, so they do not depend on the instance or on the
    // country and version set above.
    EXPECT_EQ(d.GetDeviceId(), DesktopDeviceInfo().GetDeviceId());
    EXPECT_EQ(d.GetAdvertisingId(), DesktopDeviceInfo().GetAdvertisingId());
    EXPECT_EQ(d.GetAdvertisingId().size(), 32u);

    // Installs a copy of d, so the country "fr" set above travels with it and comes back as "FR".
    DeviceInfo::SetImplementation(std::make_unique<DesktopDeviceInfo>(d));
    EXPECT_EQ(DeviceInfo::GetCountryCode(), "FR");
    game::testing::LogRecorder rec;
    // No store address here (no assets): the failure ends with the store's error line.
    EXPECT_FALSE(DeviceInfo::OpenStorePage());
    ASSERT_FALSE(rec.lines().empty());
    // rfind with position 0 can match only at the start, so this is a prefix test; whatever
    // follows the prefix is left open.
    EXPECT_EQ(rec.lines().back().text.rfind("没有找到谷歌应用商店或者无法打开   ", 0), 0u);
}

TEST(DesktopDeviceTextTest, VersionCodesAndLocaleCountries) {
    // Major * 10000 + minor * 100 + patch, so 2.13.7 gives 20000 + 1300 + 7 = 21307. Missing parts
    // count as 0. A text with a letter, a sign, a fourth part or a number too large for its place,
    // such as the 100 in 1.100.0, gives 0 as a whole.
    const std::vector<std::pair<std::string, int64_t>> versions = {
        {"1.0.0", 10000}, {"2.13.7", 21307}, {"3", 30000},  {"1.2", 10200}, {"", 0},
        {"1.x.0", 0},     {"1.100.0", 0},    {"-1.0.0", 0}, {"1.2.3.4", 0}, {"99999999999.0.0", 0},
    };
    for (const auto& [text, code] : versions) EXPECT_EQ(DesktopDeviceInfo::VersionCodeFromText(text), code) << text;

    // The country is the two letters after "_" or "-", cut before "." or "@" and upper-cased.
    // Digits, as in en_1X or es_419, and locales without a region give an empty text.
    const std::vector<std::pair<std::string, std::string>> locales = {
        {"en_US.UTF-8", "US"}, {"de_DE", "DE"}, {"pt-br", "BR"}, {"sr_RS@latin", "RS"}, {"C", ""},
        {"C.UTF-8", ""},       {"POSIX", ""},   {"en_1X", ""},   {"es_419", ""},
    };
    for (const auto& [locale, country] : locales)
        EXPECT_EQ(DesktopDeviceInfo::CountryFromLocale(locale), country) << locale;
}

TEST(MccCountryTableTest, HoldsTheGameTable) {
    EXPECT_EQ(MccCountryTable::mmcToCountry().size(), 127u);
    EXPECT_EQ(MccCountryTable::Entries().size(), 127u);
    // Entries keeps the table's own order, which is not sorted: it starts with 310 and ends with
    // 274.
    EXPECT_EQ(MccCountryTable::Entries().front().first, "310");
    EXPECT_EQ(MccCountryTable::Entries().back().first, "274");
    // A code that is not in the table and an empty code both give an empty country.
    const std::vector<std::pair<std::string, std::string>> picks = {
        {"230", "ZZ"}, {"310", "US"}, {"221", "IT"}, {"289", "TR"}, {"313", "DO"}, {"150", "VE"}, {"340", "GP"},
        {"647", "RE"}, {"311", "US"}, {"405", "IN"}, {"734", "VE"}, {"274", "IS"}, {"999", ""},   {"", ""},
    };
    for (const auto& [mcc, country] : picks) EXPECT_EQ(MccCountryTable::Lookup(mcc), country) << mcc;
}

}  // namespace
}  // namespace game
