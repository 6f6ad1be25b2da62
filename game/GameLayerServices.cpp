#include "game/GameLayerServices.h"
#include "game/analytics/AnalyticsHub.h"
#include "game/debug/FPS.h"
#include "game/home/MainHomeUIPanel.h"
#include "game/home/MainSettingUIPanel.h"

#include "game/analytics/GameStatsReporter.h"
#include "game/analytics/ProgressionAnalytics.h"
#include "game/analytics/StageResultEvent.h"
#include "game/analytics/TrackEventRecord.h"
#include "game/board/BoardState.h"
#include "game/board/GameLayer.h"
#include "game/board/GameLayerHost.h"
#include "game/board/LevelManager.h"
#include "game/data/ConfigRegistry.h"
#include "game/data/PlayerDataHub.h"
#include "game/data/TaskDataManager.h"
#include "game/events/PearlRushLauncherPanel.h"
#include "game/fight/GamePreviewPropsPanel.h"
#include "game/fight/SelectSkillPanel.h"
#include "game/framework/PanelMgr.h"
#include "game/framework/StageEventNames.h"
#include "game/levelpanels/BoosterSelectorLink.h"
#include "game/levelpanels/WinLevelPanel.h"
#include "game/rewards/EnergyManager.h"
#include "game/rewards/ItemManager.h"
#include "game/shooter/SkillItemIds.h"
#include "game/shop/PurchaseMgr.h"
#include "game/shop/ads/AdMediationManager.h"
#include "game/shop/ads/EnterAdAwardPanel.h"
#include "game/startup/GameController.h"
#include "game/startup/GameLaunch.h"
#include "game/startup/LaunchStandIns.h"
#include "game/startup/ShopFrontHooks.h"

namespace game {

namespace {

// Has no fields: answers are fetched from their owners at the moment of the call, so nothing here
// can go stale between levels.
class GameLayerServices final : public GameLayerHost {
public:
    // The existence test must stay on the left: && then skips Instance() when there is no
    // controller, and the answer is false.
    bool SkipAnimation() override { return GameController::bCheckExist() && GameController::Instance().skipAnimation; }
    bool SkipVideo() override { return GameController::bCheckExist() && GameController::Instance().bSkipVideo; }
    bool InEventMode() override { return GameController::eGameMode == GameMode::Event; }
    void SetGameFightCamera(int columns) override { GameLaunch::SetGameFightCamera(columns); }

    int32_t MaxPassedLevel() override { return PlayerDataHub::GetMaxPassedLevel(); }
    int32_t PlayerCurrentLevel() override { return PlayerDataHub::GetCurrentLevel(); }
    bool AdsRemoved() override { return PlayerDataHub::IsAdsRemoved(); }
    int32_t BannerOpenLevel() override { return ConfigRegistry::GetABTestConfig()->BannerOpenLevel; }
    int32_t ShowAdPreviewPropsFailTime() override { return EnterAdAwardPanel::ShowAdPreviewPropsFailTime(); }
    std::string LevelDisplayText(int32_t level) override { return PlayerDataHub::GetLevelDisplayText(level); }
    std::string LevelRangeLabel(int32_t level) override { return PlayerDataHub::GetLevelRangeLabel(level); }
    int32_t DeclineStartLevel() override { return PlayerDataHub::DeclineStartLevel; }
    bool HasSelectedItems() override {
        // The holder may itself be empty, so no list and an empty list both count as nothing
        // selected.
        return PlayerDataHub::m_SlectedItemToFight && !PlayerDataHub::m_SlectedItemToFight->empty();
    }
    // Hands the selection over once. The items are copied out before reset() empties the hub's
    // holder, so a second call returns an empty vector until a new selection is made.
    std::vector<SelectedPreviewProp> TakeSelectedItems() override {
        std::vector<SelectedPreviewProp> items;
        if (PlayerDataHub::m_SlectedItemToFight) items = *PlayerDataHub::m_SlectedItemToFight;
        PlayerDataHub::m_SlectedItemToFight.reset();
        return items;
    }
    void ClearTempEndlessSkills() override { PlayerDataHub::ClearTempEndlessSkills(); }
    void TryShowGuidance(const std::string& panelName, int32_t level, std::function<void()> done) override {
        PlayerDataHub::TryShowGuidance(panelName, level, std::move(done));
    }

    bool IsCanShowBanner() override {
        return AdMediationManager::bCheckExist() && AdMediationManager::Instance().IsCanShowBanner();
    }
    void ShowBanner() override {
        if (AdMediationManager::bCheckExist()) AdMediationManager::Instance().ShowBanner();
    }
    float BannerHeight() override {
        return AdMediationManager::bCheckExist() ? AdMediationManager::Instance().GetBannerHeight() : 0.0f;
    }
    bool IsRealShowBanner() override {
        return AdMediationManager::bCheckExist() && AdMediationManager::Instance().IsRealShowBanner();
    }
    void HideBanner(const std::string& placement) override {
        if (AdMediationManager::bCheckExist()) AdMediationManager::Instance().HideBanner(placement);
    }
    bool IsRewardedAdReady() override {
        return AdMediationManager::bCheckExist() && AdMediationManager::Instance().IsCanShow();
    }
    void ShowEnterAdAwardPanel(std::function<void()> closed) override { EnterAdAwardPanel::Open(std::move(closed)); }
    void ShowGamePreviewPropsPanel(int32_t level, const std::vector<SelectedPreviewProp>& props,
                                   std::function<void()> done) override {
        GamePreviewPropsPanel* panel = nullptr;
        if (PanelMgr::bCheckExist()) {
            // A panel left from an attempt restarted mid-flight would swallow this one's start.
            PanelMgr::Instance().DestoryPanel<GamePreviewPropsPanel>();
            panel = PanelMgr::Instance().ShowPop<GamePreviewPropsPanel>();
        }
        if (!panel) {
            // Without the panel the boosters still act; only their flights are missed.
            if (done) done();
            return;
        }
        // done is moved only at this point, because the branch without a panel still has to call
        // it.
        panel->SetCallBack(level, std::move(done), props);
    }
    int32_t ItemCount(int32_t itemId) override {
        // A missing manager and an item without data both end as a null pointer, and so as a count
        // of 0.
        const TimedItemData* r = ItemManager::bCheckExist() ? ItemManager::Instance().GetItemData(itemId) : nullptr;
        return r ? r->Num : 0;
    }
    void ReportEnterLevel(int32_t level) override {
        StageResultEvent enter = StageResultEvent::CreateEnter(level);
        GameStatsReporter::ReportEnterLevel(level, enter, false, true);
    }
    void ProgressionStart(const std::string& part1, const std::string& part2, const std::string& part3) override {
        ProgressionAnalytics::ProgressionEvent(platform::ProgressionStatus::Start, part1, part2, part3);
    }
    void LogEvent(const std::string& eventName, const std::string& value) override {
        AnalyticsHub::LogEvent(eventName, value);
    }
    void DesignEvent(const std::string& eventText) override { ProgressionAnalytics::DesignEvent(eventText); }

    void AddTaskAndPassProgress(int32_t level, int32_t stars, int32_t collectCount) override {
        const auto [doubling, difficulty] = PlayerDataHub::GetLevelDifficultyInfo(level);
        TaskDataManager& tasks = TaskDataManager::Instance();
        if (tasks.IsTaskOpen()) {
            if (const TaskConfig* task = tasks.GetCurrentTaskConfig()) {
                // Type 2 tasks count stars, type 1 the collected number, and others give 0. The
                // bonuses multiply: 3 stars on a doubling level of difficulty 1 give 3 * 2 * 3 =
                // 18.
                int32_t exp = task->TaskType == 2 ? stars : task->TaskType == 1 ? collectCount : 0;
                if (doubling) exp *= 2;
                if (difficulty >= 1) exp *= 3;
                // The same multipliers as one number, already contained in exp: in the example 18
                // goes in with factor 6.
                const int32_t factor = (difficulty >= 1 ? 3 : 1) * (doubling ? 2 : 1);
                tasks.AddWaitingExp(exp, factor);
            }
        }
        // Runs even when no task is open, and passes the two multipliers apart instead of as a
        // product.
        PlayerDataHub::SetFightPassExp(difficulty == 0 ? 1 : 3, doubling ? 2 : 1);
    }
    bool IsLevelPassed(int32_t level) override { return PlayerDataHub::FindPassedLevel(level) != nullptr; }
    void RecordLevelResult(int32_t level, int32_t stars, int32_t score) override {
        PlayerDataHub::RecordLevelResult(level, stars, score);
    }
    void SetForceQuit(bool on) override {
        if (EnergyManager::bCheckExist()) EnergyManager::Instance().SetForceQuit(on);
    }
    void RunAfterWinSteps(int32_t stars, std::function<void()> done) override {
        // The steps form a chain in which one starts from the callback of the one before: vote
        // panel, piggy bank coins, win-in-row progress, then done. A step that never calls back
        // stops the rest. stars and done are captured by value because the callbacks may run after
        // this method has returned.
        PlayerDataHub::TryShowVotePanel(PlayerDataHub::GetMaxPassedLevel(), [stars, done = std::move(done)] {
            PlayerDataHub::AddPiggyBankCoinsWithTip(stars, [done] { PlayerDataHub::AddWinInRowProgress(1, done); });
        });
    }
    std::vector<GuideGrant> GuidesOfLevel(int32_t level) override {
        std::vector<GuideGrant> out;
        auto rows = ConfigRegistry::GetGuidanceModel();
        if (!rows) return out;
        // Only the first Detail entry of a row is used, and the test for an empty Detail must come
        // before front(), which is undefined on an empty container. A level with several matching
        // rows yields several grants, in row order.
        for (const GuidanceConfigRow& row : *rows)
            if (row.Level == level && !row.Detail.empty())
                out.push_back({row.ID, row.PanelName, row.Detail.front().Id});
        return out;
    }
    bool AddItem(int32_t itemId, int32_t amount, const std::string& source) override {
        return ItemManager::Instance().bAddItem(itemId, amount, source);
    }
    void ShowWinLevelPanel(bool repeated, int32_t useball) override {
        // The panel reports the success when it opens.
        if (!PanelMgr::bCheckExist()) return;
        // repeated goes in with the opening call; useball is set on the panel that ShowPop
        // returns, if it returns one.
        if (auto* panel = PanelMgr::Instance().ShowPop<WinLevelPanel>({repeated})) panel->useball = useball;
    }
};

// The fail panel's booster row is the start preview's selector; a row without
// one keeps the stand-in's answers.
void ConnectBoosterSelector() {
    BoosterSelectorLink& link = BoosterSelectorLink::Get();
    // Has to be a copy. link refers to the shared object whose functions are replaced below, so a
    // fallback through a reference would end up calling itself without end.
    const BoosterSelectorLink standIn = link;
    auto selectorOf = [](engine::Transform* t) -> SelectSkillPanel* {
        return t ? t->gameObject()->GetComponent<SelectSkillPanel>() : nullptr;
    };
    link.init = [standIn, selectorOf](engine::Transform* t, int32_t level, int32_t winInRow) {
        if (SelectSkillPanel* s = selectorOf(t)) s->Init(level, winInRow);
        else standIn.init(t, level, winInRow);
    };
    link.addSelectedItemToFight = [standIn, selectorOf](engine::Transform* t) {
        if (SelectSkillPanel* s = selectorOf(t)) s->AddSelectedItemToFight();
        else standIn.addSelectedItemToFight(t);
    };
    link.watchAdGetRandomSkill = [standIn, selectorOf](engine::Transform* t) {
        if (SelectSkillPanel* s = selectorOf(t)) return s->WatchAdGetRandomSkill();
        return standIn.watchAdGetRandomSkill(t);
    };
    link.boostersLeft = [standIn, selectorOf](engine::Transform* t) {
        SelectSkillPanel* s = selectorOf(t);
        if (!s) return standIn.boostersLeft(t);
        int32_t left = 0;
        // Counts the listed ids with no entry in the selector's map: if 20001 and 20004 are in it,
        // 2 are left.
        for (int32_t id : {20001, 20002, 20004, 20005}) left += s->m_mapSelectSkillToFight.count(id) ? 0 : 1;
        return left;
    };
}

}  // namespace

void InstallGameLayerServices() {
    // Install receives a pointer, so the object is static and outlives this function.
    static GameLayerServices services;
    GameLayerHost::Install(&services);
    ConnectBoosterSelector();
    // The page is fetched when the hook runs; without a home page the call does nothing.
    PearlRushLauncherPanel::homePlay = [] {
        if (MainHomeUIPanel* page = MainHomeUIPanel::Instance()) page->BtnPlayClickEvent();
    };
    MainSettingUIPanel::addFpsDisplay = [] {
        if (GameController::bCheckExist()) FPS::GetOrAdd(GameController::Instance().gameObject());
    };
    ShopFrontHooks& shop = ShopFrontHooks::Get();
    shop.initAds = [] { AdMediationManager::Instance().Init(); };
    // Answers false without a manager, whereas the init hooks go straight to Instance().
    shop.isAdReady = [] { return AdMediationManager::bCheckExist() && AdMediationManager::Instance().IsCanShow(); };
    shop.initStore = [] { PurchaseMgr::Instance().OnInit(); };
    shop.onMediationEvent = [](const std::string& text) {
        AdMediationManager::Instance().OnMediationEventReceived(text);
    };
    // Takes a fresh snapshot on each call. With no current board, or no coin data, the fields
    // concerned keep the defaults of Snapshot, so one part can be filled without the other.
    StageResultEvent::s_current = [] {
        StageResultEvent::Snapshot now;
        if (const BoardState* board = BoardState::Current()) {
            now.duration = board->duration;
            now.score = board->score;
        }
        if (ItemManager::bCheckExist())
            if (const TimedItemData* coins = ItemManager::Instance().GetItemData(SkillItemIds::Item_CoinID))
                now.coin = coins->Num;
        return now;
    };
}

}  // namespace game
