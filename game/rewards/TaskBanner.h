#pragma once
// The task banner of the home page: the current task level's progress, its
// reward and the time left of the task type. AddTaskExp moves the waiting
// experience in with one of three animations (a plain fill, one level-up with
// its reward popup and the next reward flying in, several level-ups with the
// rewards swapping on the bar and one merged popup). The whole UI input is off
// while a level-up plays and on again at the end of every path.
//
// Departures that keep taps and rewards whole: every path ends with input on;
// a completed level without a reward refreshes the banner; a further
// AddTaskExp during a level-up consumes nothing and runs its action once that
// level-up has committed; the task type rotates only after a running
// level-up has committed.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/run/Scheduler.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/RewardItem.h"
#include "game/data/TaskConfig.h"
#include "game/data/TaskProgressData.h"
#include "game/framework/BasePanel.h"
#include "game/framework/EventArgs.h"

namespace game {

class CountDown1;
class RewardItemCell;

enum class TaskChannel { Main = 0, TaskPanelInfo = 1 };

class TaskBanner : public BasePanel {
    ENGINE_COMPONENT(TaskBanner)
public:
    static constexpr const char* szRedBall = "Sprites/Atlas/Home/redBall";
    static constexpr const char* szStar = "Sprites/ResAtlas/ItemAtlas/xingxing";
    static constexpr const char* szSwapEffect = "Effect/perfab/bubble_shooter/Ef_fuHuo_boom_Ui";
    static constexpr const char* szSource = "TaskBanner";
    static constexpr float kFillStart = 0.07f;  // the bar's decorated ends
    static constexpr float kFillEnd = 0.08f;

    TaskBanner() = default;
    TaskBanner(const TaskBanner& o) : BasePanel(o), taskChannel(o.taskChannel) {}

    // The banner of channel Main (null without one).
    static TaskBanner* Instance();

    TaskChannel taskChannel = TaskChannel::Main;
    engine::Ref<engine::Image> Img_taskProgress;
    engine::Ref<engine::Text> Txt_taskProgress;
    engine::Ref<engine::Image> Img_TaskTargetIcon;
    engine::Ref<engine::Transform> TranslReward;
    engine::Ref<engine::ParticleSystem> Effect_JinB_lizi_x;
    engine::Ref<CountDown1> TaskCountDown;
    std::optional<TaskConfig> currentTask;
    TaskProgressData playerTaskData;  // a copy of the task data manager's record, re-read at each reload
    std::vector<RewardItem> rewardItems;
    engine::Ref<RewardItemCell> mRewardItemCell;
    Action onCallBack;

    // The flight overlay's call when the experience has arrived; the action runs exactly once.
    void AddTaskExp(Action callback);
    // The override-sorting switch of the canvas on the banner's object; nothing without a canvas.
    void TaskCanvasOverrideSorting(bool on);
    void RefreshBanner();

    // |to - from| / amount, within 0.2 ... 1.0 seconds.
    static float GetFillDuration(int32_t from, int32_t to, int32_t amount);
    // The fill the bar shows for exp of amount.
    static float DisplayedFill(int32_t exp, int32_t amount);
    void TweenProgress(int32_t from, int32_t to, int32_t amount, float duration);
    void ConsumeWaitingExp();
    void CommitLevelUps(int32_t n, int32_t e);
    void CollectAward(const std::string& award);
    void PlayExpFill(int32_t e);
    void PlaySingleLevelUp(int32_t e);
    void ClaimLevelReward(int32_t e);
    void AfterLevelReward(int32_t c, int32_t e);
    void PlayNextTaskIntro(int32_t c, int32_t e);
    void PlayMultiLevelUp(int32_t n, int32_t e);
    // The multi-level sequence, built and not yet played (benchmarks).
    engine::Sequence BuildMultiLevelUp(int32_t n, int32_t e);
    void PlayRewardSwap(const std::string& award);
    void CheckTaskRotation();

    // A level-up is on between its start and its commit.
    bool IsLevelUpRunning() const { return m_levelUpRunning; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Serialize(engine::PropertyVisitor& v) override;

protected:
    void OnPanelInit() override;

private:
    void OnRefreshTaskUI(EventArgs& args);
    void Reload();
    void BindParts();
    void OnBannerClick();
    // Runs the completion action (once) with input on.
    void Finish();
    // Actions of calls that came during a level-up, run once it has committed.
    void RunAfterCommit();
    static void EnableInput(bool on);

    std::vector<Action> m_afterCommit;
    bool m_levelUpRunning = false;
    bool m_partsBound = false;
    engine::TimerHandle m_rotationCheck;
};

}  // namespace game
