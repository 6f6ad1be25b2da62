#pragma once
// A fresh game on a data folder of its own for the store and panel benchmarks:
// the engine, the assets, the game's components, stored settings and every
// configuration table; and the tidy-up after.

#include <filesystem>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/Settings.h"
#include "game/GameComponents.h"
#include "game/data/ConfigRegistry.h"
#include "game/rewards/EnergyManager.h"
#include "game/rewards/ItemManager.h"

namespace bench {

class GameDataFolder {
public:
    // Opens a fresh folder named after the benchmark under the temp folder.
    void Open(const std::string& name) {
        engine::Engine::Reset();
        engine::Log::SetConsole(false);
        engine::Resources::SetRoots({BUBBLE_GEN_ASSETS_DIR, BUBBLE_ASSETS_DIR});
        game::RegisterGameComponents();
        m_dir = (std::filesystem::temp_directory_path() / name).string();
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
        engine::Settings::Open(m_dir + "/settings.sqlite");
        game::ConfigRegistry::LoadAllConfigs();
    }
    // Forgets the item stores, resets the engine and removes the folder.
    void Close() {
        game::ItemManager::ResetForTests();
        game::EnergyManager::ResetForTests();
        engine::Engine::Reset();
        engine::Settings::Close();
        std::filesystem::remove_all(m_dir);
    }
    const std::string& dir() const { return m_dir; }

private:
    std::string m_dir;
};

}  // namespace bench
