/*
 * Reads the configuration asset into one process-wide slot and answers questions from it, with
 * fixed fallbacks when there is no asset. Current loads on first use, Reload replaces the slot,
 * and the getters go through Current, so they may trigger the read themselves.
 */
#include "game/startup/GameServiceConfig.h"

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "game/data/SaveDataSerializer.h"

namespace game {

namespace {
struct State {
    // Tells "not read yet" from "read, nothing there"; in the second case Current answers null
    // without another read.
    bool loaded = false;
    std::optional<GameServiceConfig> config;
};
State& S() {
    static State s;
    return s;
}
}  // namespace

std::optional<GameServiceConfig> GameServiceConfig::FromText(const std::string& text) {
    try {
        auto config = SaveDataSerializer::FromJson<GameServiceConfig>(text);
        if (!config) engine::Log::Warning("GameServiceConfig: the configuration asset is empty");
        return config;
    } catch (const JsonReadError& e) {
        engine::Log::Warning(std::string("GameServiceConfig: the configuration asset cannot be read: ") + e.what());
    }
    return std::nullopt;
}

// The pointer leads into the shared slot and goes stale at the next Reload, SetCurrent or
// ResetForTests; copy what must last.
const GameServiceConfig* GameServiceConfig::Current() {
    State& s = S();
    if (!s.loaded) return Reload();
    return s.config ? &*s.config : nullptr;
}

const GameServiceConfig* GameServiceConfig::Reload() {
    State& s = S();
    s.loaded = true;
    // Cleared before the read, so a failed reload leaves no configuration rather than the previous
    // one.
    s.config.reset();
    // A missing asset is reported by the resource loader.
    if (auto text = engine::Resources::LoadText(kAssetPath)) s.config = FromText(*text);
    return s.config ? &*s.config : nullptr;
}

std::string GameServiceConfig::GetGameName() {
    const GameServiceConfig* c = Current();
    return c ? c->clientNameAndroid : std::string(kNoConfigGameName);
}

ServerEnvironment GameServiceConfig::GetRunEnvironment() {
    const GameServiceConfig* c = Current();
    return c ? c->environment : ServerEnvironment::testEnvironment;
}

bool GameServiceConfig::IsDebug() {
    const GameServiceConfig* c = Current();
    return !c || c->isDebug;
}

bool GameServiceConfig::UseHotUpdateHostServer() {
    const GameServiceConfig* c = Current();
    return c && c->hotUpdateAssetsConfig && c->hotUpdateAssetsConfig->useHotUpdateHostServer;
}

void GameServiceConfig::SetCurrent(std::optional<GameServiceConfig> config) {
    State& s = S();
    // Counts as loaded even when config is empty, so Current does not go to the asset.
    s.loaded = true;
    s.config = std::move(config);
}

void GameServiceConfig::ResetForTests() {
    State& s = S();
    s.loaded = false;
    s.config.reset();
}

}  // namespace game
