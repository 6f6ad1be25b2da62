#pragma once
// The race: a field of 100 participants over 7 stages before the player's own
// deadline, the other 99 simulated on the device. The manager owns the saved
// record ("VenomRaceData"), takes in the "VenomRace" activity, draws a new race,
// signs the player up and carries out the stage transitions the race's screens
// and the level panels ask for. Its screens live in the "VenomRace" asset
// package. Main thread only.
//
// A level start parks the stage (-1 saved in its place) so that closing the
// game mid-level ends the race; every main-line level end puts the parked
// stage back, and only a new level's win moves the player on.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/data/RewardItem.h"
#include "game/events/venomrace/VenomRaceData.h"
#include "game/framework/JsonNode.h"
#include "game/startup/PackageReadySingleton.h"

namespace game {

class VenomRaceManager : public PackageReadySingleton<VenomRaceManager> {
public:
    using Action = std::function<void()>;

    static constexpr const char* SaveKey = "VenomRaceData";
    static constexpr const char* kPackageName = "VenomRace";
    static constexpr const char* kPanelPath = "Assets/Modules_Res/Bundles/VenomRace/Prefabs/VenomRacePanel";
    static constexpr const char* kLauncherPath = "Assets/Modules_Res/Bundles/VenomRace/Prefabs/VenomRaceLauncherPanel";
    static constexpr const char* kButtonPath = "Assets/Modules_Res/Bundles/VenomRace/Prefabs/VenomRaceButton";
    static constexpr const char* kStageEvent = "VenomRaceStage";
    static constexpr const char* kRewardSource = "VenomRace";
    static constexpr std::string_view kRandomStream = "VenomRace";  // the race's own draws
    static constexpr int32_t kPrizePot = 10000;
    static constexpr int32_t kCoinItem = 88888;
    static constexpr int32_t kParticipants = 100;

    void OnSingletonInit() override;
    // The stored record; a stored stage of -1 (a level left by closing the game) ends the race.
    void LoadRaceData();
    void SaveRaceData();

    // The "VenomRace" member of the activity reply; throws JsonReadError when it
    // cannot be read as a description (nothing changes then).
    void OnRaceActivity(const JsonNode& activity);
    void UpdateRaceConfig(VenomRaceConfig config);
    // A newly drawn, unjoined race; saved.
    void ResetRaceState();
    // The draw of a new race from a stream.
    static PlayerVenomRaceData DrawRace(engine::RandomStream& random);
    // The participants at stages 0 to 7: 100, then from b (stage 0's survivors) down to the finishers.
    static std::vector<int32_t> StageCounts(int32_t finishers, int32_t b);
    // Rounded to the nearest whole number, halves to the even neighbour.
    static int32_t RoundHalfToEven(float value);

    bool IsEntranceVisible(bool requireAssets);
    // Opens the app's copy of the package with the hot update off; else asks the hot update for the run's version.
    void CheckPackage();
    bool IsRaceRunning() { return State().IsRaceRunning(); }
    // The configuration's race length gives a deadline from now (false, logged, when not).
    bool HasUsableChallengeTime(int64_t now);

    // Sign-up after the sign-up animation: the stage-0 events, a new race,
    // joined, the deadline now + challengeTime minutes. False (logged, nothing
    // changed) when the race length gives no deadline.
    bool SignUp();

    // A main-line level starts while the race runs.
    void StashCurrentLevel();
    // Any main-line level ends: the parked stage goes back (saved). Nothing when none is parked.
    void RestoreStashedLevel();
    // The level panels' calls. A won level (newLevel: it was the player's next
    // level) plays the stage won; a won replay only puts the stage back. A lost
    // or abandoned level plays the elimination. onClosed runs when the race
    // panel closes, or at once when it does not open.
    void OnMainLineLevelWon(engine::Transform* parent, bool newLevel, Action onClosed);
    void OpenRacePanelAfterWin(engine::Transform* parent, Action onClosed);
    void OpenRacePanel(engine::Transform* parent, Action onClosed);

    // Transitions run by the race's screens.
    int32_t OnStageWon();  // the new stage
    void OnStageLost();
    // The finish was claimed: the race is over for this activity.
    void OnPrizeClaimed();
    // Each finisher's share of the pot, rounded up; 0 (logged) for fewer than one finisher.
    static int32_t PrizeCoins(int32_t winners);
    static std::vector<RewardItem> PrizeRewards(int32_t winners);

    VenomRaceData& Data();
    VenomRaceConfig& Config() { return Data().GetVenomRaceConfig(); }
    PlayerVenomRaceData& State() { return Data().GetPlayerVenomRaceData(); }

    // The stage set aside while a level is played; -1 when none is parked.
    int32_t _venomRaceReduceLevel = -1;

private:
    friend class Singleton<VenomRaceManager>;
    VenomRaceManager() { packageName = kPackageName; }

    // Redraws lists of the wrong length and clamps the stage (logged).
    void RepairLoadedRecord();
    void OpenPanel(engine::Transform* parent, bool afterWin, Action onClosed);

    std::optional<VenomRaceData> venomRaceData;
};

}  // namespace game
