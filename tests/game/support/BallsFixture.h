/*
 * Sets up a small playable board out of global engine and game state, which is why each test is
 * bracketed by a full reset. Play stores the level in LevelManager, gives it to the ball factory,
 * lays out the tile nodes and fills them through Place. A test that cares about the controller's
 * side calls PlugBoard, so that BallLinks leads to a recorder whose counters and lists it can read
 * afterwards. Frames advances the engine, which lets delayed calls come due, while Listen and the
 * log helpers gather events and messages to check.
 */
#pragma once
// A fresh runtime with the game's assets and components, a fight camera on the
// design screen, a level in play built from a text picture (tile nodes on the
// board grid, a ball from the factory in every tile), and a fake board
// controller that records what the balls ask of it.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SortingLayer.h"
#include "game/GameComponents.h"
#include "game/balls/BallFactory.h"
#include "game/balls/BallLinks.h"
#include "game/balls/BaseBall.h"
#include "game/balls/DoubleColorFields.h"
#include "game/balls/PoolManager.h"
#include "game/board/BoardState.h"
#include "game/board/GameScreenLayout.h"
#include "game/board/LevelBuilder.h"
#include "game/board/LevelManager.h"
#include "game/framework/GameEventBus.h"
#include "game/framework/IEnumeratorHelper.h"
#include "game/framework/UILayers.h"

namespace game::testing {

// Records the balls' calls; delayed calls run on its own timer.
class FakeBoardController : public engine::Component, public BoardControllerLink {
    ENGINE_COMPONENT(FakeBoardController)
public:
    FakeBoardController() = default;
    // Copies only the component base: a clone starts with zeroed counters, empty lists and no
    // loaded templates.
    FakeBoardController(const FakeBoardController& o) : engine::Component(o) {}

    void AddCombo() override { ++combos; }
    // Answers with the value the test put in comboCount. AddCombo counts in combos instead, so
    // combos made during a test do not change this answer.
    int GetComboCount() override { return comboCount; }
    void ShowEliminateScore(int score, float, float) override { scores.push_back(score); }
    void CreateElfEffectBall(engine::Vector3) override { ++elves; }
    // The action waits on this component's Invoke timer, so a test has to run enough frames to
    // cover the delay before it sees the effect.
    void DelayCall(float seconds, std::function<void()> action) override { Invoke(std::move(action), seconds); }
    void AddAnmCount() override { ++anmCount; }
    // Add and Sub share one counter, so anmCount is the number still open: two adds and one sub
    // leave 1, and 0 means they balanced.
    void SubAnmCount() override { --anmCount; }
    void AddBottomRow() override { ++bottomRows; }
    engine::Transform* FlightParent() override { return transform(); }
    const engine::GameObject* skillTemplate() override { return Template(m_skill, "Prefabs/Ball/SkillDisplay"); }
    const engine::GameObject* coverTemplate() override { return Template(m_cover, "Prefabs/Ball/CoverDisplay"); }
    bool IsBalloonTile(int row, int column) override { return row == balloonRow && column == balloonColumn; }
    int failTime() override { return fails; }
    int lastPlayedLevel() override { return lastLevel; }
    void FireUpdateBallPosition(ColorBall* ball, int row, int column) override {
        landed.push_back({ball, row, column});
    }
    void BallCollisionTopLine(ColorBall* ball) override { topLineHits.push_back(ball); }
    void CheckBallFall() override { ++fallChecks; }

    int combos = 0;
    int comboCount = 1;
    std::vector<int> scores;
    int elves = 0;
    int anmCount = 0;
    int bottomRows = 0;
    // With both at -1 no real tile is a balloon tile; a test sets the pair to mark exactly one.
    int balloonRow = -1;
    int balloonColumn = -1;
    int fails = 0;
    int lastLevel = 0;
    struct Landing {
        // A plain pointer that does not keep the ball alive, so check that the ball still exists
        // before following it.
        ColorBall* ball;
        int row, column;
    };
    std::vector<Landing> landed;
    std::vector<ColorBall*> topLineHits;
    int fallChecks = 0;

private:
    // Loads the prefab on first use and keeps it in the slot, so the raw template pointer handed
    // out stays backed by a live prefab. A failed load returns null and leaves the slot empty, so
    // the next call tries again.
    static const engine::GameObject* Template(std::shared_ptr<engine::Prefab>& slot, const char* path) {
        if (!slot) slot = engine::Resources::Load<engine::Prefab>(path);
        return slot ? slot->templateRoot() : nullptr;
    }
    std::shared_ptr<engine::Prefab> m_skill, m_cover;
};

// A stand-in for the double-colour balls, which come with their own kinds.
class TwoColourBall : public BaseBall, public DoubleColorFields {
    ENGINE_COMPONENT(TwoColourBall)
public:
    TwoColourBall() = default;
    TwoColourBall(const TwoColourBall& o) : BaseBall(o) {}
    // Replaces the real recolouring with a count, so a test can tell that a refresh was asked for
    // without needing any sprites.
    void UpdateColor() override { ++refreshed; }
    int refreshed = 0;
};

class BallsTest : public ::testing::Test {
protected:
    static constexpr float kColumnPitch = 0.51f;
    static constexpr float kRowPitch = 0.4488f;

    void SetUp() override {
        // Also run here, not only in TearDown, because a test of another fixture in the same
        // process may have left singletons filled.
        ResetAll();
        RegisterGameComponents();
        engine::Resources::SetRoots({BUBBLE_ASSETS_DIR});
        engine::Resources::ResetForTests();
        engine::Log::SetCapture(true);
        engine::Log::ClearCaptured();
        // A fixed seed makes random choices repeat from run to run, so expectations on them hold.
        engine::Random::SetMasterSeed(1234);
        auto* cam = engine::GameObject::Create("FightCamera");
        cam->transform()->SetPosition({0, 0, -10});
        m_camera = cam->AddComponent<engine::Camera>();
        m_camera->SetOrthographicSize(5.5f);
        UILayers::GameFightCamera = m_camera;
    }
    void TearDown() override {
        ResetAll();
        engine::Log::SetCapture(false);
    }

    // Plugs a fake board controller in (a present GameLayer).
    FakeBoardController& PlugBoard() {
        m_board = engine::GameObject::Create("GameLayer")->AddComponent<FakeBoardController>();
        // The one fake fills both arguments. Until this is called m_board is null and BallLinks
        // has no board from this fixture.
        BallLinks::SetBoard(m_board, m_board);
        return *m_board;
    }

    // Makes the level in play from a picture (see LevelBuilder.h) with tile nodes
    // and, unless `empty`, a ball in every tile. Returns its board.
    BoardState& Play(const std::vector<std::string>& picture, int columns, bool longHead = true, bool empty = false) {
        auto info = std::make_shared<LevelInfo>(testlevels::MakeLevel(picture, columns, longHead));
        // Fixes the level's random colours to these four, whatever the picture holds. The overload
        // below takes a ready LevelInfo and leaves its colours as given.
        info->RandomColors = {BallColorType::Red, BallColorType::Yellow, BallColorType::Green, BallColorType::Blue};
        return Play(info, empty);
    }
    BoardState& Play(std::shared_ptr<LevelInfo> info, bool empty = false) {
        auto pair = std::make_shared<LevelDataPair>();
        pair->levelInfo = info;
        pair->levelData = std::make_shared<BoardState>(info);
        // The level goes in before any ball is placed, because Place finds its board through
        // BoardState::Current and not through an argument.
        LevelManager::Instance().level = pair;
        BoardState& board = *pair->levelData;
        BallFactory::SetLevel(*info);
        BuildTiles(board);
        if (empty) return board;
        for (int r = 0; r < info->Rows; ++r) {
            auto& tiles = info->TileRows[static_cast<std::size_t>(r)].Tiles;
            // The width comes from the board's own row, as short rows hold one tile less than long
            // ones.
            const int width = static_cast<int>(board.GetRowBalls(r).size());
            for (int c = 0; c < width; ++c) {
                TileInfo& tile = tiles[static_cast<std::size_t>(c)];
                // Place reads the position from the tile itself, so row and column must be written
                // before the call.
                tile.row = r;
                tile.column = c;
                if (!tile.IsEmpty()) Place(tile);
            }
        }
        return board;
    }

    // A ball from the factory placed in its tile (as the board build does).
    BaseBall* Place(TileInfo& tile) {
        engine::GameObject* go = BallFactory::CreateBall(tile);
        if (!go) return nullptr;
        BaseBall* ball = go->GetComponent<BaseBall>();
        ball->SetRowColumn(tile.row, tile.column);
        // Parenting without keeping the world position and then zeroing the local one centres the
        // ball on its node. Without a node the ball keeps its row and column but stays unparented.
        if (engine::Transform* node = Board().GetTileNode(tile.row, tile.column)) {
            ball->transform()->SetParent(node, false);
            ball->transform()->SetLocalPosition({0, 0, 0});
        }
        return ball;
    }
    BaseBall* Place(int row, int column, BallType kind, int param = 0, BallCoverType cover = BallCoverType::None) {
        // This tile is a local description for the factory; the level's own TileRows are not
        // changed by it.
        TileInfo tile(kind, param, cover);
        tile.row = row;
        tile.column = column;
        return Place(tile);
    }

    // A double-colour ball (kind DoubleColor) of two colours in a tile.
    TwoColourBall* PlaceTwoColour(int row, int column, BallColorType first, BallColorType second) {
        // Built directly and not by the factory, and not parented to a tile node, so only its row
        // and column tell where it belongs.
        auto* ball = engine::GameObject::Create("TwoColour")->AddComponent<TwoColourBall>();
        ball->ballType = BallType::DoubleColor;
        ball->ballColorType = first;
        ball->secondColorType = second;
        ball->originalColor1 = first;
        ball->originalColor2 = second;
        ball->SetRowColumn(row, column);
        return ball;
    }

    static BoardState& Board() { return *BoardState::Current(); }
    static BaseBall* At(int row, int column) { return Board().GetBall(row, column); }

    static engine::Vector3 TilePosition(const BoardState& board, int row, int column) {
        // Short rows sit half a pitch to the right, between the balls of their neighbours. With 11
        // columns, left is -2.55, so tile (0, 0) of a long row lies at (-2.55, 4.0) and tile (1,
        // 0) of a short row at (-2.295, 3.5512).
        const float shift = board.IsLongRow(row) ? 0.0f : kColumnPitch * 0.5f;
        const float left = -(board.columns - 1) * kColumnPitch * 0.5f;
        return {left + column * kColumnPitch + shift, 4.0f - row * kRowPitch, 0};
    }

    // Every dispatch of these events from now on, in order.
    void Listen(std::initializer_list<const char*> names) {
        for (const char* name : names) {
            // The handler outlives this loop, so it captures its own copy of the name. It also
            // holds this fixture, which is why TearDown has to reset the bus.
            std::string key = name;
            GameEventBus::Instance().AddListener(name,
                                                 [this, key](EventArgs& args) { events.emplace_back(key, args); });
        }
    }
    int EventCount(const std::string& name) const {
        int n = 0;
        for (const auto& e : events)
            if (e.first == name) ++n;
        return n;
    }
    std::vector<std::pair<std::string, EventArgs>> events;

    static int LogCount(const std::string& part) {
        int n = 0;
        // Counts matching lines, not matches: a line that contains the text twice adds one.
        for (const auto& line : engine::Log::Captured())
            if (line.find(part) != std::string::npos) ++n;
        return n;
    }
    static bool LogHas(const std::string& part) { return LogCount(part) > 0; }
    static void Frames(int n, float dt = 0.02f) { engine::Engine::Get().RunFrames(n, dt); }

    engine::Camera* m_camera = nullptr;
    FakeBoardController* m_board = nullptr;

private:
    static void BuildTiles(BoardState& board) {
        engine::GameObject* layer = engine::GameObject::Create("Tiles");
        board.tileNode = layer->transform();
        const int width = board.columns;
        for (int r = 0; r < board.rows; ++r) {
            engine::GameObject* rowNode = engine::GameObject::Create(engine::Format("row_{0}", r));
            rowNode->transform()->SetParent(layer->transform(), false);
            // For 11 columns a long row gets 11 nodes and a short one 10.
            const int tiles = board.IsLongRow(r) ? width : width - 1;
            for (int c = 0; c < tiles; ++c) {
                engine::GameObject* node = engine::GameObject::Create(engine::Format("column_{0}", c));
                node->transform()->SetParent(rowNode->transform(), false);
                // Set as a world position after parenting, so the result does not depend on where
                // the row or layer nodes stand.
                node->transform()->SetPosition(TilePosition(board, r, c));
            }
        }
    }

    static void ResetAll() {
        engine::Engine::Reset();
        engine::Screen::ResetForTests();
        engine::SortingLayer::ResetForTests();
        UILayers::ResetForTests();
        GameEventBus::ResetForTests();
        IEnumeratorHelper::ResetForTests();
        LevelManager::ResetForTests();
        PoolManager::ResetForTests();
        BallLinks::ResetForTests();
        // These two are plain static values without a reset function of their own, so they are put
        // back by hand or they would carry over into the next test.
        BallFactory::randomColors.clear();
        GameScreenLayout::bannerHeight = 0;
    }
};

}  // namespace game::testing
