/*
 * Offers the booster and hands control back to the level start through one continuation. Open
 * passes it as argument 0, OnPanelStart stores it and wires the two buttons, and both WatchClick,
 * through GrantRandomProp, and ThanksClick end in Finish. m_bDone guards that path, so the
 * continuation runs at most once per panel. The threshold is static and therefore outlives the
 * panel, carrying over from one offer to the next.
 */
#include "game/shop/ads/EnterAdAwardPanel.h"

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "game/analytics/AnalyticsHub.h"
#include "game/analytics/ProgressionAnalytics.h"
#include "game/data/ConfigRegistry.h"
#include "game/data/PlayerDataHub.h"
#include "game/framework/CryptoRandom.h"
#include "game/framework/PanelMgr.h"
#include "game/framework/ui/TransformUIHelper.h"
#include "game/framework/ui/audio/AudioMgr.h"
#include "game/rewards/ads/LoadingAdUIPanel.h"

namespace game {

namespace {
constexpr const char* kName = "EnterAdAwardPanel";

engine::Transform* Part(engine::Transform* root, const std::string& path) {
    engine::Transform* t = TransformUIHelper::FindChildDeep(root, path);
    if (!t) engine::Log::Warning(engine::Format("{0}: no part \"{1}\"", kName, path));
    return t;
}
void OnClick(engine::Transform* t, std::function<void()> action) {
    auto* b = t ? t->gameObject()->GetComponent<engine::Button>() : nullptr;
    if (!b) return;
    b->onClick().RemoveAllListeners();
    b->onClick().AddListener([action = std::move(action)] {
        if (AudioMgr::bCheckExist()) AudioMgr::Instance().PlaySound(EnterAdAwardPanel::kButtonSound);
        action();
    });
}
}  // namespace

EnterAdAwardPanel* EnterAdAwardPanel::Open(std::function<void()> onCallBack) {
    // onCallBack is copied into the arguments, not moved, because the fallback below still needs
    // it when no panel comes up.
    BasePanel* panel = PanelMgr::bCheckExist() ? PanelMgr::Instance().ShowPopByName(kName, {onCallBack}) : nullptr;
    auto* offer = dynamic_cast<EnterAdAwardPanel*>(panel);
    if (offer) return offer;
    engine::Log::Warning("EnterAdAwardPanel: the offer could not open; the level starts");
    if (onCallBack) onCallBack();
    return nullptr;
}

int32_t EnterAdAwardPanel::ShowAdPreviewPropsFailTime() {
    // The config is read only while no value is held; later config changes have no effect until
    // ResetForTests. Without a config row the start is 1.
    if (!s_failTime) {
        auto ab = ConfigRegistry::GetABTestConfig();
        s_failTime = ab ? ab->ShowAdPreviewPropsFailTime : 1;
    }
    return *s_failTime;
}

void EnterAdAwardPanel::ResetForTests() { s_failTime.reset(); }

void EnterAdAwardPanel::Awake() {
    m_Frame = Part(transform(), "Frame");
    watch = Part(transform(), "Frame/ExButAD");
    thanks = Part(transform(), "Frame/ExButCoin");
    BasePanel::Awake();
}

void EnterAdAwardPanel::OnPanelInit() { DoShow(m_Frame.get(), nullptr); }

void EnterAdAwardPanel::OnPanelStart(engine::Transform*) {
    AnalyticsHub::LogEvent(kViewEvent, "");
    ProgressionAnalytics::DesignEvent(kViewEvent);
    m_onCallBack = TransformUIHelper::GetArg<std::function<void()>>(args(), 0, nullptr);
    engine::Ref<EnterAdAwardPanel> self = this;
    OnClick(watch.get(), [self] {
        if (self) self->WatchClick();
    });
    OnClick(thanks.get(), [self] {
        if (self) self->ThanksClick();
    });
}

void EnterAdAwardPanel::WatchClick() {
    if (m_bDone) return;
    const int32_t n = ShowAdPreviewPropsFailTime();
    // Starting at 1, two declines give 3 and a watch then gives 2. At 1 the value stays, so it
    // never drops to 0 here.
    if (n > 1) s_failTime = n - 1;
    engine::Ref<EnterAdAwardPanel> self = this;
    LoadingAdUIPanel::Request(
        [self] {
            if (self) {
                self->GrantRandomProp();
                return;
            }
            // The offer went away while the video played: the booster is kept for the next level.
            PlayerDataHub::AddSelectedFightItem({PickProp(), true, 0});
        },
        nullptr, kPlacement);
}

int32_t EnterAdAwardPanel::PickProp() {
    return kPropIds[CryptoRandom::RandomInRange(0, static_cast<int>(kPropIds.size()))];
}

void EnterAdAwardPanel::GrantRandomProp() {
    // A video answer that arrives after the offer has finished adds no booster.
    if (m_bDone) return;
    const int32_t id = PickProp();
    engine::Log::Info(engine::Format("EnterAdAwardPanel: free booster {0}", id));
    PlayerDataHub::AddSelectedFightItem({id, true, 0});
    Finish();
}

void EnterAdAwardPanel::ThanksClick() {
    if (m_bDone) return;
    s_failTime = ShowAdPreviewPropsFailTime() + 1;
    Finish();
}

void EnterAdAwardPanel::Close() { Finish(); }

void EnterAdAwardPanel::Finish() {
    if (m_bDone) return;
    // Set before the continuation runs, so a nested call to Finish or Close returns at once.
    m_bDone = true;
    // Taken out of the panel before ClosePanel, so it can still run if the panel is destroyed
    // there.
    std::function<void()> next = std::move(m_onCallBack);
    ClosePanel();
    if (next) next();
}

}  // namespace game
