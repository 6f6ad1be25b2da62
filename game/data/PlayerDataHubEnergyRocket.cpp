// The energy rocket: one rank per won level up to the top, emptied by a level
// lost at the top; a game closed during a level counts as lost at the next start.
#include <algorithm>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "game/analytics/AnalyticsHub.h"
#include "game/analytics/ProgressionAnalytics.h"
#include "game/board/LevelManager.h"
#include "game/data/ConfigRegistry.h"
#include "game/data/PlayerDataHub.h"
#include "game/startup/LaunchStandIns.h"

namespace game {

namespace {

game::EnergyRocketData& Rocket() {
    // Goes through EnsureRecord, so the level hooks below do not depend on a direct look at a
    // record that may not be loaded yet.
    return EnsureRecord(PlayerDataHub::m_EnergyRocketData, PlayerDataHub::EnergyRocketKey);
}

void ReportRocket(const char* eventName) {
    AnalyticsHub::LogEvent(eventName, engine::ToText(LevelManager::Instance().currentLevel));
    ProgressionAnalytics::DesignEvent(eventName);
}

}  // namespace

bool PlayerDataHub::IsEnergyRocketOpen() {
    return GetMaxPassedLevel() >= ConfigRegistry::GetABTestConfig()->EnergyRocketOpenLevel;
}

void PlayerDataHub::LoadEnergyRocketData() {
    m_EnergyRocketData = SaveDataSerializer::Instance().Load<game::EnergyRocketData>(EnergyRocketKey);
    // Set before the check for an interrupted level. If that loss empties the rocket,
    // OnEnergyRocketLevelLost records the old top rank here again before it sets the rank to 0.
    LastRocketRank = m_EnergyRocketData->RocketRank;
    // Still in a level: the game ended during it.
    if (m_EnergyRocketData->InGame && !IsInLevelOfThisRun()) OnEnergyRocketLevelLost();
    engine::Log::Info(engine::Format("EnergyRocket: open {0}, rank {1} of {2}, ready panel shown {3}",
                                     IsEnergyRocketOpen(), m_EnergyRocketData->RocketRank, MaxRocketRank,
                                     m_EnergyRocketData->IsOpendPanel));
}

void PlayerDataHub::SaveEnergyRocketData() { SaveRecord(m_EnergyRocketData, EnergyRocketKey); }

void PlayerDataHub::OnEnergyRocketLevelStart() {
    if (!IsEnergyRocketOpen()) return;
    // Saved at once, because this stored flag is how LoadEnergyRocketData notices at the next
    // start that the game closed during a level.
    Rocket().InGame = true;
    SaveEnergyRocketData();
}

void PlayerDataHub::OnEnergyRocketLevelWon() {
    if (!IsEnergyRocketOpen()) return;
    game::EnergyRocketData& rocket = Rocket();
    // Tested before the rank rises, so the report covers a level won with a full rocket and not
    // the win that fills it.
    if (rocket.RocketRank == MaxRocketRank) ReportRocket("EnergyRocket_LevelSuccess");
    rocket.InGame = false;
    LastRocketRank = rocket.RocketRank;
    // With a top rank of 3, rank 2 becomes 3 and rank 3 stays 3. The lower bound lifts a negative
    // stored rank to 0.
    rocket.RocketRank = std::clamp(AddClamped(rocket.RocketRank, 1), 0, MaxRocketRank);
    SaveEnergyRocketData();
}

void PlayerDataHub::OnEnergyRocketLevelLost() {
    if (!IsEnergyRocketOpen()) return;
    game::EnergyRocketData& rocket = Rocket();
    rocket.InGame = false;
    // A loss below the top keeps the rank and just ends the level; a full rocket is reported first
    // and then falls to 0.
    if (rocket.RocketRank == MaxRocketRank) {
        ReportRocket("EnergyRocket_LevelLose");
        LastRocketRank = rocket.RocketRank;
        rocket.RocketRank = 0;
    }
    SaveEnergyRocketData();
}

bool PlayerDataHub::IsEnergyRocketMaxRank() { return IsEnergyRocketOpen() && Rocket().RocketRank == MaxRocketRank; }

bool PlayerDataHub::ShouldOpenEnergyRocketPanel() {
    // The order of the terms matters: Rocket() ensures the record, and m_EnergyRocketData is read
    // directly after that.
    return IsEnergyRocketOpen() && !Rocket().IsOpendPanel && m_EnergyRocketData->RocketRank == MaxRocketRank;
}

}  // namespace game
