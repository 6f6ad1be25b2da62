/*
 * Builds a live task banner from the home page's prefab JSON and gives tests control over what it
 * reads: the task table, the saved progress record and the channel. A test optionally calls
 * WithTable, then Task, then Banner, since the banner takes its state from the record saved before
 * it starts. Table and record live in the TaskDataManager singleton, which Rec reads back after
 * the banner has changed it. The remaining helpers observe the results: input state, progress
 * text, and the title and rewards of the open popup.
 */
#pragma once
// The task banner taken from the home page's asset, on the meta panels'
// fixture (panel manager, reward popup, item stores, fixed clock), with an
// event system the banner switches, a task table of the test's own and the
// task open (levels 1..10 passed).

#include <algorithm>
#include <fstream>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include <nlohmann/json.hpp>

#include "MetaPanelFixture.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/EventSystem.h"
#include "game/data/TaskDataManager.h"
#include "game/rewards/TaskBanner.h"

class TaskBannerTest : public MetaPanelTest {
protected:
    // Levels 1..3 of type 1 need 6, 4 and 10; level 1 of type 2 needs 5.
    static constexpr const char* kRows =
        "1,1,6,\"88888,100\"\n1,2,4,\"88888,50;10001,1\"\n1,3,10,\"10002,1\"\n2,1,5,\"88888,20\"\n";

    // The base comes first because it provides the panel manager that the event system is parented
    // to. Ten passed levels open the task; with nine the banner stays hidden.
    void SetUp() override {
        MetaPanelTest::SetUp();
        engine::Transform* ui = game::PanelMgr::Instance().transform();
        engine::GameObject* events = engine::GameObject::Create("EventSystem");
        events->AddComponent<engine::EventSystem>();
        events->transform()->SetParent(ui, false);
        m_events = engine::Ref<engine::GameObject>(events);
        PassLevels(10);
        WithTable(kRows);
        refreshedAfter = &HubTest::Record<bool>("RefreshAfterTaskUI");
    }
    // The banner goes before the base takes down the panels and stores it works with. Tests that
    // never made one leave the reference null.
    void TearDown() override {
        if (m_banner) engine::DestroyImmediate(m_banner.get());
        MetaPanelTest::TearDown();
    }

    // Replaces the whole table: the file gets its two heading lines and the given rows, and the
    // singleton is initialised again to read it. Rows from an earlier call, including those of
    // SetUp, are gone.
    game::TaskDataManager& WithTable(const std::string& rows) {
        WriteAsset("Configs/TaskConfig.csv", "tasks\nTaskType,TaskLevel,TaskAmount,Award\n" + rows);
        game::TaskDataManager& tasks = game::TaskDataManager::Instance();
        tasks.OnSingletonInit();
        return tasks;
    }
    // The record the banner starts from (saved, so the banner reads it).
    static game::TaskProgressData& Task(int type, int level, int exp, int waiting,
                                        int64_t rotation = 1767225600 + 3600) {
        game::TaskDataManager& tasks = game::TaskDataManager::Instance();
        // Starts a fresh record, so nothing carries over from an earlier case in the same test.
        // The default deadline lies an hour past the fixed start, which keeps rotation out of
        // tests that do not ask for it.
        game::TaskProgressData& data = tasks.playerTaskData.emplace();
        data.currentTaskType = type;
        data.taskLevel = level;
        data.currentExp = exp;
        data.waitingExp = waiting;
        data.redouble = 1;
        data.nextRotationTime = rotation;
        data.taskStartTime = 1767225600;
        tasks.SaveTaskData();
        return data;
    }
    // The banner node of the home page's asset, alone under the background layer.
    game::TaskBanner* Banner(game::TaskChannel channel = game::TaskChannel::Main) {
        std::ifstream in(std::string(BUBBLE_ASSETS_DIR) + "/Prefabs/Panel/MainHomeUIPanel.prefab.json");
        const nlohmann::json page = nlohmann::json::parse(in);
        // Depth-first search by node name. It is a std::function because a lambda cannot call
        // itself by its own name, and the cast on the final null keeps both kinds of return at one
        // deduced type.
        std::function<const nlohmann::json*(const nlohmann::json&)> find = [&](const nlohmann::json& n) {
            if (n.value("name", "") == "TranslateTask") return &n;
            if (n.contains("children"))
                for (const auto& c : n.at("children"))
                    if (const nlohmann::json* hit = find(c)) return hit;
            return static_cast<const nlohmann::json*>(nullptr);
        };
        const nlohmann::json* node = find(page);
        EXPECT_NE(node, nullptr);
        if (!node) return nullptr;
        // Copied because the parsed page is const and the channel has to be changed before the
        // prefab is built.
        nlohmann::json banner = *node;
        for (auto& c : banner["components"])
            if (c["type"] == "TaskBanner") c["taskChannel"] = static_cast<int>(channel);
        m_prefab = engine::Prefab::FromJson(banner, "Tests/TaskBanner");
        engine::Transform* layer = game::PanelMgr::Instance().transform()->Find("BgPnl");
        engine::GameObject* go = m_prefab->Instantiate(layer, false);
        // A further call overwrites this reference, so loops destroy the old banner first;
        // TearDown would otherwise miss it.
        m_banner = engine::Ref<engine::GameObject>(go);
        Frames(1);
        return go->GetComponent<game::TaskBanner>();
    }
    bool InputOn() const { return m_events && m_events->GetComponent<engine::EventSystem>()->enabled(); }
    void InputOff() { game::PanelMgr::Instance().EnableUIEventSystem(false); }
    static const game::TaskProgressData& Rec() { return *game::TaskDataManager::Instance().playerTaskData; }
    std::string Progress(game::TaskBanner* b) const { return b->Txt_taskProgress ? b->Txt_taskProgress->text() : ""; }
    static std::string PopupTitle() {
        game::RewardClaimPanel* p = game::RewardClaimPanel::Current();
        return p && p->Txt_Title ? p->Txt_Title->text() : "<none>";
    }
    // Sorted by id and then value, so comparisons do not depend on the order in which rewards were
    // merged. Without a popup the list is empty.
    static std::vector<std::pair<int, int>> PopupRewards() {
        std::vector<std::pair<int, int>> list;
        if (game::RewardClaimPanel* p = game::RewardClaimPanel::Current())
            for (const game::RewardItem& r : p->m_RewardList()) list.emplace_back(r.ItemID, r.ItemValue);
        std::sort(list.begin(), list.end());
        return list;
    }

    // Points at the recorded dispatches of RefreshAfterTaskUI. The flag is true when the banner
    // has hidden itself and false when it shows a task.
    std::vector<std::tuple<bool>>* refreshedAfter = nullptr;
    std::shared_ptr<engine::Prefab> m_prefab;
    engine::Ref<engine::GameObject> m_banner;
    engine::Ref<engine::GameObject> m_events;
};
