/*
 * Fills a popup with the player's rocket rank and connects its buttons. Awake looks up the child
 * nodes before the base class runs; OnPanelStart then takes the close callback from the arguments,
 * adds the listeners and draws the rank. A child node that is missing only drops its own part of
 * the display or input. The close button runs the stored callback, while the play button runs a
 * static action that can be replaced from outside.
 */
#include "game/home/EnergyRocketPanel.h"

#include <any>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/PlayerDataHub.h"
#include "game/framework/PanelMgr.h"
#include "game/ui/UIHelper.h"

namespace game {

using engine::Transform;

namespace {

// Until the home page has its own play button: the next level's start preview,
// whose play enters the level.
std::function<void()> DefaultPlay() {
    return [] {
        if (!PanelMgr::bCheckExist()) return;
        // Spelled out as std::function because the arguments travel as std::any: a bare lambda
        // would be stored under its own closure type.
        std::function<void()> start = [] {
            // Tested again because this runs later, from the preview, when the manager may be
            // gone.
            if (PanelMgr::bCheckExist()) PanelMgr::Instance().ShowFightScene(GameMode::MainLine, nullptr);
        };
        PanelMgr::Instance().ShowPopByName("EnterLevelPreviewPanel", {PlayerDataHub::GetCurrentLevel(), start});
    };
}

// A null root or a path that is not found gives null, so the fields can be filled without a test
// and checked where they are used.
template <class T> T* Part(Transform* root, const char* path) {
    Transform* t = root ? root->Find(path) : nullptr;
    return t ? t->gameObject()->GetComponent<T>() : nullptr;
}

}  // namespace

// The action is built on the first call and handed out by reference, so assigning to the result
// changes what later play clicks do.
std::function<void()>& EnergyRocketPanel::PlayAction() {
    static std::function<void()> action = DefaultPlay();
    return action;
}

void EnergyRocketPanel::ResetForTests() { PlayAction() = DefaultPlay(); }

void EnergyRocketPanel::Awake() {
    InitUIComponents();
    BasePanel::Awake();
    if (Transform* frame = transform()->Find("Frame")) DoShow(frame, nullptr);
}

void EnergyRocketPanel::InitUIComponents() {
    Transform* root = transform();
    Exit = Part<engine::Button>(root, "Frame/ImgBg/ExButClose");
    Tips = Part<engine::Button>(root, "Frame/ImgBg/ExButTips");
    Play = Part<engine::Button>(root, "Frame/ImgBg/ExButPlay");
    ImageBg = root->Find("Frame/ImgBg/ImageBg");
    Image = Part<engine::Image>(root, "Frame/ImgBg/ImageBg/Image");
    TipsNode = root->Find("Frame/Tips");
    TextStep = Part<engine::Text>(root, "Frame/TextStep");
    Txt_Loading = Part<engine::Text>(root, "Frame/ImgBg/Txt_Loading");
}

void EnergyRocketPanel::OnPanelStart(Transform*) {
    const Args& a = args();
    // The pointer form of any_cast gives null on another type instead of throwing, so a wrong
    // first argument leaves the callback empty.
    if (!a.empty())
        if (const auto* cb = std::any_cast<std::function<void()>>(&a[0])) m_onCallBack = *cb;
    engine::Ref<EnergyRocketPanel> self(this);
    if (Exit)
        Exit->onClick().AddListener([self] {
            if (self) self->OnCloseClick();
        });
    if (Tips)
        Tips->onClick().AddListener([self] {
            if (self) self->OnTipsClick();
        });
    if (Play)
        Play->onClick().AddListener([self] {
            if (self) self->OnPlayClick();
        });
    if (auto* hide = TipsNode ? TipsNode->gameObject()->GetComponent<engine::Button>() : nullptr)
        hide->onClick().AddListener([self] {
            if (self && self->TipsNode) self->TipsNode->gameObject()->SetActive(false);
        });
    ShowRank();
}

void EnergyRocketPanel::ShowRank() {
    if (TipsNode) TipsNode->gameObject()->SetActive(false);
    // Loads only when nothing is loaded yet; if there is still no data, rank 0 is shown.
    if (!PlayerDataHub::m_EnergyRocketData) PlayerDataHub::LoadEnergyRocketData();
    const int rank = PlayerDataHub::m_EnergyRocketData ? PlayerDataHub::m_EnergyRocketData->RocketRank : 0;
    const int max = PlayerDataHub::MaxRocketRank;
    // Both sides are cast first, as an integer division would give 0 for each rank below the
    // maximum. Rank 3 of 5 fills 0.6 of the bar.
    if (Image) Image->SetFillAmount(static_cast<float>(rank) / static_cast<float>(max));
    if (TextStep) TextStep->SetText(std::to_string(rank) + "/" + std::to_string(max));
    if (!Txt_Loading) return;
    if (rank >= max) {
        Txt_Loading->SetText(engine::Localization::GetTranslation(kReadyText));
        return;
    }
    std::string text = engine::Localization::GetTranslation(kMissingText);
    const std::string missing = std::to_string(max - rank);
    // Replaces each "%a" and searches on behind the inserted number. With rank 3 of 5 the number
    // is "2".
    for (std::size_t at = text.find("%a"); at != std::string::npos; at = text.find("%a", at + missing.size()))
        text.replace(at, 2, missing);
    Txt_Loading->SetText(text);
}

void EnergyRocketPanel::OnCloseClick() {
    auto cb = m_onCallBack;
    if (cb) cb();
    ClosePanel();
}

void EnergyRocketPanel::OnTipsClick() {
    if (TipsNode) UIHelper::ShowTipSequence(TipsNode.get());
}

void EnergyRocketPanel::OnPlayClick() {
    // Closed before the action runs, since the action may open the next popup.
    ClosePanel();
    if (auto& play = PlayAction()) play();
}

}  // namespace game
