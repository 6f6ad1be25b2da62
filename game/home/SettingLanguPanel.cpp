/*
 * Shows the language popup and applies the choice. InitUIComponents maps each language to its
 * button, Refresh draws flags and the tick from PlayerDataHub and binds the clicks, and a click
 * runs Choose, which stores the language and then has the popup and the rest of the game redraw.
 * Close hides the frame, runs the opener's callback and removes the panel.
 */
#include "game/home/SettingLanguPanel.h"

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/data/PlayerDataHub.h"
#include "game/framework/GameEventBus.h"
#include "game/framework/GameEvents.h"
#include "game/framework/PanelMgr.h"
#include "game/framework/ui/TransformUIHelper.h"
#include "game/home/MainHomeUIPanel.h"
#include "game/home/MainMenuUIPanel.h"
#include "game/shop/OfferPanelParts.h"

namespace game {

namespace {
constexpr const char* kName = "SettingLanguPanel";
// The languages on offer. Each one's numeric enum value names its button, so a value of 3 looks
// for "Btn_3"; a new language needs both an entry here and such a button.
constexpr LanguageType kLanguages[] = {LanguageType::Em_English, LanguageType::Em_Deutsch, LanguageType::Em_Espanol,
                                       LanguageType::Em_Korea, LanguageType::Em_Chinese};
}  // namespace

void SettingLanguPanel::Awake() {
    InitUIComponents();
    BasePanel::Awake();
}

void SettingLanguPanel::InitUIComponents() {
    m_BgTrans = offer_parts::Need(transform(), kName, "Frame/ImgBg");
    m_ExButClose = offer_parts::Need(m_BgTrans.get(), kName, "ExButClose");
    m_mapLanguageButDict.clear();
    engine::Transform* buttons = offer_parts::Need(m_BgTrans.get(), kName, "LanguBtns");
    // All buttons are hidden first and only those matched below are shown again, so a button
    // without a listed language stays out of sight.
    if (buttons)
        for (int i = 0; i < buttons->childCount(); ++i) buttons->GetChild(i)->gameObject()->SetActive(false);
    for (LanguageType language : kLanguages) {
        engine::Transform* b = buttons ? buttons->Find(engine::Format("Btn_{0}", static_cast<int>(language))) : nullptr;
        if (!b) continue;
        m_mapLanguageButDict[language] = b;
        b->gameObject()->SetActive(true);
    }
    engine::Ref<SettingLanguPanel> self(this);
    offer_parts::OnClick(m_ExButClose.get(), [self] {
        if (auto* p = self.get()) p->Close();
    });
}

void SettingLanguPanel::OnPanelStart(engine::Transform*) {
    // The opener may pass a callback as argument 0; without one this is null, and Close skips it.
    m_onCloseAction = TransformUIHelper::GetArg<std::function<void()>>(args(), 0, nullptr);
    DoShow(m_BgTrans.get(), nullptr);
    Refresh();
}

void SettingLanguPanel::Refresh() {
    const LanguageType current = PlayerDataHub::GetLanguageType();
    // The menu may be gone (a popup left over from another screen): skipped.
    auto* menu = PanelMgr::bCheckExist()
                     ? dynamic_cast<MainMenuUIPanel*>(PanelMgr::Instance().GetPanelById("MainMenuUIPanel"))
                     : nullptr;
    engine::Ref<SettingLanguPanel> self(this);
    for (auto& [language, ref] : m_mapLanguageButDict) {
        engine::Transform* b = ref.get();
        if (!b) continue;
        if (auto* flag = offer_parts::Get<engine::Image>(b, "ImgIcon")) {
            flag->SetSprite(PlayerDataHub::GetLanguageIconPath(static_cast<int>(language)));
            flag->SetNativeSize();
        }
        offer_parts::SetShown(b->Find("ImgOk"), language == current);
        if (menu) menu->BottomBtnClickEvent(kSettingsPage);
        // The click needs its own copy of the language, and before C++20 a lambda cannot capture a
        // structured binding.
        const LanguageType chosen = language;
        offer_parts::OnClick(b, [self, chosen] {
            if (auto* p = self.get()) p->Choose(chosen);
        });
    }
}

void SettingLanguPanel::Choose(LanguageType language) {
    // Stored first, because Refresh reads the language back to place the tick, and the home page
    // and both events should find the new one. The popup stays open afterwards.
    PlayerDataHub::SetLanguage(language);
    Refresh();
    if (MainHomeUIPanel* home = MainHomeUIPanel::Instance()) home->RefreshCurLevel();
    GameEventBus::Instance().Dispatch(GameEvents::ShopListChanged);
    GameEventBus::Instance().Dispatch(GameEvents::UpdateEventItems);
}

void SettingLanguPanel::Close() {
    // Hiding ends in a callback, so a second tap could arrive in the meantime; the flag keeps the
    // opener's callback from running twice.
    if (m_bClosing) return;
    m_bClosing = true;
    engine::Ref<SettingLanguPanel> self(this);
    DoHide(m_BgTrans.get(), [self] {
        SettingLanguPanel* p = self.get();
        if (!p) return;
        // Moved into a local so the function stays alive while it runs, even if it changes the
        // member it came from.
        std::function<void()> done = std::move(p->m_onCloseAction);
        if (done) done();
        p->ClosePanel();
    });
}

}  // namespace game
