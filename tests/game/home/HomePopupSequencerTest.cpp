// The home popup queue on a scripted set of kinds: the order, the offer
// budget, the kinds that end a run, a start while a popup is open, a
// continuation run twice and a run dropped with its page.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/framework/HomePopupSequencer.h"

using game::HomePopupKind;
using game::HomePopupSequencer;
using Step = HomePopupSequencer::Step;

namespace {

enum class Does { Open, CloseAtOnce, EndRun, OpenOnce };

// Kinds not listed are not due. An offer is due only while the budget lasts,
// as the player data's offer tests answer.
class Script {
public:
    explicit Script(std::map<HomePopupKind, Does> due) : m_due(std::move(due)) {
        HomePopupSequencer::Handler() = [this](HomePopupKind kind, std::function<void()> next) {
            asked.push_back(kind);
            auto it = m_due.find(kind);
            if (it == m_due.end()) return Step::Skip;
            switch (it->second) {
                case Does::CloseAtOnce: next(); return Step::Wait;
                case Does::EndRun: opened.push_back(kind); return Step::EndRun;
                case Does::OpenOnce: m_due.erase(it); [[fallthrough]];
                case Does::Open:
                    opened.push_back(kind);
                    pending.push_back(std::move(next));
                    return Step::Wait;
            }
            return Step::Skip;
        };
    }
    // Closes the open popup (the oldest continuation).
    bool CloseOne() {
        if (pending.empty()) return false;
        auto next = std::move(pending.front());
        pending.erase(pending.begin());
        next();
        return true;
    }
    void CloseAll() {
        for (int i = 0; i < 50 && CloseOne(); ++i) {}
    }

    std::vector<HomePopupKind> asked, opened;
    std::vector<std::function<void()>> pending;

private:
    std::map<HomePopupKind, Does> m_due;
};

class QueueTest : public ::testing::Test {
protected:
    void SetUp() override { HomePopupSequencer::ResetForTests(); }
    void TearDown() override { HomePopupSequencer::ResetForTests(); }
    void Start() {
        HomePopupSequencer::Start([this] { ++done; }, nullptr);
    }
    int done = 0;
};

std::string Names(const std::vector<HomePopupKind>& kinds) {
    std::string s;
    for (HomePopupKind k : kinds) s += std::to_string(static_cast<int>(k)) + " ";
    return s;
}

TEST_F(QueueTest, KindsOpenInOrderWithinTheBudgetAndSomeEndTheRun) {
    using K = HomePopupKind;
    struct Case {
        const char* name;
        std::map<K, Does> due;
        std::vector<K> opened;
        bool finished;
        int budget;
    };
    const Case cases[] = {
        {"home after a win, nothing due: the pass keys close at once, the preview opens",
         {{K::EM_AddFightItemAnima, Does::CloseAtOnce}, {K::Em_BtnPlayClick, Does::Open}},
         {K::Em_BtnPlayClick},
         true,
         0},
        {"piggy bank and mega sale both due: only the piggy bank",
         {{K::Em_PiggyBank, Does::Open}, {K::Em_MegaSale, Does::Open}, {K::Em_BtnPlayClick, Does::Open}},
         {K::Em_PiggyBank, K::Em_BtnPlayClick},
         true,
         1},
        {"the golden league ends the run",
         {{K::Em_Sign, Does::Open}, {K::Em_GoldenLeague, Does::EndRun}, {K::Em_BtnPlayClick, Does::Open}},
         {K::Em_Sign, K::Em_GoldenLeague},
         false,
         0},
        {"the decline invitation ends the run",
         {{K::Em_Decline, Does::EndRun}, {K::Em_BtnPlayClick, Does::Open}},
         {K::Em_Decline},
         false,
         0},
        {"nothing at all", {}, {}, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HomePopupSequencer::ResetForTests();
        done = 0;
        Script script(c.due);
        Start();
        script.CloseAll();
        EXPECT_EQ(Names(script.opened), Names(c.opened));
        EXPECT_EQ(done, c.finished ? 1 : 0);
        EXPECT_EQ(HomePopupSequencer::m_nTotalPopWindow, c.budget);
        EXPECT_FALSE(HomePopupSequencer::IsRunning());
    }
}

TEST_F(QueueTest, OffersAfterTheBudgetAreNotAskedAndARunResetsIt) {
    Script script({{HomePopupKind::Em_SpineTable, Does::Open}, {HomePopupKind::Em_PurInRow, Does::Open}});
    Start();
    script.CloseAll();
    for (HomePopupKind k : script.asked) EXPECT_NE(k, HomePopupKind::Em_PurInRow);
    EXPECT_EQ(HomePopupSequencer::m_nTotalPopWindow, 1);
    Start();
    EXPECT_EQ(HomePopupSequencer::m_nTotalPopWindow, 1);  // a new run: the wheel may come again
    script.CloseAll();
    EXPECT_EQ(done, 2);
}

TEST_F(QueueTest, AStartWhileAPopupIsOpenOnlyRefillsTheListItsContinuationFollows) {
    Script script({{HomePopupKind::Em_Sign, Does::OpenOnce}, {HomePopupKind::Em_BtnPlayClick, Does::OpenOnce}});
    Start();
    ASSERT_EQ(script.pending.size(), 1u);
    const size_t askedBefore = script.asked.size();
    Start();                                      // the level changed while the sign-in is open
    EXPECT_EQ(script.asked.size(), askedBefore);  // no second chain
    EXPECT_EQ(script.pending.size(), 1u);

    // The sign-in closes: the refilled list runs from its head, one popup at a time.
    script.CloseOne();
    EXPECT_EQ(script.asked[askedBefore], HomePopupKind::Em_TaskAddExp);
    EXPECT_EQ(script.pending.size(), 1u);
    EXPECT_EQ(script.opened.back(), HomePopupKind::Em_BtnPlayClick);
    script.CloseOne();
    EXPECT_EQ(done, 1);
}

TEST_F(QueueTest, AContinuationAdvancesOnceAndNotAfterTheRunEnded) {
    Script script({{HomePopupKind::Em_Sign, Does::Open}, {HomePopupKind::Em_BtnPlayClick, Does::Open}});
    Start();
    ASSERT_EQ(script.pending.size(), 1u);
    auto signClosed = script.pending.front();
    script.CloseOne();
    const size_t asked = script.asked.size();
    signClosed();  // the sign-in's close action runs again
    EXPECT_EQ(script.asked.size(), asked);
    EXPECT_EQ(script.opened.size(), 2u);

    // The page goes: the preview's late close opens nothing and finishes nothing.
    HomePopupSequencer::End();
    script.CloseOne();
    EXPECT_EQ(script.asked.size(), asked);
    EXPECT_EQ(done, 0);
}

}  // namespace
