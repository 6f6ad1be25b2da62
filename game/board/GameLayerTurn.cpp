// A shot lands in its tile, its group is matched, its neighbours are hit, and
// once the fall check has settled and the board is at rest the turn ends with
// the once-per-turn steps of the balls and covers. A watchdog ends a turn that
// makes no progress.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "game/balls/BallFactory.h"
#include "game/balls/BaseBall.h"
#include "game/balls/ChangeBlackHoleBall.h"
#include "game/balls/ColorBall.h"
#include "game/balls/GravityBall.h"
#include "game/balls/effects/pools/EffectAnimation.h"
#include "game/balls/special/AnimalBall.h"
#include "game/balls/special/ArrowsBall.h"
#include "game/balls/special/BallCountBalls.h"
#include "game/balls/special/BalloonBall.h"
#include "game/balls/special/LampBall.h"
#include "game/balls/special/SlimeBall.h"
#include "game/balls/special/SnowmanBall.h"
#include "game/balls/special/TimedBombBall.h"
#include "game/board/BoardSearch.h"
#include "game/board/BoardState.h"
#include "game/board/GameLayer.h"
#include "game/board/PlayerControllerLink.h"
#include "game/framework/GameEventBus.h"
#include "game/framework/GameEvents.h"

namespace game {

using engine::Transform;
using engine::Vector2;
using engine::Vector3;

namespace {

// The free tile around (row, column) nearest to the point: where a shot goes
// whose target filled while it flew.
Transform* NearestFreeTileAround(const BoardState& board, int row, int column, Vector3 point) {
    // Stays null when no tile around qualifies; FireUpdateBallPosition then lets the shot fall.
    Transform* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (Transform* node : board.GetFreeTileNodesAround(row, column)) {
        const engine::Vector2Int tile = GameLayer::GetTilePosByTransform(node);
        // Tile coordinates hold the column in x and the row in y. The middle tile is left out,
        // since it is the one that has just turned out to be taken.
        if (tile.x == column && tile.y == row) continue;
        if (board.GetBall(tile.y, tile.x)) continue;  // an invisible ball is no free tile for a shot
        const Vector3 p = node->position();
        const float d = (p - point).magnitude();
        // The strict comparison keeps the first of two equally near tiles, and the infinite start
        // lets the first candidate in.
        if (d < bestDistance) {
            best = node;
            bestDistance = d;
        }
    }
    return best;
}

// The ball hangs under the board's tile nodes (and not in the shooter's queue).
bool OnBoard(const BaseBall* ball, const Transform* tiles) {
    // Without a tile root there is nothing to compare with, so the ball counts as hanging on the
    // board and its tile as taken.
    if (!tiles) return true;
    for (const Transform* t = ball->transform()->parent(); t; t = t->parent())
        if (t == tiles) return true;
    return false;
}

}  // namespace

// Finds the column of row 0 whose tile node is nearest to the ball and passes it on as the place
// that was hit. The landing tile itself still comes from the shooter's target, so this column
// matters just for a Thunderbolt shot.
void GameLayer::BallCollisionTopLine(ColorBall* ball) {
    if (!ball) return;
    ball->Stop();
    BoardState* board = Board();
    int column = 0;
    if (board && !board->tilePositions.empty()) {
        const Vector3 p = ball->transform()->position();
        const auto& row0 = board->tilePositions.front();
        float bestDistance = std::numeric_limits<float>::infinity();
        // The shorter of the two rows bounds the loop, as the ball row and the position row may
        // differ in length.
        const int tiles = std::min(static_cast<int>(board->GetRowBalls(0).size()), static_cast<int>(row0.size()));
        for (int c = 0; c < tiles; ++c) {
            Transform* node = board->GetTileNode(0, c);
            if (!node) continue;
            const Vector3 q = node->position();
            const float d = (q - p).magnitude();
            if (d <= bestDistance) {  // a tie takes the later tile
                column = c;
                bestDistance = d;
            }
        }
    }
    FireUpdateBallPosition(ball, 0, column);
}

// Row and column name the place that was hit, while the shot lands in the shooter's target tile or
// a free one beside it. The steps that follow the landing run later, from a sequence callback.
void GameLayer::FireUpdateBallPosition(ColorBall* ball, int row, int column) {
    if (!ball) return;
    // From here RunWatchdog counts the time without progress, until EndOfTurn clears the flag.
    m_turnActive = true;
    Progress();
    BoardState* board = Board();
    std::optional<TilePosition> target = Shooter().TargetTile();
    Transform* node = target && board ? board->GetTileNode(target->row, target->column) : nullptr;
    if (node && board) {
        // The shooter marks its aiming ball in the target tile; only a ball hanging on the board holds it.
        BaseBall* there = board->GetBall(target->row, target->column);
        if (there && (there == ball || !OnBoard(there, tileNode.get()))) there = nullptr;
        if (there) {
            if (there->ballCoverType == BallCoverType::InvisibilityOpen) {
                // The shot takes over what the invisible ball was, so these three fields have to
                // be read before that ball is recycled.
                ball->coveredBallType = there->ballType;
                ball->coveredBallColorType = there->ballColorType;
                ball->coveredBallCoverType = there->ballCoverType;
                there->CloseCircleCollider();
                there->SetRowColumn(-1, -1);
                there->Recycle();
            } else if (there->ballType == BallType::AirBubble) {
                // An air bubble gives way like the invisible ball, but the shot keeps no record of
                // it.
                there->CloseCircleCollider();
                there->SetRowColumn(-1, -1);
                there->Recycle();
            } else {
                // The tile filled while the shot flew: the nearest free tile beside it, else the shot falls.
                node = NearestFreeTileAround(*board, target->row, target->column, ball->transform()->position());
                if (node) {
                    const engine::Vector2Int tile = GetTilePosByTransform(node);
                    engine::Log::Info(
                        engine::Format("GameLayer: tile {0},{1} filled before the shot landed; it lands "
                                       "in {2},{3}",
                                       target->row, target->column, tile.y, tile.x));
                    // The local target is rewritten along with the node, so the parent, the row
                    // and column and the object's name below all speak of the same tile.
                    target->row = tile.y;
                    target->column = tile.x;
                } else {
                    engine::Log::Warning(engine::Format(
                        "GameLayer: tile {0},{1} filled before the shot landed and none beside it is free; the shot "
                        "falls",
                        target->row, target->column));
                }
            }
        }
    }
    // Reached with no target, with a target that has no tile node, or when the tile and those
    // around it are full. No landing is counted on this path, so the fall check is started
    // directly.
    if (!target || !node) {
        if (!target) engine::Log::Info("playerController.TargetTileInfo is null");
        Shooter().SetTargetTileInfoIsNull();
        ball->Stop();
        ball->Fall(false);
        CheckBallFall();
        return;
    }

    // A board ball from now on: on the board's layer and hit by the aim and later shots.
    ball->transform()->SetParent(node, true);
    ball->gameObject()->SetLayer(node->gameObject()->layer());
    ball->OpenCircleCollider();
    // The ball is now a child of the tile node, so local zero is the tile's centre; it slides
    // there in 0.1 s.
    engine::DOLocalMove(ball->transform(), Vector3::zero(), 0.1f).SetEase(engine::Ease::Linear).SetLink(ball);
    // The tile is assigned at once and not when the slide ends, because ResolveLandedBall looks up
    // the neighbours by the ball's row and column.
    ball->SetRowColumn(target->row, target->column);
    ball->gameObject()->SetName(engine::Format("send_{0}_{1}", target->row, target->column));
    Shooter().SetTargetTileInfoIsNull();

    // Holds IsBoardAtRest at false until the callback below has run and taken the count back.
    ++m_landingsPending;
    engine::Ref<GameLayer> self(this);
    engine::Ref<ColorBall> shot(ball);
    engine::Sequence seq = engine::Tweens::NewSequence().SetLink(this);
    // A Thunderbolt first jumps onto the ball it hit. For other shots the sequence holds nothing
    // but the callback.
    if (ball->skillType == SkillType::Thunderbolt && board) {
        if (BaseBall* hit = board->GetBall(row, column)) {
            // The ball hangs under the node, so the hit ball's world position has to be turned
            // into the node's local space.
            const Vector3 local = node->InverseTransformPoint(hit->transform()->position());
            seq.Append(engine::DOLocalMove(ball->transform(), local, 0.01f));
        }
    }
    seq.AppendCallback([self, shot] {
        GameLayer* layer = self.get();
        if (!layer) return;
        // Taken back before the shot is looked at, so a shot that has gone meanwhile does not
        // leave the board waiting for a landing.
        --layer->m_landingsPending;
        layer->Progress();
        ColorBall* b = shot.get();
        if (!b || !b->gameObject()->activeInHierarchy()) {
            layer->CheckBallFall();
            return;
        }
        // Plain and Rocket shots are matched by colour; a shot with another skill goes to
        // ReleaseSkillBall instead.
        if (b->skillType == SkillType::None || b->skillType == SkillType::Rocket) layer->LandingStep(b);
        else layer->ReleaseSkillBall(b);
    });
    sequences.push_back(seq);
}

// The flight direction is copied first, so the shake uses the direction of the shot whatever
// ResolveLandedBall does to the ball.
void GameLayer::LandingStep(ColorBall* ball) {
    const Vector3 flight{ball->sendDirection.x, ball->sendDirection.y, 0};
    ResolveLandedBall(ball);
    ShakeAroundLanded(ball, flight);
}

// Works in a fixed order: the gravity ball turns, early neighbours are hit, the colour group is
// searched, then the other neighbours are hit. Paths that eliminate no group end in CheckBallFall,
// which carries the turn on towards its end.
void GameLayer::ResolveLandedBall(ColorBall* ball) {
    BoardState* board = Board();
    if (!ball || !board) {
        CheckBallFall();
        return;
    }
    if (auto* gravity = dynamic_cast<GravityBall*>(gravityBall.get())) gravity->OnHitRotation(ball);
    // The neighbours are collected once, before any hit, so later steps work on this list and not
    // on a fresh look at the board.
    std::vector<BaseBall*> around = board->GetNeighbourBalls(ball->row, ball->column, 1);
    for (auto it = around.begin(); it != around.end();) {
        if ((*it)->IsEarlyHitSpecialBall()) {
            (*it)->OnHit(ball);
            // An early neighbour leaves the list once hit, so hitNeighbours cannot hit it a second
            // time. The iterator returned by erase already points at the next ball, hence no
            // increment here.
            it = around.erase(it);
        } else {
            ++it;
        }
    }
    // A neighbour's hit may take others with it: only those still on the board are hit.
    auto hitNeighbours = [ball, &around] {
        for (BaseBall* n : around) {
            if (n && !n->isEliminate && n->gameObject()->activeInHierarchy()) n->OnHit(ball);
        }
    };
    // An early neighbour can eliminate the shot itself. Then no group is searched and the
    // remaining neighbours are not hit.
    if (ball->isEliminate) {
        CheckBallFall();
        return;
    }
    std::vector<BaseBall*> group = BoardSearch::GetSameColourGroup(ball);
    // A group of three is eliminated; a group of two stays on the board.
    if (group.size() > 2) {
        // The elimination starts before the neighbours are hit, so a neighbour it has already
        // marked as eliminated is passed over.
        PlayEliminateBallAnimation(group, ball, 0.03f);
        hitNeighbours();
        return;
    }
    hitNeighbours();
    CheckBallFall();
}

// --- the end of the turn ---------------------------------------------------------------------

bool GameLayer::IsBoardAtRest() const {
    // The counter is tested against zero and not for being positive, so a negative value also
    // keeps the board from counting as at rest.
    if (anmCount != 0 || m_fallChecksPending > 0 || m_landingsPending > 0 || m_waitingForAddBall || AddBall > 0)
        return false;
    // Finished runs may still be in the list; just the active ones hold the turn.
    for (const auto& seq : eliminateSequences)
        if (seq.IsActive()) return false;
    // A level without a balloon has nothing to wait for here.
    const BalloonBall* balloon = Balloon();
    return !balloon || !balloon->IsMoving();
}

// Raises the flag that holds the board and starts polling. The attempt number goes along so that a
// poll can tell whether it still belongs to the current attempt.
void GameLayer::CheckAddBall() {
    m_waitingForAddBall = true;
    WaitForAddedBalls(m_attempt);
}

void GameLayer::WaitForAddedBalls(uint32_t attempt) {
    // A delayed poll drops out when the attempt has changed or when the watchdog has cleared the
    // flag, so it cannot end a turn it no longer belongs to.
    if (attempt != m_attempt || !m_waitingForAddBall) return;
    // While balls are still being added, the method calls itself again after 0.1 s.
    if (AddBall >= 1) {
        engine::Ref<GameLayer> self(this);
        DelayCall(0.1f, [self, attempt] {
            if (self) self->WaitForAddedBalls(attempt);
        });
        return;
    }
    m_waitingForAddBall = false;
    Progress();
    BoardState* board = Board();
    if (board) {
        // The queue is never filled beyond the moves left. With a maximum of 3, 2 moves left and 1
        // ball in the shooter, the loop runs for i = 1 alone and adds one ball.
        const int upTo = std::min(board->playerMaxBallCount, board->ActionNum);
        engine::Sequence seq = engine::Tweens::NewSequence().SetLink(this);
        engine::Ref<GameLayer> self(this);
        // The shooter's count is read once, as the balls are added later by the callbacks, 0.3 s
        // apart.
        for (int i = Shooter().ShooterBallCount(); i < upTo; ++i) {
            seq.AppendCallback([self] {
                if (self) self->Shooter().AddShooterBall();
            });
            seq.AppendInterval(0.3f);
        }
        sequences.push_back(seq);
    }
    // The turn ends right away, without waiting for the refill sequence to play out.
    EndOfTurn();
}

void GameLayer::EndOfTurn() {
    // While the state is set a second call does nothing, so the once-per-turn steps cannot run
    // twice for one turn.
    if (isTurnEndState) return;
    isTurnEndState = true;
    m_turnActive = false;
    m_stillSeconds = 0;
    m_candlesBurned = false;
    engine::Log::Info("回合结束");
    BoardState* board = Board();
    const bool clearAll = board && board->levelMode == LevelMode::ClearAll;
    // The count is sent here before the balls take their steps and again at the end of
    // ShootingFinishUpdateBallStatus, since those steps may change what remains.
    if (clearAll)
        GameEventBus::Instance().Send(GameEvents::GameUIUpdateTargetCount,
                                      static_cast<int>(board->GetRemainingBalls().size()));
    AddBallAimSwitch = false;
    // The balls and covers take their steps before the shooter gets its next ball.
    ShootingFinishUpdateBallStatus();
    Shooter().CleanHelmet();
    Shooter().GetNextBall();
    ResetCombo();
}

// Locks the input, then makes two main passes: the balls on screen switch their states, and the
// balls in ScrollScreenBalls take their countdowns and skills. Without a board it stops after the
// lock, the energy rocket hook and the energy event.
void GameLayer::ShootingFinishUpdateBallStatus() {
    Shooter().InputLock(true);
    if (s_energyRocketTurn) s_energyRocketTurn();
    BoardState* board = Board();
    canGenerateBomb = true;
    GameEventBus::Instance().Dispatch(GameEvents::CheckEnergyExp);
    if (!board) return;
    const std::vector<BaseBall*> onScreen = board->GetBallsOnScreen(0);
    EffectAnimation* fx = EffectAnimation::Instance.get();

    for (BaseBall* ball : onScreen) {
        // Turns the hole's switch over and then has ChangeState act on the new value; a falling
        // hole keeps its state.
        if (ball->ballType == BallType::ChangeBlackHole && !ball->IsFall) {
            if (auto* hole = dynamic_cast<ChangeBlackHoleBall*>(ball)) {
                hole->Switch = !hole->Switch;
                hole->ChangeState();
            }
        }
        switch (ball->ballType) {
            case BallType::Arrows:
                if (auto* arrows = dynamic_cast<ArrowsBall*>(ball)) {
                    arrows->SetRandomDirection();
                    arrows->UpdateDirection();
                }
                break;
            case BallType::Lamp:
                if (auto* lamp = dynamic_cast<LampBall*>(ball); lamp && !lamp->IsFall) {
                    lamp->LampSwitch = !lamp->LampSwitch;
                    lamp->ChangeDrop(true);
                }
                break;
            default: break;
        }
        // The else matters: with two separate tests an open switch would be closed and opened
        // again in the same turn.
        if (ball->ballCoverType == BallCoverType::SwitchOpen) ball->SetBallCover(BallCoverType::SwitchClose);
        else if (ball->ballCoverType == BallCoverType::SwitchClose) ball->SetBallCover(BallCoverType::SwitchOpen);
        if (ball->ballType == BallType::Question && !ball->IsFall) {
            // The present colour is left out, so a question ball that changes always gets a
            // different one. If no other colour is in the list it stays as it is.
            std::vector<BallColorType> others;
            for (BallColorType c : BallFactory::randomColors)
                if (c != ball->ballColorType) others.push_back(c);
            if (!others.empty()) {
                const BallColorType colour =
                    others[static_cast<std::size_t>(BoardState::Rng().Range(0, static_cast<int>(others.size())))];
                engine::Ref<BaseBall> held(ball);
                // The ball swells to 1.1, changes colour at the peak and shrinks back to 1.0, 0.2
                // s in all. The held reference is tested in the callback, as the ball may be gone
                // by then.
                engine::Sequence seq = engine::Tweens::NewSequence().SetTarget(ball->transform()).SetLink(ball);
                seq.Append(engine::DOScale(ball->transform(), 1.1f, 0.1f).SetEase(engine::Ease::OutQuad));
                seq.AppendCallback([held, colour] {
                    if (held) held->UpdateColor(colour);
                });
                seq.Append(engine::DOScale(ball->transform(), 1.0f, 0.1f).SetEase(engine::Ease::InQuad));
                Shooter().SetNeedUpdateCurrentBallColor();
            }
        }
        // An open invisible ball switches even while falling, a closed one only when it is not
        // falling.
        if (ball->ballCoverType == BallCoverType::InvisibilityOpen ||
            (ball->ballCoverType == BallCoverType::InvisibilityClose && !ball->IsFall))
            ball->ChangeShowHide();
        if (ball->ballCoverType == BallCoverType::Spider) ball->StartCoroutine(ball->SpiderBallChangePos());
        else if (ball->ballCoverType == BallCoverType::DarkCloudDevice)
            ball->StartCoroutine(ball->DarkCloudDeviceChangePos());
        else if (ball->ballCoverType == BallCoverType::Bat) ball->SetBatBallFly();
    }

    // A ball of the list that has gone meanwhile is skipped; the others still take their step.
    auto live = [](const engine::Ref<BaseBall>& ref) {
        // References are checked just before use because one ball's step may eliminate or switch
        // off another ball of the list.
        BaseBall* b = ref.get();
        return b && !b->isEliminate && b->gameObject()->activeInHierarchy();
    };
    // A copy, so a step that adds to or removes from ScrollScreenBalls cannot upset the loop.
    const std::vector<engine::Ref<BaseBall>> listed = ScrollScreenBalls;
    for (const auto& ref : listed) {
        if (!live(ref)) continue;
        BaseBall* ball = ref.get();
        const Vector3 at = ball->transform()->position();
        // Snow takes two turns to clear: the first makes it ice, the second removes the ice. The
        // else keeps both from happening in one pass.
        if (ball->ballCoverType == BallCoverType::Ice) {
            if (fx) fx->ShowIceCoverEffect(at.x, at.y);
            ball->SetBallCover(BallCoverType::None);
        } else if (ball->ballCoverType == BallCoverType::Snow) {
            if (fx) fx->ShowSnowCoverEffect(at.x, at.y);
            ball->SetBallCover(BallCoverType::Ice);
        } else if (ball->ballCoverType == BallCoverType::Rudder) {
            StandIn("RudderCover.Rotate", "the rudder's turn is");
        }
        // The type's step does not depend on the cover's: a slime ball under ice loses the ice and
        // gets its CreatBall call in the same pass.
        switch (ball->ballType) {
            case BallType::Slime:
                if (auto* slime = dynamic_cast<SlimeBall*>(ball)) slime->CreatBall();
                break;
            case BallType::TimedBomb:
                if (auto* bomb = dynamic_cast<TimedBombBall*>(ball)) bomb->SubNum();
                break;
            case BallType::Snowman:
                if (auto* snowman = dynamic_cast<SnowmanBall*>(ball)) snowman->SnowmanSkill();
                break;
            case BallType::AddOrSub:
                if (auto* addOrSub = dynamic_cast<AddOrSubBall*>(ball)) addOrSub->ChangeNum();
                break;
            case BallType::ChangeAdd:
                if (auto* changeAdd = dynamic_cast<ChangeAddBall*>(ball)) changeAdd->CountDown();
                break;
            case BallType::Animal:
                if (auto* animal = dynamic_cast<AnimalBall*>(ball)) animal->CheckAnimalFall();
                break;
            default: break;
        }
    }
    for (auto it = listed.rbegin(); it != listed.rend(); ++it) {
        if (live(*it) && (*it)->ballCoverType == BallCoverType::Brid)
            StandIn("BridCover.FindPath", "the bird's flight is");
    }

    BoardSearch::ForEachSearchedBall();
    needUpdateScroll = true;
    if (board->levelMode == LevelMode::ClearAll)
        GameEventBus::Instance().Send(GameEvents::GameUIUpdateTargetCount,
                                      static_cast<int>(board->GetRemainingBalls().size()));
    if (board->levelMode == LevelMode::PolygonRotate) {
        const std::vector<BaseBall*> left = board->GetRemainingBalls();
        auto* gravity = dynamic_cast<GravityBall*>(gravityBall.get());
        // When the gravity ball is the last one left it is collected: the input lock message is
        // sent with false, the ball gives up its tile and the collect animation plays.
        if (left.size() == 1 && gravity && left.front() == gravity) {
            GameEventBus::Instance().Send(GameEvents::InputLockState, false);
            gravity->SetRowColumn(-1, -1);
            gravity->PlayCollectAnimation();
        }
    }
}

// --- the watchdog --------------------------------------------------------------------------------

void GameLayer::RunWatchdog(float dt) {
    // Outside an active turn or while not playing, the clock stays at zero and the progress mark
    // follows along, so waiting for the player's shot never counts as a stall.
    if (!m_turnActive || m_gameState != GameState::Play) {
        m_stillSeconds = 0;
        m_watchedProgress = m_progress;
        return;
    }
    // Any change of the progress value since the last call restarts the clock; its size does not
    // matter.
    if (m_progress != m_watchedProgress) {
        m_watchedProgress = m_progress;
        m_stillSeconds = 0;
        return;
    }
    m_stillSeconds += dt;
    if (m_stillSeconds < kWatchdogSeconds) return;
    // After a release the full time has to pass again before the next one.
    m_stillSeconds = 0;

    // What holds the turn is gathered for the log before the counters below are wiped.
    int runs = 0;
    for (const auto& seq : eliminateSequences)
        if (seq.IsActive()) ++runs;
    std::string held;
    // Joins the reasons with commas: a counter of 2 and one landing give "the counter (2), 1
    // landing(s)".
    auto add = [&held](const std::string& what) { held += (held.empty() ? "" : ", ") + what; };
    if (anmCount != 0) add(engine::Format("the counter ({0})", anmCount));
    if (runs > 0) add(engine::Format("{0} elimination run(s)", runs));
    if (m_fallChecksPending > 0) add(engine::Format("{0} fall check(s)", m_fallChecksPending));
    if (m_landingsPending > 0) add(engine::Format("{0} landing(s)", m_landingsPending));
    if (AddBall > 0 || m_waitingForAddBall) add(engine::Format("AddBall ({0})", AddBall));
    if (const BalloonBall* balloon = Balloon(); balloon && balloon->IsMoving()) add("the balloon's climb");
    if (held.empty()) add("nothing pending, the turn was never ended");
    engine::Log::Error(engine::Format("GameLayer: the turn made no progress for {0} s, held by {1}; released",
                                      kWatchdogSeconds, held));

    // The runs are killed before the counters are zeroed, so that they do not go on playing
    // against the fresh values.
    for (auto& seq : eliminateSequences) seq.Kill();
    eliminateSequences.clear();
    anmCount = 0;
    AddBall = 0;
    // Clearing this flag also makes a poll of WaitForAddedBalls that is still waiting drop out.
    m_waitingForAddBall = false;
    m_fallChecksPending = 0;
    m_landingsPending = 0;
    Progress();
    // The turn is not ended here directly; the fall check is started again with the counters
    // cleared.
    CheckBallFall();
}

}  // namespace game
