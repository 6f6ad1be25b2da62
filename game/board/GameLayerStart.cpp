// The level-start chain after the shooter has risen: the target tip, the
// advertisement booster offer, the chosen boosters, the tutorial, then play;
// and the end of a skill ball's aim.
#include <algorithm>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "game/balls/BaseBall.h"
#include "game/balls/effects/pools/EffectAnimation.h"
#include "game/board/BoardState.h"
#include "game/board/GameLayer.h"
#include "game/board/GameLayerHost.h"
#include "game/board/LevelManager.h"
#include "game/board/PlayerControllerLink.h"

namespace game {

void GameLayer::ShowLevelTargetTip() {
    if (GameLayerHost::Get().SkipAnimation() || !s_showTargetTip) {
        OfferAdProps();
        return;
    }
    EnableAllUIEvent(false);
    engine::Ref<GameLayer> self(this);
    s_showTargetTip(*this, [self] {
        if (self) self->OfferAdProps();
    });
}

void GameLayer::OfferAdProps() {
    GameLayerHost& host = GameLayerHost::Get();
    const int32_t current = LevelManager::Instance().currentLevel;
    if (host.MaxPassedLevel() > 15 && !host.HasSelectedItems() && current == host.PlayerCurrentLevel() &&
        failTimeInterval >= host.ShowAdPreviewPropsFailTime() && host.IsRewardedAdReady()) {
        failTimeInterval = 0;
        EnableAllUIEvent(true);
        engine::Ref<GameLayer> self(this);
        host.ShowEnterAdAwardPanel([self] {
            if (self) self->ApplySelectedItems();
        });
        return;
    }
    ApplySelectedItems();
}

void GameLayer::ApplySelectedItems() {
    GameLayerHost& host = GameLayerHost::Get();
    host.ClearTempEndlessSkills();
    m_listSelectedItem = host.TakeSelectedItems();
    std::stable_sort(m_listSelectedItem.begin(), m_listSelectedItem.end(),
                     [](const SelectedPreviewProp& a, const SelectedPreviewProp& b) { return a.PropId < b.PropId; });
    if (m_listSelectedItem.empty()) {
        ReleaseNextSelectedItem(0);
        return;
    }
    // The pre-level props panel applies them; until it exists they stay unused (and unspent).
    host.ShowGamePreviewPropsPanel(level ? level->levelInfo->LevelNumber : 0, m_listSelectedItem);
    m_listSelectedItem.clear();
    ReleaseNextSelectedItem(0);
}

void GameLayer::ReleaseNextSelectedItem(float) {
    // Boosters are released by the props panel (not built yet); with none left the guide follows.
    if (m_listSelectedItem.empty()) ShowLevelGuidance();
}

void GameLayer::ShowLevelGuidance() {
    engine::Ref<GameLayer> self(this);
    GameLayerHost::Get().TryShowGuidance("GameUIPanel", LevelManager::Instance().currentLevel, [self] {
        if (self) self->BeginPlay();
    });
}

void GameLayer::BeginPlay() {
    EnableAllUIEvent(true);
    if (level && level->levelInfo->AutoFall) StartAutoFall();
}

}  // namespace game
