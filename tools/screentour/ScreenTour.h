#pragma once
// The screen tour: rides along a headless run of the game. The game starts
// from its first scene as a player's would; the tour pictures the loading
// screen on the way, then the level screen and the home screen of the scene
// flow, then opens every panel asset under "Prefabs/Panel/" one after the
// other through the game's panel manager, lets it settle (its open animation
// done), pictures it and closes it again. A panel that cannot open is recorded
// with its log lines and the tour goes on; one that never settles is pictured
// after a bounded wait and marked. Lives on an object that survives scene loads.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/run/Coroutine.h"
#include "tools/screentour/TourOptions.h"
#include "tools/screentour/TourReport.h"

namespace tools {

class ScreenTour : public engine::Component {
    ENGINE_COMPONENT(ScreenTour)
public:
    // The screens of the scene flow, pictured before the panels.
    static constexpr const char* kLoadingScreen = "LoadingUIPanel";
    static constexpr const char* kLevelScreen = "Level";
    static constexpr const char* kHomeScreen = "Home";
    // At the fixed 1/60 s step: a screen is pictured no sooner than 0.3 s after
    // it opened, and no later than 5 s (then marked as not settled).
    static constexpr int kSettleFrames = 18;
    static constexpr int kMaxSettleFrames = 300;

    // Every panel asset under "Prefabs/Panel/" in the asset roots, by its name
    // there ("WaitingUIPanel", "GuidePanel/ButClickGuid"), sorted.
    static std::vector<std::string> PanelAssetNames();
    // The screens to visit: the flow's, then the panels; with `only`, those
    // names alone (an unknown name is tried as a panel and fails there).
    static std::vector<std::string> PlanScreens(const std::vector<std::string>& only);

    void Configure(std::string outDir, std::vector<std::string> screens);
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    bool finished() const { return m_finished; }
    const std::vector<ScreenResult>& results() const { return m_results; }

private:
    struct LogTap;

    engine::Coroutine Run();
    engine::Coroutine TourLoading();
    engine::Coroutine TourLevel();
    engine::Coroutine TourHome();
    engine::Coroutine TourPanel(size_t index);
    // Waits for the end of this frame's drawing, then writes the picture.
    engine::Coroutine Picture(size_t index);
    engine::Coroutine Frames(int count);

    // The result slot of a screen, or npos when it is not visited.
    size_t SlotIndex(const std::string& name) const;
    // Log lines from here on belong to the screen (npos: to none).
    void Record(size_t index);
    void Finish();

    std::string m_outDir;
    std::vector<ScreenResult> m_results;
    std::shared_ptr<LogTap> m_tap;
    engine::CoroutineHandle m_routine;
    bool m_finished = false;
};

}  // namespace tools
