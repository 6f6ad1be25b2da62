#pragma once
// The base of every ball on the board and in the shooter: kind, colour, cover,
// skill, tile, elimination and fall state, and the extra tiles of a large ball.
// The board controller drives a ball through the twelve virtual operations
// (declared first, in their slot order); the special kinds override them.
// A ball belongs to its pool for the life of the process; the board only
// refers to it. Main thread only.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/run/Coroutine.h"
#include "game/board/BallColorType.h"
#include "game/board/BallCoverType.h"
#include "game/board/BallType.h"
#include "game/board/TileInfo.h"
#include "game/framework/SkillType.h"

namespace engine {
class CircleCollider2D;
class GameObject;
class Rigidbody2D;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace game {

class BoardState;

class BaseBall : public engine::Component {
    ENGINE_COMPONENT(BaseBall)
public:
    BaseBall() = default;
    // A copy keeps the template's set-up only; its handles are found on its own object.
    BaseBall(const BaseBall& o);
    ~BaseBall() override;

    // --- virtual operations, in slot order ------------------------------------
    // Hit by an elimination, a skill or a reacting neighbour.
    virtual void EliminateEffect(BaseBall* hitter);
    // No longer hanging: a falling copy drops and this ball is recycled.
    virtual void Fall(bool forceFall);
    // The physics step: the bounce of a falling ball.
    void FixedUpdate() override;
    virtual void EliminateCallBack(bool byFall) {}
    // The kind's own elimination effect.
    virtual void EliminateBall(BaseBall* hitter) {}
    // Reset for reuse from the pool.
    virtual void Init();
    // Touched by a landing shot.
    virtual void OnHit(BaseBall* hitter);
    // Starts the physical fall of a falling copy.
    virtual void BeginFall();
    // The cover's removal effect.
    virtual void AnimationBallCover();
    // Sets the cover; returns its child of the cover display (or the display).
    virtual engine::GameObject* SetBallCover(BallCoverType cover);
    // Off the board and back to the pool.
    virtual void Recycle();
    // A neighbour was eliminated.
    virtual void OnSideEliminate(BaseBall* neighbour);

    // --- state -----------------------------------------------------------------
    void SetBallEliminate(bool byFall, bool withScore);
    void SetRowColumn(int row, int column);
    void UpdateColor(BallColorType colour);
    void SetSkill(SkillType skill);
    bool IsColorEqual(const BaseBall* other) const;
    // Tiles around the ball and its extra tiles, each once, none of its own (x = column, y = row).
    std::vector<engine::Vector2Int> GetNeighborTilePos() const;
    // A free tile to fly to, near a ball of this colour when there is one; nothing when none is free.
    engine::Transform* GetRandomNullTile() const;
    void ShowEliminateScore(int points);
    void CloseCircleCollider();
    void OpenCircleCollider();
    void RemoveAllExpandCollider();
    void FadeOut(float alpha, float seconds);
    engine::Transform* GetThisPosition() const;
    engine::Coroutine DragonBabyMoveToRandomTile();
    void SkillBallAddExp(bool byFall);
    void SendEnergyExp(bool byFall);
    void SendBombExp(bool byFall);
    void UpdateFallBounce();
    void FinishFall();

    // --- covers (BaseBallCovers.cpp) ------------------------------------------
    engine::GameObject* GetCoverObject(BallCoverType cover);
    void SetInvisibility();
    void ApplyInvisibilityState();
    void ShowBall();
    void HideBall();
    void ChangeShowHide();
    void SetBatBallFly();
    void SetBat2BallFly();
    void MoveToRandomTile(float seconds, BallCoverType cover);
    void MoveBat2ToRandomTile();
    void BatFlyAway();
    void Bat2FlyAway();
    engine::Coroutine SpiderBallChangePos();
    void SpiderDown();
    engine::Coroutine DarkCloudDeviceChangePos();
    void LockRoundBall();
    void UnlockRoundBall();
    void RestoreHiddenBall();

    // --- kind predicates ------------------------------------------------------------
    bool CanFallType() const;
    bool CanEliminateType() const;
    bool CanElfEliminateType() const;
    bool CanEnergyRocketType() const;
    bool IsCanAddCover() const;
    bool CanRainbowChance() const;
    bool IsFixedBall() const;
    bool IsHitSpecialBall() const;
    bool IsEarlyHitSpecialBall() const;
    bool IsGeneralBall() const;
    static bool IsSkillBall(const BaseBall* b);
    static bool IsEffectBall(const BaseBall* b);
    bool HasBlockingCover() const;

    // --- fields, in declaration order ---------------------------------------------
    TileInfo info;
    BallColorType ballColorType = BallColorType::Red;
    BallType ballType = BallType::BaseColor;
    BallCoverType ballCoverType = BallCoverType::None;
    BallCoverType saveCoverType = BallCoverType::None;
    engine::Ref<engine::SpriteRenderer> ballImage;
    engine::Ref<engine::Transform> originalPosition;
    SkillType skillType = SkillType::None;
    bool isEliminate = false;
    bool IsEntity = true;
    int row = -1;
    int column = -1;
    engine::Ref<engine::Transform> skillTransform;
    engine::Ref<engine::Transform> coverTran;
    bool isElfSelect = false;
    engine::Ref<engine::Rigidbody2D> ballRigidbody;
    engine::Ref<engine::CircleCollider2D> circleCollider;
    float fallY = 0;
    bool IsFall = false;
    int eliminateOrder = 0;
    BallType lastEliminateType = BallType::None;
    std::vector<engine::Vector2Int> expandGrids;
    int bounceCount = 0;
    int bounceMaxCount = 5;
    float bounceDamping = 0.5f;
    engine::Ref<engine::Transform> invisibility;
    engine::Ref<engine::Transform> invisibilityParticle;
    BallType coveredBallType = BallType::None;
    BallColorType coveredBallColorType = BallColorType::Red;
    BallCoverType coveredBallCoverType = BallCoverType::None;

    // The child that carries the ball picture (prefab field "ballImage").
    std::string ballImageChild = "Ball";

    void Awake() override;
    void Serialize(engine::PropertyVisitor& v) override;

    // Times the ball went back to its pool: a list that waits (an elimination run)
    // tells by it that a ball it holds has been reused since.
    uint32_t recycleCount = 0;
    // What a falling copy scores when its fall ends: twice its kind's score x the
    // multiplier of the shot that dropped it.
    int fallPoints = 0;

    // Scratch mark of the board's walks, so a ball on several tiles is taken once.
    uint32_t searchMark = 0;

    // The board of the level in play (nothing before a level is loaded).
    static BoardState* Board();
    // Asset path of a colour's ball picture.
    static std::string BallSpritePath(BallColorType colour);
    // Name of a tile's ball object: row "_" column.
    static std::string TileName(int row, int column);

protected:
    // Flying as a shot: its fixed steps move it (colour balls).
    virtual bool InFlight() const { return false; }
    void CacheParts();
    engine::SpriteRenderer* BallPicture();
    // A tile node's (row, column) from its name and its row node's name; nothing when they are not tile names.
    static std::optional<engine::Vector2Int> TileOfNode(const engine::Transform* node);

private:
    // Back in the pool since the last Init.
    bool m_inPool = false;
    static bool IsLongRowOfBoard(int row);
    void AddExpandCollider(int dx, int dy);
    // Flying somewhere: takes a random free tile and hangs under its node (still at
    // its old place); with none, leaves without score. The node, or nothing.
    engine::Transform* TakeRandomTile();
    // A copy of a display template under the ball; nothing (logged) without one.
    engine::Transform* MakeDisplay(const engine::GameObject* original, const char* what);
    void EnsureSkillDisplay();
    void EnsureCoverDisplay();
    // A cover's child in the cover display; nothing without a display.
    engine::Transform* CoverChild(const char* name) const;
    engine::SpriteRenderer* InvisibilityRenderer() const;
    // Solid and drawn, or dissolved away and not solid.
    void SetInvisibilityLook(bool solid);
    void PlayTrail();
    void StartBatFlight(BallCoverType cover);
    void FlyCoverCopyAway(const char* childName, bool setWing);
    void MoveCoverToNeighbour(BallCoverType cover);
};

}  // namespace game
