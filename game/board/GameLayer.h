#pragma once
// The in-level board controller: one object of the fight layer, reachable as
// GameLayer::Instance. It turns the loaded level into tile nodes and balls,
// owns the board's scene nodes (found by name under its object, see
// ChildPaths), the running-animation counter that orders every turn, the
// delayed calls, the per-level counters and the dressing of the board (the
// background, the top and bottom lines, the side walls).
//
// Geometry, board-local (under the tile node): tile pitch kColumnPitch, row
// pitch kRowPitch; a short row is one tile narrower and shifted by
// kShortRowShift, in the built rows and in rows added in play alike.
//
// One attempt at a time: "RetryGame" stops everything the previous attempt
// still had running (delayed calls, the win run, elimination runs, routines
// started on the layer, the tweens of its balls and nodes) without letting it
// complete, so nothing of it scores, lands or ends a turn in the new attempt.
// Timed work of an attempt therefore runs through DelayCall, the layer's own
// routines (StartCoroutine) or the tracked sequences.
//
// A turn: the shot lands (GameLayerTurn.cpp), its group goes and the unsupported
// balls fall (GameLayerFall.cpp), the board scrolls (GameLayerScroll.cpp), and
// once the board is at rest the turn ends; a watchdog ends a turn that stalls.
// The skills are in GameLayerSkills.cpp; later work is reached through seams that
// log once (GameLayerSeams.cpp); the
// shooter is reached through PlayerControllerLink. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/run/Coroutine.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "game/board/LevelDataPair.h"
#include "game/board/LevelMode.h"
#include "game/board/SelectedPreviewProp.h"
#include "game/board/TilePosition.h"
#include "game/framework/BaseGameComponent.h"
#include "game/framework/GameState.h"
#include "game/framework/SkillType.h"

namespace engine {
class GameObject;
class Prefab;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace game {

class BalloonBall;
class BaseBall;
class BasePanel;
class BoardState;
class GameUIPanelLink;
class ColorBall;
class PlayerControllerLink;

class GameLayer : public BaseGameComponent {
    ENGINE_COMPONENT(GameLayer)
public:
    static constexpr float kColumnPitch = 0.51f;
    static constexpr float kRowPitch = 0.4488f;  // 0.51 x 0.88
    static constexpr float kShortRowShift = 0.2448f;
    static constexpr float kTopLineAboveRow0 = 0.408f;
    static constexpr int kBalloonColumn = 5;  // the balloon starts on this tile of the last row
    static constexpr const char* kEndLineSprite = "Sprites/Atlas/Game/EndLine";
    static constexpr const char* kCloudLineSprite = "Sprites/Atlas/Game/EndTop_cloud";

    // The objects the layer finds under its own, by path.
    struct ChildPaths {
        static constexpr const char* background = "Background";
        static constexpr const char* levelInfoNode = "LevelSceneInfo";
        static constexpr const char* rotateNode = "LevelSceneInfo/RotateNode";
        static constexpr const char* tileNode = "LevelSceneInfo/RotateNode/TileNode";
        static constexpr const char* topEndLine = "LevelSceneInfo/TopLine";
        static constexpr const char* bottomEndLine = "BottomLine";
        static constexpr const char* leftWall = "LeftWall";
        static constexpr const char* rightWall = "RightWall";
        static constexpr const char* scoreLayer = "ScoreLayer";
        static constexpr const char* tempEffect = "TempEffect";
        static constexpr const char* player = "Player";
    };

    // One tile of PackageBallAndPosition.
    struct TileRecord {
        engine::Transform* tile = nullptr;
        engine::Vector2 position;  // board-local centre
        BaseBall* ball = nullptr;
        int row = 0;
        int column = 0;
    };

    GameLayer();
    // A copy keeps the set-up only (the template paths); it finds its own children.
    GameLayer(const GameLayer& o);
    ~GameLayer() override;

    // --- fields, in the controller's declaration order -------------------------
    bool speedUpBallAnimation = false;
    bool speedUpWinAnimation = false;
    engine::Ref<engine::Transform> ScoreLayer;
    std::vector<engine::Ref<engine::GameObject>> elfBallGos;
    std::vector<engine::Ref<engine::GameObject>> RocketBallGos;
    engine::Sequence winAnimationSequence;
    int winAnimationScoreCount = 0;
    int useball = 0;
    float rocketWaitTime = 0;
    std::vector<engine::Sequence> eliminateSequences;
    std::vector<engine::Ref<BaseBall>> ScrollScreenBalls;
    static inline int comboCount = 0;
    static inline engine::Ref<GameLayer> Instance;
    engine::Ref<engine::SpriteRenderer> backgroundSpriteRenderer;
    engine::Ref<engine::GameObject> topEndLine;
    engine::Ref<engine::GameObject> BottomEndLine;
    // The shooter's object; its component (PlayerControllerLink) comes with the shooter.
    engine::Ref<engine::GameObject> playerController;
    engine::Ref<engine::GameObject> leftGo;
    engine::Ref<engine::GameObject> rightGo;
    std::string levelTargetTip = "Prefabs/Game/LevelTargetTip";  // template asset
    engine::Ref<engine::Transform> levelInfoNode;
    engine::Ref<engine::Transform> tileNode;
    engine::Ref<engine::Transform> rotateNode;
    std::string skillTemplate = "Prefabs/Ball/SkillDisplay";  // template assets
    std::string coverTemplate = "Prefabs/Ball/CoverDisplay";
    engine::Ref<engine::Transform> TempEffect;
    engine::Ref<BaseBall> gravityBall;
    std::shared_ptr<LevelDataPair> level;
    // tilePositions: the board state's, see tilePositions().
    int adReviveTimes = 0;
    int adAddEnergyBallTimes = 0;
    int adAddBallTimes = 0;
    int lastPlayedLevel = 0;
    bool lastPlayResult = true;
    int failTime = 0;
    int failTimeInterval = 0;
    int anmCount = 0;
    bool needUpdateScroll = false;
    std::vector<engine::Ref<ColorBall>> whiteToColorBalls;
    std::vector<SelectedPreviewProp> m_listSelectedItem;
    std::vector<engine::Sequence> sequences;
    bool canGenerateBomb = true;
    int AddBall = 0;
    int AddBallTime = 0;
    bool AddBallAimSwitch = false;
    bool isTurnEndState = false;
    bool IsComboState = false;
    int maxRows = 9;
    int maxShowLine = 9;
    engine::Ref<engine::GameObject> balloonBall;  // the balloon is a board object of its own
    float BottomPivotHeight = 0.49f;
    engine::Tween playBallAriseAnimationTweener;
    int oldRow = 0;
    bool ScrollTweenFlag = false;
    bool fastDown = false;
    bool warnAni = false;
    bool ScrollTweenFail = false;
    std::vector<engine::Ref<BaseBall>> aimBalls;
    engine::Ref<engine::GameObject> bombPreview;
    engine::Ref<engine::GameObject> javelinPreview;
    engine::Ref<BaseBall> currentSkillBall;
    float previewInterval = 0;
    SkillType skillType = SkillType::None;
    engine::Ref<BaseBall> targetBall;
    engine::Ref<BasePanel> GameLayerUIPanel;

    // --- level start and board build --------------------------------------------
    // "RetryGame": ends the previous attempt and starts the level.
    void StartLevel(int levelNumber);
    // Loads and builds the level; false (logged, no board) when it cannot be played.
    bool InitLevel(int levelNumber);
    void BuildBoard();
    // The board's entry move; returns its duration. The callback runs 0.3 s before its end.
    float PlayBallAriseAnimation(std::function<void()> callback);

    // --- the running-animation counter and the delayed calls ----------------------
    int AddAnmCount();
    // Counter - 1; reaching 0 starts the fall check. Returns the counter after it.
    int SubAnmCount();
    // The counter; a negative one is logged, repaired to 0 and 0 returned.
    int getAnmCount();
    // Runs the action after the seconds as a sequence of this attempt.
    void DelayCall(float seconds, std::function<void()> action);
    // Kills every delayed call without completing it.
    void StopAllDelayCalls();
    // Starts the fall check (the counter is held while it runs).
    void CheckBallFall();

    // --- tiles ----------------------------------------------------------------------
    // The free tile next to (row, column) nearest to the world point, within 0.5.
    std::optional<TilePosition> GetTileInfo(engine::Vector2 point, int row, int column);
    // The row-0 tile nearest to the point (the later one on a tie), then GetTileInfo there.
    std::optional<TilePosition> GetTopLinEmptyTileInfo(engine::Vector2 point);
    engine::Transform* GetTileTransformByPos(int row, int column) const;
    // (column, row) from a tile node's name and its row node's name; (-1, -1) when they are not tile names.
    static engine::Vector2Int GetTilePosByTransform(const engine::Transform* tile);
    // Board-local centre of a tile of a row added in play.
    engine::Vector2 CalculatePosition(int row, int column) const;
    // Appends an empty row under the board (its nodes, positions and slots).
    void AddBottomRow();
    float GetLastRowHeight() const;
    std::vector<std::vector<TileRecord>> PackageBallAndPosition() const;
    // Board-local tile centres of the level in play (the board state's).
    std::vector<std::vector<engine::Vector2>>& tilePositions();
    // max(used rows, maxShowLine - 4).
    int GetRows() const;

    // --- state, combo, score ---------------------------------------------------------
    GameState GetGameState() const { return m_gameState; }
    // "UpdateGameState": ignored unless in Play; stores the state; a Win starts the win.
    void SetGameState(GameState state);
    void EnableAllUIEvent(bool on);
    static int GetComboCount() { return comboCount + 1; }
    void AddCombo() { IsComboState = true; }
    // End of turn and level start: the combo grows after an eliminating shot, else starts over.
    void ResetCombo();
    // On the next frame, while the layer is active: a floating score, added to the level score.
    void ShowEliminateScore(int score, float x, float y);
    // An elf effect waits at the point for the next fall check.
    void CreateElfEffectBall(engine::Vector3 position);
    BasePanel* m_GameLayerUIPanel();
    // Dispatches "RetryGame" with the level.
    void Testt(int levelNumber);
    void HideBanner();
    // GuideWayFinding levels move the balloon; the others report false to the callback.
    bool GuideWayFinding(std::function<void(bool)> callback);
    // The balloon of the level in play, or nothing.
    BalloonBall* Balloon() const;

    // --- dressing -----------------------------------------------------------------------
    void FitBackground();
    void PlaceTopLine();
    void PlaceBottomLine();
    // The one wall line: the walls' inner faces, the board's margins (the flight
    // and the launch direction) and what the aim trace bounces off.
    void PlaceSideWalls();
    static float PivotHeightFor(int columns, LevelMode mode);
    // x of the right wall line for a board of that width (the left one is its negative).
    static float WallLine(int columns);

    // --- shot landing and turn resolution (GameLayerTurn.cpp) ------------------------
    // The shot touched the ball at (row, column): it goes into the shooter's target tile.
    void FireUpdateBallPosition(ColorBall* ball, int row, int column);
    void BallCollisionTopLine(ColorBall* ball);
    // The match of a landed shot, the hits on its neighbours and then the fall check.
    void ResolveLandedBall(ColorBall* ball);
    // Once per shot: the once-per-turn steps, the next ball and the combo.
    void EndOfTurn();
    // Waits for the added balls to reach the shooter, fills the queue and ends the turn.
    void CheckAddBall();
    void ShootingFinishUpdateBallStatus();
    // The board is at rest: the counter 0, no elimination run, fall check or turn call
    // pending, no add-ball flight out, no balloon moving. The end of a turn waits for it.
    bool IsBoardAtRest() const;
    // Seconds a turn may go without progress before the watchdog releases it.
    static constexpr float kWatchdogSeconds = 6.0f;

    // --- elimination and falling (GameLayerFall.cpp) -----------------------------------
    // Eliminates the balls one after another, step seconds apart (1.5 s at most in all).
    void PlayEliminateBallAnimation(const std::vector<BaseBall*>& balls, BaseBall* cause, float step);
    void PlayEliminateBallAnimation(BaseBall* ball, BaseBall* cause, float step);
    // Drops every unsupported ball at once; returns how many fell.
    int FindBallFall();
    void ShakeBubble(BaseBall* ball, engine::Vector3 direction, float amplitude, float delay, float outTime,
                     float backTime);
    // The shake of the balls within three rings of a landed ball, then of the ball itself.
    void ShakeAroundLanded(BaseBall* ball, engine::Vector3 flight);
    void RunAfterFallEffects();
    void SendElfEffect(engine::GameObject* effect, float seconds, BaseBall* target);
    void LaunchEnergyRocket(engine::GameObject* effect, int index);
    void CreateRocketEffectBall(engine::Vector3 position);
    void RecordWhiteToColorBallPosition(engine::GameObject* ball);
    void MatchWhiteToColorBalls();
    static std::vector<engine::Vector3> GenerateRandomArcPath(int count, engine::Vector3 start, engine::Vector3 control,
                                                              engine::Vector3 target);
    static engine::Vector3 CalculateBezierPoint(float t, engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2,
                                                engine::Vector3 p3);

    // --- scrolling (GameLayerScroll.cpp) -------------------------------------------------
    // The row scroll after a fall check; returns its seconds.
    float UpdateScroll();
    // Moves the board by whole rows; returns its seconds. "ScrollMoveComplete" follows.
    float ScrollLevel(int rowDelta);
    // The slide of an auto-fall board once play begins, and its watch loop.
    void StartAutoFall() { ScrollTween(); }
    void ScrollTween();
    void CheckFailScrollTween();
    void autoFallNeedToPause();
    void autoFallNeedToResume();
    // FallSpeed clamped to 0.01..100 rows per second.
    static float AutoFallSpeed(float fallSpeed);

    // --- the win (GameLayerWin.cpp) -----------------------------------------------------
    // The win: the board clears, then the win run.
    void BeginWin();
    // GuideWayFinding levels: the balloon's win first; then the win run.
    void PlayBalloonWin();
    // The moves left fly off one by one, the k-th scoring k x 500; then FinishWin.
    void PlayWinAnimation();
    // Lands the balls in flight, scores the moves not launched, then FinishWin. Once.
    void SkipWinAnimation();
    // Scores every move left at once (the counter rising), takes them; the total added.
    int ScoreRemainingMoves();
    // Stars, the result and the meta progress; the win panel 0.3 s later. Once per level.
    void FinishWin();
    bool IsWinFinished() const { return m_winFinished; }
    // k x 500, saturated.
    static int WinBallPoints(int k);
    // 500 n (n + 1) / 2, saturated at the int range.
    static int64_t WinBonus(int n);

    // --- seams into later work (GameLayerSeams.cpp): each logs once and does nothing --
    // Logs once that a call reaches a Part not built yet.
    static void StandIn(const char* call, const char* what);

    // --- the level-start chain after the shooter has risen (GameLayerStart.cpp) ------
    // The target tip (input off while it shows), then the advertisement booster offer.
    void ShowLevelTargetTip();
    void OfferAdProps();
    // The boosters chosen for the level, in ascending id order.
    void ApplySelectedItems();
    void ReleaseNextSelectedItem(float delay);
    // Spends one unless free, then the booster's own part: 20004 one more shooter
    // ball, 20005 three more moves (20001 and 20002 acted in the props panel).
    // False when a paid booster could not be spent: it then does nothing.
    bool UseSelectedItem(const SelectedPreviewProp& item);
    void ShowLevelGuidance();
    // Input on; an auto-fall level starts its slide.
    void BeginPlay();
    // Shows the level target tip and runs done when it has gone; set by the shooter's side.
    static inline std::function<void(GameLayer& layer, std::function<void()> done)> s_showTargetTip;

    // --- skills (GameLayerSkills.cpp) ----------------------------------------------------
    // Drops the aim of a skill ball: the target tile, the marks and previews, the helmets.
    void CancelSkillAim(BaseBall* ball);
    // Marks (or shows the preview of) what the skill would take; ball is the aimed one or none.
    void PreviewSkillEffect(SkillType type, BaseBall* ball);
    // Empties aimBalls and hides every select highlight.
    void AimUnSelected();
    // A select highlight on every ball of aimBalls.
    void ShowAimSelection();
    // The landed Bomb, Rainbow, Thunderbolt or Javelin ball: its skill goes off. Always ends the turn.
    void ReleaseSkillBall(ColorBall* ball);
    void ReleaseBomb(BaseBall* skillBall);
    void UseJavelinSkill();
    void ReleaseRainbow(BaseBall* skillBall);
    void ReleaseThunderbolt(BaseBall* skillBall);
    // The shot rocket takes what its preview marked.
    void UseRocketSkill(ColorBall* ball);
    void PreviewSkillCoolingTime();
    // The two items of each of the level's item guides, once per guide.
    void GiveGuidanceItem(int levelNumber);
    // The rocket's cast from the ball along the direction: marks what it hits (air bubbles solid).
    void RocketCast(const BaseBall* current, engine::Vector3 direction);
    // An air bubble made solid or not (other kinds are left as they are).
    static void SetIsEntity(BaseBall* ball, bool solid);
    // The energy rocket's launcher (the shooter's side sets these): its turn step
    // after each resolved shot, and its launch animation when rockets go.
    static inline std::function<void()> s_energyRocketTurn;
    static inline std::function<void()> s_energyRocketLaunch;
    // Rainbow trails still flying.
    int RainbowTrailsInFlight() const { return m_rainbowTrails; }

    // The shooter, or the stand-in while there is none.
    PlayerControllerLink& Shooter();
    BoardState* Board() const;

    // Tests only: no live layer, the combo and the seams' log lines afresh.
    static void ResetForTests();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

protected:
    void RegisterEvents() override;

private:
    struct Links;

    void OnLayerStart();
    void FindChildren();
    // Stops what the previous attempt still has running, without completion.
    void EndAttempt();
    void ShowBattleBanner();
    void PlayLevelIntro();
    void ReportLevelStart();
    // Builds one tile (its node made already); a failure is logged and leaves the tile empty.
    void BuildTile(int row, int column, engine::Transform* node);
    engine::Coroutine LockRoundBalls();
    // The balloon on the last row's tile 5 (the nearest tile of that row without one), on the next frame.
    engine::Coroutine PlaceBalloon();
    static void ConnectLevelManager();
    engine::Transform* CreateRowNode(int row);
    engine::Transform* CreateTileNode(engine::Transform* rowNode, int column, engine::Vector2 at);
    const engine::GameObject* Template(std::shared_ptr<engine::Prefab>& slot, const std::string& path);

    // The rest of a fall check after its first 0.1 s: drop, scroll, after-fall effects.
    void SettleFallCheck(bool holdsCounter);
    void FinishFallCheck(bool holdsCounter);
    // Runs the action now for no seconds, else as a delayed call.
    void After(float seconds, std::function<void()> action);
    void LandingStep(ColorBall* ball);
    engine::GameObject* SkillPreview(SkillType type);
    // The tile a bomb or javelin centres on: the aimed ball, the row-0 tile by the preview, the landing tile.
    std::optional<engine::Vector2Int> SkillCentre(const BaseBall* landed);
    // A turn moved on: the watchdog starts counting again.
    void Progress() { ++m_progress; }
    void RunWatchdog(float dt);
    void WaitForAddedBalls(uint32_t attempt);
    void StepAutoFallWatch(uint32_t loop);
    void StartWarningBlink();
    GameUIPanelLink* UIPanel();
    void LaunchWinBall();
    void LandWinBall(std::size_t index);
    void ArriveWinBall(engine::GameObject* go, engine::Vector3 at);

    // One ball of the win run: its flight and where it goes.
    struct WinBall {
        engine::Ref<engine::GameObject> ball;
        engine::Tween flight;
        engine::Vector3 to;
        bool landed = false;
    };
    std::vector<WinBall> m_winBalls;
    engine::Vector3 m_winStart;
    bool m_winFinished = false;

    // Turn bookkeeping: fall checks and landings under way, the add-ball wait.
    int m_fallChecksPending = 0;
    int m_landingsPending = 0;
    bool m_waitingForAddBall = false;
    bool m_turnActive = false;
    bool m_candlesBurned = false;  // this shot's candles have burnt
    uint64_t m_progress = 0;
    uint64_t m_watchedProgress = 0;
    float m_stillSeconds = 0;
    uint32_t m_attempt = 0;  // bumped at every level start: older waits and loops end
    uint32_t m_watchLoop = 0;
    GameState m_gameState = GameState::Play;
    float m_bottomY = 0;  // world y of the board's bottom reference
    std::unique_ptr<Links> m_links;
    bool m_saidNoPreview = false;
    int m_rainbowTrails = 0;
    int m_landedRow = -1;
    int m_landedColumn = -1;
    std::shared_ptr<engine::Prefab> m_skillPrefab;
    std::shared_ptr<engine::Prefab> m_coverPrefab;
};

}  // namespace game
