#pragma once
// A developer object, in no shipped scene: while one exists the game runs at
// gameSpeed times normal speed and its numbered test operations can be run by
// hand (DebugManager::Run from the developer command, or a test). It is only
// added behind the debug gate (AddIfAllowed).

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/board/BoardState.h"
#include "game/data/ReviveConfig.h"

namespace engine {
class GameObject;
}

namespace game {

class BaseBall;
class GameLayer;

class DebugManager : public engine::Component {
    ENGINE_COMPONENT(DebugManager)
public:
    DebugManager() = default;
    DebugManager(const DebugManager& o) : engine::Component(o), gameSpeed(o.gameSpeed) {}

    // Adds one to a new object when debug mode is on; null (logged) otherwise.
    static DebugManager* AddIfAllowed();

    int gameSpeed = 1;
    std::vector<BoardState::SlotRow> Tiles;
    engine::Ref<GameLayer> gameLayer;

    // Runs a test operation by name ("test5", "test16 3"); false for an unknown one.
    bool Run(const std::string& command);

    void test1();
    void test2();
    std::vector<BaseBall*> test3();
    void test4(BaseBall* ball, int n);
    void test4();
    void test5();
    void test6();
    void test7();
    void test8();
    void test9(int n);
    void test10(int n);
    void test11();
    void test12();
    void test14();
    void test15();
    void test16(int n);
    void test17(int n);
    std::vector<ReviveConfig> test18();
    ReviveConfig test19(int n);

    void Update() override;
    void OnDestroy() override;
    void Serialize(engine::PropertyVisitor& v) override;

private:
    BoardState* Board() const;
};

}  // namespace game
