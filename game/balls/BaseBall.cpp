/*
 * Carries a ball through its life: set-up from the pool, its place on the board, being hit,
 * eliminated or dropped, and the return to the pool. A hit goes through OnHit and EliminateEffect
 * to SetBallEliminate, which scores, feeds the meters and empties the tile, and then to Recycle. A
 * fall takes the board ball off at once, while a fresh copy from BallFactory does the visible
 * drop: BeginFall, UpdateFallBounce on each fixed step, then FinishFall. The isEliminate flag
 * makes elimination happen once per use, and Init clears it for the next. The kind predicates at
 * the end decide which of these steps apply to a ball.
 */
#include "game/balls/BaseBall.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <optional>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/RenderTweens.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "game/balls/BallFactory.h"
#include "game/balls/BallLinks.h"
#include "game/balls/DoubleColorFields.h"
#include "game/balls/special/KeyBall.h"
#include "game/board/BoardSearch.h"
#include "game/board/BoardState.h"
#include "game/board/GameScreenLayout.h"
#include "game/board/LevelManager.h"
#include "game/board/ScoreConstants.h"
#include "game/data/FeatureUnlockLevels.h"
#include "game/framework/CryptoRandom.h"
#include "game/framework/DebugLog.h"
#include "game/framework/GameEventBus.h"
#include "game/framework/GameEvents.h"
#include "game/framework/ObjectPool.h"
#include "game/framework/PooledObject.h"

namespace game {

using engine::Vector2;
using engine::Vector2Int;
using engine::Vector3;

namespace {

// The name is also the mark by which RemoveAllExpandCollider finds these children, so no other
// child of a ball may carry it.
constexpr const char* kExpandCollider = "ExpandCollider";
// Distances between neighbouring columns and rows in the ball's local space; AddExpandCollider
// turns tile offsets into positions with them.
constexpr float kColumnPitch = 0.51f;
constexpr float kRowPitch = 0.4488f;
constexpr float kExpandRadius = 0.27f;

// Drives only the look of a fall here (floor height and push); the choice of a tile in
// GetRandomNullTile draws from BoardState::Rng instead.
engine::RandomStream& Cosmetic() { return engine::Random::Stream(engine::RandomStreams::Cosmetic); }

const char* SkillChildName(SkillType skill) {
    switch (skill) {
        case SkillType::Bomb: return "Bomb";
        case SkillType::Rainbow: return "Rainbow";
        case SkillType::Thunderbolt: return "Thunderbolt";
        case SkillType::Rocket: return "Rocket";
        case SkillType::Javelin: return "Javelin";
        default: return "";
    }
}

// Tint of the energy-rocket spark by ball colour.
engine::Color RocketTint(BallColorType colour) {
    switch (colour) {
        case BallColorType::Red: return {1, 0.44705883f, 0.47843137f, 1};
        case BallColorType::Yellow: return {1, 0.98039216f, 0.2784314f, 1};
        case BallColorType::Green: return {0.5137255f, 1, 0.42745098f, 1};
        case BallColorType::Blue: return {0.30588236f, 0.75686276f, 0.99215686f, 1};
        case BallColorType::Purple: return {0.9607843f, 0.4862745f, 0.9607843f, 1};
        default: return {1, 0, 0, 1};
    }
}

int CurrentLevel() { return LevelManager::Instance().currentLevel; }

using K = BallType;
bool OneOf(BallType kind, std::initializer_list<BallType> kinds) {
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

}  // namespace

// Only the child's name is taken over. The cached component pointers belong to the source ball, so
// the copy has to find its own through CacheParts.
BaseBall::BaseBall(const BaseBall& o) : Component(o), ballImageChild(o.ballImageChild) {}

BaseBall::~BaseBall() = default;

void BaseBall::Awake() { CacheParts(); }

void BaseBall::Serialize(engine::PropertyVisitor& v) { v.Field("ballImage", ballImageChild); }

// May be null when no board is current, which is why its users here test the result.
BoardState* BaseBall::Board() { return BoardState::Current(); }

std::string BaseBall::BallSpritePath(BallColorType colour) {
    // The six defined colours are built once, on the first call, and indexed by enum value; a
    // value outside them gets its path built anew each time.
    static const std::array<std::string, 6> kPaths = [] {
        std::array<std::string, 6> paths;
        for (int c = 0; c < 6; ++c)
            paths[static_cast<std::size_t>(c)] =
                "Sprites/Atlas/Ball/Ball_" + BallColorName(static_cast<BallColorType>(c));
        return paths;
    }();
    const auto v = static_cast<int>(colour);
    if (IsDefinedColour(v)) return kPaths[static_cast<std::size_t>(v)];
    return "Sprites/Atlas/Ball/Ball_" + BallColorName(colour);
}

std::string BaseBall::TileName(int row, int column) { return std::to_string(row) + "_" + std::to_string(column); }

// Fills only what is still missing, so it can be called at any time, also before Awake. A ball
// without the named child keeps a null ballImage, and users of BallPicture must test for that.
void BaseBall::CacheParts() {
    if (!circleCollider) circleCollider = GetComponent<engine::CircleCollider2D>();
    if (!ballRigidbody) ballRigidbody = GetComponent<engine::Rigidbody2D>();
    if (!ballImage) {
        if (engine::Transform* child = transform()->Find(ballImageChild))
            ballImage = child->gameObject()->GetComponent<engine::SpriteRenderer>();
    }
}

engine::SpriteRenderer* BaseBall::BallPicture() {
    CacheParts();
    return ballImage.get();
}

// --- virtual operations ---------------------------------------------------------

void BaseBall::EliminateEffect(BaseBall* hitter) {
    if (isEliminate) return;
    // Read before AnimationBallCover runs, so the decision below rests on the cover the ball had
    // when it was hit.
    const BallCoverType cover = ballCoverType;
    AnimationBallCover();
    // These covers take the hit themselves.
    if (cover == BallCoverType::Leaf || cover == BallCoverType::SpiderWeb || cover == BallCoverType::Chain ||
        cover == BallCoverType::Chain2)
        return;
    // The neighbours are told while this ball still holds its tile; SetBallEliminate empties it
    // further down.
    if (BoardState* board = Board()) {
        for (BaseBall* neighbour : board->GetNeighbourBalls(row, column, 1)) neighbour->OnSideEliminate(this);
    }
    EliminateBall(hitter);
    // Kinds outside CanEliminateType, such as Wood or BlackHole, are not removed here; for them
    // the hit ends with EliminateBall.
    if (CanEliminateType()) {
        SetBallEliminate(false, true);
        Recycle();
    }
}

// Takes the ball off the board and lets a copy do the drop. Balloons and inactive balls ignore the
// call. Unless the fall is forced, a DragonBaby moves to another tile and a Bat2 cover flies the
// ball away instead.
void BaseBall::Fall(bool forceFall) {
    if (ballType == BallType::Balloon || !gameObject()->activeInHierarchy()) return;
    if (!forceFall) {
        if (ballType == BallType::DragonBaby) {
            // Emptied now because the coroutine first waits 0.1 seconds, and until then the board
            // would still count the ball as hanging here.
            if (BoardState* board = Board()) board->SetBall(row, column, nullptr);
            StartCoroutine(DragonBabyMoveToRandomTile());
            return;
        }
        if (ballCoverType == BallCoverType::Bat2) {
            SetBat2BallFly();
            return;
        }
    }
    // The range test needs Lock1 to Lock5 to stay consecutive in the enum.
    if (ballCoverType >= BallCoverType::Lock1 && ballCoverType <= BallCoverType::Lock5) UnlockRoundBall();
    if (auto* key = dynamic_cast<KeyBall*>(this)) key->UnlockLocksForAllBalls();
    gameObject()->SetActive(false);

    // A fall scores twice its kind's score x the multiplier of now, and feeds the
    // combo and the meters once (the board ball below); the falling copy only shows it.
    const bool scores = skillType == SkillType::None && !isEliminate;
    // Taken before leave(), whose SetBallEliminate calls AddCombo, so the ball is paid at the
    // multiplier from before its own combo. With a kind score of 10 and a multiplier of 3 that is
    // 2 * 10 * 3 = 60; a skill ball or one already eliminated gives 0.
    const int points = scores ? 2 * ScoreConstants::GetBallScore(ballType) * BallLinks::Board().GetComboCount() : 0;
    // Recycle comes last: the steps before it still use the ball's tile, cover and position.
    auto leave = [this] {
        AnimationBallCover();
        CloseCircleCollider();
        SetBallEliminate(true, true);
        Recycle();
    };
    // These two kinds drop no copy, so their score is shown here and not at the end of a fall.
    if (ballType == BallType::Key || ballType == BallType::Placeholder) {
        if (points > 0) ShowEliminateScore(points);
        leave();
        return;
    }

    // Becomes the copy's tile parameter: the plain colour by default, the tile's own parameter for
    // three kinds, and both colours in one number for DoubleColor2. Colour values 2 and 4 give 2 *
    // 100 + 4 = 204.
    int colourParam = static_cast<int>(ballColorType);
    const DoubleColorFields* two = DoubleColorFields::Of(this);
    if (ballType == BallType::ChangeBlackHole || ballType == BallType::Animal || ballType == BallType::Wood)
        colourParam = info.specialParam;
    else if (ballType == BallType::DoubleColor2 && two)
        colourParam = static_cast<int>(two->originalColor1) * 100 + static_cast<int>(two->originalColor2);

    TileInfo copyInfo(ballType, colourParam, BallCoverType::None);
    engine::GameObject* copyObject = BallFactory::CreateBall(copyInfo);
    BaseBall* copy = copyObject ? copyObject->GetComponent<BaseBall>() : nullptr;
    if (copy) {
        // The parameter of a DoubleColor carries one colour only, so both original colours are
        // written into the copy and its picture is refreshed.
        if (ballType == BallType::DoubleColor && two) {
            if (DoubleColorFields* copyTwo = DoubleColorFields::Of(copy)) {
                copy->ballColorType = two->originalColor1;
                copyTwo->secondColorType = two->originalColor2;
                copyTwo->UpdateColor();
            }
        }
        copy->transform()->SetPosition(transform()->position());
        copy->BeginFall();
        // Must follow BeginFall, which sets fallPoints to 0.
        copy->fallPoints = points;
    } else if (points > 0) {
        // Without a copy no fall will end, so the points are shown at once instead of being lost.
        ShowEliminateScore(points);
    }
    leave();
}

void BaseBall::FixedUpdate() {
    if (IsFall) UpdateFallBounce();
    // Hanging or waiting in the pool, its fixed steps do nothing until it falls or flies.
    else if (!InFlight()) SetFixedUpdatePaused(true);
}

// Brings a pooled ball back to a fresh, hanging state. The tile data in info has to be filled in
// first, because row and column are taken from it. BeginFall also starts with this and then
// overrides parts of it.
void BaseBall::Init() {
    // Lets the next Recycle count again.
    m_inPool = false;
    gameObject()->SetActive(true);
    isElfSelect = false;
    IsFall = false;
    row = info.row;
    column = info.column;
    CacheParts();
    isEliminate = false;
    ballCoverType = BallCoverType::None;
    GetCoverObject(BallCoverType::None);
    OpenCircleCollider();
    // The height at which a fall starts to bounce, drawn per ball so that falling balls do not all
    // land on one line. If the world y at height 0 were -5, the floor would lie between -3.1 and
    // -3.4.
    fallY = GameScreenLayout::GetLeftWorldAtHeight(0).y * Cosmetic().Range(0.62f, 0.68f);
    // Stops any fade left from the last use and makes every sprite opaque at once.
    FadeOut(1, 0);
    if (ballRigidbody) {
        // A falling copy back from the pool keeps nothing of its fall: a kinematic
        // body still moves by its velocity, and a shot would drift off its line.
        ballRigidbody->SetBodyType(engine::RigidbodyType2D::Kinematic);
        ballRigidbody->SetVelocity({0, 0});
        ballRigidbody->SetAngularVelocity(0);
        ballRigidbody->SetGravityScale(0);
    }
    eliminateOrder = 0;
    lastEliminateType = BallType::None;
    coveredBallType = BallType::None;
    // Only the list is emptied. The board's entries for these tiles are released by
    // SetRowColumn(-1, -1) in Recycle, which needs the list still filled.
    expandGrids.clear();
    // With no invisibility cover this takes off an effect left from the last use.
    SetInvisibility();
    if (ballType == BallType::BaseColor) {
        if (auto* first = GetComponentInChildren<engine::SpriteRenderer>(true)) first->SetSortingOrder(1);
    }
}

// A leaf takes the hit alone. Otherwise only the kinds in IsHitSpecialBall react to being touched;
// a plain coloured ball does nothing here.
void BaseBall::OnHit(BaseBall* hitter) {
    if (ballCoverType == BallCoverType::Leaf) AnimationBallCover();
    else if (IsHitSpecialBall()) EliminateEffect(hitter);
}

void BaseBall::BeginFall() {
    // Has to come first: it opens the collider, makes the body kinematic and clears IsFall, all of
    // which the lines below turn round.
    Init();
    bounceCount = 0;
    bounceMaxCount = 5;
    // The share of vertical speed kept at each bounce: half for most kinds, none for a stone.
    bounceDamping = ballType == BallType::Stone ? 0.0f : 0.5f;
    if (ballType == BallType::BaseColor) {
        if (auto* first = GetComponentInChildren<engine::SpriteRenderer>(true)) first->SetSortingOrder(0);
    }
    CloseCircleCollider();
    if (ballRigidbody) {
        ballRigidbody->SetBodyType(engine::RigidbodyType2D::Dynamic);
        auto& rng = Cosmetic();
        Vector2 dir;
        // Points outside the unit circle are drawn again, since the corners of the square would
        // make diagonal pushes more likely. For example (0.9, 0.8) gives 0.81 + 0.64 = 1.45 and is
        // rejected.
        do {
            dir = {rng.Range(-1.0f, 1.0f), rng.Range(-1.0f, 1.0f)};
        } while (dir.x * dir.x + dir.y * dir.y > 1.0f);
        const float length = std::sqrt(dir.x * dir.x + dir.y * dir.y);
        // A draw almost at the centre has no usable direction; it gives no push rather than a
        // division by nearly zero.
        dir = length > 0.00001f ? Vector2{dir.x / length, dir.y / length} : Vector2{};
        const float strength = rng.Range(0.5f, 2.5f);
        ballRigidbody->AddForce({dir.x * strength, dir.y * strength}, engine::ForceMode2D::Impulse);
        ballRigidbody->SetGravityScale(2.5f);
    }
    IsFall = true;
    // FixedUpdate may have paused itself while the ball was hanging, and the bounces are handled
    // there.
    SetFixedUpdatePaused(false);
    fallPoints = 0;
    // Marks the copy as eliminated, without score, so that a later EliminateEffect or
    // SetBallEliminate on it returns at once.
    SetBallEliminate(true, false);
}

void BaseBall::Recycle() {
    // A kind that recycles itself before the base elimination does it again counts once.
    if (!m_inPool) ++recycleCount;
    m_inPool = true;
    // Releases every tile that still points to this ball, so the board does not keep a pooled
    // ball. The row and column fields themselves keep their old values.
    SetRowColumn(-1, -1);
    PooledObject::ReturnToPool(gameObject());
}

// --- state ----------------------------------------------------------------------------

void BaseBall::SetBallEliminate(bool byFall, bool withScore) {
    if (isEliminate) return;
    isEliminate = true;
    if (skillType == SkillType::None && withScore) {
        BoardControllerLink& controller = BallLinks::Board();
        // Called before GetComboCount below, so a hit ball reads the multiplier after its own
        // combo call, unlike a falling one in Fall.
        controller.AddCombo();
        // A falling ball's score is shown when its fall ends.
        if (!byFall) ShowEliminateScore(ScoreConstants::GetBallScore(ballType) * controller.GetComboCount());
        SendEnergyExp(byFall);
        SkillBallAddExp(byFall);
    }
    BoardState* board = Board();
    // Emptied before RestoreHiddenBall below; in the other order this line would wipe out a ball
    // put back on the tile.
    if (board) board->SetBall(row, column, nullptr);
    // Spider and Bat act on a hit and on a fall alike, while the Elf ball is created only when the
    // ball did not fall.
    if (ballCoverType == BallCoverType::Spider) SpiderDown();
    else if (ballCoverType == BallCoverType::Bat) BatFlyAway();
    else if (ballCoverType == BallCoverType::Elf && !byFall)
        BallLinks::Board().CreateElfEffectBall(transform()->position());
    if (board && ballType == BallType::BaseColor && ballColorType == BallColorType::Red) ++board->taskCollectCount;
    if (!byFall && coveredBallType != BallType::None) RestoreHiddenBall();
    EliminateCallBack(byFall);
}

// Only falling balls without a skill feed the energy gauge, and not after a bomb shot, below the
// unlock level or while hasEnergyBall is true. The point is sent when the flight arrives, not when
// it starts.
void BaseBall::SendEnergyExp(bool byFall) {
    if (const BoardState* board = Board(); board && board->lastFireIsBomb) return;
    if (CurrentLevel() < FeatureUnlockLevels::energy_unLock) return;
    if (skillType != SkillType::None || !byFall) return;
    ShooterLink& shooter = BallLinks::Shooter();
    if (shooter.hasEnergyBall()) return;
    const Vector3 from = transform()->position();
    const Vector3 to = shooter.EnergyGaugePosition();
    BallLinks::Effects().ShowEnergyBallEffectPool({from.x, from.y}, {to.x, to.y},
                                                  [] { GameEventBus::Instance().Send(GameEvents::AddEnergySkill, 1); });
}

// The counterpart of SendEnergyExp for the bomb button, called from FinishFall, so its flight
// starts where the falling copy came to rest. With no button position there is no flight and no
// point.
void BaseBall::SendBombExp(bool byFall) {
    if (CurrentLevel() < FeatureUnlockLevels::bomb_unLock || !byFall || skillType != SkillType::None) return;
    ShooterLink& shooter = BallLinks::Shooter();
    if (shooter.isBombFull()) return;
    const std::optional<Vector3> button = shooter.BombButtonPosition();
    if (!button) return;
    const Vector3 from = transform()->position();
    BallLinks::Effects().ShowEnergyBallEffectPool({from.x, from.y}, {button->x, button->y},
                                                  [] { GameEventBus::Instance().Send(GameEvents::AddBombSkill, 1); });
}

// Here balls that were hit count and fallen ones do not, the reverse of the two methods above.
void BaseBall::SkillBallAddExp(bool byFall) {
    if (skillType != SkillType::None) return;
    ShooterLink& shooter = BallLinks::Shooter();
    if (!shooter.IsRocketCollecting() || !CanEnergyRocketType()) return;
    const int useSkin = shooter.RocketUseSkin();
    DebugLog::LogAtLevel("当前选中的的颜色是" + std::to_string(useSkin), DebugLogLevel::EM_DEBUGGER_LOG);
    if (byFall) return;
    // Skin 6 accepts every colour; a lower skin accepts the colour whose value is one less, so
    // skin 3 takes colour value 2.
    if (useSkin != 6 && useSkin != static_cast<int>(ballColorType) + 1) return;
    GameEventBus::Instance().Send(GameEvents::AddEnergyRocketBallSkill, 1, transform());
    const Vector3 from = transform()->position();
    const Vector3 to = shooter.RocketTextPosition();
    // The callback asks for the shooter again on arrival and does not capture the reference above,
    // because the shooter may be destroyed during the flight.
    BallLinks::Effects().ShowEnergyRocketBallEffectPool(
        {from.x, from.y}, {to.x, to.y}, [] { BallLinks::Shooter().OnRocketPointArrived(); }, RocketTint(ballColorType));
}

void BaseBall::ShowEliminateScore(int points) {
    if (!BallLinks::HasBoard()) return;
    const Vector3 p = transform()->position();
    BallLinks::Board().ShowEliminateScore(points, p.x, p.y);
}

// Runs on each fixed step of a fall and acts only when the ball is at or below its floor. The
// first five touches bounce it; the sixth ends the fall.
void BaseBall::UpdateFallBounce() {
    const Vector3 p = transform()->position();
    if (p.y > fallY) return;
    if (bounceCount < bounceMaxCount) {
        // Moves the floor down to where the ball is now. With the old floor at -3.2 and the ball
        // at -3.3, the next step could find it rising but still below -3.2, count another touch
        // and turn its speed downwards again.
        fallY = p.y;
        ++bounceCount;
        if (ballRigidbody) {
            const Vector2 v = ballRigidbody->velocity();
            // A speed of -8 with damping 0.5 becomes 4 upwards; the sideways speed is kept.
            ballRigidbody->SetVelocity({v.x, v.y * -bounceDamping});
        }
        return;
    }
    bounceCount = 0;
    IsFall = false;
    if (ballRigidbody) ballRigidbody->SetBodyType(engine::RigidbodyType2D::Static);
    BallLinks::PlaySound("Audios/Sound/ballFall");
    // The delayed calls can outlive the ball, so they hold a Ref and test it before use.
    engine::Ref<BaseBall> self(this);
    BoardControllerLink& controller = BallLinks::Board();
    controller.DelayCall(0, [self] {
        if (!self) return;
        const Vector3 at = self->transform()->position();
        BallLinks::Effects().ShowColorBallEliminateEffect(at.x, at.y, self->ballColorType);
    });
    controller.DelayCall(0.1f, [self] {
        if (self) self->FinishFall();
    });
}

// The score and the bomb flight use the ball's position, so both come before Recycle. The event
// goes out last, when the ball is already off the board.
void BaseBall::FinishFall() {
    if (fallPoints > 0) ShowEliminateScore(fallPoints);
    fallPoints = 0;
    SendBombExp(true);
    Recycle();
    GameEventBus::Instance().Dispatch(GameEvents::CheckEnergyExp);
}

// Places the ball on a tile, or takes it off the board when either number is negative. Placing
// does not empty the tiles held before, so a caller that moves a hanging ball must do that first,
// as Fall does for the DragonBaby.
void BaseBall::SetRowColumn(int r, int c) {
    BoardState* board = Board();
    // Removed on each call, since the extra colliders are built again below and would otherwise
    // pile up.
    RemoveAllExpandCollider();
    if (r >= 0 && c >= 0) {
        row = r;
        column = c;
        if (board) board->SetBall(r, c, this);
        // Entries are board coordinates with x as column and y as row, not offsets. For a ball at
        // column 4, row 2, the entry (5, 3) gives the offset (1, 1).
        for (Vector2Int extra : expandGrids) {
            if (board) board->SetBall(extra.y, extra.x, this);
            AddExpandCollider(extra.x - c, extra.y - r);
        }
    } else if (board) {
        for (Vector2Int extra : expandGrids)
            if (board->GetBall(extra.y, extra.x) == this) board->SetBall(extra.y, extra.x, nullptr);
        if (board->GetBall(row, column) == this) board->SetBall(row, column, nullptr);
    }
    gameObject()->SetName(TileName(r, c));
}

// Needs row to be set already, because the sideways shift depends on it. An odd row distance moves
// the collider by half a column: offset (1, 1) from a long row gives x = 1.5 * 0.51 = 0.765, from
// a short row 0.5 * 0.51 = 0.255. y is negated because row numbers grow downwards.
void BaseBall::AddExpandCollider(int dx, int dy) {
    float x = static_cast<float>(dx);
    if (dy % 2 != 0) x += IsLongRowOfBoard(row) ? 0.5f : -0.5f;
    engine::GameObject* child = engine::GameObject::Create(kExpandCollider);
    child->transform()->SetParent(transform(), false);
    child->transform()->SetLocalPosition({x * kColumnPitch, -static_cast<float>(dy) * kRowPitch, 0});
    child->AddComponent<engine::CircleCollider2D>()->SetRadius(kExpandRadius);
}

void BaseBall::RemoveAllExpandCollider() {
    const auto& children = transform()->children();
    for (int i = static_cast<int>(children.size()) - 1; i >= 0; --i) {
        engine::GameObject* child = children[static_cast<std::size_t>(i)]->gameObject();
        if (child->name() != kExpandCollider || child->IsDestroying()) continue;
        child->SetActive(false);  // destroyed at the end of the frame; no longer hit until then
        engine::Destroy(child);
    }
}

void BaseBall::UpdateColor(BallColorType colour) {
    ballColorType = colour;
    if (engine::SpriteRenderer* picture = BallPicture()) picture->SetSpritePath(BallSpritePath(colour));
}

void BaseBall::SetSkill(SkillType skill) {
    skillType = skill;
    if (skillTransform) {
        // Hides the display of an earlier skill, as the same display object is kept and used
        // again.
        for (engine::Transform* child : skillTransform->children()) child->gameObject()->SetActive(false);
    }
    engine::SpriteRenderer* picture = BallPicture();
    if (skill == SkillType::None) {
        if (picture) picture->gameObject()->SetActive(true);
        return;
    }
    gameObject()->SetActive(true);
    EnsureSkillDisplay();
    if (picture) picture->gameObject()->SetActive(false);
    if (!skillTransform) return;
    engine::Transform* shown = skillTransform->Find(SkillChildName(skill));
    if (!shown) {
        engine::Log::Warning(
            engine::Format("Ball {0}: the skill display has no child {1}", name(), SkillChildName(skill)));
        return;
    }
    shown->gameObject()->SetActive(true);
    // The bomb is shown as it stands; the other skills also start a looping idle animation if
    // their child has a skeleton.
    if (skill == SkillType::Bomb) return;
    if (engine::Transform* item = shown->Find("ItemSkill")) {
        if (auto* skeleton = item->gameObject()->GetComponent<engine::SkeletonAnimation>())
            skeleton->state().SetAnimation(0, "idle", true);
    }
}

// The display becomes a child of this ball and keeps the template's local placement. A missing
// template is logged and gives null, so callers must test the result.
engine::Transform* BaseBall::MakeDisplay(const engine::GameObject* original, const char* what) {
    if (!original) {
        engine::Log::Error(std::string("BaseBall: no ") + what + " display template; it is not shown");
        return nullptr;
    }
    return engine::Instantiate(original, transform(), false)->transform();
}

void BaseBall::EnsureSkillDisplay() {
    if (!skillTransform) skillTransform = MakeDisplay(BallLinks::Board().skillTemplate(), "skill");
}

// Two balls match if they share at least one colour, whatever their kinds. A single colour is
// entered twice, so one loop serves both cases: Red/Blue against Blue/Blue matches on Blue. Null
// matches nothing.
bool BaseBall::IsColorEqual(const BaseBall* other) const {
    if (!other) return false;
    auto coloursOf = [](const BaseBall* b) {
        std::array<BallColorType, 2> set{b->ballColorType, b->ballColorType};
        if (const auto* two = DoubleColorFields::Of(b)) set[1] = two->secondColorType;
        return set;
    };
    const auto mine = coloursOf(this), theirs = coloursOf(other);
    for (BallColorType a : mine)
        for (BallColorType b : theirs)
            if (a == b) return true;
    return false;
}

// Covers the ball's extra tiles too. Its own tiles are left out and a tile next to several of them
// is listed once; without a board the list is empty.
std::vector<Vector2Int> BaseBall::GetNeighborTilePos() const {
    std::vector<Vector2Int> own{{column, row}};
    own.insert(own.end(), expandGrids.begin(), expandGrids.end());
    std::vector<Vector2Int> out;
    const BoardState* board = Board();
    if (!board) return out;
    for (Vector2Int tile : own) {
        board->ForEachNeighbourCoord(tile.y, tile.x, 1, false, [&](Vector2Int p) {
            if (std::find(own.begin(), own.end(), p) != own.end()) return;
            if (std::find(out.begin(), out.end(), p) != out.end()) return;
            out.push_back(p);
        });
    }
    return out;
}

// Prefers tiles beside balls of this ball's colour, then tiles beside other balls, then the top
// row. Each list holds a node once, so a tile touching several balls is not drawn more often. Null
// means no tile was found.
engine::Transform* BaseBall::GetRandomNullTile() const {
    BoardState* board = Board();
    if (!board) return nullptr;
    std::vector<engine::Transform*> near, elsewhere;
    auto addOnce = [](std::vector<engine::Transform*>& list, engine::Transform* node) {
        if (node && std::find(list.begin(), list.end(), node) == list.end()) list.push_back(node);
    };
    for (BaseBall* candidate : board->GetBallsOnScreen(0)) {
        if (candidate == this) continue;
        auto& list = candidate->ballColorType == ballColorType ? near : elsewhere;
        for (Vector2Int p : board->GetNeighbourTiles(candidate->row, candidate->column))
            addOnce(list, board->GetTileNode(p.y, p.x));
    }
    auto& rng = BoardState::Rng();
    if (!near.empty()) return CryptoRandom::PickRandom(near, rng);
    if (!elsewhere.empty()) return CryptoRandom::PickRandom(elsewhere, rng);
    // Last resort: a free tile of the top row, never one that holds a ball.
    std::vector<engine::Transform*> top;
    BoardControllerLink& controller = BallLinks::Board();
    const int width = static_cast<int>(board->GetRowBalls(0).size());
    for (int c = 0; c < width; ++c) {
        if (!board->IsTileFree({c, 0}) || controller.IsBalloonTile(0, c)) continue;
        addOnce(top, board->GetTileNode(0, c));
    }
    return top.empty() ? nullptr : CryptoRandom::PickRandom(top, rng);
}

void BaseBall::CloseCircleCollider() {
    // Flag and collider change together here and in OpenCircleCollider; keep them in step.
    IsEntity = false;
    CacheParts();
    if (circleCollider) circleCollider->SetEnabled(false);
}

void BaseBall::OpenCircleCollider() {
    IsEntity = true;
    CacheParts();
    if (circleCollider) circleCollider->SetEnabled(true);
}

void BaseBall::FadeOut(float alpha, float seconds) {
    for (engine::SpriteRenderer* r : GetComponentsInChildren<engine::SpriteRenderer>(true)) {
        if (seconds <= 0) {
            // A fade still running would overwrite the alpha set on the next line.
            engine::Tweens::Kill(r);
            r->SetAlpha(alpha);
        } else {
            engine::DOFade(r, alpha, seconds);
        }
    }
}

engine::Transform* BaseBall::GetThisPosition() const {
    const BoardState* board = Board();
    return board ? board->GetTileNode(row, column) : nullptr;
}

// Moves the ball's board entry to a random tile and returns that tile's node. When none is found
// the ball is eliminated without score and pooled, so a caller that gets null must stop using it.
engine::Transform* BaseBall::TakeRandomTile() {
    engine::Transform* node = GetRandomNullTile();
    std::optional<Vector2Int> tile = node ? TileOfNode(node) : std::nullopt;
    if (!tile) {
        SetBallEliminate(true, false);
        Recycle();
        return nullptr;
    }
    gameObject()->SetName(TileName(tile->y, tile->x));
    // A tile at or past the row count needs a new row first: with 12 rows, numbered 0 to 11, row
    // 12 triggers it.
    if (BoardState* board = Board(); board && tile->y >= board->rows) BallLinks::Board().AddBottomRow();
    SetRowColumn(tile->y, tile->x);
    // Keeps the world position, so the ball does not jump and the caller can animate it to the
    // tile.
    transform()->SetParent(node, true);
    return node;
}

engine::Coroutine BaseBall::DragonBabyMoveToRandomTile() {
    co_await engine::WaitForSeconds(0.1f);
    if (!TakeRandomTile()) co_return;
    // Comes after the early return so that each count added here has a move whose completion takes
    // it off again.
    BallLinks::Board().AddAnmCount();
    engine::Ref<engine::SkeletonAnimation> skeleton(GetComponentInChildren<engine::SkeletonAnimation>(true));
    if (skeleton) {
        skeleton->state().SetAnimation(0, "fly1", false);
        skeleton->state().AddAnimation(0, "fly2", true, 0);
    }
    // The tile is now the parent, so local zero is its centre.
    engine::DOLocalMove(transform(), {0, 0, 0}, 0.8f).SetEase(engine::Ease::InOutSine).OnComplete([skeleton] {
        if (skeleton) skeleton->state().SetAnimation(0, "idle", true);
        BallLinks::Board().SubAnmCount();
    });
}

bool BaseBall::IsLongRowOfBoard(int r) {
    const BoardState* board = Board();
    return board ? board->IsLongRow(r) : (r % 2 == 0);
}

// Reads the tile from node names: "column_7" under "row_3" gives {7, 3}. Everything after the last
// underscore must be a number, so "column_7a" fails and is logged; a node without a parent gives
// nothing, silently.
std::optional<Vector2Int> BaseBall::TileOfNode(const engine::Transform* node) {
    auto numberAfterUnderscore = [](const std::string& name) -> std::optional<int> {
        const auto at = name.rfind('_');
        if (at == std::string::npos) return std::nullopt;
        const std::string_view digits = std::string_view(name).substr(at + 1);
        int value = 0;
        auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        if (ec != std::errc() || end != digits.data() + digits.size() || digits.empty()) return std::nullopt;
        return value;
    };
    if (!node || !node->parent()) return std::nullopt;
    auto c = numberAfterUnderscore(node->gameObject()->name());
    auto r = numberAfterUnderscore(node->parent()->gameObject()->name());
    if (!c || !r) {
        engine::Log::Error("BaseBall: tile node " + node->gameObject()->name() + " is not named row_{r}/column_{c}");
        return std::nullopt;
    }
    return Vector2Int{*c, *r};
}

// --- kind predicates ---------------------------------------------------------------------

bool BaseBall::HasBlockingCover() const { return BoardSearch::IsCoverTypeInSet(ballCoverType); }

bool BaseBall::CanFallType() const {
    return OneOf(ballType, {K::Stone, K::BlackHole, K::ChangeBlackHole, K::Candle, K::Lamp, K::RandomSkill});
}

// Kinds that EliminateEffect itself takes off the board. A new kind left out of this list stays in
// place after a hit unless its own code removes it.
bool BaseBall::CanEliminateType() const {
    return OneOf(
        ballType,
        {K::BaseColor,    K::Thunderbolt, K::Gem,         K::Stone,     K::Pot,         K::Cloud,       K::Arrows,
         K::WhiteBubble2, K::WhiteBubble, K::MagicBottle, K::Bangalore, K::ColorBottle, K::DoubleColor, K::DoubleColor2,
         K::Add,          K::ChangeColor, K::Question,    K::Pockets,   K::Candle,      K::Key,         K::Lamp,
         K::AirBubble,    K::Rune,        K::DragonBaby,  K::Slime,     K::AddOrSub,    K::ChangeAdd,   K::TimedBomb,
         K::Lava,         K::Snowman,     K::Snowball,    K::Firework,  K::Elfball,     K::Sub});
}

bool BaseBall::CanElfEliminateType() const {
    return CanEliminateType() && !OneOf(ballType, {K::Stone, K::Key, K::Lamp, K::AirBubble, K::Rune});
}

bool BaseBall::CanEnergyRocketType() const {
    return OneOf(ballType, {K::BaseColor, K::Gem, K::WhiteBubble2, K::WhiteBubble, K::DoubleColor, K::DoubleColor2,
                            K::ChangeColor, K::Question, K::DragonBaby, K::Elfball});
}

// A ball carries one cover at a time, and only these coloured kinds can receive one.
bool BaseBall::IsCanAddCover() const {
    if (isEliminate || ballCoverType != BallCoverType::None) return false;
    return OneOf(ballType, {K::BaseColor, K::DoubleColor, K::DoubleColor2, K::ChangeColor, K::Question});
}

bool BaseBall::CanRainbowChance() const {
    return ballType != BallType::BlackHole && ballType != BallType::ChangeBlackHole && ballType != BallType::Animal;
}

// Some covers and kinds hold a ball in any row. Otherwise only row 0 is fixed, and only with a
// real board controller and outside PolygonRotate mode.
bool BaseBall::IsFixedBall() const {
    if (ballCoverType == BallCoverType::Net || ballCoverType == BallCoverType::Rudder) return true;
    if (ballType == BallType::Cloud || ballType == BallType::Gravity) return true;
    if (row != 0 || !BallLinks::HasBoard()) return false;
    const BoardState* board = Board();
    return board && board->level().Mode != LevelMode::PolygonRotate;
}

// OnHit uses this for balls that react to a touch; a blocking cover shields them.
bool BaseBall::IsHitSpecialBall() const {
    if (HasBlockingCover()) return false;
    return OneOf(
        ballType,
        {K::Thunderbolt,     K::Pot,         K::Cloud,     K::Arrows,  K::MagicBottle, K::Bangalore, K::BlackHole,
         K::ChangeBlackHole, K::ColorBottle, K::Add,       K::Pockets, K::Wood,        K::Rune,      K::Slime,
         K::AddOrSub,        K::ChangeAdd,   K::TimedBomb, K::Lava,    K::Snowman,     K::Snowball,  K::RandomSkill,
         K::Firework,        K::Sub});
}

bool BaseBall::IsEarlyHitSpecialBall() const { return !HasBlockingCover() && ballType == BallType::RandomSkill; }

bool BaseBall::IsGeneralBall() const { return !HasBlockingCover() && BoardSearch::IsColouredType(ballType); }

bool BaseBall::IsSkillBall(const BaseBall* b) { return b && b->skillType != SkillType::None; }

bool BaseBall::IsEffectBall(const BaseBall* b) {
    // Null counts as an effect ball, so a true result does not mean the pointer can be used.
    if (!b) return true;
    return OneOf(b->ballType,
                 {K::Thunderbolt, K::Arrows, K::MagicBottle, K::Bangalore, K::Pockets, K::TimedBomb, K::Lava}) ||
           IsSkillBall(b);
}

// Both the kind and the class must fit. A ball whose class has the fields but whose kind is
// another gives null and is treated as single-coloured by IsColorEqual.
DoubleColorFields* DoubleColorFields::Of(BaseBall* ball) {
    if (!ball || (ball->ballType != BallType::DoubleColor && ball->ballType != BallType::DoubleColor2)) return nullptr;
    return dynamic_cast<DoubleColorFields*>(ball);
}

const DoubleColorFields* DoubleColorFields::Of(const BaseBall* ball) { return Of(const_cast<BaseBall*>(ball)); }

}  // namespace game
