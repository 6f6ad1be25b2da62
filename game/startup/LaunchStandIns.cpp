#include "game/startup/LaunchStandIns.h"

#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/run/MainThread.h"
#include "game/framework/FrameworkStandIns.h"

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
    Note("RevivePanel is not built yet: the offer is recorded, nothing opens");
    engine::Log::Info(engine::Format("[stand-in] revive offered (reviveCount {0})", reviveCount));
    ++ReviveCount();
}

int ReviveOffers() { return ReviveCount(); }

int& WinPanelCount() {
    static int n = 0;
    return n;
}

void ShowWinLevelPanel(bool repeated, int32_t useball) {
    Note("WinLevelPanel is not built yet: the win is recorded, nothing opens");
    engine::Log::Info(engine::Format("[stand-in] win panel (repeated {0}, balls used {1})", repeated, useball));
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
