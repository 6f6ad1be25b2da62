/*
 * Shows the pearl-rush group ranking and, once the run is over, scrolls to the player's row and
 * hands out the final reward. The ranking stays in the manager and is looked up anew through
 * Ranking() at each use, because it can be replaced or cleared while the dialog is open. InitUI
 * binds the fields and calls ShowRanking, which builds the list at once or starts a wait that
 * Update ends when rows come or time runs out. BuildList finishes with ShowGetReward, so a reward
 * is considered only after a list was built.
 */
#include "game/events/PearlRushPanel.h"

#include <algorithm>
#include <exception>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/data/SaveDataSerializer.h"
#include "game/events/PearlRushLauncherPanel.h"
#include "game/events/PearlRushManager.h"
#include "game/events/PearlRushRankingItem.h"
#include "game/events/RequestActivityManager.h"
#include "game/framework/LogTools.h"
#include "game/framework/PanelMgr.h"
#include "game/framework/UIEventDispatcher.h"
#include "game/framework/UIEventIds.h"
#include "game/framework/UILayers.h"
#include "game/framework/UserPrefsData.h"
#include "game/framework/ui/modules/UIEventListener.h"
#include "game/rewards/RewardClaimPanel.h"
#include "game/ui/widgets/CountDown.h"

namespace game {

namespace {

PearlRushManager& Pearl() { return PearlRushManager::Instance(); }

// The ranking the dialog shows: the manager's rows, or nothing.
std::vector<RaceRankEntry>* Ranking() {
    // The pointer goes into the manager's optional, so it holds only until the list is cleared or
    // replaced; take it again instead of storing it.
    auto& data = Pearl().newSailingData;
    return data ? &data->rankList : nullptr;
}

// A list that arrived with no rows counts as no ranking, so the wait goes on until the timeout.
bool HasRanking() {
    const auto* list = Ranking();
    return list && !list->empty();
}

}  // namespace

PearlRushPanel::~PearlRushPanel() { *m_alive = false; }

PearlRushPanel* PearlRushPanel::Open(std::function<void()> onCallBack) {
    engine::GameObject* go = PanelMgr::Instance().ShowPanelPsdModules(PearlRushManager::kPackageName,
                                                                      UILayers::s_popPanel.get(), szAssetPath);
    auto* panel = go ? go->GetComponent<PearlRushPanel>() : nullptr;
    // A prefab that loads without this component is useless as a dialog, so the object is
    // destroyed and not left on the popup layer.
    if (!panel) {
        engine::Log::Error(std::string(szLoadFailed) + szAssetPath);
        if (go) engine::Destroy(go);
        return nullptr;
    }
    panel->m_onCallBack = std::move(onCallBack);
    return panel;
}

void PearlRushPanel::BindFields(modules::UIBinder& b) {
    DialogBase::BindFields(b);
    UI_BIND(b, Img_multiple_1);
    UI_BIND(b, Img_multiple_2);
    UI_BIND(b, Img_multiple_4);
    UI_BIND(b, Img_multiple_6);
    UI_BIND(b, Img_multiple_10);
    UI_BIND(b, Img_multiple_1_1);
    UI_BIND(b, Img_multiple_2_1);
    UI_BIND(b, Img_multiple_4_1);
    UI_BIND(b, Img_multiple_6_1);
    UI_BIND(b, Img_multiple_10_1);
    UI_BIND(b, Sc_ContentRect);
    UI_BIND(b, Go_PearlRushRankingItem);
    UI_BIND(b, Go_MyRushRankingItem);
    UI_BIND(b, Go_LoadingRotate);
    UI_BIND(b, Img_infoBtn);
    UI_BIND(b, Text_Empty);
    // Skeleton graphics carry no binding prefix of their own here.
    if (!Anim_Box)
        if (engine::Transform* t = transform()->Find("Frame/Anim_Box"))
            Anim_Box = t->gameObject()->GetComponent<engine::SkeletonGraphic>();
    if (!countDown)
        if (engine::Transform* t = transform()->Find("Frame/countDown"))
            countDown = t->gameObject()->GetComponent<modules::CountDown>();
}

void PearlRushPanel::InitUI() {
    AutoBindingUI();
    // The close button is bound before the ranking is built, so the dialog can still be closed
    // when ShowRanking throws.
    BindCloseButton(gameObject(), [this] { OnClosed(); });
    if (Img_infoBtn)
        modules::UIEventListener::Get(Img_infoBtn->gameObject())->onClick = [this](engine::GameObject*) {
            OpenLauncher();
        };
    // A failure while building is caught here and logged with the user id, the ranking and the
    // saved record; the dialog stays open with whatever was set up by then.
    try {
        ShowRanking();
    } catch (const std::exception& e) {
        const auto& data = Pearl().newSailingData;
        engine::Log::Info(engine::Format("当前活动:{0}", gameObject()->name()));
        engine::Log::Info(engine::Format("当前用户UserId: {0}", UserPrefsData::Instance().GetUserId()));
        engine::Log::Info(
            engine::Format("服务器返回数据: {0}", data ? SaveDataSerializer::ToJson(*data) : std::string("null")));
        engine::Log::Info(engine::Format("存档信息: {0}", SaveDataSerializer::ToJson(Pearl().Data())));
        engine::Log::Info(e.what());
    }
}

void PearlRushPanel::ShowRanking() {
    SetMultipleUI(Pearl().GetMultiplier());
    // Taken once per opening: a run that ends while the dialog is open still counts as running
    // until the next opening, so no reward starts in between.
    isTimeEnd = Pearl().Config().IsInTimeWindow();
    if (countDown) countDown->UpdateSecond(Pearl().Config().endTime);
    if (Go_PearlRushRankingItem) Go_PearlRushRankingItem->SetActive(false);
    if (Go_MyRushRankingItem) Go_MyRushRankingItem->SetActive(false);
    if (Text_Empty) Text_Empty->gameObject()->SetActive(false);
    // After the end the kept rows may predate the final scores. Dropping them forces the waiting
    // path below, so the reward is worked out from a newly requested ranking.
    if (!isTimeEnd) {
        Pearl().ClearGroupList();
        LogTools::Log(PearlRushManager::kLogTag, "活动已经结束 清理数据 从新拉取数据");
    }
    // Reached only within the time window. The kept rows show without a spinner while a newer
    // ranking is requested; rows filled later read whichever list the manager then holds.
    if (HasRanking()) {
        BuildList();
        Pearl().RequestLatestRanking(false);
        return;
    }
    if (Go_LoadingRotate) Go_LoadingRotate->SetActive(true);
    // Set before the request, so that a failure reported straight away would also end the wait.
    m_waiting = true;
    m_waited = 0;
    // The dialog is the sole owner of m_alive, so the weak pointer expires with it. The answer can
    // come after the dialog is gone, and the callback must test this before it touches any member.
    std::weak_ptr<bool> alive = m_alive;
    // Only failure is handled by callback; success is noticed by Update, which sees the rows
    // appear in the manager. A failure that comes after the wait has ended is ignored.
    Pearl().RequestLatestRanking(false, {}, [this, alive] {
        if (alive.expired() || !m_waiting) return;
        engine::Log::Warning("PearlRushPanel: the latest ranking did not come; an empty list is shown");
        EndWait(false);
    });
}

// Ends the wait in one of two ways. Without a list ShowGetReward is not reached, so an ended run
// stays uncollected and can be tried again at the next opening.
void PearlRushPanel::EndWait(bool withList) {
    m_waiting = false;
    if (Go_LoadingRotate) Go_LoadingRotate->SetActive(false);
    if (withList) {
        BuildList();
        return;
    }
    if (Text_Empty) {
        Text_Empty->SetText(szEmptyListText);
        Text_Empty->gameObject()->SetActive(true);
    }
}

void PearlRushPanel::Update() {
    DialogBase::Update();
    if (m_waiting) {
        // The rows are checked before the time is added, so a list that arrives in the very last
        // frame still wins over the timeout. Once the wait has ended, a late list is not built by
        // this opening.
        if (HasRanking()) EndWait(true);
        else if ((m_waited += engine::Time::deltaTime()) >= kRankingWaitSeconds) {
            engine::Log::Warning("PearlRushPanel: no ranking within 10 s; an empty list is shown");
            EndWait(false);
        }
    }
    // A negative m_scrollElapsed means no scroll is running; StartScroll sets it to 0 and the end
    // of the scroll puts it back to -1.
    if (m_scrollElapsed >= 0 && Sc_ContentRect) {
        if (!m_scrollFrom) {  // the routine's first frame is a wait
            m_scrollFrom = Sc_ContentRect->verticalNormalizedPosition();
            return;
        }
        // Linear over one second, with the time capped at 1 so the last step lands on the target.
        // From 1.0 to 0.5, half a second in, the position is 1.0 + (0.5 - 1.0) * 0.5 = 0.75.
        m_scrollElapsed = std::min(1.0f, m_scrollElapsed + engine::Time::deltaTime());
        Sc_ContentRect->SetVerticalNormalizedPosition(*m_scrollFrom + (m_scrollTo - *m_scrollFrom) * m_scrollElapsed);
        if (m_scrollElapsed >= 1) m_scrollElapsed = -1;
    }
}

void PearlRushPanel::BuildList() {
    auto* ranking = Ranking();
    if (!ranking || !Sc_ContentRect) return;
    int32_t count = static_cast<int32_t>(ranking->size());
    if (count > kGroupSize) {
        engine::Log::Warning(
            engine::Format("PearlRushPanel: a ranking of {0} rows; only the first {1} are shown", count, kGroupSize));
        count = kGroupSize;
    }
    m_Loopscroll = std::make_unique<RecycleListView>(Sc_ContentRect.get(), 0.0f, -10.0f);
    m_Loopscroll->Init(
        Go_PearlRushRankingItem.get(), kMaxRows, count,
        [this](engine::Transform* row, int32_t index) { FillRow(row, index); }, 0);
    // Must be set before the scroll listener and ShowGetReward use it; 0 means the player has no
    // place, which keeps the pinned row hidden.
    myRankingIndex = Pearl().GetMyRankIndex();
    if (Go_MyRushRankingItem) {
        // The pinned row is filled here but left hidden; OnListScrolled decides when it shows.
        Go_MyRushRankingItem->SetActive(false);
        if (const RaceRankEntry* me = Pearl().GetMyRankEntry())
            if (auto* item = Go_MyRushRankingItem->GetComponent<PearlRushRankingItem>())
                item->SetData(me, myRankingIndex);
    }
    // The kept listener id stops a second build from adding another listener to the same scroll
    // rect.
    if (!m_scrollListener)
        m_scrollListener = Sc_ContentRect->onValueChanged().AddListener([this](engine::Vector2) { OnListScrolled(); });
    ShowGetReward(myRankingIndex);
}

void PearlRushPanel::FillRow(engine::Transform* row, int32_t index) {
    auto* ranking = Ranking();
    // The list view was built for a fixed count, but the ranking can shrink or be cleared
    // afterwards, so the index is checked against the present size.
    if (index > kGroupSize - 1 || index < 0 || !ranking || static_cast<size_t>(index) >= ranking->size() || !row)
        return;
    const std::string& me = UserPrefsData::Instance().GetUserId();
    bool seen = false;
    // Keeps one row as the player's own. With the player "42" and rows "42", "7", "42", the third
    // id becomes "421" and SetData no longer marks it as the player's. The change is made in the
    // manager's list, so later fills find nothing more to rename.
    for (auto& entry : *ranking) {
        if (entry.userId != me) continue;
        if (seen) entry.userId += "1";
        seen = true;
    }
    if (auto* item = row->gameObject()->GetComponent<PearlRushRankingItem>())
        item->SetData(&(*ranking)[static_cast<size_t>(index)], index + 1);
}

void PearlRushPanel::OnListScrolled() {
    if (!HasRanking() || !Go_MyRushRankingItem || !Sc_ContentRect || myRankingIndex <= 0) {
        if (Go_MyRushRankingItem) Go_MyRushRankingItem->SetActive(false);
        return;
    }
    engine::Transform* bg = transform()->Find("Frame/Img_contentBg");
    engine::Transform* content = Sc_ContentRect->transform()->Find("Viewport/Content");
    if (!bg || !bg->AsRect() || !content) return;
    const float h = bg->AsRect()->size().y;
    const int32_t k = std::min(myRankingIndex, 100);
    const float y = content->localPosition().y;
    const float rows = std::floor(h / kRowPitch);
    const float rest = h - rows * kRowPitch;
    // Written out, this is y < 133 * k - h - 2.5: the pinned row shows while the bottom of the
    // view is above the bottom of the player's row. For h = 700 and rank 10, rows is 5 and rest
    // 35, giving 133 * 4 + 98 - 2.5 = 627.5; scrolling past that hides it, as the real row is then
    // in view.
    const bool show = y < kRowPitch * (static_cast<float>(k) - rows - 1) + (kRowPitch - rest) - 2.5f;
    Go_MyRushRankingItem->SetActive(show);
}

// Does nothing while the run is within its window. Otherwise it either closes the run at once,
// when there is nothing to hand out, or scrolls to the player's row and claims a second later.
void PearlRushPanel::ShowGetReward(int32_t rank) {
    if (isTimeEnd) return;
    auto* ranking = Ranking();
    if (!ranking || ranking->empty() || rank > static_cast<int32_t>(ranking->size())) return;
    PlayerPearlRushData& state = Pearl().State();
    std::vector<RewardItem> items;
    std::string reward;
    if (rank <= 0) {
        // The final ranking lacks the player: nothing to collect, so the run can end.
        if (!state.isGet)
            engine::Log::Warning("PearlRushPanel: the player is not in the final ranking; nothing to collect");
    } else if (auto award = Pearl().GetAward(rank - 1)) {
        reward = *award;
        items = ParseRewardText(reward);
    }
    // Covers a missing place, a place without a readable award and a reward already collected.
    // Marking the run collected keeps it from waiting for a claim that has nothing to give.
    if (items.empty() || state.isGet) {
        state.isGet = true;
        Pearl().SaveData();
        RequestActivityManager::Instance().RefreshAllActivity();
        return;
    }
    m_rewardStarted = true;
    if (Anim_Box) Anim_Box->gameObject()->SetActive(false);
    StartScroll(rank);
    // The close button is hidden until ClaimReward shows it again, so the dialog is not closed
    // with it during the scroll.
    SetCloseShown(false);
    // The rank and the text are captured by value, so the claim does not depend on the ranking
    // still being there a second later.
    Delay([this, rank, reward] { ClaimReward(rank, reward); }, 1.0f);
}

void PearlRushPanel::StartScroll(int32_t rank) {
    const auto* ranking = Ranking();
    const int32_t length = ranking ? std::min<int32_t>(static_cast<int32_t>(ranking->size()), kGroupSize) : 0;
    // Position 1 is the top and 0 the bottom. Among 50 rows, rank 1 gives 1, rank 50 gives 0 and
    // rank 25 gives 1 - 24/49, about 0.51. A single row goes to the top, which also avoids
    // dividing by zero.
    m_scrollTo = length <= 1
                     ? 1.0f
                     : std::clamp(1.0f - static_cast<float>(rank - 1) / static_cast<float>(length - 1), 0.0f, 1.0f);
    m_scrollFrom.reset();
    m_scrollElapsed = 0;
}

void PearlRushPanel::SetCloseShown(bool on) {
    if (engine::GameObject* close = GetCloseButton(gameObject())) close->SetActive(on);
}

void PearlRushPanel::ClaimReward(int32_t rank, const std::string& reward) {
    SetCloseShown(true);
    const char* boxName = BoxName(rank);
    engine::GameObject* box = GetTargetNodeBox(rank);
    CountFirstPlace(rank);
    LogTools::Log(PearlRushManager::kLogTag,
                  engine::Format("领取奖励 排名:{0} 奖励:{1} 箱子:{2}", rank, reward, boxName));
    const std::vector<RewardItem> items = ParseRewardText(reward);
    // Off screen (recycled away or the scroll not done): the popup rises from the dialog's centre.
    const engine::Vector3 from = box ? box->transform()->position() : transform()->position();
    if (!box) engine::Log::Info("PearlRushPanel: the rank's box is not on screen; the popup opens from the centre");
    m_lastClaim = Claim{items, boxName, box != nullptr, from};
    if (RewardClaimPanel* popup = RewardClaimPanel::Instance())
        if (popup->ShowRewardTipUIPanel(items, "Rewards", boxName, PearlRushManager::kRewardSource, nullptr))
            popup->SetJumpAnm(from, 0.4f);
    // The run is saved as collected before the list is cleared and the activities refresh, so the
    // refresh already meets the new state and a later opening does not claim again.
    Pearl().State().isGet = true;
    Pearl().SaveData();
    Pearl().ClearGroupList();
    RequestActivityManager::Instance().RefreshAllActivity();
}

engine::GameObject* PearlRushPanel::GetTargetNodeBox(int32_t rank) {
    if (!m_Loopscroll || !m_Loopscroll->m_content) return nullptr;
    // Rows are found by name, which is the index from 0: rank 7 is the child "6". A row that is
    // recycled away or inactive gives null, and the caller falls back to the dialog's centre.
    engine::Transform* row = m_Loopscroll->m_content->Find(std::to_string(rank - 1));
    engine::Transform* box = row ? row->Find("Img_Box") : nullptr;
    return box && box->gameObject()->activeInHierarchy() ? box->gameObject() : nullptr;
}

void PearlRushPanel::CountFirstPlace(int32_t rank) {
    if (rank != 1) return;
    PearlRushData& data = Pearl().Data();
    // Stops at the largest value instead of overflowing. The check below is for exactly 2, so a
    // third win does not log the line again.
    if (data.firstCount < INT32_MAX) ++data.firstCount;
    Pearl().SaveData();
    if (data.firstCount == 2) LogTools::Log(PearlRushManager::kLogTag, "CheckAvatarUnlock  解锁头像框");
}

void PearlRushPanel::SetMultipleUI(int32_t multiplier) {
    const struct {
        int32_t value;
        engine::Image* marker;
        engine::Image* lit;
    } steps[] = {{1, Img_multiple_1.get(), Img_multiple_1_1.get()},
                 {2, Img_multiple_2.get(), Img_multiple_2_1.get()},
                 {4, Img_multiple_4.get(), Img_multiple_4_1.get()},
                 {6, Img_multiple_6.get(), Img_multiple_6_1.get()},
                 {10, Img_multiple_10.get(), Img_multiple_10_1.get()}};
    // Each step shows one of its two images. For 4, the lit image of step 4 is on and the other
    // steps show their markers; a value outside the table, such as 3, lights none.
    for (const auto& s : steps) {
        if (s.marker) s.marker->gameObject()->SetActive(s.value != multiplier);
        if (s.lit) s.lit->gameObject()->SetActive(s.value == multiplier);
    }
}

void PearlRushPanel::OnClosed() {
    if (m_onCallBack) m_onCallBack();
    if (isTimeEnd) UIEventDispatcher::Instance().Dispatch(UIEventIds::RefreshMainActivity, EventArgs::None());
}

void PearlRushPanel::OpenLauncher() {
    // Closing comes first, and nothing after it uses this dialog's members.
    Close(gameObject());
    PearlRushLauncherPanel::Open();
}

std::vector<RewardItem> PearlRushPanel::ParseRewardText(const std::string& text) {
    std::vector<RewardItem> items;
    // "3,100;8,2;" gives two rewards, and the empty piece after the last semicolon is passed over
    // silently. A piece such as "3" or "3,x" is logged and skipped while the others are kept.
    for (const std::string& piece : engine::Split(text, ';')) {
        if (engine::Trim(piece).empty()) continue;
        const std::vector<std::string> parts = engine::Split(piece, ',');
        const auto id = parts.size() == 2 ? engine::ParseInt(engine::Trim(parts[0])) : std::nullopt;
        const auto amount = parts.size() == 2 ? engine::ParseInt(engine::Trim(parts[1])) : std::nullopt;
        if (!id || !amount) {
            engine::Log::Warning("PearlRushPanel: the reward piece \"" + piece + "\" does not read; skipped");
            continue;
        }
        items.emplace_back(*id, *amount, PearlRushManager::kRewardSource);
    }
    return items;
}

const char* PearlRushPanel::BoxName(int32_t rank) {
    switch (rank) {
        case 1: return "bx13";
        case 2: return "bx12";
        case 3: return "bx11";
        default: return "bx10";
    }
}

}  // namespace game
