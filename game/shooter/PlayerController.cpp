// The shooter's input gate, pointer handling, aiming, the path trace, the
// target tile, the group preview, the helmets and the launch direction.
#include "game/shooter/PlayerController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/EventSystem.h"
#include "game/balls/BaseBall.h"
#include "game/balls/effects/pools/EffectAnimation.h"
#include "game/board/BoardSearch.h"
#include "game/board/BoardState.h"
#include "game/board/GameLayer.h"
#include "game/board/LevelManager.h"
#include "game/framework/GameEventBus.h"
#include "game/framework/GameEvents.h"
#include "game/framework/PanelMgr.h"
#include "game/framework/UILayers.h"
#include "game/shooter/AimLineController.h"
#include "game/shooter/EnergySkill.h"
#include "game/shooter/ShooterBallLink.h"
#include "game/startup/LaunchStandIns.h"

namespace game {

using engine::Transform;
using engine::Vector2;
using engine::Vector3;

namespace {

EffectAnimation* Effects() { return EffectAnimation::Instance.get(); }

void HideTargetMarker() {
    if (EffectAnimation* fx = Effects()) fx->CancelAimBallEffect();
}

void MoveTargetMarker(const TilePosition& tile) {
    if (EffectAnimation* fx = Effects()) fx->AimBallEffectSetPosition(tile.position.x, tile.position.y, 0);
}

// With a finger down the UI test needs that finger's id; the call without an id serves the mouse.
bool PointerOverUi() {
    if (engine::Input::touchCount() > 0)
        return engine::EventSystem::IsPointerOverGameObject(engine::Input::GetTouch(0).fingerId);
    return engine::EventSystem::IsPointerOverGameObject();
}

}  // namespace

// --- set-up -----------------------------------------------------------------------------

void PlayerController::Awake() {
    BaseGameComponent::Awake();
    FindChildren();
    InstallShooterBallLink(this);
}

// Fills only references that are still empty, so those set beforehand win over the child names.
void PlayerController::FindChildren() {
    Transform* self = transform();
    if (!shooter) shooter = self->gameObject();
    if (ballMovePoints.empty()) {
        if (Transform* track = self->Find("Track"))
            for (Transform* p : track->children()) ballMovePoints.emplace_back(p);
    }
    if (!playerActionNumText) {
        if (Transform* text = self->Find("ActionNum"))
            playerActionNumText = text->gameObject()->GetComponent<engine::TextRenderer>();
    }
    if (!aimLineController) {
        if (Transform* aim = self->Find("AimLine"))
            aimLineController = aim->gameObject()->GetComponent<AimLineController>();
    }
}

void PlayerController::RegisterEvents() {
    // The skill may arrive as a SkillType or as a plain int, and a missing one reads as 0. While
    // the skill ball is loaded the counter shows one move more than the board holds, 13 for an
    // ActionNum of 12; CancelUseSkill below writes the plain number back.
    AddEvent(GameEvents::UseSkill, [this](EventArgs& args) {
        UseSkill(args.Is<SkillType>(0) ? args.Get<SkillType>(0) : static_cast<SkillType>(args.GetOr<int>(0, 0)));
        if (BoardState* board = Board()) ShowActionNum(board->ActionNum + 1);
    });
    // Despite the name, true opens the gate: CheckInputState needs inputLockStatus to be true. An
    // event without an argument therefore blocks the shooter.
    AddEvent(GameEvents::InputLockState, [this](EventArgs& args) { inputLockStatus = args.GetOr<bool>(0, false); });
    AddEvent(GameEvents::UpdatePlayerActionnumText,
             [this](EventArgs& args) { UpdateplayerActionNumText(args.GetOr<int>(0, 0), args.GetOr<bool>(1, false)); });
    AddEvent(GameEvents::CancelUseSkill, [this](EventArgs&) {
        RestoreBallAfterSkill();
        if (BoardState* board = Board()) ShowActionNum(board->ActionNum);
    });
    AddEvent(GameEvents::ReviveAddBall, [this](EventArgs& args) {
        const SkillType skill =
            args.Is<SkillType>(1) ? args.Get<SkillType>(1) : static_cast<SkillType>(args.GetOr<int>(1, 0));
        OnReviveAddBall(args.GetOr<int>(0, 0), skill);
    });
}

// Null until a level with data is set, so callers test the result.
BoardState* PlayerController::Board() const { return level ? level->levelData.get() : nullptr; }

// Slot 0 of the queue is the loaded ball and slot 1 the next one; both getters return null for a
// queue that is too short.
BaseBall* PlayerController::currentBall() const { return shooterBalls.empty() ? nullptr : shooterBalls[0].get(); }

BaseBall* PlayerController::GetSecondBall() const { return shooterBalls.size() > 1 ? shooterBalls[1].get() : nullptr; }

// --- the input gate and the pointer ------------------------------------------------------

bool PlayerController::CheckInputState() const {
    if (PanelMgr::bCheckExist() && PanelMgr::Instance().GetPopChildCount() >= 1) return false;
    GameLayer* layer = GameLayer::Instance.get();
    if (!layer || layer->GetGameState() != GameState::Play) return false;
    // A ball flying into or out of the energy gauge holds the shooter.
    if (EnergySkill::Instance && EnergySkill::Instance->isPlayBallAnimation) return false;
    return inputLockStatus && initFlag && !isExchangeBallAnimation && !isReviveAnimation && layer->getAnmCount() == 0;
}

// The colour refresh stands outside the input gate, so it happens even while input is blocked.
// Several requests before one Update cost a single refresh.
void PlayerController::Update() {
    const BoardState* board = Board();
    if (CheckInputState() && board && board->ActionNum > 0) HandlePointerInput();
    if (needUpdateCurrentBallColor) {
        RefreshQueueColors();
        needUpdateCurrentBallColor = false;
    }
}

// Looks only at the player layer, and the collider has to sit on this very object; a child's
// collider does not count.
bool PlayerController::IsPressOnShooter(Vector3 screen) const {
    const engine::Camera* cam = UILayers::GameFightCamera.get();
    if (!cam) return false;
    const Vector3 world = cam->ScreenToWorldPoint(screen);
    engine::Collider2D* hit = engine::Physics2D::OverlapPoint({world.x, world.y}, engine::Layers::Mask({kPlayerLayer}));
    return hit && hit->gameObject() == gameObject();
}

void PlayerController::HandlePointerInput() {
    const Vector3 mouse = engine::Input::mousePosition();
    // The swap by tap: a press on the shooter itself, released within 30 pixels.
    if (engine::Input::GetMouseButtonDown(0)) {
        // Remembered from press to release, so a drag that merely ends on the shooter does not
        // swap balls.
        m_pressOnShooter = IsPressOnShooter(mouse);
        if (m_pressOnShooter) downPos = mouse;
    }
    if (engine::Input::GetMouseButtonUp(0) && m_pressOnShooter) {
        m_pressOnShooter = false;
        const BaseBall* ball = currentBall();
        // A loaded skill ball other than a bomb cannot be swapped; the release then goes on to the
        // firing code below.
        const bool plain = ball && (ball->skillType == SkillType::None || ball->skillType == SkillType::Bomb);
        if (plain && !PointerOverUi() && downPos != Vector3::zero()) {
            const float dx = mouse.x - downPos.x, dy = mouse.y - downPos.y;
            if (std::sqrt(dx * dx + dy * dy) < kSwapPixels) {
                // Holding the press may already have started an aim, so it is taken back before
                // the queue changes. The return keeps the same release from also firing the ball.
                CancelAim();
                ExchangeBall();
                m_vecLastClickPos = {0, 0, -1};
                return;
            }
        }
    }
    // Applies to aiming and firing alike, even when the press began on the board.
    if (PointerOverUi()) return;
    if (engine::Input::GetMouseButton(0)) AimAtPointer();
    if (engine::Input::GetMouseButtonUp(0)) FireCurrentBall();
}

// --- aiming ----------------------------------------------------------------------------------

void PlayerController::AimAtPointer() {
    m_vecLastClickPos = engine::Input::mousePosition();
    BaseBall* ball = currentBall();
    if (!ball) return;
    if (const engine::Camera* cam = UILayers::GameFightCamera.get()) {
        AimTowards(cam->ScreenToWorldPoint(m_vecLastClickPos));
    } else if (!m_saidNoCamera) {
        m_saidNoCamera = true;
        engine::Log::Warning("PlayerController: no fight camera; aiming keeps its last direction");
    }
    // shooterDir is the unnormalized offset from ball to pointer, so this compares a height in
    // world units, not an angle. A pointer dragged down to the ball's level or below cancels the
    // aim.
    if (shooterDir.y <= kAimCancelHeight) {
        CancelAim();
        return;
    }
    ShowAim();
}

// Takes a world point instead of the pointer and skips the cancel height, so even a low point
// gives an aim.
void PlayerController::GuideAim(Vector3 worldPoint) {
    if (!currentBall()) return;
    AimTowards(worldPoint);
    ShowAim();
}

// Needs a loaded ball; both callers check for one. shooterDir keeps the raw offset, while
// lineDirection has length 100, or is zero when the point lies on the ball.
void PlayerController::AimTowards(Vector3 world) {
    BaseBall* ball = currentBall();
    const Vector3 at = ball->transform()->position();
    shooterDir = {world.x - at.x, world.y - at.y, 0};
    lineDirection = shooterDir.magnitude() > 0.00001f ? shooterDir.normalized() * 100.0f : Vector3::zero();
    if (ball->skillType == SkillType::Rocket) {
        // A rotation of 0 stands for straight up. A pointer right above gives 90 - 90 = 0, one at
        // 45 degrees to the upper right gives 45 - 90 = -45.
        playerAngle = std::atan2(shooterDir.y, shooterDir.x) * 180.0f / 3.14159265f - 90;
        ball->transform()->SetRotationZ(playerAngle);
    }
}

void PlayerController::ShowAim() {
    // Changes the state from idle only, so a later state is not pulled back to aim.
    if (playerState == PlayerState::idle) playerState = PlayerState::aim;
    // Has to run before the highlight: the trace inside it puts the loaded ball on its target
    // tile, and HighlightTargetGroup starts from that tile.
    UpdateAimLine();
    if (currentBall()->skillType == SkillType::None) HighlightTargetGroup();
    else HideTargetMarker();
}

void PlayerController::UpdateAimLine() {
    BaseBall* ball = currentBall();
    if (!ball) return;
    // aimFlag limits the fade event to the first frame of an aim; HideAim sends the opposite one
    // and clears the flag.
    if (!aimFlag) {
        GameEventBus::Instance().Send(GameEvents::UpdateHeadAlpha, 0.3f, 0.2f);
        aimFlag = true;
    }
    // A rocket gets a single ray and so never bounces; other balls get up to ten.
    maxReflectTimes = ball->skillType == SkillType::Rocket ? 1 : 10;
    const Vector3 at = ball->transform()->position();
    // The list starts with the ball's own position and then holds one point per ray. LaunchDir
    // counts the bounces from its size.
    _renderPoints.assign(1, at);
    for (const Vector3& p : TraceAimPath(at, lineDirection, maxReflectTimes)) _renderPoints.push_back(p);
    if (aimLineController) aimLineController->ShowAimLine(ball, _renderPoints, at);
}

void PlayerController::HideAim() {
    // Makes repeated calls harmless: the alpha event goes out once for each aim that was shown.
    if (!aimFlag) return;
    playerState = PlayerState::idle;
    aimFlag = false;
    GameEventBus::Instance().Send(GameEvents::UpdateHeadAlpha, 1.0f, 0.2f);
    _renderPoints.clear();
    if (aimLineController) aimLineController->HideAll();
}

void PlayerController::CancelAim() {
    HideAim();
    if (!shooterBalls.empty())
        if (GameLayer* layer = GameLayer::Instance.get()) layer->CancelSkillAim(currentBall());
}

// Returns the hit points without the origin and, as a side effect, sets the target ball, top line
// and tile. The old target is cleared first, which also takes the loaded ball off the board, so
// that the tiles are looked up without the previous preview.
std::vector<Vector3> PlayerController::TraceAimPath(Vector3 origin, Vector3 direction, int rays) {
    targetTopLine.reset();
    targetBall.reset();
    SetTargetTileInfo(std::nullopt);
    std::vector<Vector3> points;
    GameLayer* layer = GameLayer::Instance.get();
    BaseBall* ball = currentBall();
    const SkillType skill = ball ? ball->skillType : SkillType::None;
    // The rays start at the shooter, so its own layer is left out of the mask; otherwise they
    // could hit it at once.
    const uint32_t mask = ~engine::Layers::Mask({kPlayerLayer});
    for (int pass = 0; pass < rays; ++pass) {
        engine::RaycastHit2D hit =
            engine::Physics2D::Raycast({origin.x, origin.y}, {direction.x, direction.y}, 100, mask);
        // A ray into the open ends the path with the points so far and no target tile.
        if (!hit) return points;
        points.emplace_back(hit.point.x, hit.point.y, 0);
        targetPoint = hit.point;
        engine::GameObject* object = hit.gameObject();
        if (hit.tag() == "TopLine") {
            targetTopLine = object;
            targetBall.reset();
            if (layer) {
                // On the top line the thunderbolt has no ball under the ray, so it takes one from
                // row 0. The loop does not stop early, so the last ball present wins.
                if (skill == SkillType::Thunderbolt) {
                    if (const BoardState* board = Board())
                        for (BaseBall* b : board->GetRowBalls(0))
                            if (b) targetBall = b;
                    layer->PreviewSkillEffect(SkillType::Thunderbolt, targetBall.get());
                } else {
                    layer->CancelSkillAim(ball);
                }
                SetTargetTileInfo(layer->GetTopLinEmptyTileInfo(targetPoint));
                if (skill == SkillType::Bomb || skill == SkillType::Javelin) layer->PreviewSkillEffect(skill, nullptr);
            }
            if (targetTileInfo) {
                MoveTargetMarker(*targetTileInfo);
                CheckHelmet(*targetTileInfo);
            }
            return points;
        }
        // A ball's own child colliders (a large ball's "ExpandCollider") count as the ball.
        BaseBall* hitBall = object ? object->GetComponentInParent<BaseBall>() : nullptr;
        if (hitBall && hitBall != ball) {
            targetBall = hitBall;
            targetTopLine.reset();
            if (layer && skill != SkillType::None) layer->PreviewSkillEffect(skill, hitBall);
            if (layer) SetTargetTileInfo(layer->GetTileInfo(targetPoint, hitBall->row, hitBall->column));
            if (targetTileInfo) {
                MoveTargetMarker(*targetTileInfo);
                CheckHelmet(*targetTileInfo);
            } else {
                HideTargetMarker();
            }
            return points;
        }
        // No target on this ray, so a marker left from the previous frame must not stay visible.
        HideTargetMarker();
        if (layer && skill == SkillType::Rocket) layer->AimUnSelected();
        if (hit.tag() == "Wall") {
            // The bounce mirrors the direction at the wall: (3, 4) against a right wall with
            // normal (-1, 0) becomes (-3, 4).
            const Vector2 d = Vector2::Reflect({direction.x, direction.y}, hit.normal);
            direction = {d.x, d.y, 0};
            // Moves the next start 0.001 towards the middle, or the new ray could hit the same
            // wall again right away. The sign test relies on the walls standing on either side of
            // x = 0.
            origin = {hit.point.x > 0 ? hit.point.x - 0.001f : hit.point.x + 0.001f, hit.point.y, 0};
        }
    }
    // Reached when all rays are used up without a target. The tile stays empty, and LaunchDir then
    // returns zero.
    return points;
}

// Puts the loaded ball on the board as a preview, so that searches see it as if it had landed.
// Each call first undoes the previous preview, and nullopt only undoes.
void PlayerController::SetTargetTileInfo(std::optional<TilePosition> tile) {
    BoardState* board = Board();
    BaseBall* ball = currentBall();
    if (targetTileInfo) {
        const int oldRow = targetTileInfo->row, oldColumn = targetTileInfo->column;
        // The order matters: the tile is emptied and the loaded ball released before the lifted
        // ball returns to it. The other way round, emptying the tile would wipe out the ball just
        // put back.
        if (board) board->SetBall(oldRow, oldColumn, nullptr);
        if (ball) ball->SetRowColumn(-1, -1);
        if (BaseBall* lifted = temporaryBall.get()) lifted->SetRowColumn(oldRow, oldColumn);
        temporaryBall.reset();
    }
    targetTileInfo = tile;
    if (!tile || !board) return;
    if (BaseBall* there = board->GetBall(tile->row, tile->column); there && there != ball) {
        // Only an opened invisible ball or an air bubble makes room for the preview. It waits in
        // temporaryBall, off the board, until the next call restores it.
        if (there->ballCoverType == BallCoverType::InvisibilityOpen || there->ballType == BallType::AirBubble) {
            temporaryBall = there;
            there->SetRowColumn(-1, -1);
        }
    }
    if (ball) ball->SetRowColumn(tile->row, tile->column);
}

void PlayerController::HighlightTargetGroup() {
    GameLayer* layer = GameLayer::Instance.get();
    BaseBall* ball = currentBall();
    // With a gravity ball in the layer the highlight is rebuilt only when the loaded ball's target
    // tile changes; without one, on every call.
    if (layer && layer->gravityBall && ball) {
        if (ball->row == currentBallrow && ball->column == currentBallcol) return;
        currentBallrow = ball->row;
        currentBallcol = ball->column;
    }
    EffectAnimation* fx = Effects();
    // Clearing comes before the early returns, so an aim without a group also removes the old
    // glow.
    if (fx) fx->HideAllBallSelectEffect();
    BoardState* board = Board();
    if (!targetTileInfo || !board) return;
    BaseBall* placed = board->GetBall(targetTileInfo->row, targetTileInfo->column);
    if (!placed) return;
    // Uses the previewed ball as the seed, which works only while SetTargetTileInfo has it on the
    // board.
    std::vector<BaseBall*> group = BoardSearch::GetSameColourGroup(placed);
    if (group.empty()) return;
    const std::vector<BaseBall*> onScreen = board->GetBallsOnScreen(0);
    std::vector<BaseBall*> shown;
    for (BaseBall* b : group)
        if (b != placed && std::find(onScreen.begin(), onScreen.end(), b) != onScreen.end()) shown.push_back(b);
    // The loaded ball is not in this list, so two others are needed for a group of three. With one
    // match nothing glows; with two, both do.
    if (shown.size() <= 1 || !fx) return;
    for (BaseBall* b : shown) {
        const Vector3 p = b->transform()->position();
        fx->ShowBallSelectEffect(p.x, p.y);
    }
}

// Opens the helmets around the target tile and closes those the aim has left. If A and B were open
// and the tile now touches B and C, C opens, A closes and B stays open without being switched.
void PlayerController::CheckHelmet(const TilePosition& tile) {
    const BoardState* board = Board();
    if (!board) return;
    std::vector<engine::Ref<BaseBall>> open;
    for (BaseBall* b : board->GetNeighbourBalls(tile.row, tile.column, 1, false)) {
        if (b->ballCoverType == BallCoverType::HelmetClose) b->SetBallCover(BallCoverType::HelmetOpen);
        // Tested after the opening above, so it collects both freshly opened helmets and those
        // open from the last frame.
        if (b->ballCoverType == BallCoverType::HelmetOpen) open.emplace_back(b);
    }
    for (auto& was : OpenHelmetBallList) {
        BaseBall* b = was.get();
        if (b && std::find(open.begin(), open.end(), was) == open.end()) b->SetBallCover(BallCoverType::HelmetClose);
    }
    OpenHelmetBallList = std::move(open);
}

// Closes only covers that are still open helmets; a ball whose cover has changed meanwhile keeps
// its new one.
void PlayerController::CleanHelmet() {
    for (auto& ref : OpenHelmetBallList)
        if (BaseBall* b = ref.get(); b && b->ballCoverType == BallCoverType::HelmetOpen)
            b->SetBallCover(BallCoverType::HelmetClose);
    OpenHelmetBallList.clear();
}

// --- the launch direction ------------------------------------------------------------------

Vector3 PlayerController::CalculateLaunchVector(int n, bool leftFirst, Vector3 start, Vector3 target, float L,
                                                float R) {
    // Unfolds the bounces into one straight line: instead of following the path, it mirrors the
    // target across the walls and aims at the image. With no bounces the target's own x is used.
    float x = target.x;
    if (n > 0) {
        // Each bounce after the first adds one board width. With L = -3, R = 3, target x = 1 and
        // the left wall first, one bounce gives -3 - 0 - 4 = -7, the mirror image at the left
        // wall. Two bounces give -3 - 6 - 2 = -11.
        const float W = (R - L) * static_cast<float>(n - 1);
        const bool odd = n % 2 == 1;
        x = leftFirst ? L - W - (odd ? target.x - L : R - target.x) : R + W + (odd ? R - target.x : target.x - L);
    }
    const Vector3 v{x - start.x, target.y - start.y, 0};
    return v.magnitude() > 0.00001f ? v.normalized() : Vector3::zero();
}

// Aims at the target tile's position rather than at the point the ray hit, so the ball ends on the
// tile. Returns zero without a ball, board or tile.
Vector3 PlayerController::LaunchDir() const {
    const BaseBall* ball = currentBall();
    const BoardState* board = Board();
    if (!ball || !board || !targetTileInfo) return Vector3::zero();
    // The first point is the ball and the last the target, so four points mean two bounces.
    // HideAim empties the list, after which the count falls to 0; the direction of a bounced shot
    // must be taken before that.
    const int n = static_cast<int>(_renderPoints.size()) - 2;
    const bool leftFirst = shooterDir.normalized().x < 0;
    return CalculateLaunchVector(std::max(n, 0), leftFirst, ball->transform()->position(),
                                 {targetTileInfo->position.x, targetTileInfo->position.y, 0}, board->widthLeftMargin,
                                 board->widthRightMargin);
}

}  // namespace game

namespace game {

// The result is a world-space height, and nullopt when the shooter has no "DownWarn" child.
std::optional<float> PlayerController::DownWarnHeight() const {
    const engine::Transform* warn = transform()->Find("DownWarn");
    if (!warn) return std::nullopt;
    return warn->position().y;
}

}  // namespace game
