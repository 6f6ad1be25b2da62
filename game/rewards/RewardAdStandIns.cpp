/*
 * Ties a reward action to a rewarded video through the functions in RewardAdHooks, where an unset
 * function counts as a "no". AdButClick keeps its button's grey state in line with video
 * readiness, refreshed on each IsAdReady message and each tap. ShowLoadingUIPanel shows the video
 * and reports its end through one of two callbacks.
 */
#include "game/rewards/RewardAdStandIns.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/framework/DataEventNames.h"
#include "game/framework/FrameworkStandIns.h"
#include "game/framework/GameEventBus.h"
#include "game/framework/ui/TransformUIHelper.h"

namespace game::standin {

namespace {
bool VideoReady() {
    const auto& ready = RewardAdHooks::Get().isVideoReady;
    return ready && ready();
}
}  // namespace

void AdButClick::InitAdButEvent(std::function<void()> action) {
    NoteOnce("AdButClick is a stand-in until the level's panels are built");
    m_action = std::move(action);
    if (auto* button = GetComponent<engine::Button>()) {
        // Cleared first, so a repeated init replaces the listener instead of making one tap run
        // the action twice.
        button->onClick().RemoveAllListeners();
        button->onClick().AddListener([ref = engine::Ref<AdButClick>(this)] {
            if (ref) ref->OnTap();
        });
    }
    // The bus listener is added once per object, and the same flag tells OnDestroy whether there
    // is one to remove.
    if (!m_listening) {
        GameEventBus::Instance().AddListener(DataEventNames::IsAdReady,
                                             GameEventHandler::Bind(this, &AdButClick::OnIsAdReady));
        m_listening = true;
    }
    Refresh();
}

void AdButClick::SetForceGray(bool gray) {
    m_forceGray = gray;
    Refresh();
}

void AdButClick::Refresh() {
    // Either reason alone greys the button: SetForceGray(false) leaves it grey while no video is
    // ready.
    const bool gray = m_forceGray || !VideoReady();
    TransformUIHelper::SetImageGray(GetComponent<engine::Image>(), gray);
}

void AdButClick::OnIsAdReady(EventArgs&) { Refresh(); }

void AdButClick::OnTap() {
    Refresh();
    // Readiness is asked again, because it can have changed since the button was last drawn.
    if (m_forceGray || !VideoReady() || !m_action) return;
    m_action();
}

void AdButClick::OnDestroy() {
    if (m_listening)
        GameEventBus::Instance().RemoveListener(DataEventNames::IsAdReady,
                                                GameEventHandler::Bind(this, &AdButClick::OnIsAdReady));
}

void ShowLoadingUIPanel(std::function<void()> success, std::function<void()> failure, const std::string& placement) {
    NoteOnce("LoadingAdUIPanel is a stand-in until the level's panels are built");
    const RewardAdHooks& hooks = RewardAdHooks::Get();
    // Tested before readiness, so the switch succeeds even with no video ready.
    if (hooks.skipVideo && hooks.skipVideo()) {
        if (success) success();
        return;
    }
    if (!VideoReady() || !hooks.showVideo) {
        engine::Log::Info("LoadingAdUIPanel: no rewarded video for \"" + placement + "\"");
        if (failure) failure();
        return;
    }
    hooks.showVideo(placement, [success = std::move(success), failure = std::move(failure)](bool watched) {
        if (watched) {
            if (success) success();
        } else if (failure) {
            failure();
        }
    });
}

}  // namespace game::standin
