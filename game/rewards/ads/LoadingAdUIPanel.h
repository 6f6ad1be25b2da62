#pragma once
// The one way a reward is paid for a rewarded video: shows one at once when it
// is ready, or waits for one behind a countdown of five real seconds, and then
// tells the player that none is available.
//
// Every request ends in exactly one of its own steps: the reward when the
// video earns it; the failure step (when given) for a failed show, a video
// closed early, the no-ad area's close, the panel going away while it waits,
// or a newer request replacing one that waits. The skip-ads switch pays at
// once. The panel is closed as soon as a video starts; the request's steps stay
// with that show.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/framework/BasePanel.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class LoadingAdUIPanel : public BasePanel {
    ENGINE_COMPONENT(LoadingAdUIPanel)
public:
    static constexpr const char* kButtonSound = "Audios/Sound/btn";
    static constexpr const char* kSdkName = "UnknownAdSDK";

    LoadingAdUIPanel() = default;
    LoadingAdUIPanel(const LoadingAdUIPanel& o) : BasePanel(o) {}

    // The live panel; opens one on the pop layer when none is (null without a panel manager).
    static LoadingAdUIPanel* Instance();
    // Instance()->ShowLoadingUIPanel, or the failure step when no panel can open.
    static void Request(std::function<void()> onSuccess, std::function<void()> onFail, const std::string& placement);

    void ShowLoadingUIPanel(std::function<void()> onSuccess, std::function<void()> onFail,
                            const std::string& placement);
    // 1: the waiting area; 2: the no-ad area.
    void ShowArea(int area);
    void RefreshCountdown();
    void OnCloseClick();

    void Awake() override;
    void Update() override;

    bool m_bInited = false;
    engine::Ref<engine::Transform> m_WaittingArea;
    engine::Ref<engine::Image> m_RebornCountDownProgress;
    engine::Ref<engine::Text> m_RebornCountDownTime;
    engine::Ref<engine::Transform> m_NoAdArea;
    engine::Ref<engine::Transform> m_NoAdClose;
    float m_fRebornWaitTime = 5.0f;  // real seconds
    float m_fTime = 0;
    std::string m_strAdResource;

    // A request that is waiting here (none once its video starts or it ended).
    bool IsWaiting() const { return m_waiting != nullptr; }
    int ShownArea() const { return m_area; }

    static void ResetForTests();

    struct Request_;

protected:
    void OnPanelDestroy() override;

private:
    void InitPanel();
    void WaitForAd();
    void CountingDown(float seconds);
    // Starts the waiting request's video; false when the front did not start one.
    bool TryShowVideo();
    void FailWaiting();
    void Close();

    std::shared_ptr<Request_> m_waiting;
    int m_area = 0;
    bool m_bClosed = false;
};

}  // namespace game
