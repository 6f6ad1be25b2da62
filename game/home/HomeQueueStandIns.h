#pragma once
// Stand-ins for what the home popup queue, the side buttons and the fly-to-icon
// overlays call of work built elsewhere. Each logs one line the first time it
// finds its side missing; the maintainer points each at the real call.
//
//   ShowDailyAdPanel        PanelMgr::Instance().ShowPop<DailyAdPanel>()
//   ShowGoldenLeaguePanel   PanelMgr::Instance().ShowPop<GoldenLeaguePanel>()
//   ShowDeclinePopPanel     PanelMgr::Instance().ShowPop<DeclinePopPanel>()
//   ShowGmPanel             PanelMgr::Instance().ShowPop<GmPanel>()
//   GmToolsEnabledForBuild  the debug subsystem's build switch for the GM tools
//   TaskBannerTargetIcon    banner->Img_TaskTargetIcon (its transform)
//   TaskBannerAddTaskExp    banner->AddTaskExp(onCallBack)
//
// The panels are opened by name while their classes are elsewhere: once their
// asset and component exist they open for real; until then nothing opens.

#include <functional>

namespace engine {
class Transform;
}

namespace game {
class TaskBanner;
}

namespace game::standin {

// True when the popup opened.
bool ShowDailyAdPanel();
bool ShowGoldenLeaguePanel();
bool ShowDeclinePopPanel();
bool ShowGmPanel();
bool GmToolsEnabledForBuild();

// The banner's icon the task experience flies into; null when it has none.
engine::Transform* TaskBannerTargetIcon(TaskBanner* banner);
// The banner takes the waiting experience over, then runs the action; until it
// can, input comes back on and the action runs at once.
void TaskBannerAddTaskExp(TaskBanner* banner, std::function<void()> onCallBack);

void ResetHomeQueueStandInsForTests();

}  // namespace game::standin
