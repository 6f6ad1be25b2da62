#pragma once
// The shooter at the bottom of a level: the queue of shooter balls on a track
// of 16 points, pointer aiming with a traced path of at most ten rays that
// bounce off the side walls, the aim line and target marker, the preview of the
// group a shot would complete, the helmets next to the target, firing and the
// queue's moves after each turn. It sits on the fight layer's "Player" object
// (queue balls on the layer "Player", left out of the trace) and is what the
// board controller reaches through PlayerControllerLink.
//
// The path bounces off the board's wall line (BoardState widthLeftMargin /
// widthRightMargin), the same line the flight folds back at, so the path shown
// is the path flown. Main thread only.

#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/board/BallColorType.h"
#include "game/board/LevelDataPair.h"
#include "game/board/PlayerControllerLink.h"
#include "game/board/TilePosition.h"
#include "game/framework/BaseGameComponent.h"
#include "game/framework/SkillType.h"

namespace engine {
class GameObject;
class TextRenderer;
class Transform;
}  // namespace engine

namespace game {

class AimLineController;
class BaseBall;
class BoardState;
class ColorBall;
class GameLayer;

enum class PlayerState { idle = 0, aim = 1 };

class PlayerController : public BaseGameComponent, public PlayerControllerLink {
    ENGINE_COMPONENT(PlayerController)
public:
    static constexpr int kTrackPoints = 16;
    static constexpr int kMaxQueue = 4;
    static constexpr float kMoveTime = 0.3f;
    static constexpr float kAimCancelHeight = 0.4f;
    static constexpr float kSwapPixels = 30;
    static constexpr const char* kBallPrefab = "Prefabs/Ball/BaseColorBall";
    static constexpr const char* kPlayerLayer = "Player";
    static constexpr const char* kReviveTrail = "Effect/perfab/bubble_shooter/Ef_fuHuo_trail";
    static constexpr const char* kReviveBoom = "Effect/perfab/bubble_shooter/Ef_fuHuo_boom";

    PlayerController() = default;
    PlayerController(const PlayerController& o) : BaseGameComponent(o) {}

    // --- fields, in declaration order ------------------------------------------------
    std::vector<engine::Ref<engine::Transform>> ballMovePoints;
    std::vector<engine::Vector3> leftMoveDirections;
    std::vector<engine::Vector3> rightMoveDirections;
    engine::Vector3 downPos;
    std::vector<engine::Ref<BaseBall>> shooterBalls;
    engine::Ref<engine::GameObject> shooter;
    bool hasEnergyBall = false;
    bool isBombFull = false;
    engine::Ref<GameLayer> gameLayer;
    engine::Vector3 shooterDir;
    engine::Ref<BaseBall> targetBall;
    bool inputLockStatus = false;
    engine::Ref<engine::TextRenderer> playerActionNumText;
    bool initFlag = false;
    bool isExchangeBallAnimation = false;
    bool isReviveAnimation = false;
    std::shared_ptr<LevelDataPair> level;
    float playerAngle = 0;
    PlayerState playerState = PlayerState::idle;
    engine::Vector2 targetPoint;
    engine::Ref<engine::GameObject> targetTopLine;
    int anmCount = 0;  // kept with the shooter's fields; the board's counter is GameLayer's
    bool needUpdateCurrentBallColor = false;
    engine::Vector3 m_vecLastClickPos{0, 0, -1};
    int currentBallrow = -1;
    int currentBallcol = -1;
    engine::Ref<BaseBall> temporaryBall;
    std::optional<TilePosition> targetTileInfo;
    engine::Ref<AimLineController> aimLineController;
    std::vector<engine::Vector3> _renderPoints;
    bool aimFlag = false;
    engine::Vector3 lineDirection;
    int maxReflectTimes = 10;
    std::vector<engine::Ref<BaseBall>> OpenHelmetBallList;
    BallColorType useSkillBallColorType = BallColorType::Red;
    SkillType useSkillBallType = SkillType::None;
    bool useSkillFlag = false;

    BaseBall* currentBall() const;
    BaseBall* GetSecondBall() const;

    // --- the input gate and the pointer --------------------------------------------
    bool CheckInputState() const;
    void InputLock(bool accepted) override { inputLockStatus = accepted; }
    void HandlePointerInput();

    // --- aiming (the path trace) -----------------------------------------------------
    void AimAtPointer();
    void GuideAim(engine::Vector3 worldPoint);
    void UpdateAimLine();
    void HideAim();
    void CancelAim() override;
    void ScaleQueueTo(float scale, float seconds) override;
    std::optional<engine::Vector3> CurrentBallPosition() const override;
    BaseBall* CurrentBallObject() const override { return currentBall(); }
    engine::Vector3 ShooterDirection() const override { return shooterDir; }
    // Hit points of at most `rays` rays from origin along direction, bouncing off the walls.
    std::vector<engine::Vector3> TraceAimPath(engine::Vector3 origin, engine::Vector3 direction, int rays);
    // The TargetTileInfo property: moves the current ball's registration to the new cell.
    void SetTargetTileInfo(std::optional<TilePosition> tile);
    // Clears the target without the property's side effects (the fired ball was placed).
    void SetTargetTileInfoIsNull() override { targetTileInfo.reset(); }
    void HighlightTargetGroup();
    void CheckHelmet(const TilePosition& tile);
    void CleanHelmet() override;
    std::optional<TilePosition> TargetTile() const override { return targetTileInfo; }
    engine::Vector3 LaunchDir() const;
    // The walls unfolded n times: the unit direction from start that reaches target after n bounces.
    static engine::Vector3 CalculateLaunchVector(int n, bool leftFirst, engine::Vector3 start, engine::Vector3 target,
                                                 float L, float R);

    // --- the queue -----------------------------------------------------------------------
    void ResetPlayer() override;
    void Init();
    void BuildMovePaths();
    BaseBall* AddShooterBall(bool initial);
    void SubShooterBall();
    void ExchangeBall();
    void GuideChangeBall() { ExchangeBall(); }
    void RefreshQueueColors();
    void FireCurrentBall();
    void GetNextBall() override;
    int ShooterBallCount() const override { return static_cast<int>(shooterBalls.size()); }
    void AddShooterBall() override { AddShooterBall(false); }
    void SetNeedUpdateCurrentBallColor() override { needUpdateCurrentBallColor = true; }
    std::optional<float> DownWarnHeight() const override;
    void UseSkill(SkillType skill);
    bool RestoreBallAfterSkill();
    void AddEnergyBall();
    void AddEnergySlotBall();
    void UpdateplayerActionNumText(int value, bool immediate);
    void OnReviveAddBall(int moves, SkillType skill);
    void PlayShooterAriseAnimation(std::function<void()> done) override;
    void ClearOpenHelmetBallList() override { OpenHelmetBallList.clear(); }

    void Awake() override;
    void Update() override;

protected:
    void RegisterEvents() override;

private:
    BoardState* Board() const;
    engine::Transform* FindBallsNode() const;
    engine::Transform* BallsNode() const;
    engine::Vector3 Point(int index) const;
    // A linear local path of kMoveTime through the track points, in order.
    void MoveThrough(BaseBall* ball, std::initializer_list<int> points);
    void MoveThrough(BaseBall* ball, int from, int to);
    BaseBall* SpawnShooterBall(bool initial, int index);
    void InitShooterBall();
    void CheckTrack();
    void ShowActionNum(int value);
    void OnNextBallReady();
    // The revive's trail from the world origin to the shooter, then its burst there.
    void PlayReviveTrail();
    // The level is won or its win is on its way (no revive then).
    bool WinUnderWay() const;
    bool IsPressOnShooter(engine::Vector3 screen) const;
    // The aim towards a world point (the current ball exists), then the line and the previews.
    void AimTowards(engine::Vector3 world);
    void ShowAim();
    void FindChildren();

    bool m_pressOnShooter = false;
    bool m_saidNoCamera = false;
    bool m_trackChecked = false;
    float m_shownActionNum = 0;
};

}  // namespace game
