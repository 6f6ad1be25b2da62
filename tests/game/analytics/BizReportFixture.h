#pragma once
// The business reporter against the fake game server: a fresh reporter per
// test on the game server client, records told apart by their channel.

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "engine/storage/Settings.h"
#include "game/analytics/TallomereEventTrack.h"
#include "game/startup/GameServerFixture.h"
#include "game/startup/GameServerReportChannel.h"

class BizReportTest : public GameServerTest {
protected:
    void SetUp() override {
        GameServerTest::SetUp();
        game::TallomereEventTrack::ResetForTests();
        Http().OnInit();
        Settle();
        game::TallomereEventTrack::SetChannel(std::make_shared<game::GameServerReportChannel>());
        server.ClearBusinessRecords();
    }
    void TearDown() override {
        server.loopback().ReleaseStalls();
        game::TallomereEventTrack::SetChannel(nullptr);
        game::TallomereEventTrack::ResetForTests();
        GameServerTest::TearDown();
    }

    // A new process on the same stored settings.
    void Restart() {
        // The old objects go first: nothing of the old run may answer into the new one.
        ResetGame();
        game::TallomereEventTrack::ResetForTests();
        engine::WebClient::AbortAll();
        PumpUntil([] { return engine::WebClient::InFlightCount() == 0; }, 2000);
        Http().OnInit();
        Settle();
        game::TallomereEventTrack::SetChannel(std::make_shared<game::GameServerReportChannel>());
    }
    // Frames until the reporter has nothing more to post and every reply is handled.
    static void SettleAll() {
        for (int i = 0; i < 3; ++i) {
            engine::Engine::Get().RunFrames(1, 0.0001f);
            Settle();
        }
    }

    static game::TallomereEventTrack& Reporter() { return game::TallomereEventTrack::Instance(); }

    // n ad records with the channels prefix0, prefix1 ...
    static void Queue(int n, const std::string& prefix = "c") {
        for (int i = 0; i < n; ++i) Reporter().ReportAD(0, prefix + std::to_string(i));
    }
    // A stored list of n records, as an earlier run left it.
    static void StoreEarlierRun(int n, const std::string& prefix = "old") {
        nlohmann::json list = nlohmann::json::array();
        for (int i = 0; i < n; ++i)
            list.push_back(nlohmann::json{{"action", "VideoAD"}, {"channel", prefix + std::to_string(i)}}.dump());
        engine::Settings::SetString(game::TallomereEventTrack::SaveKey, list.dump());
    }
    // The channels of texts of records, in order.
    static std::vector<std::string> Channels(const std::vector<std::string>& texts) {
        std::vector<std::string> out;
        for (const auto& t : texts) out.push_back(nlohmann::json::parse(t).value("channel", std::string("?")));
        return out;
    }
    static std::vector<std::string> StoredChannels() {
        auto list = nlohmann::json::parse(engine::Settings::GetString(game::TallomereEventTrack::SaveKey, "[]"));
        std::vector<std::string> texts;
        for (const auto& item : list) texts.push_back(item.get<std::string>());
        return Channels(texts);
    }
    static std::vector<std::string> Range(const std::string& prefix, int from, int to) {
        std::vector<std::string> out;
        for (int i = from; i < to; ++i) out.push_back(prefix + std::to_string(i));
        return out;
    }
    static std::vector<std::string> Concat(std::vector<std::string> a, const std::vector<std::string>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    }
    void Fail() { server.SetBusinessReply(support::Reply(500, "{\"code\":500}")); }
    void AnswerOk() { server.SetBusinessReply(support::Reply(200, "{\"code\":200,\"msg\":\"ok\"}")); }
};
