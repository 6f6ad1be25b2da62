#pragma once
// The level bot: after the launch it enters each level as the game does
// (PanelMgr.ShowFightScene) and plays it through the real shooter with
// pointer input. For a sweep of aim points it reads the shooter's own traced
// target tile, and fires the shot that pops and drops the most (gems first in
// Collect levels) with the current ball, or swaps first when the second ball
// does better (not in the --no-swap levels). Won at
// FinishWin; failed when the revive is offered (declined: the next level
// starts); stuck when turns stall (the watchdog fires repeatedly) or no shot
// resolves. With --via-home, each level is entered by a tap on its node of
// the home page's path (the first run's level 1 is entered by the loading
// screen), and each win leads home, where a "home:" line tells the current level.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/run/Coroutine.h"
#include "game/board/TilePosition.h"
#include "tools/levelbot/BotOptions.h"

namespace engine {
class Transform;
}

namespace game {
class PlayerController;
}

namespace tools {

struct LevelOutcome {
    int level = 0;
    enum class Kind { won, failed, stuck } kind = Kind::stuck;
    int shots = 0;
    int score = 0;
    int stars = 0;
    int mispredicted = 0;  // shots that did not land in their traced tile
    int swaps = 0;
    int swapsFailed = 0;  // swaps that did not bring the second ball's colour
    std::string Line() const;
};

class LevelBot : public engine::Component {
    ENGINE_COMPONENT(LevelBot)
public:
    // Game seconds a shot may take to resolve before the level counts as stuck.
    static constexpr float kShotSeconds = 40.0f;
    // Watchdog releases in one level before it counts as stuck.
    static constexpr int kMaxWatchdogFires = 3;
    // What a swap must gain over the current ball's best shot.
    static constexpr double kSwapCost = 0.05;

    void Configure(BotOptions options);
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    bool finished() const { return m_finished; }
    const std::vector<LevelOutcome>& outcomes() const { return m_outcomes; }

private:
    struct Aim {
        engine::Vector3 point;
        game::TilePosition tile;
    };

    engine::Coroutine Run();
    engine::Coroutine WaitForLaunch();
    engine::Coroutine PlayLevel(int level);
    // Taps the level's node on the home page; entered tells whether the level started.
    engine::Coroutine EnterFromHome(int level, bool& entered);
    // After a win: waits for the home page and prints what it shows.
    engine::Coroutine WaitForHome(int level);
    static void TapUI(engine::Transform* target, bool down);
    engine::Coroutine Swap(game::PlayerController& shooter);
    engine::Coroutine Fire(game::PlayerController& shooter, Aim aim, LevelOutcome& outcome);
    // Declines the open revive offer through its warning pages; done once the fail panel opens.
    engine::Coroutine DeclineRevive(int level);
    // The sweep: each distinct traced tile with the first aim point that reaches it.
    std::vector<Aim> Sweep(game::PlayerController& shooter) const;
    void InstallLevelSources();
    void Finish();
    static void Press(engine::Vector3 world, bool down);
    static void CloseStrayPopups();
    // Passes the level display's guide step shown, as a player would; false when none is shown.
    static bool PassGuideStep();

    BotOptions m_options;
    std::vector<LevelOutcome> m_outcomes;
    bool m_finished = false;
    engine::CoroutineHandle m_routine;
    int m_logListener = 0;
    std::shared_ptr<int> m_watchdogFires = std::make_shared<int>(0);
};

}  // namespace tools
