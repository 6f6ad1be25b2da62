/*
 * Shows the announcement and keeps the caller's closing action until the panel has closed. Open
 * passes the action as the panel's first argument, OnPanelStart moves it into m_onClickCallBack,
 * and both buttons go through CloseWithAnimation and the hide animation to OnClosed, which runs
 * it. m_bClosing is set once and not cleared, so later taps do nothing.
 */
#include "game/events/decline/DeclinePopPanel.h"

#include <cstdint>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/i18n/Localization.h"
#include "game/data/PlayerDataHub.h"
#include "game/framework/DataEventNames.h"
#include "game/framework/GameEventBus.h"
#include "game/framework/PanelMgr.h"
#include "game/framework/ui/TransformUIHelper.h"
#include "game/framework/ui/widgets/ButtonEx.h"
#include "game/ui/widgets/CountDown.h"

namespace game {

namespace {

constexpr const char* kName = "DeclinePopPanel";

template <class T> engine::Ref<T> Part(engine::Transform* root, const char* path) {
    engine::Transform* t = root ? root->Find(path) : nullptr;
    T* c = t ? t->gameObject()->GetComponent<T>() : nullptr;
    if (!c) engine::Log::Warning(engine::Format("{0}: no part \"{1}\"", kName, path));
    return engine::Ref<T>(c);
}

}  // namespace

DeclinePopPanel* DeclinePopPanel::Open(std::function<void()> onClose) {
    if (!PanelMgr::bCheckExist()) {
        engine::Log::Error("DeclinePopPanel: no panel manager; the closing action runs at once");
        if (onClose) onClose();
        return nullptr;
    }
    Args args;
    // An empty action is left out of the arguments; OnPanelStart then gets its null default for
    // index 0, and OnClosed skips the call.
    if (onClose) args.emplace_back(std::move(onClose));
    return PanelMgr::Instance().ShowPop<DeclinePopPanel>(std::move(args));
}

void DeclinePopPanel::Awake() {
    engine::Transform* root = transform();
    m_Frame = engine::Ref<engine::Transform>(root->Find("Frame"));
    if (!m_Frame) engine::Log::Warning(engine::Format("{0}: no part \"Frame\"", kName));
    m_TxtTitle = Part<engine::Text>(root, "Frame/ImgBg/TxtTitle");
    m_CountDown = Part<CountDown1>(root, "Frame/ImgBg/CountDown");
    m_TxtTip = Part<engine::Text>(root, "Frame/ImgBg/TxtTip");
    m_BtnClose = Part<ButtonEx>(root, "Frame/ImgBg/ExButClose");
    m_BtnPlay = Part<ButtonEx>(root, "Frame/ImgBg/ExButPlay");
    engine::Ref<DeclinePopPanel> self(this);
    if (m_BtnClose)
        m_BtnClose->onClick().AddListener([self] {
            if (self) self->CloseWithAnimation();
        });
    if (m_BtnPlay)
        m_BtnPlay->onClick().AddListener([self] {
            if (self) self->OnPlayClick();
        });
    BasePanel::Awake();
}

void DeclinePopPanel::OnPanelStart(engine::Transform*) {
    DoShow(m_Frame.get(), nullptr);
    m_onClickCallBack = TransformUIHelper::GetArg<std::function<void()>>(&args(), 0, nullptr);
    RefreshTexts();
}

void DeclinePopPanel::RefreshTexts() {
    if (m_TxtTitle) m_TxtTitle->SetText(engine::Localization::GetTranslation("Decline1"));
    if (m_TxtTip) m_TxtTip->SetText(engine::Localization::GetTranslation("Decline2"));
    if (m_CountDown) m_CountDown->UpdateSecond(PlayerDataHub::GetDeclineEndTime());
}

void DeclinePopPanel::OnPlayClick() {
    // Keeps a second tap from sending the tab change again. The flag must not be set here, because
    // CloseWithAnimation would then return at once and the panel would stay open.
    if (m_bClosing) return;
    GameEventBus::Instance().Send(DataEventNames::ChangeMainTab, int32_t{1});
    CloseWithAnimation();
}

void DeclinePopPanel::CloseWithAnimation() {
    if (m_bClosing) return;
    m_bClosing = true;
    engine::Ref<DeclinePopPanel> self(this);
    DoHide(m_Frame.get(), [self] {
        if (self) self->OnClosed();
    });
}

void DeclinePopPanel::OnClosed() {
    // The action is moved to a local before ClosePanel, so running it afterwards needs no member
    // of a panel that may be gone. The member is then set to null because a moved-from
    // std::function has an unspecified content.
    std::function<void()> then = std::move(m_onClickCallBack);
    m_onClickCallBack = nullptr;
    ClosePanel();
    if (then) then();
}

}  // namespace game
