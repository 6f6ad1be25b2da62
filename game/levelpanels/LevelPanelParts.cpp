/*
 * Gives the level's popups null-tolerant access to their parts and prepares their loss warnings.
 * LossWarnings::Now takes a snapshot of the player's stakes, PruneAndFillTipPages removes the
 * pages that snapshot doesn't call for, and PageStrip::Reset then counts and lays out what is
 * left. That order matters, because the strip takes its page total once, in Reset, and Next relies
 * on it.
 */
#include "game/levelpanels/LevelPanelParts.h"

#include "engine/core/Transform.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Image.h"
#include "game/data/PlayerDataHub.h"
#include "game/events/venomrace/VenomRaceManager.h"
#include "game/framework/GameMode.h"
#include "game/rewards/EnergyManager.h"
#include "game/startup/GameController.h"

namespace game::levelpanels {

engine::Transform* Node(const char* panel, engine::Transform* root, const std::string& path) {
    engine::Transform* t = root ? root->Find(path) : nullptr;
    if (!t)
        engine::WarnOnce(engine::Format("{0} part {1}", panel, path),
                         engine::Format("{0}: no part \"{1}\"", panel, path));
    return t;
}

void SetShown(engine::Transform* t, bool on) {
    if (t) t->gameObject()->SetActive(on);
}

void SetText(engine::Text* text, const std::string& value) {
    if (text) text->SetText(value);
}

// Unlike Node and Part, this lookup logs nothing when the path is missing, so it suits optional
// labels.
void SetText(engine::Transform* root, const std::string& path, const std::string& value) {
    engine::Transform* t = root ? root->Find(path) : nullptr;
    if (auto* text = t ? t->gameObject()->GetComponent<engine::Text>() : nullptr) text->SetText(value);
}

LossWarnings LossWarnings::Now() {
    LossWarnings w;
    w.winInRowProgress = PlayerDataHub::GetWinInRowProgress();
    w.winInRow = PlayerDataHub::IsWinInRowOpen() && w.winInRowProgress >= 1;
    // Only endless energy or the energy VIP removes the heart warning; without an EnergyManager
    // the heart counts as at stake.
    const bool endless = EnergyManager::bCheckExist() && (EnergyManager::Instance().m_bUseEndlessEnergy() ||
                                                          EnergyManager::Instance().bIsEnergyViping());
    w.heart = !endless;
    // In other game modes the race and rocket fields keep their false defaults, so their shared
    // page is dropped later.
    if (GameController::eGameMode == GameMode::MainLine) {
        VenomRaceManager& race = VenomRaceManager::Instance();
        w.raceRunning = race.IsRaceRunning();
        w.raceReduceLevel = race._venomRaceReduceLevel;
        w.rocketAtTop = PlayerDataHub::IsEnergyRocketMaxRank();
        w.raceOrRocket = w.raceRunning || w.rocketAtTop;
    }
    return w;
}

namespace {
void DropNow(engine::Transform* strip, const char* name) {
    engine::Transform* page = strip->Find(name);
    if (!page) return;
    // Out of the strip at once, so the page count that follows is right.
    page->SetParent(nullptr, false);
    engine::DestroyImmediate(page->gameObject());
}
}  // namespace

// The pages are looked up again by name after the drops, so a removed page simply skips its block.
// Pages with other names, such as the revive panel's offer page, are left alone.
void PruneAndFillTipPages(engine::Transform* strip, const LossWarnings& w) {
    if (!strip) return;
    if (!w.winInRow) DropNow(strip, "WinInRowRoot");
    if (!w.heart) DropNow(strip, "HeartRoot");
    if (!w.raceOrRocket) DropNow(strip, "VenomRaceEnergyRocket");

    if (engine::Transform* heart = strip->Find("HeartRoot")) SetText(heart, "TxtTip", Tr("RevivePanel4"));
    if (engine::Transform* streak = strip->Find("WinInRowRoot")) {
        if (engine::Transform* icon = streak->Find("ImgIcon"))
            if (auto* image = icon->gameObject()->GetComponent<engine::Image>())
                image->SetSprite(engine::Format("Sprites/Atlas/WinInRowUI/WinInRow_Hat{0}", w.winInRowProgress));
        SetText(streak, "TxtTip", Tr("RevivePanel5"));
    }
    if (engine::Transform* race = strip->Find("VenomRaceEnergyRocket")) {
        engine::Transform* icons = race->Find("Image/Icon");
        engine::Transform* rocket = icons ? icons->Find("Rocket") : nullptr;
        engine::Transform* venom = icons ? icons->Find("Venom") : nullptr;
        SetShown(rocket, w.rocketAtTop);
        SetShown(venom, w.raceRunning);
        SetText(rocket, "Txt", std::to_string(PlayerDataHub::MaxRocketRank));
        SetText(venom, "Bg/Txt", engine::Format("{0}/7", w.raceReduceLevel));
        // With neither race nor rocket the page is already gone, so the last key means the race
        // alone.
        const char* key = w.raceRunning && w.rocketAtTop ? "RevivePanel8"
                          : w.rocketAtTop                ? "RevivePanel9"
                                                         : "RevivePanel10";
        SetText(race, "Image/TxtTip", Tr(key));
    }
}

void PageStrip::Reset(engine::Transform* strip) {
    m_strip = strip;
    m_current = 0;
    m_moving = false;
    m_total = strip ? strip->childCount() : 0;
    m_width = 0;
    // A strip that is no RectTransform keeps width 0, which puts its pages on top of each other.
    if (auto* rect = dynamic_cast<engine::RectTransform*>(strip)) m_width = rect->sizeDelta().x;
    if (!strip) return;
    strip->SetLocalPosition({0, 0, 0});
    // The pages left stand one page width apart, in their order.
    for (int k = 0; k < m_total; ++k) {
        engine::Transform* page = strip->GetChild(k);
        engine::Vector3 at = page->localPosition();
        at.x = static_cast<float>(k) * m_width;
        page->SetLocalPosition(at);
    }
}

// With three pages the first two calls slide and return true, and the third returns false. The
// index advances even then, so current() can reach total() or go past it.
bool PageStrip::Next(engine::Object* owner) {
    ++m_current;
    if (m_current >= m_total || !m_strip) return false;
    m_moving = true;
    // At width 600, page 2 is reached by moving the strip to x = -1200.
    engine::DOLocalMoveX(m_strip.get(), -static_cast<float>(m_current) * m_width, 0.3f)
        .SetEase(engine::Ease::OutBack)
        .SetLink(owner)
        .OnComplete([this, ref = engine::Ref<engine::Object>(owner)] {
            // The callback holds a bare pointer to this strip, so the owner must be the object
            // that contains it: its reference tells whether the strip still exists.
            if (ref) m_moving = false;
        });
    return true;
}

}  // namespace game::levelpanels
