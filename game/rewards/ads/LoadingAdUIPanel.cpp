/*
 * Takes a rewarded-video request from the click to its reward or failure step. ShowLoadingUIPanel
 * keeps the request in m_waiting, and Update polls for a ready video while the countdown runs.
 * TryShowVideo moves the request out of m_waiting and into the show's own callback, so the panel
 * can close while the video plays. Both the show's callback and FailWaiting finish in End, which
 * settles a request once. Live() remembers the open panel, and m_bClosed marks it as finished
 * before it is actually gone.
 */
#include "game/rewards/ads/LoadingAdUIPanel.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/analytics/AnalyticsHub.h"
#include "game/analytics/ProgressionAnalytics.h"
#include "game/data/PlayerDataHub.h"
#include "game/framework/PanelMgr.h"
#include "game/framework/UILayers.h"
#include "game/framework/ui/TransformUIHelper.h"
#include "game/framework/ui/audio/AudioMgr.h"
#include "game/rewards/ads/AdButClick.h"
#include "game/rewards/ads/LoadingAdUIPanel.h"
#include "game/rewards/ads/RewardAdHooks.h"

namespace game {

// Held by shared_ptr because the panel and the show's callback can both refer to it, and the
// callback outlives the panel. The ended flag makes whichever reaches End second do nothing.
struct LoadingAdUIPanel::Request_ {
    std::function<void()> onSuccess;
    std::function<void()> onFail;
    std::string placement;
    bool ended = false;
};

namespace {
constexpr const char* kName = "LoadingAdUIPanel";

engine::Ref<LoadingAdUIPanel>& Live() {
    static engine::Ref<LoadingAdUIPanel> live;
    return live;
}

void AdEvent(platform::AdAction action, const std::string& placement) {
    ProgressionAnalytics::AdEvent(action, platform::AdType::RewardedVideo, LoadingAdUIPanel::kSdkName, placement);
}

// The one end of a request.
void End(const std::shared_ptr<LoadingAdUIPanel::Request_>& request, bool watched) {
    if (!request || request->ended) return;
    // Set before either step runs, so a step that leads back into End for the same request finds
    // it already ended.
    request->ended = true;
    if (!watched) {
        engine::Log::Info(engine::Format("{0}: no reward for \"{1}\"", kName, request->placement));
        if (auto fail = std::move(request->onFail)) fail();
        return;
    }
    engine::Log::Info(engine::Format("{0}: reward for \"{1}\"", kName, request->placement));
    // The reward step runs first; the video count and the two reports follow it. Moving the step
    // into a local releases whatever it captured as soon as it has run.
    if (auto success = std::move(request->onSuccess)) success();
    PlayerDataHub::IncrementVideoAdsCount();
    AnalyticsHub::ReportRewardAd(request->placement, true);
    AdEvent(platform::AdAction::RewardReceived, request->placement);
}

engine::Transform* Part(engine::Transform* root, const std::string& path) {
    engine::Transform* t = TransformUIHelper::FindChildDeep(root, path);
    if (!t) engine::Log::Warning(engine::Format("{0}: no part \"{1}\"", kName, path));
    return t;
}
template <class T> T* PartOf(engine::Transform* root, const std::string& path) {
    engine::Transform* t = Part(root, path);
    return t ? t->gameObject()->GetComponent<T>() : nullptr;
}
}  // namespace

LoadingAdUIPanel* LoadingAdUIPanel::Instance() {
    engine::Ref<LoadingAdUIPanel>& live = Live();
    // A panel playing its hide animation already has m_bClosed set, so it is passed over and a
    // fresh one is opened.
    if (live && !live->m_bClosed && !live->gameObject()->IsDestroying()) return live.get();
    if (!PanelMgr::bCheckExist() || !UILayers::s_popPanel) {
        engine::Log::Error("LoadingAdUIPanel: no panel manager or popup layer to open in");
        return nullptr;
    }
    LoadingAdUIPanel* panel = PanelMgr::Instance().ShowPanel<LoadingAdUIPanel>(UILayers::s_popPanel.get());
    live = panel;
    // Awake calls InitPanel too; m_bInited turns the later call into a no-op. Calling it here
    // ensures the parts are bound before the caller uses the panel.
    if (panel) panel->InitPanel();
    return panel;
}

void LoadingAdUIPanel::Request(std::function<void()> onSuccess, std::function<void()> onFail,
                               const std::string& placement) {
    if (RewardAdHooks::SkipVideo()) {
        // Paid directly and not through End, so a skipped video is neither counted nor reported.
        // The live panel is looked up afterwards, because the reward step may itself have opened
        // or closed one.
        if (onSuccess) onSuccess();
        if (LoadingAdUIPanel* live = Live().get(); live && !live->m_bClosed) live->Close();
        return;
    }
    if (LoadingAdUIPanel* panel = Instance()) {
        // The steps are moved only in this branch, which returns, so onFail is still intact for
        // the call below when no panel could open.
        panel->ShowLoadingUIPanel(std::move(onSuccess), std::move(onFail), placement);
        return;
    }
    if (onFail) onFail();
}

void LoadingAdUIPanel::Awake() {
    InitPanel();
    BasePanel::Awake();
}

void LoadingAdUIPanel::InitPanel() {
    if (m_bInited) return;
    m_bInited = true;
    engine::Transform* root = transform();
    m_WaittingArea = Part(root, "ImageWatting");
    m_RebornCountDownProgress = PartOf<engine::Image>(root, "ImageWatting/ImageProgress");
    m_RebornCountDownTime = PartOf<engine::Text>(root, "ImageWatting/Text");
    m_NoAdArea = Part(root, "ImageNoAdd");
    m_NoAdClose = Part(root, "ImageNoAdd/ButtonClose");
    if (auto* button = m_NoAdClose ? m_NoAdClose->gameObject()->GetComponent<engine::Button>() : nullptr) {
        // Cleared first so that one press leads to one OnCloseClick.
        button->onClick().RemoveAllListeners();
        button->onClick().AddListener([self = engine::Ref<LoadingAdUIPanel>(this)] {
            if (self) self->OnCloseClick();
        });
    }
}

void LoadingAdUIPanel::ShowLoadingUIPanel(std::function<void()> onSuccess, std::function<void()> onFail,
                                          const std::string& placement) {
    FailWaiting();  // a newer request replaces one that waits
    if (RewardAdHooks::SkipVideo()) {
        if (onSuccess) onSuccess();
        Close();
        return;
    }
    m_strAdResource = placement;
    // Update counts down only in area 1, so this also switches the countdown on.
    ShowArea(1);
    m_waiting = std::make_shared<Request_>(Request_{std::move(onSuccess), std::move(onFail), placement});
    AdEvent(platform::AdAction::Clicked, placement);
    if (!RewardAdHooks::VideoReady()) {
        WaitForAd();
        return;
    }
    if (TryShowVideo()) Close();
    else WaitForAd();
}

void LoadingAdUIPanel::WaitForAd() {
    AdEvent(platform::AdAction::Clicked, m_strAdResource);
    // Tries once more before any waiting, which also gives a show that has just failed to start a
    // second chance.
    if (RewardAdHooks::VideoReady() && TryShowVideo()) {
        Close();
        return;
    }
    m_fTime = m_fRebornWaitTime;
    RefreshCountdown();
}

bool LoadingAdUIPanel::TryShowVideo() {
    // Taken out of m_waiting before the show starts, so closing or destroying the panel cannot
    // fail a request whose video is running.
    std::shared_ptr<Request_> request = std::move(m_waiting);
    if (!request) return false;
    AdEvent(platform::AdAction::Show, request->placement);
    const auto& show = RewardAdHooks::Get().showVideo;
    const bool started = show && show(request->placement, [request](bool watched) { End(request, watched); });
    if (started) return true;
    engine::Log::Info(
        engine::Format("{0}: the video for \"{1}\" did not start; still waiting", kName, request->placement));
    // Put back only if the show did not already end it and no newer request has taken the slot.
    if (!request->ended && !m_waiting) m_waiting = std::move(request);
    return false;
}

void LoadingAdUIPanel::Update() {
    // Unscaled time keeps the countdown running when the game's time scale is zero. In area 2 the
    // request stays in m_waiting until the close button, a newer request or the panel's
    // destruction ends it.
    if (m_waiting && m_area == 1) CountingDown(engine::Time::unscaledDeltaTime());
}

void LoadingAdUIPanel::CountingDown(float seconds) {
    m_fTime -= seconds;
    RefreshCountdown();
    // Tested before readiness: the step that uses up the time shows the no-ad area without another
    // try.
    if (m_fTime <= 0) {
        ShowArea(2);
        return;
    }
    if (RewardAdHooks::VideoReady() && TryShowVideo()) Close();
}

void LoadingAdUIPanel::RefreshCountdown() {
    // Rounds up for display: 4.2 seconds left shows 5 with the fill at 0.84, and 0.3 shows 1. A
    // final step slightly below zero still shows 1, with the fill clamped to 0.
    if (auto* text = m_RebornCountDownTime.get()) text->SetText(std::to_string(static_cast<int>(m_fTime) + 1));
    if (auto* fill = m_RebornCountDownProgress.get())
        fill->SetFillAmount(m_fRebornWaitTime > 0 ? std::clamp(m_fTime / m_fRebornWaitTime, 0.0f, 1.0f) : 0.0f);
}

void LoadingAdUIPanel::ShowArea(int area) {
    m_area = area;
    if (m_WaittingArea) m_WaittingArea->gameObject()->SetActive(area == 1);
    if (m_NoAdArea) m_NoAdArea->gameObject()->SetActive(area == 2);
}

void LoadingAdUIPanel::OnCloseClick() {
    if (AudioMgr::bCheckExist()) AudioMgr::Instance().PlaySound(kButtonSound);
    FailWaiting();
    // Tested after FailWaiting because the failure step may have closed the panel already.
    if (m_bClosed) return;
    // Closed on the next frame, out of the button's own click.
    m_bClosed = true;
    DoHide(transform(), [self = engine::Ref<LoadingAdUIPanel>(this)] {
        if (self) self->ClosePanel();
    });
}

void LoadingAdUIPanel::FailWaiting() {
    // m_waiting is emptied before End runs, so a failure step that makes a new request does not
    // have it wiped afterwards.
    if (auto request = std::move(m_waiting)) End(request, false);
}

void LoadingAdUIPanel::Close() {
    if (m_bClosed) return;
    m_bClosed = true;
    ClosePanel();
}

void LoadingAdUIPanel::OnPanelDestroy() {
    FailWaiting();
    // A newer panel may have taken the slot while this one was hiding; its entry must survive.
    if (Live().get() == this) Live().reset();
}

void LoadingAdUIPanel::ResetForTests() { Live().reset(); }

}  // namespace game
