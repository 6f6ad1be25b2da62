#include "game/startup/LaunchStandIns.h"

#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/run/MainThread.h"
#include "game/framework/FrameworkStandIns.h"
#include "game/framework/PanelMgr.h"

namespace game::standin {

namespace {
void Note(const std::string& what) { NoteOnce(what); }
}  // namespace

void ShowVoteUIPanel(std::function<void()> callback) {
    Note("VoteUIPanel is not built yet: the rate popup is skipped");
    if (callback) callback();
}

int& ReviveCount() {
    static int n = 0;
    return n;
}

void ShowRevivePanel(int reviveCount) {
    engine::Log::Info(engine::Format("revive offered (reviveCount {0})", reviveCount));
    ++ReviveCount();
    if (!PanelMgr::bCheckExist() ||
        !PanelMgr::Instance().ShowPopByName("RevivePanel", {static_cast<int32_t>(reviveCount)}))
        Note("no RevivePanel to open: the offer is only recorded");
}

int ReviveOffers() { return ReviveCount(); }

int& WinPanelCount() {
    static int n = 0;
    return n;
}

void ShowWinLevelPanel(bool repeated, int32_t useball) {
    engine::Log::Info(engine::Format("win panel (repeated {0}, balls used {1})", repeated, useball));
    ++WinPanelCount();
}

int WinPanelsShown() { return WinPanelCount(); }

void ShowEnterAdAwardPanel(std::function<void()> closed) {
    Note("EnterAdAwardPanel is not built yet: the offer closes at once");
    if (closed) closed();
}

void ResetForTests() {
    ResetFrameworkStandInsForTests();
    ReviveCount() = 0;
    WinPanelCount() = 0;
}

}  // namespace game::standin
