#pragma once
// Fresh stores, runtime and game-server client per test, a fixed device and a
// fake game server. Frames advance engine time; PumpUntil also waits for the
// network in small real steps.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/net/NetworkReachability.h"
#include "engine/net/WebClient.h"
#include "engine/run/MainThread.h"
#include "game/data/ConfigRegistry.h"
#include "game/framework/DeviceInfo.h"
#include "game/framework/LogTools.h"
#include "game/startup/GameService.h"
#include "game/startup/GameServiceConfig.h"
#include "game/startup/HttpService.h"
#include "game/support/StoredSettingsFixture.h"
#include "platform/device/DesktopDeviceInfo.h"
#include "support/FakeGameServer.h"

class GameServerTest : public StoredSettingsFixture {
protected:
    static constexpr const char* kDeviceId = "device-0042-abcd";
    static constexpr const char* kCountry = "GB";
    static constexpr int64_t kVersionCode = 10203;

    void SetUp() override {
        StoredSettingsFixture::SetUp();
        ResetGame();
        auto device = std::make_unique<platform::DesktopDeviceInfo>();
        device->SetCountry(kCountry);
        device->SetVersionCode(kVersionCode);
        device->SetDeviceId(kDeviceId);
        game::DeviceInfo::SetImplementation(std::move(device));
        engine::NetworkReachability::SetOverride(true);
    }
    void TearDown() override {
        // Let aborted requests complete into nothing before the next test.
        engine::WebClient::AbortAll();
        PumpUntil([] { return engine::WebClient::InFlightCount() == 0; }, 2000);
        ResetGame();
        engine::NetworkReachability::SetOverride(std::nullopt);
        StoredSettingsFixture::TearDown();
    }
    static void ResetGame() {
        game::HttpService::ResetForTests();
        game::GameServiceConfig::ResetForTests();
        game::GameService::ResetForTests();
        game::ConfigRegistry::ResetForTests();
        game::DeviceInfo::ResetForTests();
        game::LogTools::ResetForTests();
        engine::Engine::Reset();
        engine::MainThread::Clear();
    }

    // The client pointed at the fake server (not yet initialised).
    game::HttpService& Http(int timeoutSeconds = 5) {
        game::HttpService& http = game::HttpService::Instance();
        http.SetHttpConfig(server.Config(timeoutSeconds), game::ServerEnvironment::productionEnvironment);
        return http;
    }

    // Runs frames of dt game time until cond holds or the real deadline passes.
    // Waiting for the network thus adds little game time (timers stay predictable).
    static bool PumpUntil(const std::function<bool()>& cond, int timeoutMs = 3000, float dt = 0.0001f) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (!cond()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            engine::Engine::Get().RunFrames(1, dt);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Frames until every request sent so far has been answered and handled.
    static void Settle() {
        PumpUntil([] { return engine::WebClient::InFlightCount() == 0; });
        engine::Engine::Get().RunFrames(2, 0.0001f);
    }
    // Frames of 0.25 s until the engine's game time reaches t.
    static void RunToTime(double t) {
        while (engine::Time::time() < t) engine::Engine::Get().RunFrames(1, 0.25f);
    }

    support::FakeGameServer server;
};
