#include "game/framework/HomePopupSequencer.h"

#include <memory>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/run/Scheduler.h"
#include "game/home/HomePopupKinds.h"

namespace game {

namespace {

enum class RunState { Idle, Running, Waiting, Finishing };

constexpr float kFinishDelay = 0.5f;

RunState s_state = RunState::Idle;
int s_run = 0;  // a new number per run: continuations of an older one do nothing
bool s_hasOwner = false;
engine::Ref<engine::Component> s_owner;

// The continuation of one kind: it advances the run once.
struct Token {
    bool used = false;
    bool inKind = false;
    int run = 0;
};

void FillList() {
    auto& list = HomePopupSequencer::m_listPagePopOrder;
    list.clear();
    for (int32_t k = 0; k < kHomePopupKindCount; ++k) list.push_back(static_cast<HomePopupKind>(k));
}

// Timers of the run hang on its owner; without one they run at once.
bool Later(std::function<void()> fn, float seconds) {
    if (!s_hasOwner) {
        fn();
        return true;
    }
    engine::Component* owner = s_owner.get();
    if (!owner) return false;
    owner->Invoke(std::move(fn), seconds);
    return true;
}

}  // namespace

bool HomePopupSequencer::IsOfferKind(HomePopupKind kind) {
    switch (kind) {
        case HomePopupKind::Em_PiggyBank:
        case HomePopupKind::Em_RemoveAds:
        case HomePopupKind::Em_MegaSale:
        case HomePopupKind::Em_SpineTable:
        case HomePopupKind::Em_PurInRow: return true;
        default: return false;
    }
}

HomePopupSequencer::KindHandler& HomePopupSequencer::Handler() {
    static KindHandler h = HomePopupKinds::Handle;
    return h;
}

void HomePopupSequencer::Start(Action done, engine::Component* owner) {
    m_onCallBack = std::move(done);
    FillList();
    // A popup of this run is open (or a kind is being handled): its continuation
    // follows the new list; a second chain would open two popups at once.
    if (s_state == RunState::Running || s_state == RunState::Waiting) return;
    ++s_run;
    s_hasOwner = owner != nullptr;
    s_owner = engine::Ref<engine::Component>(owner);
    m_nTotalPopWindow = 0;
    s_state = RunState::Running;
    ShowNext();
}

void HomePopupSequencer::ShowNext() {
    if (s_state == RunState::Idle || s_state == RunState::Finishing) return;
    s_state = RunState::Running;
    const int run = s_run;
    while (run == s_run && s_state == RunState::Running) {
        if (m_listPagePopOrder.empty()) {
            Finish();
            return;
        }
        const HomePopupKind kind = m_listPagePopOrder.front();
        m_listPagePopOrder.erase(m_listPagePopOrder.begin());

        auto token = std::make_shared<Token>();
        token->run = run;
        token->inKind = true;
        Action next = [token] {
            if (token->used) {
                engine::Log::Warning("HomePopupSequencer: a continuation ran twice; the second call is ignored");
                return;
            }
            token->used = true;
            // Called while its kind is still being handled: the loop goes on by itself.
            if (token->inKind || token->run != s_run || s_state != RunState::Waiting) return;
            s_state = RunState::Running;
            ShowNext();
        };

        // The offer tests refuse once the budget is used; they are not asked then.
        const Step step = IsOfferKind(kind) && IsPopBudgetUsedUp() ? Step::Skip : Handler()(kind, next);
        token->inKind = false;
        if (run != s_run) return;  // the kind ended or replaced the run itself
        if (step == Step::EndRun) {
            token->used = true;
            s_state = RunState::Idle;
            m_listPagePopOrder.clear();
            return;
        }
        if (step == Step::Wait && IsOfferKind(kind)) ++m_nTotalPopWindow;
        if (step == Step::Wait && !token->used) {
            s_state = RunState::Waiting;
            return;
        }
        token->used = true;  // skipped, or closed at once: on to the next kind
    }
}

void HomePopupSequencer::Finish() {
    s_state = RunState::Finishing;
    const int run = s_run;
    Later(
        [run] {
            if (run != s_run || s_state != RunState::Finishing) return;
            s_state = RunState::Idle;
            Action done = std::move(m_onCallBack);
            m_onCallBack = nullptr;
            if (done) done();
        },
        kFinishDelay);
}

void HomePopupSequencer::End() {
    ++s_run;
    s_state = RunState::Idle;
    m_listPagePopOrder.clear();
    m_onCallBack = nullptr;
    s_hasOwner = false;
    s_owner.reset();
}

bool HomePopupSequencer::IsRunning() { return s_state == RunState::Running || s_state == RunState::Waiting; }

engine::Component* HomePopupSequencer::Owner() { return s_owner.get(); }

void HomePopupSequencer::ResetForTests() {
    End();
    m_nTotalPopWindow = 0;
    nMaxPopWinwodCount = 1;
    Handler() = HomePopupKinds::Handle;
}

}  // namespace game
