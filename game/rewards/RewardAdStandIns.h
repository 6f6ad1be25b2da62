#pragma once
// The rewarded-video button and panel of the level's panels, which are not
// built yet: the least that the reward popups need, each logging once that it
// stands in. The ad front lives above this folder and fills RewardAdHooks when
// the game registers its parts (InstallRewardAdHooks at the top of game/).

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "game/framework/EventArgs.h"

namespace game {

struct RewardAdHooks {
    // A rewarded video is ready (AdMediationManager.IsCanShow).
    std::function<bool()> isVideoReady;
    // Shows one; done(true) after a completed view, done(false) after any other end.
    std::function<void(const std::string& placement, std::function<void(bool)> done)> showVideo;
    // The game's skip-video switch.
    std::function<bool()> skipVideo;

    static RewardAdHooks& Get() {
        static RewardAdHooks hooks;
        return hooks;
    }
};

namespace standin {

// AdButClick.InitAdButEvent: a tap runs the action only while a video is ready
// and the button is not forced grey; the button greys while none is ready.
class AdButClick : public engine::Component {
    ENGINE_COMPONENT(AdButClick)
public:
    void InitAdButEvent(std::function<void()> action);
    void SetForceGray(bool gray);
    // Greys or ungreys the button by the ad state.
    void Refresh();
    void OnDestroy() override;

private:
    void OnIsAdReady(EventArgs& args);
    void OnTap();
    std::function<void()> m_action;
    bool m_forceGray = false;
    bool m_listening = false;
};

// LoadingAdUIPanel.Instance.ShowLoadingUIPanel: success after a completed view,
// failure (when given) after any other end; the skip-video switch succeeds at once.
void ShowLoadingUIPanel(std::function<void()> success, std::function<void()> failure, const std::string& placement);

}  // namespace standin

}  // namespace game
