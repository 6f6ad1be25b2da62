/*
 * Runs numbered test operations on the live game and drives its time scale while the component
 * exists. Update finds the game layer, keeps the board's ball rows in Tiles and applies gameSpeed;
 * Run turns a text command into one of the test calls. The operations reach the board through
 * Board(), which may be null, or go to the game's singletons directly. Operations that read Tiles
 * see the board as of the last Update, while those that use Board() see its present state.
 */
#include "game/debug/DebugManager.h"

#include <optional>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Property.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/storage/Settings.h"
#include "game/balls/BaseBall.h"
#include "game/balls/ColorBall.h"
#include "game/board/GameLayer.h"
#include "game/board/GameScreenLayout.h"
#include "game/board/LevelManager.h"
#include "game/data/PlayerDataHub.h"
#include "game/data/SaveDataSerializer.h"
#include "game/data/TaskDataManager.h"
#include "game/debug/GmPanel.h"
#include "game/framework/GameEventBus.h"
#include "game/framework/GameEvents.h"
#include "game/framework/PanelMgr.h"
#include "game/levelpanels/RevivePanel.h"
#include "game/levelpanels/WinLevelPanel.h"
#include "game/rewards/ItemManager.h"

namespace game {

DebugManager* DebugManager::AddIfAllowed() {
    if (!PlayerDataHub::IsDebugMode()) {
        engine::Log::Warning("DebugManager: debug mode is off; not added");
        return nullptr;
    }
    // Each call makes a new object; an existing DebugManager is not looked for.
    engine::GameObject* go = engine::GameObject::Create("DebugManager");
    return go->AddComponent<DebugManager>();
}

// Null both when no game layer is known and when the layer has no board, so callers need a single
// null check.
BoardState* DebugManager::Board() const {
    GameLayer* layer = gameLayer.get();
    return layer ? layer->Board() : nullptr;
}

void DebugManager::Update() {
    // The layer is looked up whenever the reference is empty, and before Board(), which depends on
    // it.
    if (!gameLayer) gameLayer = GameLayer::Instance;
    // Without a board Tiles keeps its previous rows.
    if (BoardState* board = Board()) Tiles = board->allBallTiles;
    // Written every frame, so a changed gameSpeed takes effect at the next Update and a time scale
    // set elsewhere is overwritten.
    engine::Time::SetTimeScale(static_cast<float>(gameSpeed));
}

// The time scale is global and would outlive this object, so normal speed is put back here.
void DebugManager::OnDestroy() { engine::Time::SetTimeScale(1); }

void DebugManager::Serialize(engine::PropertyVisitor& v) {
    Component::Serialize(v);
    v.Field("gameSpeed", gameSpeed);
}

// Splits the command into a name and an optional whole number. "test16 3" gives n = 3 and hasN
// true; "test16" alone gives hasN false, matches no branch and is reported as unknown. Operations
// without a parameter ignore whatever follows their name.
bool DebugManager::Run(const std::string& command) {
    std::istringstream in(command);
    std::string name;
    in >> name;
    int n = 0;
    const bool hasN = static_cast<bool>(in >> n);
    if (name == "test1") test1();
    else if (name == "test2") test2();
    else if (name == "test3") engine::Log::Info("test3: " + std::to_string(test3().size()) + " balls");
    else if (name == "test4") test4();
    else if (name == "test5") test5();
    else if (name == "test6") test6();
    else if (name == "test7") test7();
    else if (name == "test8") test8();
    else if (name == "test9") test9(n);
    else if (name == "test10" && hasN) test10(n);
    else if (name == "test11") test11();
    else if (name == "test12") test12();
    else if (name == "test14") test14();
    else if (name == "test15") test15();
    else if (name == "test16" && hasN) test16(n);
    else if (name == "test17" && hasN) test17(n);
    else if (name == "test18") test18();
    else if (name == "test19" && hasN) test19(n);
    else {
        engine::Log::Warning("DebugManager: unknown operation \"" + command + "\"");
        return false;
    }
    return true;
}

// Logs the name of each ball in Tiles, then the total. Slots whose reference is empty are skipped.
void DebugManager::test1() {
    int count = 0;
    for (const auto& row : Tiles)
        for (const auto& ball : row)
            if (BaseBall* b = ball.get()) {
                engine::Log::Info(b->gameObject()->name());
                ++count;
            }
    engine::Log::Info("还有球: " + std::to_string(count));
}

void DebugManager::test2() { engine::Log::Info(std::to_string(LevelManager::Instance().currentLevel)); }

// Collects the balls in Tiles that GameScreenLayout places below the top line with offset 0. The
// pointers are not owned by the caller.
std::vector<BaseBall*> DebugManager::test3() {
    std::vector<BaseBall*> out;
    for (const auto& row : Tiles)
        for (const auto& ball : row)
            if (BaseBall* b = ball.get(); b && GameScreenLayout::IsBallBelowTop(b, 0)) out.push_back(b);
    return out;
}

void DebugManager::test4(BaseBall* ball, int) {
    BoardState* board = Board();
    if (!board || !ball) return;
    // Drawn once before the loop, so all recoloured neighbours get the same colour. Neighbours
    // that are not a ColorBall stay as they are.
    const auto colour = static_cast<BallColorType>(engine::Random::Range(0, 6));
    for (BaseBall* near : board->GetNeighbourBalls(ball->row, ball->column, 1))
        if (auto* colourBall = dynamic_cast<ColorBall*>(near)) colourBall->Init(colour, false);
}

void DebugManager::test4() { PanelMgr::Instance().ShowPop<WinLevelPanel>(); }

void DebugManager::test5() { test16(-1); }
void DebugManager::test6() { test16(1); }

void DebugManager::test7() {
    BoardState* board = Board();
    if (!board) return;
    // Adding the negated count takes away exactly what is left: with 12 moves it adds -12. The
    // popup then opens only if the count really reads zero or less.
    board->AddActionNum(-board->ActionNum, false);
    if (board->ActionNum <= 0) PanelMgr::Instance().ShowPop<RevivePanel>({board->reviveCount});
}

void DebugManager::test8() { TaskDataManager::Instance().SwitchTaskType(); }
void DebugManager::test9(int) {}

void DebugManager::test10(int n) {
    TaskDataManager& tasks = TaskDataManager::Instance();
    // Task data may not be loaded yet, and the next line dereferences it.
    if (!tasks.playerTaskData) tasks.LoadTaskData();
    tasks.playerTaskData->taskLevel = n;
    // Sent after the level is stored, so listeners that redraw read the new value.
    GameEventBus::Instance().Dispatch(GameEvents::RefreshTaskUI);
}

void DebugManager::test11() { engine::Settings::DeleteAll(); }

void DebugManager::test12() {
    for (int32_t id : {10001, 10002, 10003, 10004}) ItemManager::Instance().bAddItem(id, 99999, "test");
}

void DebugManager::test14() { PanelMgr::Instance().DestoryAllPanel(); }

void DebugManager::test15() {
    BoardState* board = Board();
    TaskDataManager& tasks = TaskDataManager::Instance();
    engine::Log::Info("////////1          " + std::to_string(board ? board->taskCollectCount : 0));
    engine::Log::Info("--------" + std::to_string(tasks.playerTaskData ? tasks.playerTaskData->waitingExp : 0));
}

void DebugManager::test16(int n) {
    if (BoardState* board = Board()) board->AddActionNum(n, false);
}

// Opens the same popup as test7, but with a count given by hand and the moves left alone.
void DebugManager::test17(int n) { PanelMgr::Instance().ShowPop<RevivePanel>({n}); }

std::vector<ReviveConfig> DebugManager::test18() {
    const std::vector<ReviveConfig> rows = {{1, 100, "10001,1", 0},
                                            {2, 200, "10002,1", 0},
                                            {3, 400, "10003,1", 0},
                                            {4, 600, "10004,1", 0},
                                            {5, 800, "10004,1", 0}};
    engine::Log::Info(SaveDataSerializer::ToJson(rows));
    return rows;
}

ReviveConfig DebugManager::test19(int n) { return PlayerDataHub::GetReviveConfig(n); }

}  // namespace game
