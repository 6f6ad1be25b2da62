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
    // With no tip to show, the chain moves on within this same call.
    if (GameLayerHost::Get().SkipAnimation() || !s_showTargetTip) {
        OfferAdProps();
        return;
    }
    // Input stays off from here until the offer panel opens or BeginPlay runs, so every path
    // through the chain has to reach one of them.
    EnableAllUIEvent(false);
    engine::Ref<GameLayer> self(this);
    s_showTargetTip(*this, [self] {
        if (self) self->OfferAdProps();
    });
}

void GameLayer::OfferAdProps() {
    GameLayerHost& host = GameLayerHost::Get();
    const int32_t current = LevelManager::Instance().currentLevel;
    // All conditions must hold: a highest passed level of 15 is not enough, 16 is. Replaying an
    // older level brings no offer.
    if (host.MaxPassedLevel() > 15 && !host.HasSelectedItems() && current == host.PlayerCurrentLevel() &&
        failTimeInterval >= host.ShowAdPreviewPropsFailTime() && host.IsRewardedAdReady()) {
        // Reset before the panel opens, so the next offer needs the full number of fails again,
        // whatever the player answers.
        failTimeInterval = 0;
        // The tip may have switched input off, and the panel needs the player's taps.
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
    // The host hands the items over once, so this list is now the only record of them.
    m_listSelectedItem = host.TakeSelectedItems();
    // Lower ids act first; equal ids keep the order in which they were chosen.
    std::stable_sort(m_listSelectedItem.begin(), m_listSelectedItem.end(),
                     [](const SelectedPreviewProp& a, const SelectedPreviewProp& b) { return a.PropId < b.PropId; });
    // A paid booster no longer owned (spent or lost since it was chosen) neither flies nor acts.
    std::erase_if(m_listSelectedItem, [&host](const SelectedPreviewProp& item) {
        if (item.FreeUse || host.ItemCount(item.PropId) >= 1) return false;
        engine::Log::Warning(
            engine::Format("GameLayer: booster {0} was chosen but is not owned; dropped", item.PropId));
        return true;
    });
    if (m_listSelectedItem.empty()) {
        ReleaseNextSelectedItem(0);
        return;
    }
    engine::Ref<GameLayer> self(this);
    host.ShowGamePreviewPropsPanel(level ? level->levelInfo->LevelNumber : 0, m_listSelectedItem, [self] {
        if (self) self->ReleaseNextSelectedItem(0);
    });
}

// Takes one item per delayed call until the list is empty, then opens the guide. With 20001 and
// 20004 chosen, the second follows 0.1 seconds after the first, and the guide comes right after it
// because an empty list skips the delay.
void GameLayer::ReleaseNextSelectedItem(float delay) {
    if (m_listSelectedItem.empty()) {
        ShowLevelGuidance();
        return;
    }
    engine::Ref<GameLayer> self(this);
    DelayCall(delay, [self] {
        GameLayer* layer = self.get();
        if (!layer || layer->m_listSelectedItem.empty()) return;
        // Copied, because the erase below would invalidate a reference to the front element.
        const SelectedPreviewProp item = layer->m_listSelectedItem.front();
        layer->m_listSelectedItem.erase(layer->m_listSelectedItem.begin());
        layer->UseSelectedItem(item);
        const bool booster =
            item.PropId == 20001 || item.PropId == 20002 || item.PropId == 20004 || item.PropId == 20005;
        if (booster) layer->ReleaseNextSelectedItem(0.1f);
        else layer->ReleaseNextSelectedItem(0);
    });
}

bool GameLayer::UseSelectedItem(const SelectedPreviewProp& item) {
    // The item is paid for before it acts. When the spending is refused it has no effect, and the
    // chain still goes on to the next item.
    if (!item.FreeUse && !GameLayerHost::Get().AddItem(item.PropId, -1, "ReleasePropSkill")) {
        engine::Log::Warning(engine::Format("GameLayer: booster {0} could not be spent; not released", item.PropId));
        return false;
    }
    engine::Log::Info(engine::Format("准备释放技能： {0}", item.PropId));
    BoardState* board = level ? level->levelData.get() : nullptr;
    // 20004 raises the ball limit by one and then adds a shooter ball; 20005 grants three moves
    // and needs a board. Other ids are spent without a further effect here.
    if (item.PropId == 20004) {
        if (board) board->playerMaxBallCount += 1;
        Shooter().AddShooterBall();
    } else if (item.PropId == 20005 && board) {
        // AddActionNum raises UseActionNum with the moves it grants.
        board->AddActionNum(3, false);
    }
    return true;
}

void GameLayer::ShowLevelGuidance() {
    engine::Ref<GameLayer> self(this);
    GameLayerHost::Get().TryShowGuidance("GameUIPanel", LevelManager::Instance().currentLevel, [self] {
        if (self) self->BeginPlay();
    });
}

void GameLayer::BeginPlay() {
    EnableAllUIEvent(true);
    // The slide starts only at the end of the chain, so the board does not sink while a tip, panel
    // or guide is open.
    if (level && level->levelInfo->AutoFall) StartAutoFall();
}

}  // namespace game
