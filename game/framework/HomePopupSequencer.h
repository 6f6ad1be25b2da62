#pragma once
// The queue of automatic home popups: each kind in value order is tested and,
// when due, opened with a continuation that tests the next one. The offer
// tests of the player data read the budget below, so the class stands here;
// the run itself is in game/home/HomePopupSequencer.cpp.
//
// One run at a time: a Start while a popup of the run is open only refills the
// list that popup's continuation follows; each continuation advances once;
// End (the home page going) drops the run, so late continuations do nothing.

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {
class Component;
}

namespace game {

enum class HomePopupKind : int32_t {
    Em_TaskAddExp = 0,
    Em_PearlRush = 1,
    Em_EnergyRocket = 2,
    Em_PiggyBank = 3,
    EM_AddFightItemAnima = 4,
    Em_Sign = 5,
    Em_RemoveAds = 6,
    Em_MegaSale = 7,
    Em_SpineTable = 8,
    Em_PurInRow = 9,
    Em_venomPace = 10,
    Em_GoldenLeague = 11,
    Em_Decline = 12,
    Em_BtnPlayClick = 13,
};
inline constexpr int32_t kHomePopupKindCount = 14;

class HomePopupSequencer {
public:
    using Action = std::function<void()>;

    // What a kind did when its turn came.
    enum class Step {
        Skip,    // not due, or its panel would not open (logged): the next kind follows at once
        Wait,    // a popup is open; its continuation follows (an offer spends the budget)
        EndRun,  // the run ends here without its done action
    };
    // The kinds' tests and panels; the defaults are the game's.
    using KindHandler = std::function<Step(HomePopupKind kind, Action next)>;

    // Set to 0 when a run starts; +1 for each budgeted popup it shows.
    static inline int32_t m_nTotalPopWindow = 0;
    static inline int32_t nMaxPopWinwodCount = 1;  // spelled so
    static inline std::vector<HomePopupKind> m_listPagePopOrder;
    static inline Action m_onCallBack;

    static bool IsPopBudgetUsedUp() { return m_nTotalPopWindow >= nMaxPopWinwodCount; }
    static bool IsOfferKind(HomePopupKind kind);

    // The owner holds the run's timers (the 500 ms of Finish, the short waits
    // of some kinds); without one, or once it is gone, they do not fire.
    static void Start(Action done, engine::Component* owner);
    static void ShowNext();
    static void Finish();
    // The home page is gone: the run and its waits end.
    static void End();

    // A popup of the run is open, or the run is between two kinds.
    static bool IsRunning();
    static engine::Component* Owner();

    static KindHandler& Handler();
    static void ResetForTests();
};

}  // namespace game
