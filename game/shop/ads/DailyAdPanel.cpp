/*
 * Shows the ladder, plays rewarded videos from it and pays one stage per video. Awake collects the
 * parts and the stage rows, OnPanelInit wires the buttons and OnPanelStart draws the state. A
 * payment then runs through WatchAd, OnAdWatched, OnRewardClaimed and, while stages remain,
 * OnArrowArrived. Two fields steer this path: m_bCanClose is false while a payment is under way,
 * which blocks both closing and another video, and m_TargetReward is the row to be paid next, null
 * when there is none. The watched count itself lives in PlayerDataHub and is read anew when
 * needed.
 */
#include "game/shop/ads/DailyAdPanel.h"

#include "engine/assets/Resources.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/PlayerDataHub.h"
#include "game/data/RewardItem.h"
#include "game/framework/DataEventNames.h"
#include "game/framework/FormatUtils.h"
#include "game/framework/GameEventBus.h"
#include "game/framework/PanelMgr.h"
#include "game/framework/ui/TransformUIHelper.h"
#include "game/framework/ui/audio/AudioMgr.h"
#include "game/rewards/ItemManager.h"
#include "game/rewards/ItemNode.h"
#include "game/rewards/RewardClaimPanel.h"
#include "game/rewards/TodayCountingDown.h"
#include "game/rewards/ads/AdButClick.h"
#include "game/rewards/ads/LoadingAdUIPanel.h"

namespace game {

namespace {
constexpr const char* kName = "DailyAdPanel";
constexpr const char* kBody = "ImgFrame/ImgBg";
constexpr int32_t kCoinId = 88888;

// A missing part yields null and a warning, which is why the fields filled in Awake may be null
// later.
engine::Transform* Part(engine::Transform* root, const std::string& path) {
    engine::Transform* t = root ? TransformUIHelper::FindChildDeep(root, path) : nullptr;
    if (!t) engine::Log::Warning(engine::Format("{0}: no part \"{1}\"", kName, path));
    return t;
}
void SetShown(engine::Transform* t, bool on) {
    if (t) t->gameObject()->SetActive(on);
}
engine::Transform* Child(engine::Transform* row, const char* name) { return row ? row->Find(name) : nullptr; }
}  // namespace

DailyAdPanel* DailyAdPanel::Open(std::function<void()> onClose) {
    if (!PanelMgr::bCheckExist()) {
        engine::Log::Error("DailyAdPanel: no panel manager to open in");
        return nullptr;
    }
    // The cast gives null when the manager returns nothing or a panel of another class. onClose
    // travels as argument 0 and is picked up in OnPanelStart.
    return dynamic_cast<DailyAdPanel*>(PanelMgr::Instance().ShowPopByName(kName, {std::move(onClose)}));
}

// Reads 0 without saved data, which makes stage 1 the next to pay.
int32_t DailyAdPanel::Watched() const {
    return PlayerDataHub::m_DailyAdData ? PlayerDataHub::m_DailyAdData->m_nWatchedAd : 0;
}

int32_t DailyAdPanel::RowCount() const {
    return PlayerDataHub::m_DailyAdModel ? static_cast<int32_t>(PlayerDataHub::m_DailyAdModel->RewardList.size()) : 0;
}

// Matches by stage number, not by position. Null means Awake kept no row for the stage, which
// callers take as the end of the ladder.
engine::Transform* DailyAdPanel::RowOf(int32_t stage) const {
    for (const auto& [s, row] : m_mapRewardTransDict)
        if (s == stage) return row.get();
    return nullptr;
}

void DailyAdPanel::Awake() {
    engine::Transform* root = transform();
    m_Frame = Part(root, "ImgFrame");
    m_CloseBut = Part(root, "ImgFrame/ExBut_Close");
    Trans_CoinNode = Part(root, "ImgFrame/TransItemNode");
    m_Body = Part(root, kBody);
    engine::Transform* rewards = Part(root, std::string(kBody) + "/Rewards");
    m_Arrow = Part(root, std::string(kBody) + "/Rewards/Arrows");
    if (engine::Transform* light = Part(root, std::string(kBody) + "/ImgLight"))
        m_ImgLight = light->gameObject()->GetComponent<engine::Image>();
    if (engine::Transform* time = Part(root, std::string(kBody) + "/TimeMask/timeText"))
        m_TxtTime = time->gameObject()->GetComponent<engine::Text>();
    if (engine::Transform* ad = Part(root, std::string(kBody) + "/ExBtn_Ad"))
        m_AdBut = ad->gameObject()->GetOrAddComponent<AdButClick>();
    if (engine::Transform* coins = Trans_CoinNode.get())
        m_CoinNode = coins->gameObject()->GetOrAddComponent<ItemNode>();

    m_mapRewardTransDict.clear();
    if (!PlayerDataHub::m_DailyAdModel || PlayerDataHub::m_DailyAdModel->RewardList.empty())
        engine::Log::Warning("DailyAdPanel: the daily-ad table has no rows; nothing to pay");
    else if (rewards)
        for (const DailyAdReward& row : PlayerDataHub::m_DailyAdModel->RewardList) {
            engine::Transform* t = rewards->Find(engine::Format("TxtReward_{0}", row.Stage));
            if (!t) {
                engine::Log::Warning(
                    engine::Format("DailyAdPanel: no row \"TxtReward_{0}\"; the ladder stops there", row.Stage));
                // Stopping here keeps the list free of holes: for table stages 1 to 4 with no row
                // for 3, only 1 and 2 are kept, even if a row for 4 exists.
                break;
            }
            m_mapRewardTransDict.emplace_back(row.Stage, t);
        }
    BasePanel::Awake();
}

void DailyAdPanel::OnPanelInit() {
    GameEventBus::Instance().AddListener(DataEventNames::TodayLeftCountingDown,
                                         GameEventHandler::Bind(this, &DailyAdPanel::OnTodayLeft));
    // The handlers below hold a Ref and test it, so a click or an ad event that comes after the
    // panel is gone does nothing.
    engine::Ref<DailyAdPanel> self = this;
    if (auto* b = m_CloseBut ? m_CloseBut->gameObject()->GetComponent<engine::Button>() : nullptr) {
        // Clearing first leaves a single TryClose listener even if the init runs again.
        b->onClick().RemoveAllListeners();
        b->onClick().AddListener([self] {
            if (self) self->TryClose();
        });
    }
    if (AdButClick* ad = m_AdBut.get())
        ad->InitAdButEvent([self] {
            if (self) self->WatchAd();
        });
}

void DailyAdPanel::OnPanelStart(engine::Transform*) {
    DoShow(m_Body.get(), nullptr);
    m_onClose = TransformUIHelper::GetArg<std::function<void()>>(args(), 0, nullptr);
    Refresh();
}

// Pairs with the AddListener in OnPanelInit; without it the bus would keep a handler bound to a
// destroyed panel.
void DailyAdPanel::OnPanelDestroy() {
    GameEventBus::Instance().RemoveListener(DataEventNames::TodayLeftCountingDown,
                                            GameEventHandler::Bind(this, &DailyAdPanel::OnTodayLeft));
}

void DailyAdPanel::Refresh() {
    m_listLightSprite.clear();
    for (const char* name : {"deng1", "deng2"}) {
        std::string path = engine::Format(kLightSprite, name);
        if (!engine::Resources::Load<engine::Sprite>(path)) {
            engine::Log::Warning(engine::Format("DailyAdPanel: no light sprite \"{0}\"", path));
            // The empty path still takes its slot, so the list has two entries and index 0 below
            // exists. BlinkLight skips an empty slot and leaves the former picture in place.
            path.clear();
        }
        m_listLightSprite.push_back(std::move(path));
    }
    m_nLightIndex = 0;
    fLightTime = fLightGap;
    if (m_ImgLight && !m_listLightSprite[0].empty()) m_ImgLight->SetSprite(m_listLightSprite[0]);
    if (TodayCountingDown::bCheckExist()) TodayCountingDown::Instance().BroadCastMsg();
    RefreshRewards();
    if (ItemNode* coins = m_CoinNode.get()) coins->InitItemNode({PanelName(), kCoinId});
}

void DailyAdPanel::SetHighlight(engine::Transform* row, bool on) { SetShown(Child(row, "ImgFrame"), on); }

// Redraws the rows from the watched count and picks the next target. With 2 videos watched, stages
// 1 and 2 show ImgGot, and stage 3 gets the arrow and the highlight, provided it has both a reward
// and a row.
void DailyAdPanel::RefreshRewards() {
    const int32_t watched = Watched();
    for (const auto& [stage, ref] : m_mapRewardTransDict) {
        engine::Transform* row = ref.get();
        const DailyAdReward* config = PlayerDataHub::GetDailyAdReward(stage);
        if (!config) {
            engine::Log::Warning(
                engine::Format("DailyAdPanel: no reward for stage {0}; the ladder stops there", stage));
            break;
        }
        if (auto* text = row ? row->gameObject()->GetComponent<engine::Text>() : nullptr)
            text->SetText(std::to_string(config->Coin));
        SetHighlight(row, false);
        SetShown(Child(row, "ImgGot"), watched >= stage);
    }
    engine::Transform* next = PlayerDataHub::GetDailyAdReward(watched + 1) ? RowOf(watched + 1) : nullptr;
    m_TargetReward = next;
    if (next) {
        if (engine::Transform* arrow = m_Arrow.get()) {
            SetShown(arrow, true);
            engine::Vector3 p = arrow->localPosition();
            // The arrow and the rows share the parent Rewards, so their local y values compare
            // directly; x and z stay the arrow's own.
            p.y = next->localPosition().y;
            arrow->SetLocalPosition(p);
        }
        SetHighlight(next, true);
    } else if (AdButClick* ad = m_AdBut.get()) {
        ad->ForceSetGray(true);  // the day's ladder is done: nothing left to watch for
    }
}

void DailyAdPanel::Update() { BlinkLight(engine::Time::deltaTime()); }

// Moves on by at most one sprite per call, however long the frame was: 0.25 s uses up the 0.1 s
// gap, gives one step and starts a full gap again. With two entries the index runs 0, 1, 0.
void DailyAdPanel::BlinkLight(float seconds) {
    if (m_listLightSprite.empty()) return;
    fLightTime -= seconds;
    if (fLightTime > 0) return;
    fLightTime = fLightGap;
    m_nLightIndex = (m_nLightIndex + 1) % static_cast<int>(m_listLightSprite.size());
    if (m_ImgLight && !m_listLightSprite[m_nLightIndex].empty())
        m_ImgLight->SetSprite(m_listLightSprite[m_nLightIndex]);
}

void DailyAdPanel::OnTodayLeft(EventArgs& args) {
    if (m_TxtTime) m_TxtTime->SetText(FormatUtils::FormatSecondsText(args.GetOr<int32_t>(0, 0)));
}

void DailyAdPanel::WatchAd() {
    // m_bCanClose doubles as the busy flag here: while a reward is being paid no second video can
    // be requested.
    if (!m_bCanClose || !m_TargetReward) {
        engine::Log::Info("DailyAdPanel: no stage left to watch for");
        return;
    }
    engine::Ref<DailyAdPanel> self = this;
    LoadingAdUIPanel::Request(
        [self] {
            if (self) self->OnAdWatched();
        },
        nullptr, kPlacement);
}

// Pays the stage after the stored count, so a count of 2 pays stage 3. The target row must exist
// too, otherwise neither the count nor the coins change.
void DailyAdPanel::OnAdWatched() {
    const int32_t stage = Watched() + 1;
    const DailyAdReward* config = PlayerDataHub::GetDailyAdReward(stage);
    if (!config || !m_TargetReward) {
        engine::Log::Warning(engine::Format("DailyAdPanel: no reward row for stage {0}; nothing paid", stage));
        return;
    }
    if (AdButClick* ad = m_AdBut.get()) ad->ForceSetGray(true);
    // From here TryClose refuses until OnRewardClaimed or OnArrowArrived sets the flag again, so
    // each way out of the payment has to reach one of them.
    m_bCanClose = false;
    // Copied before the store is changed, so the amount does not depend on the config pointer
    // afterwards.
    const int32_t coins = config->Coin;
    // Stored before the popup opens because OnRewardClaimed reads the count again to find the
    // following stage.
    PlayerDataHub::SetDailyAdWatchedCount(stage);
    SetShown(Child(m_TargetReward.get(), "ImgGot"), true);

    const std::vector<RewardItem> rewards{RewardItem(kCoinId, coins, kSource)};
    engine::Ref<DailyAdPanel> self = this;
    RewardClaimPanel* popup = RewardClaimPanel::Instance();
    if (!popup) {
        // No popup to credit through: the coins go straight to the store.
        engine::Log::Error("DailyAdPanel: no reward popup; the coins are credited directly");
        if (ItemManager::bCheckExist()) ItemManager::Instance().bAddItem(kCoinId, coins, kSource);
        // Takes the same step the popup's callback would; without it m_bCanClose would stay false
        // and the panel could not be closed.
        OnRewardClaimed();
        return;
    }
    popup->ShowRewardTipUIPanel(rewards, "", "", kSource, [self] {
        if (self) self->OnRewardClaimed();
    });
    if (ItemNode* node = m_CoinNode.get()) popup->SetCoinPos(node->m_vecIconPosition(), false);
}

void DailyAdPanel::OnRewardClaimed() {
    // The count already includes the stage just paid. With 5 rows in the table, a count of 3 moves
    // the target to stage 4, while a count of 5 skips this block and ends the ladder.
    if (Watched() < RowCount()) {
        SetHighlight(m_TargetReward.get(), false);
        const int32_t next = Watched() + 1;
        m_TargetReward = PlayerDataHub::GetDailyAdReward(next) ? RowOf(next) : nullptr;
        // Without a target the panel becomes closable but the ad button stays gray. Without an
        // arrow there is nothing to animate, so the arrival step runs at once.
        if (!m_TargetReward || !m_Arrow) {
            m_bCanClose = true;
            if (!m_TargetReward) engine::Log::Warning("DailyAdPanel: the next stage has no row; the ladder stops");
            else OnArrowArrived();
            return;
        }
        engine::Ref<DailyAdPanel> self = this;
        engine::DOLocalMoveY(m_Arrow.get(), m_TargetReward->localPosition().y, kArrowSeconds)
            .SetLink(this)
            .OnComplete([self] {
                if (self) self->OnArrowArrived();
            });
        return;
    }
    // Must precede TryClose, which returns early while the flag is false.
    m_bCanClose = true;
    GameEventBus::Instance().Send(DataEventNames::DailyAdButChanged, PlayerDataHub::IsDailyAdAvailable());
    TryClose();
}

// Ends the lock that OnAdWatched began. The button turns active only now, after the arrow's move,
// so a new video cannot start while the target is still changing.
void DailyAdPanel::OnArrowArrived() {
    m_bCanClose = true;
    if (AdButClick* ad = m_AdBut.get()) ad->ForceSetGray(false);
    SetHighlight(m_TargetReward.get(), true);
}

void DailyAdPanel::TryClose() {
    // m_bClosing stays set once the hide begins, so a second click cannot start another hide or
    // run the close action twice.
    if (isPlaying() || !m_bCanClose || m_bClosing) return;
    m_bClosing = true;
    engine::Ref<DailyAdPanel> self = this;
    DoHide(m_Body.get(), [self] {
        DailyAdPanel* p = self.get();
        if (!p) return;
        // Moved out before ClosePanel, since the panel's fields may not outlive that call; the
        // action then runs from the local copy.
        std::function<void()> done = std::move(p->m_onClose);
        p->ClosePanel();
        if (done) done();
    });
}

}  // namespace game
