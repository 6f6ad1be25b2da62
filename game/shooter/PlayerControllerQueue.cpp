// The shooter's queue: filling it at level start, colours kept on the board,
// the swap, firing, the advance after each turn, skills, the revive and the
// moves counter. Queue moves are linear local path tweens through the track.
#include <algorithm>
#include <cmath>

#include "engine/assets/Resources.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/TextRenderer.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "game/balls/BallFactory.h"
#include "game/balls/BaseBall.h"
#include "game/balls/ColorBall.h"
#include "game/balls/effects/pools/EffectAnimation.h"
#include "game/board/BoardState.h"
#include "game/board/GameLayer.h"
#include "game/board/GameUIPanelLink.h"
#include "game/board/LevelManager.h"
#include "game/framework/CryptoRandom.h"
#include "game/framework/GameEventBus.h"
#include "game/framework/GameEvents.h"
#include "game/framework/PanelMgr.h"
#include "game/framework/ui/audio/AudioMgr.h"
#include "game/shooter/AimLineController.h"
#include "game/shooter/PlayerController.h"
#include "game/startup/GameController.h"
#include "game/startup/LaunchStandIns.h"
#include "game/startup/RevivePanelOpener.h"

namespace game {

using engine::Transform;
using engine::Vector3;

namespace {

// Track point of queue item i when the queue holds n balls.
int RestPoint(int n, int i) {
    // Row n - 1 lists the rest points of a queue of n, front first, and the front ball rests at
    // p0. These must match the end points of the moves below: with three balls the second rests at
    // p10 and the third at p6, which is where ExchangeBall and AddShooterBall send them.
    static constexpr int kRest[4][4] = {{0, 0, 0, 0}, {0, 11, 0, 0}, {0, 10, 6, 0}, {0, 11, 8, 5}};
    // A queue size outside 1 to 4, or an index past its end, falls back to p0 and does not read
    // outside the table.
    if (n < 1 || n > 4 || i < 0 || i >= n) return 0;
    return kRest[n - 1][i];
}

// Null for a null ball and for one without a ColorBall component, so callers test the result once.
ColorBall* AsColorBall(BaseBall* ball) { return ball ? ball->gameObject()->GetComponent<ColorBall>() : nullptr; }

// Kills the tweens on the ball's transform first, so an earlier scale can't go on writing over the
// new one. With seconds at zero or less the scale is set at once. Null is ignored.
void ScaleTo(BaseBall* ball, float to, float seconds) {
    if (!ball) return;
    engine::Tweens::Kill(ball->transform());
    if (seconds <= 0) ball->transform()->SetLocalScale({to, to, 1});
    else engine::DOScale(ball->transform(), to, seconds);
}

}  // namespace

// Looks the node up by name on each call and gives null while shooter is unset.
Transform* PlayerController::FindBallsNode() const { return shooter ? shooter->transform()->Find("Balls") : nullptr; }

// Without "Balls" the queue hangs under the shooter itself.
Transform* PlayerController::BallsNode() const {
    if (Transform* balls = FindBallsNode()) return balls;
    return shooter ? shooter->transform() : nullptr;
}

// Local position of a track point. An index outside the track, or an unset entry, falls back to
// p0, and to zero when p0 is missing too. CheckTrack relies on this: once the track is cut to one
// entry, every index lands on p0.
Vector3 PlayerController::Point(int index) const {
    if (index < 0 || index >= static_cast<int>(ballMovePoints.size()) ||
        !ballMovePoints[static_cast<std::size_t>(index)])
        return ballMovePoints.empty() || !ballMovePoints[0] ? Vector3::zero() : ballMovePoints[0]->localPosition();
    return ballMovePoints[static_cast<std::size_t>(index)]->localPosition();
}

// Visits exactly the listed points, so the caller picks the way round the ring: {12, 13, 14, 15,
// 0} reaches p0 through p15, which the from/to overload would not do for 12 and 0. SetLink ties
// the tween to the ball.
void PlayerController::MoveThrough(BaseBall* ball, std::initializer_list<int> points) {
    if (!ball) return;
    std::vector<Vector3> path;
    for (int p : points) path.push_back(Point(p));
    engine::DOLocalPath(ball->transform(), std::move(path), kMoveTime).SetEase(engine::Ease::Linear).SetLink(ball);
}

// From one track point to another, forward (wrapping p15 to p0) when to > from is reached by
// counting up, else backward.
void PlayerController::MoveThrough(BaseBall* ball, int from, int to) {
    if (!ball) return;
    std::vector<Vector3> path;
    const int step = from <= to ? 1 : -1;
    // Both ends are included: 8 to 11 gives 8, 9, 10, 11, and 11 to 6 counts down through 10, 9, 8
    // and 7. Equal ends give a single point. The modulo would turn a target of 16 into p0.
    for (int p = from;; p += step) {
        path.push_back(Point(p % kTrackPoints));
        if (p == to) break;
    }
    engine::DOLocalPath(ball->transform(), std::move(path), kMoveTime).SetEase(engine::Ease::Linear).SetLink(ball);
}

// --- level start ---------------------------------------------------------------------------

void PlayerController::BuildMovePaths() {
    // Cleared first because both Init and ResetPlayer rebuild the paths. The left path is closed
    // with a second p0 and has 17 entries; the right one runs from p15 down to p0 and has 16.
    leftMoveDirections.clear();
    rightMoveDirections.clear();
    for (int i = 0; i < kTrackPoints; ++i) leftMoveDirections.push_back(Point(i));
    leftMoveDirections.push_back(Point(0));
    for (int i = kTrackPoints - 1; i >= 0; --i) rightMoveDirections.push_back(Point(i));
}

// A short track, or no "Balls", is logged and rests every ball at p0.
void PlayerController::CheckTrack() {
    const bool hasBalls = FindBallsNode() != nullptr;
    const int points = static_cast<int>(ballMovePoints.size());
    // Both conditions are needed: a full track without "Balls" is cut back as well.
    if (points >= kTrackPoints && hasBalls) return;
    if (points == 1 && m_trackChecked) return;  // already cut back and logged
    engine::Log::Error(engine::Format("PlayerController: the track has {0} of {1} points{2}; the queue rests at p0",
                                      points, kTrackPoints, hasBalls ? "" : " and no \"Balls\""));
    // Leaves one entry, so Point answers p0 for every index. Growing an empty track this way adds
    // an unset entry, for which Point gives zero.
    ballMovePoints.resize(1);
    m_trackChecked = true;
}

// Brings the shooter back to the start of an attempt. The order matters: tweens are killed before
// the balls they move are recycled, the track is checked before the paths are built from it, and
// the old queue is emptied before InitShooterBall fills a new one.
void PlayerController::ResetPlayer() {
    // The old attempt's queue moves, advance and revive end here, without completion.
    engine::Tweens::Kill(this);
    // The rise in PlayShooterAriseAnimation runs on this transform, so it needs its own kill.
    engine::Tweens::Kill(transform());
    // Stays false until the rise has arrived, which sets it again and opens the input.
    initFlag = false;
    CheckTrack();
    BuildMovePaths();
    if (Transform* balls = BallsNode()) {
        // Queue balls go back to their pool (they are pooled, not destroyed).
        const auto children = balls->children();
        // Walks the children of the node, not shooterBalls, because SubShooterBall and GetNextBall
        // take balls out of the queue and leave them hidden under this node. Recycling through the
        // queue would miss those.
        for (Transform* child : children)
            if (auto* ball = child->gameObject()->GetComponent<ColorBall>()) {
                // A pooled ball can be handed out again, so no tween may still be moving or
                // scaling it when it goes back.
                engine::Tweens::Kill(ball->transform());
                ball->Recycle();
            }
    }
    gameLayer = GameLayer::Instance;
    level = LevelManager::Instance().level;
    if (BoardState* board = Board()) {
        // GetNextBall reads the skill of the last fired ball, so a ball from the old attempt must
        // not linger here.
        board->lastFireBall.reset();
        board->lastFireIsBomb = false;
    }
    hasEnergyBall = false;
    shooterBalls.clear();
    useSkillBallType = SkillType::None;
    // A flag left set would make the first GetNextBall restore a colour from the old attempt and
    // skip the advance.
    useSkillFlag = false;
    targetBall.reset();
    isReviveAnimation = false;
    // The callbacks that clear these two flags were killed at the top, so they are cleared by
    // hand. InitShooterBall then raises the swap flag again through ExchangeBall, whose own
    // callback lowers it.
    isExchangeBallAnimation = false;
    InitShooterBall();
    targetTileInfo.reset();
    temporaryBall.reset();
    aimFlag = true;  // so that HideAim runs its whole reset
    HideAim();
    isBombFull = false;
    if (BoardState* board = Board()) ShowActionNum(board->ActionNum);
}

// First fill without the clearing that ResetPlayer does: balls already in the queue stay, and
// AddShooterBall's limit of four still holds.
void PlayerController::Init() {
    CheckTrack();
    BuildMovePaths();
    level = LevelManager::Instance().level;
    if (BoardState* board = Board()) ShowActionNum(board->ActionNum);
    InitShooterBall();
}

void PlayerController::InitShooterBall() {
    const BoardState* board = Board();
    if (!board) return;
    // Limits the level's setting to what the track tables cover, 0 to 4 balls.
    const int count = std::clamp(board->playerMaxBallCount, 0, kMaxQueue);
    for (int i = 0; i < count; ++i) AddShooterBall(true);
    // AddShooterBall inserts at the front, so three balls stand as third, second, first. Reversing
    // puts the ball made first at the front.
    std::reverse(shooterBalls.begin(), shooterBalls.end());
    // As many rotations as there are balls bring the order back to where it was. What counts is
    // the last round of moves, which ends with the front ball at p0 and the others at their rest
    // points. These calls also play the swap sound and send ExchangeBallComplete.
    for (int i = 0; i < count; ++i) ExchangeBall();
}

// Makes a pooled ball under the queue node, puts it into the list at index and grows it from
// nothing at p0. The caller moves the other balls out of the way. Null means no board, no node or
// no ball from the factory.
BaseBall* PlayerController::SpawnShooterBall(bool initial, int index) {
    BoardState* board = Board();
    Transform* balls = BallsNode();
    if (!board || !balls) return nullptr;
    // True means input is accepted, despite the name. A ball added during play closes the input
    // until it has grown; at level start the input is opened by the end of the rise instead.
    if (!initial) inputLockStatus = false;
    engine::GameObject* go = BallFactory::CreateBall(BallType::BaseColor);
    ColorBall* ball = go ? go->GetComponent<ColorBall>() : nullptr;
    if (!ball) return nullptr;
    go->transform()->SetParent(balls, false);
    // The "Player" layer keeps queue balls out of the aim trace, so a path can't hit the shooter's
    // own balls.
    go->SetLayer(engine::Layers::NameToLayer(kPlayerLayer));
    ball->Init(board->GetNextOrderColour(), true);
    shooterBalls.insert(shooterBalls.begin() + std::clamp(index, 0, static_cast<int>(shooterBalls.size())),
                        engine::Ref<BaseBall>(ball));
    go->transform()->SetLocalPosition(Point(0));
    go->transform()->SetLocalScale({0, 0, 1});
    engine::Ref<PlayerController> self(this);
    // The growth takes as long as the moves of the other balls, so input comes back when the queue
    // has settled.
    engine::DOScale(go->transform(), 1.0f, kMoveTime).SetLink(ball).OnComplete([self, initial] {
        if (self && !initial) self->inputLockStatus = true;
    });
    return ball;
}

BaseBall* PlayerController::AddShooterBall(bool initial) {
    // Four balls is the limit of the track; a further call changes nothing and returns null.
    if (shooterBalls.size() > 3) return nullptr;
    BaseBall* ball = SpawnShooterBall(initial, 0);
    if (!ball) return nullptr;
    const auto item = [this](int i) { return shooterBalls[static_cast<std::size_t>(i)].get(); };
    // The size already counts the new ball, which is item 0 and stays at p0. The former front ball
    // is item 1 and leaves p0 backwards through p15. With three balls, item 2 goes from p11 to p6
    // and item 1 to p10.
    switch (shooterBalls.size()) {
        case 2: MoveThrough(item(1), {15, 14, 13, 12, 11}); break;
        case 3:
            MoveThrough(item(2), 11, 6);
            MoveThrough(item(1), {15, 14, 13, 12, 11, 10});
            break;
        case 4:
            MoveThrough(item(3), {5});
            MoveThrough(item(2), {9, 8});
            MoveThrough(item(1), {15, 14, 13, 12, 11});
            break;
        default: break;
    }
    RefreshQueueColors();
    return ball;
}

void PlayerController::SubShooterBall() {
    if (shooterBalls.empty()) return;
    BaseBall* first = shooterBalls.front().get();
    // The removed ball shrinks but is not recycled here. It stays hidden under the queue node
    // until ResetPlayer collects it.
    ScaleTo(first, 0, 0.2f);
    shooterBalls.erase(shooterBalls.begin());
    const auto item = [this](int i) { return shooterBalls[static_cast<std::size_t>(i)].get(); };
    // The size is the one after the removal. Of three balls at p0, p10 and p6, two remain: the one
    // from p10 moves up to p0 and the one from p6 to p11, the rest points of a queue of two.
    switch (shooterBalls.size()) {
        case 1: MoveThrough(item(0), {11, 12, 13, 14, 15, 0}); break;
        case 2:
            MoveThrough(item(0), {10, 11, 12, 13, 14, 15, 0});
            MoveThrough(item(1), 8, 11);
            break;
        case 3:
            MoveThrough(item(0), {11, 12, 13, 14, 15, 0});
            MoveThrough(item(1), 8, 10);
            MoveThrough(item(2), 4, 6);
            break;
        default: break;
    }
    RefreshQueueColors();
}

// Sends the front ball to the back and moves the others up one place. A queue of one or none has
// no moves, yet the sound and the completion event still follow.
void PlayerController::ExchangeBall() {
    isExchangeBallAnimation = true;
    const auto item = [this](int i) { return shooterBalls[static_cast<std::size_t>(i)].get(); };
    // Item numbers here are those before the rotation below. With four balls, item 0 goes to p5,
    // the last rest point, and item 1 arrives at p0 as the new front.
    switch (shooterBalls.size()) {
        case 2:
            MoveThrough(item(0), 0, 11);
            MoveThrough(item(1), {12, 13, 14, 15, 0});
            break;
        case 3:
            MoveThrough(item(0), 0, 6);
            MoveThrough(item(2), 7, 10);
            MoveThrough(item(1), {11, 12, 13, 14, 15, 0});
            break;
        case 4:
            MoveThrough(item(0), 0, 5);
            MoveThrough(item(3), 5, 8);
            MoveThrough(item(2), 8, 11);
            MoveThrough(item(1), {12, 13, 14, 15, 0});
            break;
        default: break;
    }
    if (shooterBalls.size() > 1) std::rotate(shooterBalls.begin(), shooterBalls.begin() + 1, shooterBalls.end());
    for (auto& ref : shooterBalls)
        if (BaseBall* b = ref.get()) b->CloseCircleCollider();
    AudioMgr::Instance().PlaySound("Audios/Sound/change");
    engine::Ref<PlayerController> self(this);
    // Waits as long as the moves take, then lowers the flag before sending the event, so a
    // listener sees the swap as finished. The event carries the new front ball. Targeting this
    // lets ResetPlayer kill the wait.
    engine::Tweens::NewSequence().SetTarget(this).SetLink(this).AppendInterval(kMoveTime).AppendCallback([self] {
        if (!self) return;
        self->isExchangeBallAnimation = false;
        GameEventBus::Instance().Send(GameEvents::ExchangeBallComplete, self->currentBall());
    });
}

// Gives the queue colours still on the board, and different ones as far as they go. Going from the
// front, a ball keeps its colour if it is unclaimed, else draws from the unclaimed ones. Board
// colours A and B with a queue A, A, B: the first keeps A, the second becomes B, and the third
// draws from A and B because nothing is unclaimed.
void PlayerController::RefreshQueueColors() {
    const BoardState* board = Board();
    if (!board) return;
    std::vector<BallColorType> free = board->GetBoardColours();
    // With no colours on the board there is nothing to draw from, so the queue keeps what it has.
    if (free.empty()) return;
    const std::vector<BallColorType> full = free;
    auto has = [](const std::vector<BallColorType>& list, BallColorType c) {
        return std::find(list.begin(), list.end(), c) != list.end();
    };
    engine::RandomStream& rng = BoardState::Rng();
    for (auto& ref : shooterBalls) {
        BaseBall* ball = ref.get();
        // Balls carrying a skill keep their colour and claim none, so a following ball may still
        // take it.
        if (!ball || ball->skillType != SkillType::None || !AsColorBall(ball)) continue;
        if (!free.empty() && !has(free, ball->ballColorType)) ball->UpdateColor(CryptoRandom::PickRandom(free, rng));
        else if (!has(free, ball->ballColorType)) ball->UpdateColor(CryptoRandom::PickRandom(full, rng));
        free.erase(std::remove(free.begin(), free.end(), ball->ballColorType), free.end());
    }
}

// --- firing and the advance ----------------------------------------------------------------------

void PlayerController::FireCurrentBall() {
    BaseBall* current = currentBall();
    BoardState* board = Board();
    GameLayer* layer = GameLayer::Instance.get();
    if (playerState == PlayerState::aim && current && board) {
        if (layer) {
            layer->isTurnEndState = false;
            layer->IsComboState = false;
        }
        if (EffectAnimation* fx = EffectAnimation::Instance.get()) {
            fx->HideAllBallSelectEffect();
            fx->CancelAimBallEffect();
        }
        playerState = PlayerState::idle;

        TileInfo record(BallType::BaseColor, 0, BallCoverType::None);
        // The colour in this record is a placeholder, replaced by the Init call that follows.
        engine::GameObject* go = BallFactory::CreateBall(record);
        ColorBall* shot = go ? go->GetComponent<ColorBall>() : nullptr;
        if (shot) {
            shot->Init(current->ballColorType, false);
            shot->EnableBallTrailRenderer(true);
            shot->UpdatePosition(current);
            Vector3 direction;
            engine::Vector2 point;
            // With a target cell the shot is launched towards it and ends at the cell's position.
            // Without one it follows the raw aim direction to the traced target point.
            if (targetTileInfo) {
                direction = LaunchDir();
                point = targetTileInfo->position;
            } else {
                direction = shooterDir.normalized();
                point = targetPoint;
            }
            // Must come before HideAim and the resets below, since it reads the target ball, the
            // top line and the aim direction.
            shot->Fire(direction, point, targetBall.get(), targetTopLine.get());
        }
        // Hides the front ball in the same frame the shot appears in its place.
        ScaleTo(current, 0, 0);
        AudioMgr::Instance().PlaySound("Audios/Sound/launch");
        board->lastFireIsBomb = false;
        // Read before the skill is cleared from the queue ball, because the move cost at the end
        // still depends on it.
        const SkillType skill = current->skillType;
        if (skill != SkillType::None && shot) {
            shot->SetSkill(skill);
            if (skill == SkillType::Rocket) {
                shot->transform()->SetRotationZ(playerAngle);
                if (layer) layer->UseRocketSkill(shot);
            } else if (skill == SkillType::Bomb) {
                hasEnergyBall = false;
                // Undoes the hiding just above, so that SubShooterBall has a visible ball to
                // shrink.
                current->transform()->SetLocalScale({1, 1, 1});
                if (BaseBall* second = GetSecondBall()) {
                    // The second ball becomes the front one in SubShooterBall, so its colour is
                    // noted first. With the flag set, GetNextBall restores that ball and does not
                    // rotate the queue a second time.
                    useSkillBallColorType = second->ballColorType;
                    useSkillFlag = true;
                }
                board->lastFireIsBomb = true;
                SubShooterBall();
            }
            GameEventBus::Instance().Send(GameEvents::SetBottomSkillUI, true);
            current->SetSkill(SkillType::None);
        }
        // Closes the input while the shot is under way.
        inputLockStatus = false;
        HideAim();
        if (shot) {
            board->lastFireBall = shot;
            board->lastBallColor = shot->ballColorType;
        }
        shooterDir = Vector3::zero();
        targetBall.reset();
        targetTopLine.reset();
        temporaryBall.reset();
        targetPoint = {};
        ShowActionNum(board->ActionNum);
        // A plain shot and a bomb cost one move; shots with another skill, such as the rocket, are
        // free. The counter is set to the old value first, which also stops a count still running.
        if (skill == SkillType::None || skill == SkillType::Bomb) board->AddActionNum(-1, false);
    }
    // Runs even when nothing was fired, so the next press starts from the same "no click" value
    // the field begins with.
    m_vecLastClickPos = {0, 0, -1};
}

// Advances the queue after a turn. The spent front ball goes to the back as a new ball, unless a
// skill or a bomb was used, in which case the front ball is restored and the order kept.
// OnNextBallReady follows either way.
void PlayerController::GetNextBall() {
    BoardState* board = Board();
    engine::Sequence seq = engine::Tweens::NewSequence().SetTarget(this).SetLink(this);
    bool wasBomb = false;
    if (board && board->lastFireBall) {
        // Read before the skill is cleared on the next line.
        wasBomb = board->lastFireBall->skillType == SkillType::Bomb;
        board->lastFireBall->SetSkill(SkillType::None);
    }
    const GameLayer* layer = GameLayer::Instance.get();
    const bool inPlay = layer && layer->GetGameState() == GameState::Play;
    // The order of the tests matters: RestoreBallAfterSkill changes state and must run for a
    // non-empty queue even when the game is no longer in play or the shot was a bomb.
    if (!shooterBalls.empty() && !RestoreBallAfterSkill() && inPlay && !wasBomb && board) {
        // The move counts as running from now: a swap in the wait would be undone by the rotation.
        isExchangeBallAnimation = true;
        engine::Ref<PlayerController> self(this);
        seq.AppendInterval(0.3f).AppendCallback([self] {
            PlayerController* me = self.get();
            BoardState* b = me ? me->Board() : nullptr;
            if (!b || me->shooterBalls.empty()) return;
            // Raised again because the callback of a swap begun earlier may have lowered it during
            // the wait.
            me->isExchangeBallAnimation = true;
            auto& q = me->shooterBalls;
            std::rotate(q.begin(), q.begin() + 1, q.end());
            const auto item = [me](int i) { return me->shooterBalls[static_cast<std::size_t>(i)].get(); };
            const int n = static_cast<int>(q.size());
            // Item numbers here are those after the rotation. With four balls, items 0 to 2 move
            // to p0, p11 and p8, and the spent ball, now item 3, is placed at p5 below.
            switch (n) {
                case 2: me->MoveThrough(item(0), {11, 12, 13, 14, 15, 0}); break;
                case 3:
                    me->MoveThrough(item(0), {9, 10, 11, 12, 13, 14, 15, 0});
                    me->MoveThrough(item(1), 8, 10);
                    break;
                case 4:
                    me->MoveThrough(item(0), {11, 12, 13, 14, 15, 0});
                    me->MoveThrough(item(1), 8, 11);
                    me->MoveThrough(item(2), 4, 8);
                    break;
                default: break;
            }
            BaseBall* last = q.back().get();
            // The queue must not hold more balls than there are moves. With three balls and two
            // moves left the spent ball is dropped and two remain; with one ball and no moves the
            // queue ends up empty.
            if (b->ActionNum < n) {
                q.pop_back();  // left hidden
            } else if (last) {
                // The spent ball is reused: it jumps to the last rest point, grows from nothing
                // and takes the next colour in order. Older tweens are ended first so they can't
                // pull it away again.
                engine::Tweens::Kill(last->transform());
                last->transform()->SetLocalPosition(me->Point(RestPoint(n, n - 1)));
                last->transform()->SetLocalScale({0, 0, 1});
                engine::DOScale(last->transform(), 1.0f, kMoveTime).SetLink(last);
                if (ColorBall* colour = AsColorBall(last)) colour->Init(b->GetNextOrderColour(), true);
            }
        });
        seq.AppendInterval(kMoveTime).AppendCallback([self] {
            if (self) self->isExchangeBallAnimation = false;
        });
    }
    // Runs at once, before the delayed callbacks above, and so sees the queue in its order before
    // the rotation.
    RefreshQueueColors();
    engine::Ref<PlayerController> self(this);
    // Last in the sequence: after a rotation it runs once the 0.3 s wait and the move are over,
    // without one there is nothing to wait for.
    seq.AppendCallback([self] {
        if (self) self->OnNextBallReady();
    });
}

void PlayerController::ScaleQueueTo(float scale, float seconds) {
    for (auto& ref : shooterBalls) ScaleTo(ref.get(), scale, seconds);
}

std::optional<Vector3> PlayerController::CurrentBallPosition() const {
    if (const BaseBall* ball = currentBall()) return ball->transform()->position();
    return std::nullopt;
}

bool PlayerController::WinUnderWay() const {
    const GameLayer* layer = GameLayer::Instance.get();
    if (layer && (layer->GetGameState() == GameState::Win || layer->speedUpWinAnimation)) return true;
    // A PolygonRotate level is won only once the gravity ball's collect run ends; that run
    // starts when at most the gravity ball is left to clear.
    BoardState* board = Board();
    // One ball left counts as a win on its way, since it may be the gravity ball itself.
    return board && board->levelMode == LevelMode::PolygonRotate && board->GetRemainingBalls().size() <= 1;
}

void PlayerController::OnNextBallReady() {
    GameEventBus::Instance().Send(GameEvents::GetNextBallFulfill, currentBall());
    BoardState* board = Board();
    // The revive is offered when the moves have run out and no win is coming. Input is closed
    // before the panel opens.
    if (board && !WinUnderWay() && board->ActionNum <= 0) {
        inputLockStatus = false;
        RevivePanelOpener::Open(board->reviveCount);
    }
}

// --- skills --------------------------------------------------------------------------------------

void PlayerController::UseSkill(SkillType skill) {
    BaseBall* current = currentBall();
    if (!current) return;
    // The front ball's colour and skill are kept so that RestoreBallAfterSkill can give it back
    // after the shot. The skill thus borrows the ball and does not use it up.
    useSkillBallColorType = current->ballColorType;
    useSkillBallType = current->skillType;
    useSkillFlag = true;
    for (auto& ref : shooterBalls) ScaleTo(ref.get(), 0, 0.2f);
    GameEventBus::Instance().Send(GameEvents::SetBottomSkillUI, false);
    engine::Ref<PlayerController> self(this);
    // Called at the landing of the item's animation, or directly when the panel manager is absent
    // or the panel is not shown. The queue can change or the controller go away before a landing,
    // hence the checks at its start.
    std::function<void()> handOver = [self, skill] {
        PlayerController* me = self.get();
        if (!me || me->shooterBalls.empty()) return;
        // Shows the front ball at full size and keeps the rest hidden, ending the shrink from
        // above if it is still running.
        for (std::size_t i = 0; i < me->shooterBalls.size(); ++i)
            ScaleTo(me->shooterBalls[i].get(), i == 0 ? 1.0f : 0.0f, 0);
        if (BaseBall* ball = me->currentBall()) ball->SetSkill(skill);
        if (GameLayer* layer = GameLayer::Instance.get(); layer && layer->levelInfoNode)
            engine::DOShakePosition(layer->levelInfoNode.get(), 0.08f, Vector3{0.25f, -0.25f, 0});
    };
    // The item's jump onto the shooter hands the skill over at its landing.
    if (!PanelMgr::bCheckExist() || !PanelMgr::Instance().ShowPopByName("SkillItemAnimPanel", {skill, handOver}))
        handOver();
}

// Returns true when a skill was pending, which tells GetNextBall not to advance the queue. The
// flag is lowered first, so a second call does nothing and returns false.
bool PlayerController::RestoreBallAfterSkill() {
    if (!useSkillFlag) return false;
    useSkillFlag = false;
    if (BaseBall* current = currentBall()) {
        // A front ball that already carried a skill, for instance a bomb, gets that skill back;
        // otherwise it returns to its saved colour.
        if (useSkillBallType != SkillType::None) {
            current->SetSkill(useSkillBallType);
        } else {
            current->SetSkill(SkillType::None);
            if (ColorBall* colour = AsColorBall(current)) {
                colour->UpdateColor(useSkillBallColorType);
                colour->OpenCircleCollider();
            }
            ScaleTo(current, 1, 0.2f);
        }
    }
    useSkillBallType = SkillType::None;
    for (auto& ref : shooterBalls)
        if (BaseBall* b = ref.get()) {
            // UseSkill shrank the whole queue, so the balls behind the front one must grow back
            // too.
            ScaleTo(b, 1, 0.2f);
            b->transform()->SetLocalRotationZ(0);
        }
    return true;
}

void PlayerController::AddEnergyBall() {
    // The bomb goes in as the new front ball. With four balls queued nothing is added.
    if (BaseBall* ball = AddShooterBall(false)) ball->SetSkill(SkillType::Bomb);
}

void PlayerController::AddEnergySlotBall() {
    // Firing the bomb costs a move in FireCurrentBall, and this extra one makes up for it.
    if (BoardState* board = Board()) board->AddActionNum(1, false);
    AddEnergyBall();
}

// --- the counter, the revive, the rise -------------------------------------------------------------

void PlayerController::ShowActionNum(int value) {
    // The address of the shown number serves as the count's tween target, so a running count can
    // be stopped here without touching the queue's sequences.
    engine::Tweens::Kill(&m_shownActionNum);
    m_shownActionNum = static_cast<float>(value);
    if (playerActionNumText) playerActionNumText->SetText(std::to_string(value));
}

void PlayerController::UpdateplayerActionNumText(int value, bool immediate) {
    level = LevelManager::Instance().level;
    const BoardState* board = Board();
    // The meaning of value depends on the branch: here it is the number to show, below it is the
    // amount added. With 12 moves on the board and a value of 5, the counter runs from 12 to 17 in
    // 0.2 s. The board's own number is not changed.
    if (immediate || !board) {
        ShowActionNum(value);
        return;
    }
    ShowActionNum(board->ActionNum);
    engine::Ref<PlayerController> self(this);
    engine::Tweens::Value(static_cast<float>(board->ActionNum), static_cast<float>(board->ActionNum + value), 0.2f,
                          [self](float v) {
                              if (!self) return;
                              self->m_shownActionNum = v;
                              if (self->playerActionNumText)
                                  self->playerActionNumText->SetText(std::to_string(static_cast<int>(std::floor(v))));
                          })
        .SetTarget(&m_shownActionNum)
        .SetLink(this);
}

void PlayerController::OnReviveAddBall(int moves, SkillType skill) {
    isReviveAnimation = true;
    engine::Ref<PlayerController> self(this);
    engine::Sequence seq = engine::Tweens::NewSequence().SetTarget(this).SetLink(this);
    // The wait lets the trail, which takes 0.7 s, reach the shooter before the moves are added.
    seq.AppendInterval(0.8f).AppendCallback([self, moves] {
        if (!self) return;
        if (BoardState* board = self->Board()) {
            board->AddActionNum(moves, false);
            self->ShowActionNum(board->ActionNum);
        }
    });
    const BoardState* board = Board();
    const int maxBalls = board ? std::min(board->playerMaxBallCount, kMaxQueue) : 0;
    int left = moves;
    // Adds balls up to the queue's limit but no more than the moves granted. With one ball queued,
    // a limit of three and five moves, two balls follow 0.3 s apart; with one move, just one. The
    // number is fixed now, while the balls are made later in the sequence.
    for (int i = static_cast<int>(shooterBalls.size()); i < maxBalls && left > 0; ++i, --left) {
        seq.AppendCallback([self] {
            if (self) self->AddShooterBall(false);
        });
        seq.AppendInterval(0.3f);
    }
    // Comes after the new balls, since the skill goes to whichever ball is at the front by then.
    if (skill != SkillType::None) {
        seq.AppendCallback([self, skill] {
            if (self) self->UseSkill(skill);
        });
        seq.AppendInterval(0.3f);
    }
    seq.AppendInterval(0.3f).AppendCallback([self] {
        if (self) self->isReviveAnimation = false;
    });
    PlayReviveTrail();
}

void PlayerController::PlayReviveTrail() {
    Transform* parent = transform();
    engine::GameObject* trail = engine::Resources::Instantiate(kReviveTrail, parent);
    // A missing trail is logged and skips the effect alone; the moves and balls come from the
    // sequence in OnReviveAddBall.
    if (!trail) {
        engine::Log::Error(std::string("PlayerController: no revive trail at \"") + kReviveTrail + "\"");
        return;
    }
    trail->transform()->SetPosition(Vector3::zero());
    // The target is taken once at the start, and the burst later appears at this same point.
    const Vector3 to = shooter ? shooter->transform()->position() : parent->position();
    engine::Ref<PlayerController> self(this);
    engine::Ref<engine::GameObject> trailRef(trail);
    engine::DOMove(trail->transform(), to, 0.7f)
        .SetEase(engine::Ease::OutSine)
        .SetLink(trail)
        .OnComplete([self, trailRef, to] {
            if (self) {
                if (engine::GameObject* boom = engine::Resources::Instantiate(kReviveBoom, self->transform())) {
                    boom->transform()->SetPosition(to);
                    engine::Destroy(boom, 2);
                }
            }
            // The trail is removed even if the controller has gone, while the burst needs the
            // controller as its parent.
            if (trailRef) engine::Destroy(trailRef.get());
        });
}

void PlayerController::PlayShooterAriseAnimation(std::function<void()> done) {
    const BoardState* board = Board();
    const float columns = board ? static_cast<float>(board->columns) : 11.0f;
    // The height scales with the board's width: 11 columns give -2.295, 9 columns about -1.878.
    // Without a board, 11 columns are assumed.
    const float height = columns * -2.295f / 11.0f;
    const bool skip = GameController::bCheckExist() && GameController::Instance().skipAnimation;
    engine::Ref<PlayerController> self(this);
    // Shared end of both ways up. The start flag and the input are set before done is called, so
    // the callback finds the shooter ready. An empty done is allowed.
    auto arrive = [self, done = std::move(done)] {
        if (!self) return;
        if (GameUIPanelLink* ui = GameUIPanelLink::Find()) ui->SetAniNode();
        self->initFlag = true;
        self->inputLockStatus = true;
        if (done) done();
    };
    Transform* t = transform();
    engine::Tweens::Kill(t);
    // When animations are skipped, done runs before this method returns, so callers must not count
    // on a delay.
    if (skip) {
        t->SetPosition({t->position().x, height, t->position().z});
        arrive();
        return;
    }
    engine::DOMoveY(t, height, 0.3f).SetEase(engine::Ease::OutSine).SetLink(this).OnComplete(std::move(arrive));
}

}  // namespace game
