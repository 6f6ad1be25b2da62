/*
 * Runs the fight layer: it finds or makes the scene nodes, starts and restarts levels, and serves
 * the balls and effects through two link objects. A RetryGame event leads to StartLevel, which
 * clears the old attempt, loads the level, builds the board, then resets the shooter and plays the
 * intro. The board is reached through `level`, which is empty after a failed load. Running
 * animations share one counter: when it falls to zero the fall check runs, and a pending scroll
 * waits for that same zero. Delayed calls are kept in a list so that a restart can stop them.
 */
#include "game/board/GameLayer.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/run/Scheduler.h"
#include "engine/tween/Tweens.h"
#include "game/balls/BallFactory.h"
#include "game/balls/BallLinks.h"
#include "game/balls/BaseBall.h"
#include "game/balls/ColorBall.h"
#include "game/balls/PoolManager.h"
#include "game/balls/effects/pools/EffectAnimation.h"
#include "game/balls/effects/pools/EffectBoard.h"
#include "game/balls/effects/texts/EliminateScore.h"
#include "game/balls/special/BalloonBall.h"
#include "game/board/BoardState.h"
#include "game/board/GameLayerHost.h"
#include "game/board/GameScreenLayout.h"
#include "game/board/LevelManager.h"
#include "game/board/PlayerControllerLink.h"
#include "game/framework/GameEventBus.h"
#include "game/framework/GameEvents.h"
#include "game/framework/ObjectPool.h"
#include "game/framework/PanelMgr.h"
#include "game/framework/PooledObject.h"

namespace game {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

// What the balls and the effects reach of the layer.
struct GameLayer::Links {
    // Forwards what the balls ask for to the layer. It holds a plain reference, which stays valid
    // because the layer itself owns this object through m_links.
    struct Balls final : BoardControllerLink {
        explicit Balls(GameLayer& l) : layer(l) {}
        void AddCombo() override { layer.AddCombo(); }
        int GetComboCount() override { return GameLayer::GetComboCount(); }
        void ShowEliminateScore(int score, float x, float y) override { layer.ShowEliminateScore(score, x, y); }
        void CreateElfEffectBall(Vector3 position) override { layer.CreateElfEffectBall(position); }
        void DelayCall(float seconds, std::function<void()> action) override {
            layer.DelayCall(seconds, std::move(action));
        }
        void AddAnmCount() override { layer.AddAnmCount(); }
        void SubAnmCount() override { layer.SubAnmCount(); }
        void AddBottomRow() override { layer.AddBottomRow(); }
        // Flying balls and cover copies hang under the temporary effects: a restart clears them.
        Transform* FlightParent() override { return layer.TempEffect ? layer.TempEffect.get() : layer.transform(); }
        const GameObject* skillTemplate() override { return layer.Template(layer.m_skillPrefab, layer.skillTemplate); }
        const GameObject* coverTemplate() override { return layer.Template(layer.m_coverPrefab, layer.coverTemplate); }
        bool IsBalloonTile(int row, int column) override {
            const BalloonBall* balloon = layer.Balloon();
            return balloon && balloon->IsOnTile(row, column);
        }
        int failTime() override { return layer.failTime; }
        int lastPlayedLevel() override { return layer.lastPlayedLevel; }
        void FireUpdateBallPosition(ColorBall* ball, int row, int column) override {
            layer.FireUpdateBallPosition(ball, row, column);
        }
        void BallCollisionTopLine(ColorBall* ball) override { layer.BallCollisionTopLine(ball); }
        void CheckBallFall() override { layer.CheckBallFall(); }
        GameLayer& layer;
    };

    struct Effects final : IEffectBoard {
        explicit Effects(GameLayer& l) : layer(l) {}
        Transform* TempEffect() override { return layer.TempEffect.get(); }
        Transform* ScoreLayer() override { return layer.ScoreLayer.get(); }
        Transform* LayerTransform() override { return layer.transform(); }
        GameState GetGameState() override { return layer.GetGameState(); }
        // Progress runs while this landing is still counted; the caller then gets the number left,
        // so with AddBall at 3 the result is 2, and the last landing gives 0.
        int LandAddBall() override {
            layer.Progress();
            return --layer.AddBall;
        }
        int GetAddBallTime() override { return layer.AddBallTime; }
        void SetAddBallTime(int moves) override { layer.AddBallTime = moves; }
        void ClearAddBall() override {
            layer.AddBall = 0;
            layer.AddBallTime = 0;
        }
        // Passes false for setGranted, while the level start passes true. Without a board the
        // moves are dropped.
        void AddActionNum(int moves) override {
            if (BoardState* board = layer.Board()) board->AddActionNum(moves, false);
        }
        GameLayer& layer;
    };

    explicit Links(GameLayer& l) : balls(l), effects(l) {}
    Balls balls;
    Effects effects;
    engine::Ref<BalloonBall> balloon;  // the component of balloonBall
};

namespace {

// Kills the tweens of every object in the tree, without completion.
void KillTweensInTree(GameObject* go) {
    // A tween may be bound to the object, its transform or one of its components, so all three are
    // killed before going down into the children.
    if (!go) return;
    engine::Tweens::Kill(go);
    engine::Tweens::Kill(go->transform());
    for (const auto& c : go->components()) engine::Tweens::Kill(c.get());
    for (Transform* child : go->transform()->children()) KillTweensInTree(child->gameObject());
}

// Walks from the last child to the first, so a child leaving the list while it is destroyed does
// not shift those still to visit. Children already being destroyed are skipped, and a null node
// does nothing.
void DestroyChildren(Transform* node) {
    if (!node) return;
    const auto& children = node->children();
    for (int i = static_cast<int>(children.size()) - 1; i >= 0; --i) {
        GameObject* child = children[static_cast<std::size_t>(i)]->gameObject();
        if (!child->IsDestroying()) engine::Destroy(child);
    }
}

// Back to its pool, when it came from one.
void ReturnToPool(GameObject* go) {
    if (!go) return;
    // An object that no pool takes back is only switched off, not destroyed.
    if (!PooledObject::ReturnToPool(go)) go->SetActive(false);
}

}  // namespace

GameLayer::GameLayer() = default;

// Copies the base and the three settings only. The nodes, the level, the counters and the links
// start at their defaults, and the copy makes its own links in Awake.
GameLayer::GameLayer(const GameLayer& o)
    : BaseGameComponent(o),
      levelTargetTip(o.levelTargetTip),
      skillTemplate(o.skillTemplate),
      coverTemplate(o.coverTemplate) {}

// Defined in this file because destroying m_links needs the full definition of Links above.
GameLayer::~GameLayer() = default;

// --- lifecycle ----------------------------------------------------------------------------

void GameLayer::Awake() {
    BaseGameComponent::Awake();
    Instance = this;
    // The nodes are found before the links are installed, so a ball or effect calling through them
    // already meets TempEffect, ScoreLayer and the rest.
    FindChildren();
    m_links = std::make_unique<Links>(*this);
    BallLinks::SetBoard(&m_links->balls, this);
    EffectBoard::Install(this, &m_links->effects);
    ConnectLevelManager();
}

void GameLayer::Start() { OnLayerStart(); }

void GameLayer::OnLayerStart() {
    Instance = this;
    FitBackground();
    engine::Tweens::SetCapacity(1000, 1000);
}

void GameLayer::OnDestroy() {
    BaseGameComponent::OnDestroy();
    if (m_links) EffectBoard::Uninstall(&m_links->effects);
    // Another layer may have taken Instance over in its own Awake or StartLevel, so it is cleared
    // only while it still points here.
    if (Instance.get() == this) Instance.reset();
}

void GameLayer::RegisterEvents() {
    // Without a level number in the event, the level manager's current level is started again.
    AddEvent(GameEvents::RetryGame,
             [this](EventArgs& args) { StartLevel(args.GetOr<int32_t>(0, LevelManager::Instance().currentLevel)); });
    AddEvent(GameEvents::UpdateGameState, [this](EventArgs& args) {
        // Sent as the state or as its number.
        const GameState state =
            args.Is<GameState>(0) ? args.Get<GameState>(0) : static_cast<GameState>(args.GetOr<int>(0, 0));
        SetGameState(state);
    });
}

void GameLayer::FindChildren() {
    Transform* self = transform();
    auto find = [self](const char* path) -> Transform* {
        Transform* t = self->Find(path);
        if (!t) engine::Log::Error(engine::Format("GameLayer: the fight layer has no \"{0}\"; built without it", path));
        return t;
    };
    auto object = [&find](const char* path) -> GameObject* {
        Transform* t = find(path);
        return t ? t->gameObject() : nullptr;
    };
    // The board's own nodes are made when missing, so the board still builds.
    auto node = [&find](const char* path, Transform* parent) -> Transform* {
        if (Transform* t = find(path)) return t;
        // Takes the last part of the path as the name: "a/b" gives "b". With no slash, rfind
        // returns npos, adding 1 wraps to 0, and the whole path is the name.
        const std::string_view name = std::string_view(path).substr(std::string_view(path).rfind('/') + 1);
        Transform* made = GameObject::Create(std::string(name))->transform();
        made->SetParent(parent, false);
        return made;
    };
    if (Transform* bg = find(ChildPaths::background))
        backgroundSpriteRenderer = bg->gameObject()->GetComponent<engine::SpriteRenderer>();
    // The order matters: each of these three nodes is the parent under which the next one is made
    // when it is missing.
    levelInfoNode = node(ChildPaths::levelInfoNode, self);
    rotateNode = node(ChildPaths::rotateNode, levelInfoNode.get());
    tileNode = node(ChildPaths::tileNode, rotateNode.get());
    topEndLine = object(ChildPaths::topEndLine);
    BottomEndLine = object(ChildPaths::bottomEndLine);
    leftGo = object(ChildPaths::leftWall);
    rightGo = object(ChildPaths::rightWall);
    ScoreLayer = find(ChildPaths::scoreLayer);
    TempEffect = node(ChildPaths::tempEffect, self);
    playerController = object(ChildPaths::player);
}

// What the board offers the level manager: a loaded level's mode, moves and queue size, and its score.
void GameLayer::ConnectLevelManager() {
    // Neither function captures the layer, so the level manager can keep and call them whatever
    // happens to this object. Each Awake sets them again.
    LevelManager::Services& services = LevelManager::Instance().services;
    services.startBoard = [](LevelDataPair& pair) {
        BoardState& board = *pair.levelData;
        board.levelMode = pair.levelInfo->Mode;
        board.AddActionNum(pair.levelInfo->ActionNumber, true);
        board.playerMaxBallCount = 2;
    };
    services.boardScore = [](const BoardState& board) { return board.score; };
}

// Falls back to the None link when there is no player object or it lacks the component, so callers
// can use the result without a check.
PlayerControllerLink& GameLayer::Shooter() {
    if (playerController) {
        if (auto* link = playerController->GetComponent<PlayerControllerLink>()) return *link;
    }
    return PlayerControllerLink::None();
}

// Null until a level has loaded and again after a failed load, so callers outside the level start
// check it first.
BoardState* GameLayer::Board() const { return level ? level->levelData.get() : nullptr; }

// Loads the prefab at the first request and keeps it in the slot. An empty path gives null; a load
// that yields nothing leaves the slot empty, so the next request tries again.
const GameObject* GameLayer::Template(std::shared_ptr<engine::Prefab>& slot, const std::string& path) {
    if (!slot && !path.empty()) slot = engine::Resources::Load<engine::Prefab>(path);
    return slot ? slot->templateRoot() : nullptr;
}

// --- level start ----------------------------------------------------------------------------

void GameLayer::EndAttempt() {
    // A restart ends the old attempt's runs without completing them: none scores,
    // lands or ends a turn in the new one.
    winAnimationSequence.Kill();
    // Drops the handle of the killed run, so nothing later acts on the old sequence.
    winAnimationSequence = {};
    for (auto& seq : eliminateSequences) seq.Kill();
    eliminateSequences.clear();
    StopAllCoroutines();
    // With no tween running, the walk over the pools and both node trees is skipped. Pooled balls
    // are walked on their own as well as the trees, and inactive ones are passed over.
    if (engine::Tweens::ActiveCount() > 0) {
        for (auto& [kind, pool] : PoolManager::Instance().ballDict) {
            if (!pool) continue;
            for (const auto& ball : pool->generatedPrefabs())
                if (GameObject* go = ball.get(); go && go->activeSelf()) KillTweensInTree(go);
        }
        if (levelInfoNode) KillTweensInTree(levelInfoNode->gameObject());
        if (TempEffect) KillTweensInTree(TempEffect->gameObject());
    }
    // The effects go back before the lists are cleared, since the lists are how this method
    // reaches them.
    for (auto& effect : elfBallGos) ReturnToPool(effect.get());
    for (auto& effect : RocketBallGos) ReturnToPool(effect.get());
    elfBallGos.clear();
    RocketBallGos.clear();
    whiteToColorBalls.clear();
    aimBalls.clear();
    m_rainbowTrails = 0;
    ScrollScreenBalls.clear();
    currentSkillBall.reset();
    targetBall.reset();
    speedUpWinAnimation = false;
    // The flight is stopped before the ball goes back, so it no longer moves a pooled object. A
    // ball that is already inactive is not returned a second time.
    for (WinBall& w : m_winBalls) {
        w.flight.Kill();
        if (engine::GameObject* go = w.ball.get(); go && go->activeSelf()) ReturnToPool(go);
    }
    m_winBalls.clear();
    m_winFinished = false;
    needUpdateScroll = false;
    AddBallAimSwitch = false;
    // No turn to end until the first shot (the shooter clears it when it fires).
    isTurnEndState = true;
    canGenerateBomb = true;
    // A flight of the old attempt that never landed no longer holds a turn.
    AddBall = 0;
    AddBallTime = 0;
    ++m_attempt;
    m_fallChecksPending = 0;
    m_landingsPending = 0;
    m_waitingForAddBall = false;
    m_turnActive = false;
    m_stillSeconds = 0;
    m_candlesBurned = false;
}

// Order matters here: tweens, delayed calls and pooled balls of the old attempt are dealt with
// before InitLevel builds new ones, and the shooter, the effects and the intro follow only once a
// board exists.
void GameLayer::StartLevel(int levelNumber) {
    Instance = this;
    // Set directly and not through SubAnmCount, which would run CheckBallFall on the old board on
    // reaching zero.
    anmCount = 0;
    if (rotateNode) rotateNode->SetLocalRotationZ(0);
    winAnimationScoreCount = 0;
    EndAttempt();

    // A delayed score looks up the board only when it runs, so one left over from the old attempt
    // would add its points to the new board.
    StopAllDelayCalls();
    balloonBall.reset();
    PoolManager::Instance().ResetPool();
    DestroyChildren(tileNode.get());

    // Written directly because SetGameState refuses any change once the state has left Play, as it
    // has after a win.
    m_gameState = GameState::Play;
    if (!InitLevel(levelNumber)) {
        // Home once the entry that sent "RetryGame" has finished, unless a level started meanwhile.
        engine::Ref<GameLayer> self(this);
        Invoke(
            [self] {
                if (self && !self->level && self->gameObject()->activeInHierarchy())
                    PanelMgr::Instance().ShowMainScene(false);
            },
            0);
        // Without a level nothing below runs: no panel event, no shooter reset, no intro and no
        // level start report.
        return;
    }

    // Killing the tween does not complete it, so the scroll flags are lowered by hand.
    if (levelInfoNode) engine::Tweens::Kill(levelInfoNode.get());
    ScrollTweenFlag = false;
    fastDown = false;
    ScrollTweenFail = false;
    if (playerController) {
        if (Transform* warn = playerController->transform()->Find("DownWarn")) warn->gameObject()->SetActive(false);
    }
    if (bombPreview) bombPreview->SetActive(false);
    if (javelinPreview) javelinPreview->SetActive(false);

    GameEventBus::Instance().Dispatch(GameEvents::RetryGameUIPanel);

    Shooter().ResetPlayer();
    if (EffectAnimation* fx = EffectAnimation::Instance.get()) fx->ResetAllEffect();
    DestroyChildren(TempEffect.get());
    Shooter().ClearOpenHelmetBallList();

    PlayLevelIntro();
    ReportLevelStart();
}

bool GameLayer::InitLevel(int levelNumber) {
    // Comes first so that the banner height is settled before the background, the lines and the
    // walls are placed.
    ShowBattleBanner();
    adAddEnergyBallTimes = 0;
    adAddBallTimes = 0;
    adReviveTimes = 0;

    LevelManager& manager = LevelManager::Instance();
    const bool loaded = manager.SetLevel(levelNumber);
    // A failed load empties the layer's level too, so the previous level's board is not used by
    // mistake.
    level = loaded ? manager.level : nullptr;
    if (!level || !level->levelInfo || !level->levelData || level->levelInfo->Rows < 1 ||
        level->levelInfo->Columns < 1) {
        engine::Log::Errorf("GameLayer: level {0} {1}; no board, back home", levelNumber,
                            loaded ? "has no rows or no columns" : "could not be loaded");
        // Both references are dropped, so neither the layer nor the manager keeps a level that
        // cannot be played. The deferred return home in StartLevel relies on `level` being empty.
        level.reset();
        manager.level.reset();
        return false;
    }
    // The random colour changes are drawn and the factory is given the level before BuildBoard
    // runs.
    level->levelData->Reset();
    BallFactory::SetLevel(*level->levelInfo);

    BuildBoard();
    FitBackground();
    PlaceTopLine();
    PlaceBottomLine();
    PlaceSideWalls();

    oldRow = GetRows();
    // The board looks its tiles up by name under this node. Each load brings a new board state, so
    // the node has to be handed over every time.
    level->levelData->tileNode = tileNode;
    GameEventBus::Instance().Send(GameEvents::SetEnergyRocket, level->levelInfo->LevelNumber);
    return true;
}

void GameLayer::ShowBattleBanner() {
    GameLayerHost& host = GameLayerHost::Get();
    // The banner starts once the passed level reaches the opening level: with an opening level of
    // 10, a player at 9 gets none and one at 10 may.
    if (host.MaxPassedLevel() < host.BannerOpenLevel() || host.SkipVideo() || host.AdsRemoved()) return;
    if (!host.IsCanShowBanner()) {
        GameScreenLayout::bannerHeight = 0;
        engine::Log::Info("AdMediationManager.Instance.IsCanShowBanner = false");
        return;
    }
    host.ShowBanner();
    // Banner heights are in density-independent units, of which 160 make an inch. At 320 dpi the
    // density is 2, so a height of 50 becomes 100 pixels.
    const float density = engine::Screen::dpi() / 160.0f;
    const float height = host.BannerHeight();
    GameScreenLayout::bannerHeight = height * density;
    engine::Log::Infof("Banner height {0}, density {1}, screen height {2}, dpi {3}", height, density,
                       engine::Screen::height(), engine::Screen::dpi());
}

void GameLayer::HideBanner() {
    GameLayerHost& host = GameLayerHost::Get();
    // With no banner really on show, neither the host nor the stored height is touched.
    if (!host.IsRealShowBanner()) return;
    host.HideBanner("BattleUI");
    GameScreenLayout::bannerHeight = 0;
}

void GameLayer::PlayLevelIntro() {
    engine::Ref<GameLayer> self(this);
    // The balls rise first, then the shooter, then the target tip shows. Each step checks the
    // reference, as the layer may be gone by the time the animation ends.
    PlayBallAriseAnimation([self] {
        if (!self) return;
        self->Shooter().PlayShooterAriseAnimation([self] {
            if (self) self->ShowLevelTargetTip();
        });
    });
    // Runs at once, without waiting for the intro. With the flag false, ResetCombo takes its
    // zeroing branch, so the count starts at 0 and the combo skill is told -1.
    IsComboState = false;
    ResetCombo();
}

void GameLayer::ReportLevelStart() {
    GameLayerHost& host = GameLayerHost::Get();
    const int32_t current = LevelManager::Instance().currentLevel;
    host.ReportEnterLevel(current);
    host.ProgressionStart("Level", host.LevelDisplayText(current), host.LevelRangeLabel(current));
    if (host.InEventMode()) {
        // Counted from the host's start level: level 105 with a start of 100 is reported as 5.
        const int32_t n = current - host.DeclineStartLevel();
        host.LogEvent("DeclineLevelStart", std::to_string(n));
        host.DesignEvent("DeclineLevelStart:" + std::to_string(n));
    }
}

// Goes through the event and not straight to StartLevel, so other listeners to RetryGame hear it
// too.
void GameLayer::Testt(int levelNumber) { GameEventBus::Instance().Send(GameEvents::RetryGame, levelNumber); }

// --- the counter and the delayed calls -------------------------------------------------------

int GameLayer::AddAnmCount() { return ++anmCount; }

// Each call should match an earlier AddAnmCount. The call that brings the count to zero runs
// CheckBallFall, which can start new animations, so the count is read again for the result and may
// be above zero.
int GameLayer::SubAnmCount() {
    --anmCount;
    if (getAnmCount() == 0) CheckBallFall();
    return getAnmCount();
}

// Reading also repairs: a count of -1 is logged and set back to 0. An unmatched SubAnmCount at
// zero therefore still counts as reaching zero and runs the fall check.
int GameLayer::getAnmCount() {
    if (anmCount < 0) {
        engine::Log::Error("异常的anmCount:" + std::to_string(anmCount));
        anmCount = 0;
    }
    return anmCount;
}

// Even a delay of 0 goes through a tween sequence, so the action can still be cancelled by
// StopAllDelayCalls before it runs.
void GameLayer::DelayCall(float seconds, std::function<void()> action) {
    engine::Sequence seq = engine::Tweens::NewSequence().SetLink(this);
    seq.AppendInterval(seconds).AppendCallback(std::move(action));
    // Kept so that StopAllDelayCalls can reach it. From the 65th entry on, each new call also
    // sweeps out the finished ones; calls still waiting stay, even beyond 64.
    sequences.push_back(seq);
    // Finished calls leave the list as it grows.
    if (sequences.size() > 64)
        sequences.erase(
            std::remove_if(sequences.begin(), sequences.end(), [](const engine::Sequence& s) { return !s.IsActive(); }),
            sequences.end());
}

void GameLayer::StopAllDelayCalls() {
    for (auto& seq : sequences) seq.Kill();
    sequences.clear();
}

// --- state, combo, score ------------------------------------------------------------------------

void GameLayer::SetGameState(GameState state) {
    // The first state to replace Play stands: a Win after a loss is ignored, and a second Win does
    // not run BeginWin again. StartLevel puts Play back.
    if (m_gameState != GameState::Play) return;
    m_gameState = state;
    if (state == GameState::Win) BeginWin();
}

void GameLayer::EnableAllUIEvent(bool on) {
    Shooter().InputLock(on);
    if (PanelMgr::bCheckExist()) PanelMgr::Instance().EnableUIEventSystem(on);
}

// Does more than reset: with IsComboState set and a count of 2 it goes to 3 and sends 1; with the
// flag clear it goes to 0 and sends -1.
void GameLayer::ResetCombo() {
    if (IsComboState) {
        ++comboCount;
        GameEventBus::Instance().Send(GameEvents::AddComboSkill, 1);
    } else {
        comboCount = 0;
        GameEventBus::Instance().Send(GameEvents::AddComboSkill, -1);
    }
}

void GameLayer::ShowEliminateScore(int score, float x, float y) {
    if (!gameObject()->activeInHierarchy()) return;
    engine::Ref<GameLayer> self(this);
    // The popup and the points wait for the delayed call. A restart that stops the call drops
    // both.
    DelayCall(0, [self, score, x, y] {
        GameLayer* layer = self.get();
        if (!layer) return;
        if (EffectAnimation* fx = EffectAnimation::Instance.get()) {
            if (EliminateScore* popup = fx->ShowScoreText(score, x, y)) {
                if (layer->ScoreLayer) popup->transform()->SetParent(layer->ScoreLayer.get(), true);
                popup->transform()->SetLocalScale(Vector3::zero());
            }
        }
        // Kept outside the popup branch, so the points count even when no effect object or popup
        // is available.
        if (BoardState* board = layer->Board()) board->AddScore(score);
    });
}

void GameLayer::CreateElfEffectBall(Vector3 position) {
    EffectAnimation* fx = EffectAnimation::Instance.get();
    GameObject* effect = fx ? fx->ShowElfCoverEffect(position.x, position.y) : nullptr;
    // Remembered so that EndAttempt can return the effect to its pool if the level restarts.
    if (effect) elfBallGos.emplace_back(effect);
}

// Looks the panel up on first need and keeps it. The result is null while there is no panel
// manager or the panel is not found.
BasePanel* GameLayer::m_GameLayerUIPanel() {
    if (!GameLayerUIPanel && PanelMgr::bCheckExist())
        GameLayerUIPanel = PanelMgr::Instance().GetPanelById("GameUIPanel");
    return GameLayerUIPanel.get();
}

// With an active balloon in a way-finding level, the callback is handed over to the balloon.
// Otherwise it is called here at once with false, so the caller still gets an answer.
bool GameLayer::GuideWayFinding(std::function<void(bool)> callback) {
    const bool wayFinding = level && level->levelInfo && level->levelInfo->Mode == LevelMode::GuideWayFinding;
    if (BalloonBall* balloon = wayFinding ? Balloon() : nullptr) return balloon->FindRoadAndMove(std::move(callback));
    if (callback) callback(false);
    return false;
}

BalloonBall* GameLayer::Balloon() const {
    GameObject* go = balloonBall.get();
    // An inactive balloon counts as none, so its tiles are not reported as taken.
    if (!go || !go->activeInHierarchy()) return nullptr;
    // Asked for every tile of a search: the component is looked up once per balloon object.
    if (!m_links) return go->GetComponent<BalloonBall>();
    engine::Ref<BalloonBall>& cached = m_links->balloon;
    // Looked up again when the cached component is gone or belongs to another object, as after a
    // restart brings a new balloon.
    if (!cached || cached->gameObject() != go) cached = go->GetComponent<BalloonBall>();
    return cached.get();
}

// --- every frame ------------------------------------------------------------------------------------

void GameLayer::Update() {
    const float dt = engine::Time::deltaTime();
    PreviewSkillCoolingTime();
    if (speedUpWinAnimation && engine::Input::GetMouseButton(0)) SkipWinAnimation();
    if (m_gameState == GameState::Play) {
        // Only time spent in Play counts towards the duration; frames after a win or a loss add
        // nothing.
        if (BoardState* board = Board()) board->AddDuration(dt);
    }
    // A scroll asked for during animations stays pending and runs in the first frame that finds
    // the counter at zero.
    if (getAnmCount() == 0 && needUpdateScroll) {
        UpdateScroll();
        needUpdateScroll = false;
    }
    RunWatchdog(dt);
}

}  // namespace game
