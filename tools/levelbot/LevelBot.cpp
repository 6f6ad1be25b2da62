/*
 * Plays the requested levels in the running game, one after another, and prints a result line for
 * each. Start launches Run as a coroutine, which waits for the launch, installs the level source,
 * plays the levels and quits the application. PlayLevel is a loop run once a frame: when the board
 * has been still long enough, it sweeps aim points for the tiles they reach, copies the board into
 * a ShotPlanner, and swaps or fires by queued mouse events. The loop looks up the layer and board
 * anew on each pass, since both can change while a coroutine waits. Results gather in m_outcomes,
 * and a log listener counts watchdog messages that mark a level as stuck.
 */
#include "tools/levelbot/LevelBot.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/balls/BaseBall.h"
#include "game/balls/GravityBall.h"
#include "game/balls/special/AnimalBall.h"
#include "game/balls/special/BalloonBall.h"
#include "game/board/BoardSearch.h"
#include "game/board/BoardState.h"
#include "game/board/GameLayer.h"
#include "game/board/GameScreenLayout.h"
#include "game/board/LevelDataUtils.h"
#include "game/board/LevelFile.h"
#include "game/board/LevelManager.h"
#include "game/data/ConfigRegistry.h"
#include "game/data/PlayerDataHub.h"
#include "game/fight/EnterLevelPreviewPanel.h"
#include "game/framework/PanelMgr.h"
#include "game/framework/UILayers.h"
#include "game/framework/ui/widgets/ButtonEx.h"
#include "game/home/LevelItem.h"
#include "game/home/MainHomeUIPanel.h"
#include "game/levelpanels/RevivePanel.h"
#include "game/levelpanels/WinLevelPanel.h"
#include "game/shooter/PlayerController.h"
#include "game/startup/LaunchStandIns.h"
#include "game/startup/RevivePanelOpener.h"
#include "game/tutorial/GuidanceUIPanel.h"
#include "game/tutorial/GuideCard.h"
#include "game/tutorial/GuideClickMask.h"
#include "tools/levelbot/ShotPlanner.h"

namespace tools {

namespace {

using engine::Vector3;

// The launch takes a few seconds to arrive home (or in level 1 on a first run).
constexpr int kMaxLaunchFrames = 1200;
// A popup that ignores its close button costs about 5 * 61 = 305 frames in EnterFromHome; the node
// is then looked for all the same.
constexpr int kMaxPopupCloses = 5;  // popups closed over home before a level is entered
// A level needs at most this many game seconds to come to its first shot.
constexpr float kEntrySeconds = 30.0f;
// Aim points: one a degree across the upper half, this far from the ball.
constexpr float kAimRadius = 6.0f;
// Two steps a degree give (170 - 10) * 2 = 320 steps, so 321 points with both ends. The two end
// points serve Sweep as neighbours and are not aims themselves.
constexpr int kFirstAngle = 10, kLastAngle = 170, kStepsPerDegree = 2;
// Releases in a row that fire nothing before the level counts as stuck.
constexpr int kMaxUnfired = 5;
// Frames the board must stay ready before a shot: the landing shakes have ended.
constexpr int kSteadyFrames = 15;

// Null while no layer exists. Ask again after a wait instead of keeping the pointer across frames.
game::GameLayer* Layer() { return game::GameLayer::Instance.get(); }

// Passes null on: without a layer or a controller the result is null, which ReadyToShoot takes as
// not ready.
game::PlayerController* ShooterOf(game::GameLayer* layer) {
    if (!layer || !layer->playerController) return nullptr;
    return layer->playerController->GetComponent<game::PlayerController>();
}

// Tells that the fight layer is switched on, not that a level has loaded; EnterFromHome therefore
// also tests Layer()->level.
bool InLevel() { return game::UILayers::GameFightLayer && game::UILayers::GameFightLayer->gameObject()->activeSelf(); }

// A rotating board is aimed at only once its spin has stopped: the sweep would trace a moving board.
bool GravitySpinning(game::GameLayer* layer) {
    // The cast gives null when the layer has no gravity ball, so an ordinary board counts as not
    // spinning.
    const auto* gravity = dynamic_cast<const game::GravityBall*>(layer->gravityBall.get());
    return gravity && gravity->IsSpinning();
}

// The board is at rest and the shooter takes a shot.
bool ReadyToShoot(game::GameLayer* layer, game::PlayerController* shooter) {
    // The null tests must stay in front: the later terms and GravitySpinning use layer and shooter
    // without testing them. A tween still running on levelInfoNode also counts as movement.
    const game::BoardState* board = game::BoardState::Current();
    // The row scroll starts on the frame after the turn ends: the board is still only once it has run.
    return layer && shooter && board && board->ActionNum > 0 && layer->isTurnEndState && layer->IsBoardAtRest() &&
           !layer->needUpdateScroll &&
           !(layer->levelInfoNode && engine::Tweens::IsTweening(layer->levelInfoNode.get())) &&
           shooter->CheckInputState() && shooter->currentBall() && !shooter->isExchangeBallAnimation &&
           !GravitySpinning(layer);
}

// Climbs from the ball's parent to the root, so a ball under a row node that itself hangs under
// the tile node is found at any depth.
bool OnBoard(const game::BaseBall* ball, const engine::Transform* tiles) {
    for (const engine::Transform* t = ball->transform()->parent(); t; t = t->parent())
        if (t == tiles) return true;
    return false;
}

// Kinds that a touching shot clears at once, which greedy popping never aims at.
bool SetOffByATouch(const game::BaseBall& b) {
    using K = game::BallType;
    // The kind alone does not decide: a ball of these five kinds whose IsHitSpecialBall is false
    // is planned like any other.
    switch (b.ballType) {
        case K::Lava:
        case K::Slime:
        case K::Snowman:
        case K::Snowball:
        case K::Rune: return b.IsHitSpecialBall();
        default: return false;
    }
}

// The board as the planner sees it: balls hanging under the tile nodes.
ShotPlanner Snapshot(const game::BoardState& board, const game::GameLayer& layer) {
    // The wider of the board's and the level's column counts, so that the plan covers both.
    const int columns = std::max(board.columns, board.level().Columns);
    // The lambda holds board by reference, so it may be called only while that board lives.
    // PlayLevel runs its simulations before it next suspends.
    ShotPlanner plan(board.rows, columns, [&board](int r, int c) { return board.GetNeighbourCoords(r, c, 1); });
    const engine::Transform* tiles = layer.tileNode.get();
    for (int r = 0; r < board.rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const game::BaseBall* b = board.GetBall(r, c);
            // A ball already being eliminated, or one that does not hang under the tile node,
            // leaves its cell unfilled for the planner. Without a tile node the parent test is
            // dropped.
            if (!b || b->isEliminate || (tiles && !OnBoard(b, tiles))) continue;
            PlannedCell& cell = plan.At(r, c);
            cell.filled = true;
            // A covered ball gets coloured = false but still has its colour number written below,
            // so colour means something only together with coloured.
            cell.coloured =
                game::BoardSearch::IsColouredType(b->ballType) && b->ballCoverType == game::BallCoverType::None;
            cell.colour = static_cast<int>(b->ballColorType);
            cell.gem = b->ballType == game::BallType::Gem;
            cell.setOff = SetOffByATouch(*b);
            cell.animal = b->ballType == game::BallType::Animal;
        }
    }
    // What an animal rests on: the balls below and diagonally below its tiles (a caged one only drops).
    for (int r = 0; r < board.rows; ++r) {
        // This needs a pass of its own: it reads filled and animal in the row below, which the
        // first pass, going from row 0 down, would not have set yet.
        for (int c = 0; c < columns; ++c) {
            const auto* animal = dynamic_cast<const game::AnimalBall*>(board.GetBall(r, c));
            // The row and column test handles an animal once, at its own cell, however many cells
            // give it back.
            if (!animal || animal->row != r || animal->column != c || animal->IsShowGun()) continue;
            for (engine::Vector2Int p : animal->expandGrids) {
                const int below = p.y + 1;
                // p.y is the row and p.x the column. For p = (4, 2) the row below is 3: if it is a
                // long row, the tiles are columns 4 and 5, otherwise 4 and 3.
                for (int x : {p.x, board.IsLongRow(below) ? p.x + 1 : p.x - 1}) {
                    // At column 0 above a short row the second column is -1, and the last row has
                    // nothing below it; such tiles are skipped.
                    if (below >= board.rows || x < 0 || x >= columns) continue;
                    PlannedCell& cell = plan.At(below, x);
                    // Animal cells are left out, so an animal's own lower tiles do not count as
                    // what holds it up.
                    if (cell.filled && !cell.animal) cell.support = true;
                }
            }
        }
    }
    // A balloon with a negative row has no cell in the plan and is left out.
    if (const game::BalloonBall* balloon = layer.Balloon(); balloon && balloon->row >= 0)
        plan.SetBalloon(balloon->row, balloon->column);
    return plan;
}

}  // namespace

namespace {

// The shown node of a level on the open home page, when it is in view.
game::LevelItem* ShownNode(game::MainHomeUIPanel* page, int level) {
    // Null covers a missing page, a level without a node, an inactive node and a node without
    // Img_level. Callers tap Img_level without testing it, so that last condition must stay.
    if (!page || !page->Trans_Level) return nullptr;
    const std::vector<game::LevelItem*> nodes =
        page->Trans_Level->gameObject()->GetComponentsInChildren<game::LevelItem>();
    for (game::LevelItem* node : nodes)
        if (node->_level == level && node->gameObject()->activeInHierarchy() && node->Img_level) return node;
    return nullptr;
}

// Takes null, so callers can pass MainHomeUIPanel::Instance() straight in. While the page still
// has popups to run it does not count as ready, although it is already visible.
bool HomeReady(game::MainHomeUIPanel* page) {
    return page && page->gameObject()->activeInHierarchy() && !page->IsHomePopupRunPending() && !InLevel();
}

// The close button of the topmost open popup (a win streak, an offer the home
// queue opened over the page), or null when none is open.
engine::Button* TopPopupClose() {
    engine::Transform* pop = game::UILayers::s_popPanel.get();
    if (!pop) return nullptr;
    const std::vector<engine::Transform*>& popups = pop->children();
    // Goes from the last child back, as later children lie over earlier ones. If the topmost popup
    // has no close button, the one under it is searched next.
    for (auto it = popups.rbegin(); it != popups.rend(); ++it) {
        engine::GameObject* popup = (*it)->gameObject();
        if (!popup->activeInHierarchy()) continue;
        for (engine::Button* b : popup->GetComponentsInChildren<engine::Button>()) {
            // Names are compared in lower case, so "Btn_Close" and "ExBtn_close" both match. The
            // first active match in the popup is taken.
            std::string name = b->gameObject()->name();
            std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
            if (name.find("close") != std::string::npos && b->gameObject()->activeInHierarchy()) return b;
        }
    }
    return nullptr;
}

// The names of the open popups, for the bot's error lines.
std::string OpenPopups() {
    // Names are each led by a space, so the result fits straight after "open:" in a message, as in
    // "open: nothing".
    std::string open;
    if (engine::Transform* pop = game::UILayers::s_popPanel.get())
        for (engine::Transform* child : pop->children())
            if (child->gameObject()->activeInHierarchy()) open += " " + child->gameObject()->name();
    return open.empty() ? " nothing" : open;
}

// The stars belong to the highest passed level, not to the current one. Without a page or a play
// text the button prints as an empty string.
void PrintHome(game::MainHomeUIPanel* page) {
    const int current = game::PlayerDataHub::GetCurrentLevel();
    const int last = game::PlayerDataHub::GetMaxPassedLevel();
    std::string play = page && page->Txt_Play ? page->Txt_Play->text() : std::string();
    std::printf("home: level %d current, level %d has %d star(s), play button \"%s\"\n", current, last,
                game::PlayerDataHub::GetLevelStars(last), play.c_str());
    std::fflush(stdout);
}

}  // namespace

// A win with 12 shots, score 3400 and 3 stars in level 7 reads "level 7: won shots=12 score=3400
// stars=3". The stuck line leaves out score and stars, which PlayLevel does not fill in for that
// result.
std::string LevelOutcome::Line() const {
    switch (kind) {
        case Kind::won:
            return engine::Format("level {0}: won shots={1} score={2} stars={3}", level, shots, score, stars);
        case Kind::failed: return engine::Format("level {0}: failed shots={1} score={2}", level, shots, score);
        case Kind::stuck: break;
    }
    return engine::Format("level {0}: stuck shots={1}", level, shots);
}

// Call before Start: the routine launched there reads these options.
void LevelBot::Configure(BotOptions options) { m_options = std::move(options); }

void LevelBot::Start() {
    // The listener holds a weak pointer to the counter, so a message logged after the bot is gone
    // finds it expired and counts nothing.
    std::weak_ptr<int> fires = m_watchdogFires;
    m_logListener = engine::Log::AddListener([fires](const std::string& message, const std::string&, engine::LogType) {
        // The match is on the log text itself: if the game words this message differently, the
        // count stays at 0 and PlayLevel loses this sign of a stuck level.
        if (message.find("the turn made no progress") == std::string::npos) return;
        if (auto n = fires.lock()) ++*n;
    });
    // Started after the listener is in place, so messages logged from the routine's first step on
    // are counted.
    m_routine = StartCoroutine(Run());
}

void LevelBot::Update() {
    // A routine that stopped early (it threw) still ends the run.
    if (!m_finished && m_routine && !m_routine.IsRunning()) {
        engine::Log::Error("The level bot stopped before its end");
        Finish();
    }
}

void LevelBot::OnDestroy() { engine::Log::RemoveListener(m_logListener); }

void LevelBot::Finish() {
    // Set before Quit, so an Update that still runs afterwards does not report the ended routine
    // as one that stopped early.
    m_finished = true;
    engine::Application::Quit();
}

engine::Coroutine LevelBot::Run() {
    // Returns on a timeout too. The levels are then still tried, and each one that cannot start
    // reports it by itself.
    co_await WaitForLaunch();
    InstallLevelSources();
    for (int level : m_options.levels) co_await PlayLevel(level);
    // PlayLevel has already waited for home after a win, so this wait normally costs just its ten
    // settling frames. It makes sure the page is there for PrintHome to show what the last win
    // changed.
    if (m_options.viaHome && !m_outcomes.empty() && m_outcomes.back().kind == LevelOutcome::Kind::won) {
        co_await WaitForHome(m_outcomes.back().level);
        PrintHome(game::MainHomeUIPanel::Instance());
    }
    Finish();
}

engine::Coroutine LevelBot::WaitForLaunch() {
    for (int frame = 0; frame < kMaxLaunchFrames; ++frame) {
        engine::Scene* scene = engine::SceneManager::GetActiveScene();
        // The scene's name is not enough: while the loading panel is open, the page behind it does
        // not count as home.
        const bool home = scene && scene->name() == "HomeScene" && game::PanelMgr::bCheckExist() &&
                          !game::PanelMgr::Instance().GetPanelById("LoadingUIPanel");
        // A layer is required in both cases, because PlayLevel takes a missing layer as a level
        // that did not start.
        if ((home || InLevel()) && Layer()) co_return;
        co_await engine::NextFrame();
    }
    engine::Log::Error("levelbot: the launch did not arrive home or in a level");
}

void LevelBot::InstallLevelSources() {
    // The level preview's guides are behind it: the level's own guides are
    // passed in the level, as a player passes them.
    if (auto guides = game::ConfigRegistry::GetGuidanceModel())
        for (const game::GuidanceConfigRow& row : *guides)
            if (row.PanelName != "GameUIPanel") game::PlayerDataHub::MarkGuidanceDone(&row);
    // With no folder given, the game's own loader stays in place.
    if (m_options.levelSources.empty()) return;
    const std::string folder = m_options.levelSources;
    // The folder is captured by value because the service keeps the function after this method has
    // returned. Folder "levels" and n = 12 give levels/12.json.
    game::LevelManager::Instance().services.loadLevel = [folder](int32_t n) -> std::shared_ptr<game::LevelDataPair> {
        const std::string path = (std::filesystem::path(folder) / (std::to_string(n) + ".json")).string();
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            engine::Log::Error("levelbot: no level source " + path);
            return nullptr;
        }
        std::ostringstream text;
        text << in.rdbuf();
        std::optional<game::LevelInfo> info = game::LevelFile::ParseJson(text.str(), path);
        // A file that does not parse or cannot be made consistent gives null, the same answer as a
        // missing file.
        if (!info || !game::LevelFile::MakeConsistent(*info, path)) return nullptr;
        // The requested number replaces the one in the file, so a copied or renamed file plays
        // under its file name.
        info->LevelNumber = n;
        // Rows are normalised before the board is built, since BoardState takes its level from
        // this same info.
        game::LevelDataUtils::NormaliseRows(*info);
        auto pair = std::make_shared<game::LevelDataPair>();
        pair->levelInfo = std::make_shared<game::LevelInfo>(std::move(*info));
        pair->levelData = std::make_shared<game::BoardState>(pair->levelInfo);
        return pair;
    };
}

// True means something was pressed; PlayLevel then lets some frames pass and starts its checks
// over. False leaves its idle time running, so a guide that cannot be passed ends in a stuck level
// rather than an endless wait.
bool LevelBot::PassGuideStep() {
    if (!game::PanelMgr::bCheckExist()) return false;
    auto* overlay = game::PanelMgr::Instance().GetPanel<game::GuidanceUIPanel>();
    // An overlay on its way out, or one without a row yet, has nothing to press.
    if (!overlay || overlay->gameObject()->IsDestroying() || !overlay->row()) return false;
    if (game::GuideClickMask* view = overlay->clickGuide(); view && view->ButClick) {
        auto* button = view->ButClick->gameObject()->GetComponent<game::ButtonEx>();
        if (!button) return false;
        engine::Log::Info(engine::Format("levelbot: touching click guide {0}", view->guidDetail.Id));
        // The button's event is invoked directly instead of by a queued tap, so the right event
        // must be chosen: Id 2 gets onDown, Id 3 gets onClick.
        if (view->guidDetail.Id <= 2) button->onDown().Invoke();
        else button->onClick().Invoke();
        return true;
    }
    // Reached when no click guide is showing: a card is passed by its BtnStart, and a card without
    // that button counts as nothing to press.
    if (overlay->card() && overlay->card()->ImgBg) {
        engine::Transform* start = overlay->card()->ImgBg->Find("BtnStart");
        auto* button = start ? start->gameObject()->GetComponent<game::ButtonEx>() : nullptr;
        if (!button) return false;
        engine::Log::Info("levelbot: starting after card " + overlay->card()->kind());
        button->onClick().Invoke();
        return true;
    }
    return false;
}

// Destroys the popups outright, without pressing their close buttons and including inactive ones,
// so that nothing left by the level before lies over the next.
void LevelBot::CloseStrayPopups() {
    engine::Transform* pop = game::UILayers::s_popPanel.get();
    if (!pop) return;
    for (engine::Transform* child : pop->children()) {
        engine::Log::Info("levelbot: closing " + child->gameObject()->name());
        engine::Destroy(child->gameObject());
    }
}

// Queues one half of a click at a point of the fight scene. The game handles it in a later frame,
// so callers wait a frame between down and up. Without a camera nothing is queued, and Fire then
// sees that no ball left.
void LevelBot::Press(Vector3 world, bool down) {
    const engine::Camera* camera = game::UILayers::GameFightCamera.get();
    if (!camera) return;
    const Vector3 p = camera->WorldToScreenPoint(world);
    engine::InputEvent e;
    e.kind = down ? engine::InputEvent::Kind::MouseDown : engine::InputEvent::Kind::MouseUp;
    e.position = {p.x, p.y};
    engine::Input::QueueEvent(e);
}

std::vector<LevelBot::Aim> LevelBot::Sweep(game::PlayerController& shooter) const {
    // Needs a current ball, which ReadyToShoot has checked. The whole sweep runs without
    // suspending, so the points are traced against one and the same board.
    const Vector3 at = shooter.currentBall()->transform()->position();
    const int steps = (kLastAngle - kFirstAngle) * kStepsPerDegree;
    std::vector<Vector3> points;
    std::vector<std::optional<game::TilePosition>> tiles;
    for (int i = 0; i <= steps; ++i) {
        // i = 0 is 10 degrees, i = 1 is 10.5, i = 160 is 90 (straight up) and i = 320 is 170.
        const float deg = static_cast<float>(kFirstAngle) + static_cast<float>(i) / kStepsPerDegree;
        const float a = deg * 3.14159265f / 180.0f;
        // For a ball at (0, -4), 90 degrees gives the point (0, 2), 6 units above it.
        const Vector3 point{at.x + std::cos(a) * kAimRadius, at.y + std::sin(a) * kAimRadius, at.z};
        shooter.GuideAim(point);
        points.push_back(point);
        // GuideAim leaves its result in targetTileInfo. An empty result is stored too, so that
        // tiles and points keep the same index.
        tiles.push_back(shooter.targetTileInfo);
    }
    // Ends the trial aiming before a real press begins.
    shooter.CancelAim();
    // An aim counts only where its neighbours trace the same tile: a press lands
    // within a hair of the aim point, and long bounce paths are chaotic.
    auto same = [](const std::optional<game::TilePosition>& a, const std::optional<game::TilePosition>& b) {
        // Two empty results do not count as the same tile, so aims that reach nothing drop out
        // here.
        return a && b && a->row == b->row && a->column == b->column;
    };
    std::vector<Aim> aims;
    // If three neighbouring points trace A, A, B, the middle one is dropped; with A, A, A it is
    // kept.
    for (int i = 1; i < steps; ++i) {
        const auto& t = tiles[static_cast<std::size_t>(i)];
        if (!same(t, tiles[static_cast<std::size_t>(i - 1)]) || !same(t, tiles[static_cast<std::size_t>(i + 1)]))
            continue;
        bool seen = false;
        for (const Aim& known : aims)
            if (known.tile.row == t->row && known.tile.column == t->column) seen = true;
        // One aim a tile is enough. Angles grow from the right, so the rightmost steady aim is the
        // one kept.
        if (!seen) aims.push_back({points[static_cast<std::size_t>(i)], *t});
    }
    return aims;
}

engine::Coroutine LevelBot::Swap(game::PlayerController& shooter) {
    game::BaseBall* ball = shooter.currentBall();
    if (!ball) co_return;
    // Taken before the press, so the release falls on the same spot even if the ball has begun to
    // move.
    const Vector3 at = ball->transform()->position();
    Press(at, true);
    co_await engine::NextFrame();
    Press(at, false);
    co_await engine::NextFrame();
    // Gives up after 120 frames without an error; PlayLevel compares the current ball's colour
    // afterwards and plans again either way.
    for (int i = 0; i < 120 && shooter.isExchangeBallAnimation; ++i) co_await engine::NextFrame();
}

engine::Coroutine LevelBot::Fire(game::PlayerController& shooter, Aim aim, LevelOutcome& outcome) {
    Press(aim.point, true);
    co_await engine::NextFrame();
    // A difference is just logged. The shot is still released, and the check at the end decides
    // whether it counts as mispredicted.
    if (!shooter.targetTileInfo || shooter.targetTileInfo->row != aim.tile.row ||
        shooter.targetTileInfo->column != aim.tile.column)
        engine::Log::Info(engine::Format("levelbot: level {0} shot {1}: the press traces another tile than the sweep",
                                         outcome.level, outcome.shots + 1));
    game::BoardState* board = game::BoardState::Current();
    // The ball of the shot before, kept to tell whether the release puts a new one in its place.
    const engine::Ref<game::BaseBall> previous = board ? board->lastFireBall : engine::Ref<game::BaseBall>();
    Press(aim.point, false);
    co_await engine::NextFrame();
    board = game::BoardState::Current();
    // The shot is the board's last fired ball; its tile is known once it has landed.
    engine::Ref<game::BaseBall> shot = board ? board->lastFireBall : engine::Ref<game::BaseBall>();
    // Returns with outcome.shots unchanged, which is how PlayLevel learns that nothing was fired.
    if (!shot || shot.get() == previous.get()) {
        engine::Log::Warning(engine::Format("levelbot: level {0}: the release fired nothing", outcome.level));
        co_return;
    }
    ++outcome.shots;

    // Recorded at the first sight of the ball on a tile and then kept, since the ball may be
    // cleared before the turn is over.
    std::optional<game::TilePosition> landed;
    game::GameLayer* layer = Layer();
    for (float t = 0; t < kShotSeconds; t += engine::Time::deltaTime()) {
        // Landed: the shot hangs under a tile node (its row node under the tile node).
        if (shot && !landed && shot->row >= 0 && shot->transform()->parent() && shot->transform()->parent()->parent())
            landed = game::TilePosition{shot->row, shot->column, {}, {}};
        // These exits come after the landing check, so a shot that ends the level can still have
        // its tile recorded. Running out of kShotSeconds is not reported here; PlayLevel finds it
        // by testing the turn again.
        if (!layer || layer->GetGameState() != game::GameState::Play) break;
        if (layer->isTurnEndState && layer->IsBoardAtRest()) break;
        co_await engine::NextFrame();
        layer = Layer();
    }
    // A shot that was not seen on a tile counts as mispredicted as well and is logged as "none".
    if (!landed || landed->row != aim.tile.row || landed->column != aim.tile.column) {
        ++outcome.mispredicted;
        engine::Log::Warning(
            engine::Format("levelbot: level {0} shot {1} was traced to tile {2},{3} and landed in {4}", outcome.level,
                           outcome.shots, aim.tile.row, aim.tile.column,
                           landed ? engine::Format("{0},{1}", landed->row, landed->column) : std::string("none")));
    }
}

engine::Coroutine LevelBot::DeclineRevive(int level) {
    int presses = 0;
    for (float t = 0; t < kEntrySeconds; t += engine::Time::deltaTime()) {
        game::PanelMgr* panels = game::PanelMgr::bCheckExist() ? &game::PanelMgr::Instance() : nullptr;
        if (!panels || panels->GetPanelById("FailLevelPanel")) break;
        game::RevivePanel* revive = panels->GetPanel<game::RevivePanel>();
        // Started (its pages counted), not sliding and not in its open or close tween.
        if (revive && revive->ExBtn_close && revive->m_nTotalPageIndex() > 0 && !revive->m_bPageMoveing() &&
            !revive->isPlaying()) {
            // One press need not be enough, so the loop presses again whenever the panel is
            // settled, until the fail panel is open or 30 game seconds are over.
            revive->ExBtn_close->onClick().Invoke();
            ++presses;
        }
        co_await engine::NextFrame();
    }
    const bool failed = game::PanelMgr::bCheckExist() && game::PanelMgr::Instance().GetPanelById("FailLevelPanel");
    engine::Log::Info(engine::Format("levelbot: level {0}: revive declined after {1} press(es){2}", level, presses,
                                     failed ? "" : " (no fail panel)"));
}

engine::Coroutine LevelBot::PlayLevel(int level) {
    LevelOutcome outcome;
    outcome.level = level;
    *m_watchdogFires = 0;
    CloseStrayPopups();
    // The offers are compared with this starting count, so revives offered in earlier levels do
    // not fail this one.
    const int revivesBefore = game::RevivePanelOpener::Offers();
    if (m_options.viaHome) {
        bool entered = false;
        co_await EnterFromHome(level, entered);
        if (!entered) {
            std::printf("%s\n", outcome.Line().c_str());
            // A level that could not be entered still adds its outcome, so m_outcomes holds an
            // entry for each level played.
            m_outcomes.push_back(outcome);
            co_return;
        }
    } else {
        // The number is set before the fight scene is shown, so that the scene starts with this
        // level.
        game::LevelManager::Instance().currentLevel = level;
        // Decline challenge levels (110001 on) are played as the event plays them.
        const game::GameMode mode =
            level > game::PlayerDataHub::DeclineStartLevel ? game::GameMode::Event : game::GameMode::MainLine;
        if (game::PanelMgr::bCheckExist()) game::PanelMgr::Instance().ShowFightScene(mode, nullptr);
    }
    co_await engine::NextFrame();

    // idle adds up game seconds in which no shot could be taken; a guide step or a planned shot
    // sets it back to 0. steady counts ready frames in a row.
    float idle = 0;
    int steady = 0;
    int unfired = 0;
    bool resolved = true;
    const bool swapAllowed =
        std::find(m_options.noSwapLevels.begin(), m_options.noSwapLevels.end(), level) == m_options.noSwapLevels.end();
    // Allows one swap for each shot, so the bot cannot trade the two balls back and forth without
    // firing.
    bool swappedThisTurn = false;
    while (true) {
        game::GameLayer* layer = Layer();
        game::PlayerController* shooter = ShooterOf(layer);
        game::BoardState* board = game::BoardState::Current();
        if (!layer || !board) {
            engine::Log::Error(engine::Format("levelbot: level {0} did not start", level));
            break;
        }
        // The win is tested before the signs of a stuck level, so a level that was won is reported
        // as such even if the watchdog fired often on the way.
        if (layer->IsWinFinished()) {
            outcome.kind = LevelOutcome::Kind::won;
            outcome.score = board->score;
            outcome.stars = game::LevelManager::Instance().GetStars();
            break;
        }
        if (game::RevivePanelOpener::Offers() > revivesBefore) {
            co_await DeclineRevive(level);
            outcome.kind = LevelOutcome::Kind::failed;
            outcome.score = board->score;
            break;
        }
        // Three signs end the level: too many watchdog messages, a last shot that did not resolve,
        // or more than 30 game seconds without a chance to shoot.
        if (*m_watchdogFires >= kMaxWatchdogFires || !resolved || idle > kEntrySeconds) {
            engine::Log::Warning(engine::Format(
                "levelbot: level {0} stuck: {1} watchdog release(s), {2}, {3} s idle", level, *m_watchdogFires,
                resolved ? "the last shot resolved" : "the last shot did not resolve", idle));
            outcome.kind = LevelOutcome::Kind::stuck;
            break;
        }
        // Guides come before the readiness test, because a level waiting for its guide may not
        // become ready by itself.
        if (PassGuideStep()) {
            idle = 0;
            for (int i = 0; i < kSteadyFrames; ++i) co_await engine::NextFrame();
            continue;
        }
        const bool ready = layer->GetGameState() == game::GameState::Play && ReadyToShoot(layer, shooter);
        // One unready frame starts the count over. With kSteadyFrames at 15, the first 14 ready
        // frames wait and the shot is planned on the 15th.
        steady = ready ? steady + 1 : 0;
        if (!ready || steady < kSteadyFrames) {
            idle += engine::Time::deltaTime();
            co_await engine::NextFrame();
            continue;
        }
        idle = 0;

        // Sweep and Snapshot follow each other without a wait, so the reachable tiles and the
        // planned cells describe the same board.
        const std::vector<Aim> aims = Sweep(*shooter);
        const ShotPlanner plan = Snapshot(*board, *layer);
        const bool gemsAreGoal = board->levelMode == game::LevelMode::Collect;
        game::BaseBall* second = swapAllowed && !swappedThisTurn ? shooter->GetSecondBall() : nullptr;
        // -1 takes the second ball out of the choice: there is none, swapping is not allowed now,
        // or the ball has a skill whose effect its colour does not tell.
        const int colours[2] = {
            static_cast<int>(shooter->currentBall()->ballColorType),
            second && second->skillType == game::SkillType::None ? static_cast<int>(second->ballColorType) : -1};
        // Shots to tiles above the screen's top get lost in flight (a known flight fault): taken last.
        const float top = game::GameScreenLayout::GetTopLeftWorld(0).y - 0.2f;
        int bestAim = -1, bestBall = 0;
        // Lies far below the 1000 taken off for tiles above the top, so such a shot is still
        // chosen when there is no other.
        double best = -1e9;
        for (std::size_t i = 0; i < aims.size(); ++i) {
            for (int which = 0; which < 2; ++which) {
                // A second ball of the same colour would give the same result for a higher price,
                // so it is skipped.
                if (colours[which] < 0 || (which == 1 && colours[1] == colours[0])) continue;
                const auto o = plan.Simulate(aims[i].tile.row, aims[i].tile.column, colours[which]);
                // A swap costs a little: it is taken only when the second ball does better.
                const double v = ShotPlanner::Value(o, gemsAreGoal, aims[i].tile.row) -
                                 (aims[i].tile.position.y > top ? 1000.0 : 0.0) - (which == 1 ? kSwapCost : 0.0);
                // Strictly greater, so a tie keeps the earlier choice. A second ball that is
                // better by exactly kSwapCost does not bring about a swap.
                if (v > best) {
                    best = v;
                    bestAim = static_cast<int>(i);
                    bestBall = which;
                }
            }
        }
        // Either the sweep kept no aim or neither ball has a usable colour. Waiting would change
        // nothing on a board at rest, so the level ends here.
        if (bestAim < 0) {
            engine::Log::Error(engine::Format("levelbot: level {0}: no aim point reaches a tile", level));
            outcome.kind = LevelOutcome::Kind::stuck;
            break;
        }
        const Aim aim = aims[static_cast<std::size_t>(bestAim)];
        const int colour = colours[bestBall];
        {
            // Simulated once more for the log, as the loop above keeps the value and not the
            // outcome.
            const auto o = plan.Simulate(aim.tile.row, aim.tile.column, colour);
            engine::Log::Info(
                engine::Format("levelbot: level {0} shot {1}: {2} aims; tile {3},{4} colour {5} pops {6} "
                               "drops {7}{8}",
                               level, outcome.shots + 1, static_cast<int>(aims.size()), aim.tile.row, aim.tile.column,
                               colour, o.popped, o.dropped, bestBall == 1 ? " (swapped)" : ""));
        }
        if (bestBall == 1) {
            co_await Swap(*shooter);
            game::PlayerController* after = ShooterOf(Layer());
            // The shooter is looked up again, since frames have passed in Swap; -1 stands for no
            // current ball.
            const int now = after && after->currentBall() ? static_cast<int>(after->currentBall()->ballColorType) : -1;
            if (now != colour) {
                engine::Log::Warning(engine::Format(
                    "levelbot: level {0}: the swap brought colour {1}, not {2}; planning again", level, now, colour));
                ++outcome.swapsFailed;
            }
            ++outcome.swaps;
            swappedThisTurn = true;
            // The swapped ball must go through the full 15 steady frames again before the next
            // sweep.
            steady = 0;
            continue;  // plan again once the board is steady: the swapped ball is now the current one
        }
        // Fire reports through outcome.shots: a count that has not grown means that no ball left
        // the shooter.
        const int shotsBefore = outcome.shots;
        co_await Fire(*shooter, aim, outcome);
        swappedThisTurn = false;
        layer = Layer();
        if (outcome.shots == shotsBefore) {
            // The release fired nothing: try again, a few times.
            resolved = ++unfired < kMaxUnfired;
            // The first four empty releases in a row keep resolved true and the shot is planned
            // again. At the fifth, 5 < 5 is false, and the stuck test at the top of the loop ends
            // the level.
            continue;
        }
        unfired = 0;
        // Tells a finished turn, or a game that has left Play, from a Fire that ran out of time
        // with balls still moving. The latter ends the level as stuck on the next pass.
        resolved = layer && (layer->GetGameState() != game::GameState::Play ||
                             (layer->isTurnEndState && layer->IsBoardAtRest()));
    }
    // Declined: whatever the stand-in left waits for the next level's start.
    engine::Log::Info("levelbot: " + outcome.Line());
    std::printf("%s\n", outcome.Line().c_str());
    // The result line keeps its fixed form; the swaps go to the error stream.
    if (outcome.swaps > 0)
        std::fprintf(stderr, "levelbot: level %d: %d swap(s), %d brought another colour\n", outcome.level,
                     outcome.swaps, outcome.swapsFailed);
    std::fflush(stdout);
    m_outcomes.push_back(outcome);
    // The next level is entered from the home page, so the win panel and the popups after it are
    // cleared first.
    if (m_options.viaHome && outcome.kind == LevelOutcome::Kind::won) co_await WaitForHome(level);
}

// The counterpart of Press for the interface, using its own camera. The position is read at each
// call, so a release follows a button that has moved since the press.
void LevelBot::TapUI(engine::Transform* target, bool down) {
    const engine::Camera* camera = game::UILayers::ui_camera.get();
    if (!camera || !target) return;
    const Vector3 p = camera->WorldToScreenPoint(target->position());
    engine::InputEvent e;
    e.kind = down ? engine::InputEvent::Kind::MouseDown : engine::InputEvent::Kind::MouseUp;
    e.position = {p.x, p.y};
    engine::Input::QueueEvent(e);
}

engine::Coroutine LevelBot::EnterFromHome(int level, bool& entered) {
    // The result comes back through the reference, so the caller's variable must live until this
    // coroutine ends; PlayLevel awaits it in the same scope.
    entered = false;
    // The first run's loading screen has already entered level 1.
    if (InLevel() && game::LevelManager::Instance().currentLevel == level && Layer() && Layer()->level) {
        engine::Log::Info(engine::Format("levelbot: level {0} was entered by the loading screen", level));
        entered = true;
        co_return;
    }
    // page is assigned inside the loop's condition and keeps the last page seen. The test after
    // the loop tells a ready page from a wait that ran out.
    game::MainHomeUIPanel* page = nullptr;
    for (int frame = 0; frame < kMaxLaunchFrames && !HomeReady(page = game::MainHomeUIPanel::Instance()); ++frame)
        co_await engine::NextFrame();
    if (!HomeReady(page)) {
        engine::Log::Error(engine::Format("levelbot: no home page to enter level {0} from", level));
        co_return;
    }
    // The marker's placement and the list's first fill settle within a few frames.
    for (int i = 0; i < 10; ++i) co_await engine::NextFrame();
    // A popup over the page takes the taps: close it as a player would.
    for (int closes = 0; closes < kMaxPopupCloses; ++closes) {
        engine::Button* close = TopPopupClose();
        if (!close) break;
        engine::Log::Info("levelbot: closing the popup over home by " + close->gameObject()->name());
        // The popup may be gone a frame after the press; the Ref shows that, and the release is
        // then left out.
        engine::Ref<engine::Button> button(close);
        TapUI(close->transform(), true);
        co_await engine::NextFrame();
        if (button) TapUI(button->transform(), false);
        // Gives the popup time to close and the next one time to open before the search is
        // repeated.
        for (int i = 0; i < 60; ++i) co_await engine::NextFrame();
    }
    // Fetched again, because closing popups may have taken hundreds of frames.
    page = game::MainHomeUIPanel::Instance();
    game::LevelItem* node = ShownNode(page, level);
    // The page is not scrolled to find a level: a node out of view ends the attempt.
    if (!node) {
        engine::Log::Error(engine::Format("levelbot: level {0} has no node in view on the home page", level));
        co_return;
    }
    PrintHome(page);
    engine::Log::Info(engine::Format("levelbot: tapping the node of level {0}", level));
    TapUI(node->Img_level->transform(), true);
    co_await engine::NextFrame();
    // The node is looked up again before it is used. If the page has rebuilt or hidden it during
    // the frame, there is no release.
    if (ShownNode(game::MainHomeUIPanel::Instance(), level) == node) TapUI(node->Img_level->transform(), false);
    for (int frame = 0; frame < kMaxLaunchFrames; ++frame) {
        co_await engine::NextFrame();
        // The node opens the level's preview: press its Play once its opening has settled.
        auto* preview = game::PanelMgr::bCheckExist()
                            ? game::PanelMgr::Instance().GetPanel<game::EnterLevelPreviewPanel>()
                            : nullptr;
        // Presses at frames 19, 39, 59 and so on: the preview gets 20 frames between tries, and a
        // press that came too early is repeated.
        if (preview && frame % 20 == 19 && preview->ExBtn_paly &&
            preview->ExBtn_paly->gameObject()->activeInHierarchy()) {
            engine::Log::Info(engine::Format("levelbot: pressing Play on the preview of level {0}", level));
            TapUI(preview->ExBtn_paly->transform(), true);
            co_await engine::NextFrame();
            // The panel is compared with a fresh lookup before its button is touched again, as the
            // press may already have closed it.
            if (preview == game::PanelMgr::Instance().GetPanel<game::EnterLevelPreviewPanel>())
                TapUI(preview->ExBtn_paly->transform(), false);
            continue;
        }
        if (InLevel() && Layer() && Layer()->level) {
            // Arriving in another level counts as not entered, so PlayLevel does not play it under
            // the wrong number.
            entered = game::LevelManager::Instance().currentLevel == level;
            if (!entered)
                engine::Log::Error(engine::Format("levelbot: the tap started level {0}, not {1}",
                                                  game::LevelManager::Instance().currentLevel, level));
            co_return;
        }
    }
    engine::Log::Error(
        engine::Format("levelbot: the tap on level {0} started nothing (open:{1})", level, OpenPopups()));
}

// Leads the game from a won level back to a ready home page. If that fails, it logs the open
// popups and returns; EnterFromHome then waits for home again before the next level.
engine::Coroutine LevelBot::WaitForHome(int level) {
    game::MainHomeUIPanel* page = nullptr;
    for (int frame = 0; frame < kMaxLaunchFrames && !HomeReady(page = game::MainHomeUIPanel::Instance()); ++frame) {
        co_await engine::NextFrame();
        if (frame % 20 != 19) continue;  // a button is pressed every 20 frames
        // The win panel leads home by its Home button, or by its close where it offers the next level.
        auto* win =
            game::PanelMgr::bCheckExist() ? game::PanelMgr::Instance().GetPanel<game::WinLevelPanel>() : nullptr;
        // Stays null when there is nothing to press, and the loop then simply waits another 20
        // frames.
        engine::Button* leave = nullptr;
        if (win)
            leave = win->Btn_Home && win->Btn_Home->gameObject()->activeInHierarchy() ? win->Btn_Home.get()
                                                                                      : win->Btn_close.get();
        // After the win panel, a popup (the win streak, an offer of the home queue) waits for its close.
        if (!win) leave = TopPopupClose();
        // The win panel's close button was taken without a test, so null and inactive buttons are
        // sorted out here.
        if (leave && leave->gameObject()->activeInHierarchy()) {
            if (!win) engine::Log::Info("levelbot: closing the popup over home by " + leave->gameObject()->name());
            // Held across the frame between press and release, since leaving the panel may destroy
            // its button.
            engine::Ref<engine::Button> button(leave);
            TapUI(leave->transform(), true);
            co_await engine::NextFrame();
            if (button) TapUI(button->transform(), false);
        }
    }
    if (!HomeReady(page)) {
        engine::Log::Error(
            engine::Format("levelbot: level {0} won but the game did not go home (open:{1})", level, OpenPopups()));
        co_return;
    }
    // The same ten frames that EnterFromHome allows for the page to settle, so that PrintHome
    // reads its final state.
    for (int i = 0; i < 10; ++i) co_await engine::NextFrame();
}

}  // namespace tools
