/*
 * Shows the current task and plays the steps that turn waiting experience into progress, level-ups
 * and rewards. AddTaskExp is the entry; ConsumeWaitingExp then picks a plain fill, a single
 * level-up or a chained one. Each path saves its result through CommitLevelUps and ends in Finish,
 * which turns input on and runs the caller's action. m_levelUpRunning marks a level-up not yet
 * committed, a non-empty onCallBack a path still playing. Actions that arrive before the commit
 * wait in m_afterCommit.
 */
#include "game/rewards/TaskBanner.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "game/analytics/EventLogSender.h"
#include "game/analytics/ProgressionAnalytics.h"
#include "game/data/ConfigValueParser.h"
#include "game/data/FeatureRecord.h"
#include "game/data/TaskDataManager.h"
#include "game/framework/GameEventBus.h"
#include "game/framework/GameEvents.h"
#include "game/framework/PanelMgr.h"
#include "game/framework/PoolRegistry.h"
#include "game/framework/TimeFormatUtil.h"
#include "game/framework/ui/widgets/ButtonEx.h"
#include "game/rewards/RewardClaimPanel.h"
#include "game/rewards/TaskAwardPannel.h"
#include "game/ui/UIHelper.h"
#include "game/ui/effects/UIEffectSpawner.h"
#include "game/ui/rewards/RewardItemCell.h"
#include "game/ui/widgets/CountDown.h"

namespace game {

namespace {
constexpr const char* kName = "TaskBanner";
constexpr const char* kAnimationDone = "任务动画播放完毕";  // the game's own log line

// Allocated once and never freed, so the slot stays usable while other statics are destroyed. It
// is empty when no Main banner exists.
engine::Ref<TaskBanner>& Current() {
    static auto* r = new engine::Ref<TaskBanner>();
    return *r;
}

// Accepts a null root and logs a missing part. The empty Ref lets the banner run without it, as
// users of the parts test them first.
template <class T> engine::Ref<T> PartAt(engine::Transform* root, const char* path) {
    engine::Transform* t = root ? root->Find(path) : nullptr;
    T* c = t ? t->gameObject()->GetComponent<T>() : nullptr;
    if (!c) engine::Log::Warning(engine::Format("{0}: no part \"{1}\"", kName, path));
    return engine::Ref<T>(c);
}

void ReportTaskUp(int32_t level) {
    const std::string text = std::to_string(level);
    EventLogSender::Instance().LogEvent("TaskUp", text, "");
    ProgressionAnalytics::DesignEvent("TaskUp:" + text);
}

void ReturnCell(RewardItemCell* cell) {
    if (!cell) return;
    // Tweens are stopped before the cell goes back to the pool; one left running would go on
    // changing the cell under its next user.
    engine::Tweens::Kill(cell->transform());
    cell->gameObject()->SetActive(false);
    PoolRegistry::Despawn(cell);
}
}  // namespace

TaskBanner* TaskBanner::Instance() { return Current().get(); }

void TaskBanner::Serialize(engine::PropertyVisitor& v) {
    BasePanel::Serialize(v);
    v.Field("taskChannel", taskChannel);
}

void TaskBanner::Awake() {
    // Reachable from creation on, so the flight overlay can switch its sorting at once.
    if (taskChannel == TaskChannel::Main) {
        Current() = this;
        // Looks the banner up at call time instead of capturing this, so a call made when no
        // banner is there does nothing.
        TaskDataManager::s_bannerSorting = [](bool on) {
            if (TaskBanner* banner = Instance()) banner->TaskCanvasOverrideSorting(on);
        };
    }
    BasePanel::Awake();
}

void TaskBanner::OnPanelInit() {
    // OnDestroy removes this listener by binding the same method again, so the two must be changed
    // together.
    GameEventBus::Instance().AddListener(GameEvents::RefreshTaskUI,
                                         GameEventHandler::Bind(this, &TaskBanner::OnRefreshTaskUI));
}

// The banner lives in its page: no open sound.
void TaskBanner::Start() {
    // Takes the slot again, even if another Main banner took it after this one's Awake.
    if (taskChannel == TaskChannel::Main) Current() = this;
    BindParts();
    if (auto* button = gameObject()->GetComponent<ButtonEx>()) {
        button->onClick().AddListener([ref = engine::Ref<TaskBanner>(this)] {
            if (ref) ref->OnBannerClick();
        });
    }
    RefreshBanner();
    // Checks at once and then every second whether the task type is due to change.
    m_rotationCheck = InvokeRepeating([this] { CheckTaskRotation(); }, 0, 1);
}

void TaskBanner::OnDestroy() {
    GameEventBus::Instance().RemoveListener(GameEvents::RefreshTaskUI,
                                            GameEventHandler::Bind(this, &TaskBanner::OnRefreshTaskUI));
    mRewardItemCell.reset();  // the cell goes down with the banner
    // Only the banner that holds the slot clears it and the sorting hook. An old banner destroyed
    // after a new one took over must leave both alone.
    if (Current().get() == this) {
        Current().reset();
        TaskDataManager::s_bannerSorting = nullptr;
    }
    BasePanel::OnDestroy();
}

void TaskBanner::BindParts() {
    // Both Start and RefreshBanner call this, since a refresh event can come before Start. The
    // flag is set even if parts are missing, so their warnings are logged once.
    if (m_partsBound) return;
    m_partsBound = true;
    engine::Transform* root = transform();
    Img_taskProgress = PartAt<engine::Image>(root, "ProgressBg/Progress");
    Txt_taskProgress = PartAt<engine::Text>(root, "ProgressBg/Txt_taskProgress");
    Img_TaskTargetIcon = PartAt<engine::Image>(root, "Icon");
    TranslReward = engine::Ref<engine::Transform>(root->Find("TranslReward"));
    if (!TranslReward) engine::Log::Warning(engine::Format("{0}: no place \"TranslReward\"", kName));
    Effect_JinB_lizi_x = PartAt<engine::ParticleSystem>(root, "Effect_JinB_lizi_x");
    TaskCountDown = PartAt<CountDown1>(root, "TaskCountDown");
}

void TaskBanner::TaskCanvasOverrideSorting(bool on) {
    if (auto* canvas = gameObject()->GetComponent<engine::Canvas>()) canvas->SetOverrideSorting(on);
}

void TaskBanner::OnRefreshTaskUI(EventArgs&) { RefreshBanner(); }

void TaskBanner::OnBannerClick() { PanelMgr::Instance().ShowPop<TaskAwardPannel>(); }

void TaskBanner::EnableInput(bool on) {
    // Tested first, so that PanelMgr is not asked for its instance when none exists.
    if (PanelMgr::bCheckExist()) PanelMgr::Instance().EnableUIEventSystem(on);
}

// Copies the config row and the record into the banner, so its steps read values that stay put
// until the next Reload. Without a row currentTask becomes empty; without player data the previous
// copy stays.
void TaskBanner::Reload() {
    TaskDataManager& tasks = TaskDataManager::Instance();
    const TaskConfig* row = tasks.GetCurrentTaskConfig();
    currentTask = row ? std::optional<TaskConfig>(*row) : std::nullopt;
    if (tasks.playerTaskData) playerTaskData = *tasks.playerTaskData;
}

void TaskBanner::RefreshBanner() {
    BindParts();
    Reload();
    // The event goes out in both outcomes, with true when the banner is hidden and false when it
    // is shown, so listeners can lay out around it either way.
    if (!currentTask || !TaskDataManager::Instance().IsTaskOpen()) {
        gameObject()->SetActive(false);
        GameEventBus::Instance().Send(GameEvents::RefreshAfterTaskUI, true);
        return;
    }
    if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
    const TaskConfig& task = *currentTask;
    if (!mRewardItemCell) {
        if (RewardItemCell* cell = CommonUiSpawner::SpawnRewardItemCell()) {
            cell->InitRewardItemCell(task.Award, szSource, 0.35f)->SetItemBanner(true);
            // Parented before the position is zeroed, so that the cell sits at the origin of
            // TranslReward.
            if (TranslReward) cell->transform()->SetParent(TranslReward.get(), false);
            cell->transform()->SetLocalPosition({0, 0, 0});
            mRewardItemCell = engine::Ref<RewardItemCell>(cell);
        }
    } else {
        mRewardItemCell->InitRewardItemCell(task.Award, szSource, 0.4f);
    }
    if (Img_TaskTargetIcon) Img_TaskTargetIcon->SetSprite(task.TaskType == 1 ? szRedBall : szStar);
    if (Txt_taskProgress)
        Txt_taskProgress->SetText(engine::Format("{0}/{1}", playerTaskData.currentExp, task.TaskAmount));
    if (Img_taskProgress) Img_taskProgress->SetFillAmount(DisplayedFill(playerTaskData.currentExp, task.TaskAmount));
    if (TaskCountDown) TaskCountDown->UpdateSecond(playerTaskData.nextRotationTime);
    GameEventBus::Instance().Send(GameEvents::RefreshAfterTaskUI, false);
}

// One second for a whole bar, held between 0.2 and 1: going from 10 to 60 of 100 takes 0.5, and
// from 0 to 5 takes 0.2. Subtracting as floats avoids int32 overflow, and an amount of 0 or less
// never reaches the division.
float TaskBanner::GetFillDuration(int32_t from, int32_t to, int32_t amount) {
    if (amount <= 0) return 0.2f;
    const float span = std::fabs(static_cast<float>(to) - static_cast<float>(from)) / static_cast<float>(amount);
    return std::clamp(span, 0.2f, 1.0f);
}

// The share of the amount, 30 of 120 being 0.25, is mapped into the range from kFillStart to
// kFillEnd. An amount of 0 or less counts as full.
float TaskBanner::DisplayedFill(int32_t exp, int32_t amount) {
    const float t = amount > 0 ? static_cast<float>(exp) / static_cast<float>(amount) : 1.0f;
    return UIHelper::RemapProgress(kFillStart, kFillEnd, t);
}

// Runs one tween for the bar and one for the label with the same duration, so the two stay in
// step. Both parts are held as Refs and tested on each update, as either can be missing.
void TaskBanner::TweenProgress(int32_t from, int32_t to, int32_t amount, float duration) {
    engine::Ref<engine::Image> bar = Img_taskProgress;
    engine::Tweens::Value(DisplayedFill(from, amount), DisplayedFill(to, amount), duration,
                          [bar](float fill) {
                              if (bar) bar->SetFillAmount(fill);
                          })
        .SetTarget(this)
        .SetLink(this);
    engine::Ref<engine::Text> label = Txt_taskProgress;
    engine::Tweens::Value(
        static_cast<float>(from), static_cast<float>(to), duration,
        [label, amount](float value) {
            // Rounded down, so that a number shows only once it is reached: 7.9 of 10 reads 7/10.
            if (label) label->SetText(engine::Format("{0}/{1}", static_cast<int64_t>(std::floor(value)), amount));
        })
        .SetTarget(this)
        .SetLink(this);
}

// The order of the tests matters. During a level-up onCallBack may be set as well, and the new
// action must then wait for the commit instead of running at once.
void TaskBanner::AddTaskExp(Action callback) {
    if (m_levelUpRunning) {
        // The running level-up walks the waiting experience; this call has nothing left to consume.
        engine::Log::Info(
            engine::Format("{0}: experience arrived during a level-up; its action waits for the commit", kName));
        m_afterCommit.push_back(std::move(callback));
        return;
    }
    if (onCallBack) {
        // The last path has committed and only plays out: this call leaves the
        // waiting experience saved for the next one and goes on at once.
        engine::Log::Info(
            engine::Format("{0}: experience arrived while the banner plays out; nothing consumed", kName));
        EnableInput(true);
        if (callback) callback();
        return;
    }
    // Stored before the path starts, because ConsumeWaitingExp can reach Finish within this same
    // call.
    onCallBack = std::move(callback);
    if (Effect_JinB_lizi_x) {
        Effect_JinB_lizi_x->gameObject()->SetActive(true);
        Effect_JinB_lizi_x->Play();
    }
    ConsumeWaitingExp();
}

void TaskBanner::ConsumeWaitingExp() {
    if (taskChannel == TaskChannel::Main) {
        TaskDataManager& tasks = TaskDataManager::Instance();
        Reload();
        if (!currentTask) {
            tasks.SaveTaskData();
        } else if (playerTaskData.waitingExp != 0) {
            // CommitLevelUps adds n to the level and makes e the new experience: n 2 and e 30 take
            // level 4 to level 6 with 30.
            const auto [n, e] = tasks.PreviewTaskLevelUps();
            if (n == 0) PlayExpFill(e);
            else if (n == 1) PlaySingleLevelUp(e);
            else PlayMultiLevelUp(n, e);
            // The chosen path calls Finish itself when it ends; falling through would run the
            // caller's action too early.
            return;
        }
    }
    // Reached when there is nothing to play: another channel, no current row or no waiting
    // experience.
    Finish();
}

void TaskBanner::Finish() {
    EnableInput(true);
    // Moved out and cleared before the call, so that the action runs once and may itself call
    // AddTaskExp without being taken for a path still playing.
    Action done = std::move(onCallBack);
    onCallBack = nullptr;
    if (done) done();
}

void TaskBanner::RunAfterCommit() {
    // The whole list is taken first, so an action that queues another adds to a fresh list and
    // does not disturb this loop.
    std::vector<Action> waiting = std::move(m_afterCommit);
    m_afterCommit.clear();
    for (Action& action : waiting)
        if (action) action();
}

// Writes the result into the manager's live record, not the banner's copy, so a Reload is needed
// before playerTaskData shows it. The waiting experience is zeroed in the same save that stores
// the new level, so it is not counted twice.
void TaskBanner::CommitLevelUps(int32_t n, int32_t e) {
    TaskDataManager& tasks = TaskDataManager::Instance();
    if (!tasks.playerTaskData) return;
    TaskProgressData& data = *tasks.playerTaskData;
    data.waitingExp = 0;
    data.redouble = 0;
    data.taskLevel = AddClamped(data.taskLevel, n);
    data.currentExp = e;
    tasks.SaveTaskData();
    // Cleared after the save: from here new experience is no longer queued and the task type may
    // change.
    m_levelUpRunning = false;
}

// Merges by ItemID, so awards of 50 and 100 of one item become a single entry of 150. It adds to
// what rewardItems already holds, so callers clear the list before a new collection.
void TaskBanner::CollectAward(const std::string& award) {
    for (const RewardItem& item : ConfigValueParser::ParseRewardList(award, szSource)) {
        auto same = std::find_if(rewardItems.begin(), rewardItems.end(),
                                 [&item](const RewardItem& r) { return r.ItemID == item.ItemID; });
        if (same != rewardItems.end()) same->ItemValue = AddClamped(same->ItemValue, item.ItemValue);
        else rewardItems.push_back(item);
    }
}

// Experience that gains no level. currentTask must be set, which ConsumeWaitingExp has checked.
void TaskBanner::PlayExpFill(int32_t e) {
    const int32_t amount = currentTask->TaskAmount;
    const float d = GetFillDuration(playerTaskData.currentExp, e, amount);
    // Started before the commit and Reload, which replace the old experience it starts from. Going
    // from 20 to 50 of 100 plays for 0.3 seconds.
    TweenProgress(playerTaskData.currentExp, e, amount, d);
    engine::Tweens::NewSequence()
        .AppendInterval(d)
        .AppendCallback([ref = engine::Ref<TaskBanner>(this)] {
            if (ref) ref->Finish();
        })
        .SetTarget(this)
        .SetLink(this);
    // The result is saved while the bar still moves, and input comes back at once; just the
    // caller's action waits for the sequence above.
    CommitLevelUps(0, e);
    Reload();
    EnableInput(true);
}

void TaskBanner::PlaySingleLevelUp(int32_t e) {
    // Stays set until the commit. Meanwhile AddTaskExp queues its actions and CheckTaskRotation
    // holds off.
    m_levelUpRunning = true;
    const int32_t amount = currentTask->TaskAmount;
    const float d = GetFillDuration(playerTaskData.currentExp, amount, amount);
    // Fills the old level to its end. The rest, e, is drawn on the next level's bar by
    // PlayNextTaskIntro.
    TweenProgress(playerTaskData.currentExp, amount, amount, d);
    engine::Tweens::NewSequence()
        .AppendInterval(d)
        .AppendCallback([ref = engine::Ref<TaskBanner>(this), e] {
            if (ref) ref->ClaimLevelReward(e);
        })
        .SetTarget(this)
        .SetLink(this);
}

void TaskBanner::ClaimLevelReward(int32_t e) {
    // The finished level, read before the commit and Reload move the copy on. If it is 4, the
    // intro later looks up level 5.
    const int32_t c = playerTaskData.taskLevel;
    rewardItems.clear();
    // Must come before Reload, which replaces currentTask with the next level's row.
    if (currentTask) CollectAward(currentTask->Award);
    CommitLevelUps(1, e);
    Reload();
    if (rewardItems.empty()) {
        // Nothing to show: input back on and the banner on the next level (or hidden).
        engine::Log::Warning(engine::Format("{0}: task level {1} has no reward to hand out", kName, c));
        Finish();
        RunAfterCommit();
        RefreshBanner();
        return;
    }
    EnableInput(true);
    RunAfterCommit();
    RewardItemCell* cell = mRewardItemCell.get();
    // Hidden while the popup shows the reward; the last step of PlayNextTaskIntro turns it back on
    // with the next award.
    if (cell) cell->gameObject()->SetActive(false);
    RewardClaimPanel* popup = RewardClaimPanel::Instance();
    if (!popup) {
        engine::Log::Error(engine::Format("{0}: no reward popup; the rewards of level {1} are not shown", kName, c));
        // Goes on without the popup, so that Finish is still reached and the caller's action still
        // runs.
        AfterLevelReward(c, e);
        return;
    }
    popup = popup->ShowRewardTipUIPanel(rewardItems, "Reward!", rewardItems.size() > 1 ? "lh2" : "", szSource,
                                        [ref = engine::Ref<TaskBanner>(this), c, e] {
                                            if (ref) ref->AfterLevelReward(c, e);
                                        });
    // The cell is only hidden, so its transform still gives the place and scale for the popup's
    // animation.
    if (popup && cell) popup->SetJumpAnm(cell->transform()->position(), cell->transform()->localScale().x);
}

// Runs when the popup closes, or directly when there is none. It gets the finished level as c,
// because playerTaskData already holds the next one.
void TaskBanner::AfterLevelReward(int32_t c, int32_t e) {
    PlayNextTaskIntro(c, e);
    rewardItems.clear();
    ReportTaskUp(c);
}

void TaskBanner::PlayNextTaskIntro(int32_t c, int32_t e) {
    // Input stays off during the flight; each way out of this method leads to Finish, which turns
    // it on again.
    EnableInput(false);
    const TaskConfig* next = TaskDataManager::Instance().FindTaskConfig(playerTaskData.currentTaskType, c + 1);
    if (!next) {
        Finish();
        RefreshBanner();
        return;
    }
    const std::string award = next->Award;
    const int32_t amount = next->TaskAmount;
    // Collected just to see whether the next award holds any item. The list is emptied again
    // before the method returns, since these rewards are not earned yet.
    rewardItems.clear();
    CollectAward(award);
    RewardItemCell* flying = rewardItems.empty() ? nullptr : CommonUiSpawner::SpawnRewardItemCell();
    if (!flying) {
        Finish();
        RefreshBanner();
        rewardItems.clear();
        return;
    }
    flying->InitRewardItemCell(award, szSource, 0)->SetItemBanner(true);
    engine::Transform* t = flying->transform();
    RewardItemCell* cell = mRewardItemCell.get();
    // The flying cell lands at the place and scale of the banner's own cell. Without one it stays
    // where it is and shrinks to 0.35.
    const float endScale = cell ? cell->transform()->localScale().x : 0.35f;
    const engine::Vector3 endPos = cell ? cell->transform()->position() : t->position();
    engine::Ref<TaskBanner> ref(this);
    engine::Ref<RewardItemCell> temp(flying);
    // Times are seconds from the start: the cell grows until 0.3 with the effect at 0.2, shrinks
    // and jumps together from 0.8 to 1.3, is punched until 1.5 and is then swapped for the
    // banner's cell. The marks are absolute, so a changed duration means moving the later ones
    // too.
    engine::Tweens::NewSequence()
        .Append(engine::DOScale(t, 0.8f, 0.3f).SetEase(engine::Ease::OutBack))
        .InsertCallback(0.2f,
                        [temp] {
                            if (temp) UIEffectSpawner::Spawn(szSwapEffect, temp->transform(), {0, 0, 0}, 1.2f);
                        })
        .Insert(0.8f, engine::DOScale(t, endScale, 0.5f).SetEase(engine::Ease::InSine))
        .Insert(0.8f, engine::DOJump(t, endPos, 1.2f, 1, 0.5f).SetEase(engine::Ease::InSine))
        .Insert(1.3f, engine::DOPunchScale(t, {0, 0.2f, 0}, 0.2f, 10, 1.0f))
        .InsertCallback(1.5f,
                        [ref, temp, award, amount, e] {
                            // Comes before the test of self, so that handing the cell back does
                            // not depend on the banner.
                            ReturnCell(temp.get());
                            TaskBanner* self = ref.get();
                            if (!self) return;
                            if (RewardItemCell* banner = self->mRewardItemCell.get()) {
                                banner->InitRewardItemCell(award, szSource, 0.4f);
                                banner->gameObject()->SetActive(true);
                            }
                            // The new level's bar runs from 0 to e. Finish does not wait for it.
                            self->TweenProgress(0, e, amount, GetFillDuration(0, e, amount));
                            engine::Log::Info(kAnimationDone);
                            self->Finish();
                        })
        .SetTarget(this)
        .SetLink(this);
    rewardItems.clear();
}

// Plays n level-ups as one sequence. Step 0 fills the current bar; steps 1 to n each swap the
// reward and fill from 0, the last one stopping at e. From level 4 with n 2, level 4 fills from x,
// 5 fills whole and 6 fills to e. The awards of 4 and 5 are collected and that of 6 is not, as it
// is still open.
engine::Sequence TaskBanner::BuildMultiLevelUp(int32_t n, int32_t e) {
    TaskDataManager& tasks = TaskDataManager::Instance();
    const int32_t type = playerTaskData.currentTaskType;
    const int32_t level = playerTaskData.taskLevel;
    const int32_t x = playerTaskData.currentExp;
    engine::Ref<TaskBanner> ref(this);
    engine::Sequence seq = engine::Tweens::NewSequence();
    for (int32_t i = 0; i <= n; ++i) {
        const TaskConfig* row = tasks.FindTaskConfig(type, level + i);
        // A level without a row adds no step and no award.
        if (!row) continue;
        const int32_t amount = row->TaskAmount;
        if (i == 0) {
            CollectAward(row->Award);
            const float d = GetFillDuration(x, amount, amount);
            // The callback only starts the tween. The interval of the same length holds the
            // sequence back until the bar is full.
            seq.AppendCallback([ref, x, amount, d] {
                   if (ref) ref->TweenProgress(x, amount, amount, d);
               })
                .AppendInterval(d);
            continue;
        }
        if (i < n) CollectAward(row->Award);
        // The swap plays as a sequence of its own beside this one, which goes on after 0.3
        // seconds. The label is reset here, before the bar starts again from 0.
        seq.AppendCallback([ref, award = row->Award, amount] {
               TaskBanner* self = ref.get();
               if (!self) return;
               self->PlayRewardSwap(award);
               if (self->Txt_taskProgress) self->Txt_taskProgress->SetText(engine::Format("0/{0}", amount));
           })
            .AppendInterval(0.3f);
        const int32_t to = i < n ? amount : e;
        // A middle level fills its whole bar, for which GetFillDuration would give one second as
        // well.
        const float d = i < n ? 1.0f : GetFillDuration(0, e, amount);
        seq.AppendCallback([ref, to, amount, d] {
               if (ref) ref->TweenProgress(0, to, amount, d);
           })
            .AppendInterval(d);
    }
    seq.AppendCallback([ref, n, e] {
        TaskBanner* self = ref.get();
        if (!self) return;
        // The commit comes first, because RefreshBanner reloads from the manager and would draw
        // the old level otherwise. The waiting actions run after both and find the new state in
        // place.
        self->CommitLevelUps(n, e);
        self->RefreshBanner();
        engine::Log::Info(kAnimationDone);
        EnableInput(true);
        self->RunAfterCommit();
        if (self->rewardItems.empty()) {
            self->Finish();
            return;
        }
        // Made into text before the list is cleared; the popup takes this string instead of the
        // list.
        const std::string rewards = ConfigValueParser::FormatRewardList(self->rewardItems);
        self->rewardItems.clear();
        RewardClaimPanel* popup = RewardClaimPanel::Instance();
        if (!popup) {
            engine::Log::Error(
                engine::Format("{0}: no reward popup; the task rewards {1} are not shown", kName, rewards));
            self->Finish();
        } else {
            popup->ShowRewardTipUIPanel(rewards, "Rewards!", "", szSource, [ref] {
                // The caller's action waits until the popup closes.
                if (ref) ref->Finish();
            });
        }
        ReportTaskUp(self->playerTaskData.taskLevel);
    });
    seq.SetTarget(this).SetLink(this);
    return seq;
}

void TaskBanner::PlayMultiLevelUp(int32_t n, int32_t e) {
    m_levelUpRunning = true;
    // Building the sequence already collects the awards, so what an earlier path left must be gone
    // first.
    rewardItems.clear();
    BuildMultiLevelUp(n, e);
}

// Shrinks the cell to 0 in half a second, waits as long again, sets the new award and grows the
// cell back. The award changes at scale 0, so the old icon is not seen turning into the new one.
void TaskBanner::PlayRewardSwap(const std::string& award) {
    RewardItemCell* cell = mRewardItemCell.get();
    if (!cell) return;
    engine::Transform* t = cell->transform();
    engine::Ref<engine::Transform> place = TranslReward;
    engine::Ref<RewardItemCell> ref(cell);
    engine::Tweens::NewSequence()
        .AppendCallback([place] {
            if (place) UIEffectSpawner::Spawn(szSwapEffect, place.get(), {0, 0, 0}, 0.8f);
        })
        .Append(engine::DOScale(t, 0.0f, 0.5f).SetEase(engine::Ease::InBack, 4))
        .AppendInterval(0.5f)
        .AppendCallback([ref, award] {
            if (ref) ref->InitRewardItemCell(award, szSource, 0.4f);
        })
        .Append(engine::DOScale(t, 0.35f, 0.5f).SetEase(engine::Ease::OutBack, 4))
        .SetTarget(this)
        .SetLink(this);
}

void TaskBanner::CheckTaskRotation() {
    // Asked first, so that this timer does not call Instance when there is no manager.
    if (!TaskDataManager::HasInstance()) return;
    TaskDataManager& tasks = TaskDataManager::Instance();
    if (!tasks.playerTaskData) return;
    if (tasks.playerTaskData->nextRotationTime <= 0) return;  // no task has started
    // Due only once the server time has passed the mark: with a mark of 1000, a time of 1000 still
    // waits and 1001 goes on.
    if (tasks.playerTaskData->nextRotationTime - TimeFormatUtil::GetServerNowSeconds() >= 0) return;
    // A running level-up commits into the current record: the rotation waits for it.
    if (m_levelUpRunning) return;
    tasks.SwitchTaskType();
}

}  // namespace game
