// Every elimination of the board runs through one timed run, and every change
// that may leave balls hanging from nothing ends in the fall check: drop, wait,
// scroll, the effects that follow a fall, and with the counter at 0 the end of
// the turn. Also the shake of the balls around a landing.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "game/balls/BaseBall.h"
#include "game/balls/ColorBall.h"
#include "game/balls/effects/pools/EffectAnimation.h"
#include "game/balls/special/CandleBall.h"
#include "game/board/BoardSearch.h"
#include "game/board/BoardState.h"
#include "game/board/GameLayer.h"
#include "game/framework/ObjectPool.h"
#include "game/framework/PooledObject.h"

namespace game {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

namespace {

void BackToPool(GameObject* go) {
    if (!go) return;
    // An object the pool does not take back is hidden instead, so a finished effect never stays on
    // screen.
    if (!PooledObject::ReturnToPool(go)) go->SetActive(false);
}

// A ball of a waiting list, as it was when listed.
struct Listed {
    engine::Ref<BaseBall> ball;
    // Balls are pooled, so the same object can return as another ball. A count that differs from
    // the ball's present recycleCount shows that this has happened.
    uint32_t recycled = 0;
};

}  // namespace

// With no time to wait, the action runs inside this call and not a frame later, so its effects are
// already there when After returns.
void GameLayer::After(float seconds, std::function<void()> action) {
    if (seconds <= 0) action();
    else DelayCall(seconds, std::move(action));
}

// --- the elimination run ---------------------------------------------------------------------

void GameLayer::PlayEliminateBallAnimation(BaseBall* ball, BaseBall* cause, float step) {
    PlayEliminateBallAnimation(std::vector<BaseBall*>{ball}, cause, step);
}

void GameLayer::PlayEliminateBallAnimation(const std::vector<BaseBall*>& balls, BaseBall* cause, float step) {
    // Each run holds the counter by one until its completion callback gives it back, which keeps
    // the turn from ending in between.
    AddAnmCount();
    Progress();
    engine::Sequence seq = engine::Tweens::NewSequence().SetLink(this);
    const auto count = static_cast<float>(balls.size());
    // The whole run is limited to 1.5 s: 100 balls at 0.03 s would take 3 s, so the step becomes
    // 0.015 s. An empty list gives 0 here and never reaches the division.
    if (count * step > 1.5f) step = 1.5f / count;
    engine::Ref<GameLayer> self(this);
    engine::Ref<BaseBall> causeRef(cause);
    // The cause can be recycled during the run just like the listed balls, so its count is noted
    // as well.
    const uint32_t causeRecycled = cause ? cause->recycleCount : 0;
    for (BaseBall* ball : balls) {
        if (!ball) continue;
        seq.AppendInterval(step);
        Listed listed{engine::Ref<BaseBall>(ball), ball->recycleCount};
        seq.AppendCallback([self, listed, causeRef, causeRecycled] {
            BaseBall* b = listed.ball.get();
            // A ball recycled since it was listed may be back as a falling copy or a new shot.
            if (!self || !b || b->recycleCount != listed.recycled) return;
            self->Progress();
            BaseBall* c = causeRef.get();
            // A cause that has been recycled meanwhile is replaced by null; the ball is still
            // eliminated, only without a cause.
            b->EliminateEffect(c && c->recycleCount == causeRecycled ? c : nullptr);
        });
    }
    // The closing interval gives the last ball its step before the run counts as complete.
    seq.AppendInterval(step);
    // The run is listed before it can complete, because the completion callback looks for it by id
    // and takes an empty list to mean that it was the last.
    eliminateSequences.push_back(seq);
    const engine::TweenId id = seq.id();
    // The last run to end starts one fall check (not a second one for its counter reaching 0).
    seq.OnComplete([self, id] {
        GameLayer* layer = self.get();
        if (!layer) return;
        auto& runs = layer->eliminateSequences;
        runs.erase(std::remove_if(runs.begin(), runs.end(), [id](const engine::Sequence& s) { return s.id() == id; }),
                   runs.end());
        // Other runs are still going, so this one only gives back its count and leaves the fall
        // check to the last of them.
        if (!runs.empty()) {
            layer->SubAnmCount();
            return;
        }
        // The counter is lowered directly here, and CheckBallFall then finds it at 0, if nothing
        // else is running, and holds it itself.
        --layer->anmCount;
        layer->getAnmCount();
        layer->CheckBallFall();
    });
}

// --- the fall check ----------------------------------------------------------------------------

void GameLayer::CheckBallFall() {
    // The check holds the counter while it runs, so the turn waits for it.
    const bool holds = anmCount == 0;
    // Only a check that found the counter at 0 takes a hold on it. If two animations are running,
    // the count stays at 2 and the flag handed through the steps tells FinishFallCheck not to
    // lower it.
    if (holds) anmCount = 1;
    canGenerateBomb = false;
    m_turnActive = true;
    // Counts the checks on their way; FinishFallCheck takes this one off again.
    ++m_fallChecksPending;
    Progress();
    engine::Ref<GameLayer> self(this);
    DelayCall(0.1f, [self, holds] {
        if (self) self->SettleFallCheck(holds);
    });
}

int GameLayer::FindBallFall() { return BoardSearch::ForEachSearchedBall(); }

void GameLayer::SettleFallCheck(bool holdsCounter) {
    Progress();
    // The drop comes first, so the list of balls on screen below describes the board as the drop
    // left it.
    const int dropped = FindBallFall();
    ScrollScreenBalls.clear();
    if (BoardState* board = Board()) {
        for (BaseBall* b : board->GetBallsOnScreen(0)) ScrollScreenBalls.emplace_back(b);
    }
    engine::Ref<GameLayer> self(this);
    // Fallen balls get half a second before the board scrolls. When nothing fell, the scroll
    // starts within this call.
    After(dropped >= 1 ? 0.5f : 0.0f, [self, holdsCounter] {
        GameLayer* layer = self.get();
        if (!layer) return;
        layer->Progress();
        // The scroll returns the seconds it takes, and the check finishes after that time.
        const float scroll = layer->UpdateScroll();
        layer->After(scroll, [self, holdsCounter] {
            if (self) self->FinishFallCheck(holdsCounter);
        });
    });
}

void GameLayer::FinishFallCheck(bool holdsCounter) {
    Progress();
    m_fallChecksPending = std::max(0, m_fallChecksPending - 1);
    // Gives back the hold taken in CheckBallFall. If the counter is still above 0 afterwards,
    // something else is running and the turn stays open.
    if (holdsCounter && anmCount > 0) --anmCount;
    if (getAnmCount() != 0) return;
    RunAfterFallEffects();
    // The counter is asked a second time because the effects may have started rockets,
    // eliminations or another fall check, and the turn has to wait for them.
    if (getAnmCount() != 0) return;
    engine::Ref<GameLayer> self(this);
    GuideWayFinding([self](bool moved) {
        GameLayer* layer = self.get();
        if (!layer) return;
        // A move of the guide can leave balls hanging, so the whole check starts again. Otherwise
        // added balls come next, and the turn ends only when neither applies and the board is at
        // rest.
        if (moved) layer->CheckBallFall();
        else if (layer->AddBallAimSwitch || layer->AddBall > 0) layer->CheckAddBall();
        else if (layer->IsBoardAtRest()) {
            layer->EndOfTurn();
            layer->m_turnActive = false;  // also when no shot was waiting for its end
        }
    });
}

// --- the landing shake -----------------------------------------------------------------------------

void GameLayer::ShakeBubble(BaseBall* ball, Vector3 direction, float amplitude, float delay, float outTime,
                            float backTime) {
    if (!ball) return;
    BoardState* board = Board();
    // It is the tile node that is shaken and not the ball, so the ball keeps its own local
    // position and rides along with its parent.
    Transform* node = board ? board->GetTileNode(ball->row, ball->column) : nullptr;
    if (!node) {
        engine::Log::Info(engine::Format("GameLayer: ball {0} has no tile node {1},{2}; not shaken", ball->name(),
                                         ball->row, ball->column));
        return;
    }
    const Vector3 push = direction * amplitude;
    engine::Sequence seq = engine::Tweens::NewSequence().SetTarget(node).SetLink(node->gameObject());
    if (delay > 0) seq.AppendInterval(delay);
    // The two moves are relative and opposite, so they add up to zero and the node comes back
    // without its resting place being stored.
    seq.Append(engine::DOLocalMove(node, push, outTime).SetRelative().SetEase(engine::Ease::OutSine));
    seq.Append(engine::DOLocalMove(node, push * -1.0f, backTime).SetRelative().SetEase(engine::Ease::InSine));
}

void GameLayer::ShakeAroundLanded(BaseBall* ball, Vector3 flight) {
    BoardState* board = Board();
    if (!ball || !board || ball->row < 0) return;
    const Vector3 from = ball->transform()->position();
    for (const auto& [other, ring] : board->GetBallsInRange(ball->row, ball->column, 3)) {
        if (!other || other == ball || other->ballType == BallType::Gravity || other->ballType == BallType::Animal)
            continue;
        Vector3 d = other->transform()->position() - from;
        const float length = d.magnitude();
        // The direction points from the landed ball to the other one with length 1. Two balls in
        // the same place have no direction, and the check avoids a division by zero.
        d = length < 0.00001f ? Vector3::zero() : d * (1.0f / length);
        // Strength and delay follow from the ring: ring 3 gives 0.08 at once, ring 2 gives 0.06
        // after 0.04 s, and ring 1 gives 0.04 after 0.12 s.
        const int out = 3 - ring;
        ShakeBubble(other, d, 0.08f - static_cast<float>(out) * 0.02f, static_cast<float>((1 << out) - 1) * 0.04f,
                    0.12f, 0.12f);
    }
    const float length = flight.magnitude();
    const Vector3 d = length < 0.00001f ? Vector3::zero() : flight * (1.0f / length);
    // The landed ball itself is pushed on along its flight, quickly out in 0.04 s and back more
    // slowly.
    ShakeBubble(ball, d, 0.08f, 0, 0.04f, 0.12f);
}

// --- after a fall ------------------------------------------------------------------------------------

void GameLayer::RunAfterFallEffects() {
    BoardState* board = Board();
    if (!board) return;
    const std::vector<BaseBall*> onScreen = board->GetBallsOnScreen(0);

    if (!elfBallGos.empty()) {
        std::vector<std::vector<BaseBall*>> groups;
        // A new mark makes those of earlier searches worthless without clearing them. Each ball of
        // a group gets it, so the group is entered once, however many of its balls are on screen.
        const uint32_t mark = BoardState::NextMark();
        for (BaseBall* b : onScreen) {
            if (!b->CanEliminateType() || b->isElfSelect || b->searchMark == mark) continue;
            std::vector<BaseBall*> group = BoardSearch::GetSameColourGroup(b);
            for (BaseBall* g : group) g->searchMark = mark;
            groups.push_back(std::move(group));
        }
        // Shuffles from the end, swapping each group with one at a random index from 0 to i, so
        // that the effects do not favour one part of the screen.
        for (int i = static_cast<int>(groups.size()) - 1; i > 0; --i)
            std::swap(groups[static_cast<std::size_t>(i)],
                      groups[static_cast<std::size_t>(engine::Random::Range(0, i + 1))]);
        // Groups of three or more come first, and the stable sort keeps the shuffled order within
        // both halves: sizes 2, 5, 1, 3 become 5, 3, 2, 1.
        std::stable_sort(groups.begin(), groups.end(),
                         [](const auto& a, const auto& b) { return a.size() >= 3 && b.size() < 3; });
        // Works on a copy with the list already emptied, so that effects recorded while these are
        // sent out wait for the next pass and do not disturb the loop.
        const auto effects = elfBallGos;
        elfBallGos.clear();
        for (std::size_t k = 0; k < effects.size(); ++k) {
            BaseBall* target = nullptr;
            // Each effect gets a group of its own. With more effects than groups the rest have no
            // target, and SendElfEffect returns them to the pool.
            if (k < groups.size() && !groups[k].empty())
                target =
                    groups[k][static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(groups[k].size())))];
            SendElfEffect(effects[k].get(), 0.5f, target);
        }
    }
    if (!RocketBallGos.empty()) {
        const auto rockets = RocketBallGos;
        RocketBallGos.clear();
        // The position in the list decides the side from which a rocket starts and how its path
        // bends.
        for (std::size_t i = 0; i < rockets.size(); ++i) LaunchEnergyRocket(rockets[i].get(), static_cast<int>(i));
    }
    // Candles burn once a shot, after its first fall check: the fall check their burn
    // starts finds them burnt, so the turn can end.
    const bool burnCandles = !isTurnEndState && !m_candlesBurned;
    if (burnCandles) m_candlesBurned = true;
    for (BaseBall* b : onScreen) {
        // An elimination earlier in this loop may already have caught this ball.
        if (b->isEliminate) continue;
        // A cloud with no neighbour is eliminated with itself as the cause, while a net or rudder
        // without one only plays its cover animation.
        const bool alone = board->GetNeighbourBalls(b->row, b->column, 1).empty();
        if (b->ballType == BallType::Cloud && alone) b->EliminateEffect(b);
        else if ((b->ballCoverType == BallCoverType::Net || b->ballCoverType == BallCoverType::Rudder) && alone)
            b->AnimationBallCover();
        else if (auto* candle = dynamic_cast<CandleBall*>(b); candle && burnCandles)
            candle->CandleSkill(candle, CandleBall::kBurnDelay);
    }
    // The effects waiting before this pass have been taken out above, so the lists hold only newer
    // ones. On an empty board these have nothing to aim at and are dropped.
    if (board->GetAllBalls().empty()) {
        for (auto& effect : elfBallGos) {
            if (effect) effect->SetActive(false);
            SubAnmCount();
        }
        for (auto& effect : RocketBallGos) {
            if (effect) effect->SetActive(false);
            SubAnmCount();
        }
        elfBallGos.clear();
        RocketBallGos.clear();
    }
    // This starts either an elimination or a new fall check. Both keep the counter above 0, so
    // FinishFallCheck stops at its second test.
    if (!whiteToColorBalls.empty()) MatchWhiteToColorBalls();
}

void GameLayer::MatchWhiteToColorBalls() {
    std::vector<BaseBall*> collected;
    for (const auto& ref : whiteToColorBalls) {
        ColorBall* ball = ref.get();
        if (!ball || ball->isEliminate) continue;
        std::vector<BaseBall*> group = BoardSearch::GetSameColourGroup(ball);
        if (group.size() <= 2) continue;
        // Two converted balls of one colour can lie in the same group. The search before each
        // insertion keeps its balls from being eliminated twice.
        for (BaseBall* g : group)
            if (std::find(collected.begin(), collected.end(), g) == collected.end()) collected.push_back(g);
    }
    // Emptied whatever the outcome, so the fall check that follows does not come back here for the
    // same balls and the turn can end.
    whiteToColorBalls.clear();
    if (collected.size() > 2) PlayEliminateBallAnimation(collected, collected.front(), 0.03f);
    else CheckBallFall();
}

void GameLayer::RecordWhiteToColorBallPosition(GameObject* ball) {
    // Null objects and balls without a ColorBall component are not recorded.
    if (auto* colour = ball ? ball->GetComponent<ColorBall>() : nullptr) whiteToColorBalls.emplace_back(colour);
}

void GameLayer::SendElfEffect(GameObject* effect, float seconds, BaseBall* target) {
    if (!effect) return;
    BoardState* board = Board();
    Transform* node = target && board ? board->GetTileNode(target->row, target->column) : nullptr;
    // This exit comes before the counter is raised, so there is nothing to give back.
    if (!target || !node) {
        BackToPool(effect);
        return;
    }
    AddAnmCount();
    // RunAfterFallEffects passes over balls with this flag, so a later effect does not choose the
    // same target as its starting point.
    target->isElfSelect = true;
    engine::Ref<GameLayer> self(this);
    engine::Ref<BaseBall> held(target);
    engine::Ref<GameObject> fx(effect);
    const uint32_t recycled = target->recycleCount;
    engine::DOMove(effect->transform(), node->position(), seconds).SetLink(this).OnComplete([self, held, fx, recycled] {
        GameLayer* layer = self.get();
        if (!layer) return;
        BackToPool(fx.get());
        BaseBall* b = held.get();
        // The target may have been eliminated or reused during the flight; the effect then ends
        // without eliminating anything.
        if (b && !b->isEliminate && b->recycleCount == recycled)
            layer->PlayEliminateBallAnimation(BoardSearch::GetSameColourGroup(b), b, 0.03f);
        // Given back only after the elimination has taken its own count, so the counter does not
        // touch 0 between the two and end the turn early.
        layer->SubAnmCount();
    });
}

void GameLayer::CreateRocketEffectBall(Vector3 position) {
    EffectAnimation* fx = EffectAnimation::Instance.get();
    GameObject* effect = fx ? fx->ShowEnergyRocketEffect(position.x, position.y) : nullptr;
    if (!effect) return;
    // The effect stays hidden until LaunchEnergyRocket shows it, but it keeps its position, which
    // is where the launch starts from.
    effect->SetActive(false);
    RocketBallGos.emplace_back(effect);
}

void GameLayer::LaunchEnergyRocket(GameObject* effect, int index) {
    // Raised before the checks, so both the early exit below and the arrival of the rocket have to
    // lower it once.
    AddAnmCount();
    BoardState* board = Board();
    const std::vector<BaseBall*> onScreen = board ? board->GetBallsOnScreen(0) : std::vector<BaseBall*>{};
    if (!effect || onScreen.empty()) {
        BackToPool(effect);
        engine::Log::Info("来自未产生消除的下落检测");
        SubAnmCount();
        return;
    }
    BaseBall* target = onScreen[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(onScreen.size())))];
    engine::Log::Info(engine::Format("目标球是: r: {0}   c:{1}", target->row, target->column));
    if (s_energyRocketLaunch) s_energyRocketLaunch();
    const Vector3 gauge = effect->transform()->position();
    // Rockets start 0.35 above the gauge. The first is set to the left and tilted by 20 degrees,
    // the second is its mirror image on the right, and later ones go straight up.
    Vector3 start = gauge + Vector3{0, 0.35f, 0};
    float turn = 0;
    if (index == 0) {
        start = gauge + Vector3{-0.25f, 0.35f, 0};
        turn = 20;
    } else if (index == 1) {
        start = gauge + Vector3{0.25f, 0.35f, 0};
        turn = -20;
    }
    const Vector3 goal = target->transform()->position();
    float cx = 0;
    if (index == 0) {
        // The control point lies 1 to 3 units left of both ends, which bends the path outwards: a
        // start at x -1 and a goal at 2 put it between -4 and -2.
        const float m = std::min(start.x, goal.x);
        cx = engine::Random::Range(m - 3, m - 1);
    } else if (index == 1) {
        cx = engine::Random::Range(start.x - 3, start.x - 1);
    } else {
        const float m = std::max(start.x, goal.x);
        cx = engine::Random::Range(m + 0.5f, m + 2);
    }
    // The control height lies between the middle of the way and the goal: from y -4 to 2 it is
    // between -1 and 2. The min and max keep the range in order when the goal is lower than the
    // start.
    const float cy =
        engine::Random::Range(std::min((start.y + goal.y) / 2, goal.y), std::max((start.y + goal.y) / 2, goal.y));
    std::vector<Vector3> path = GenerateRandomArcPath(100, start, {cx, cy, 0}, goal);
    float distance = 0;
    // Adding up the pieces gives the length of the curve, from which the flight time follows: 11
    // units at 5.5 a second take 2 s.
    for (std::size_t i = 1; i < path.size(); ++i) distance += (path[i] - path[i - 1]).magnitude();

    engine::Ref<GameLayer> self(this);
    engine::Ref<GameObject> fx(effect);
    // The tile is remembered and not the ball, so the rocket still explodes in the right place if
    // its target is gone by then.
    const int row = target->row, column = target->column;
    engine::Sequence seq = engine::Tweens::NewSequence().SetLink(this);
    seq.AppendInterval(rocketWaitTime + 0.42f);
    // The rocket is shown, placed and tilted just before the path begins, since until then it is
    // inactive.
    seq.AppendCallback([fx, start, turn] {
        if (!fx) return;
        fx->SetActive(true);
        fx->transform()->SetPosition(start);
        fx->transform()->SetLocalRotationZ(turn);
    });
    // At each waypoint passed the rocket turns in 0.1 s to face the next one (its nose is its local up).
    // A turn started each frame wins over the older ones, which end within 0.1 s.
    auto passed = std::make_shared<std::size_t>(1);
    // The index is shared through a pointer because the callback may be copied; each copy then
    // goes on from the same waypoint.
    auto faceAhead = [fx, path, passed] {
        if (!fx) return;
        Transform* t = fx->transform();
        const Vector3 at = t->position();
        std::size_t next = *passed;
        // Passed waypoint `next` once past the line through it across the path.
        while (next + 1 < path.size() && Vector3::Dot(path[next] - at, path[next] - path[next - 1]) <= 0) ++next;
        // No new waypoint was passed in this frame, so the turn already running is left alone.
        if (next == *passed) return;
        *passed = next;
        const Vector3 ahead = path[next] - path[next - 1];
        // The 90 degrees come off because the nose points up at rotation 0: a piece leading
        // straight up gives 0, one leading right gives -90.
        const float angle = std::atan2(ahead.y, ahead.x) * 180.0f / 3.14159265f - 90;
        engine::DORotate(t, {0, 0, angle}, 0.1f).SetLink(fx.get());
    };
    seq.Append(engine::DOPath(effect->transform(), path, distance / 5.5f, engine::PathType::CatmullRom)
                   .SetEase(engine::Ease::InSine)
                   .OnUpdate(faceAhead));
    seq.AppendCallback([self, fx, row, column] {
        GameLayer* layer = self.get();
        if (!layer) return;
        BoardState* b = layer->Board();
        // The node is looked up on arrival and may be missing by then; the rocket still goes back
        // to the pool and its count is returned.
        Transform* node = b ? b->GetTileNode(row, column) : nullptr;
        BackToPool(fx.get());
        if (node && b) {
            const Vector3 at = node->position();
            if (EffectAnimation* anim = EffectAnimation::Instance.get())
                anim->ShowEnergyRocketBoomEffectPool(at.x, at.y);
            // A step of 0 lets the neighbours go together, without a cause. The run takes its own
            // count before the rocket gives up its own below.
            layer->PlayEliminateBallAnimation(b->GetNeighbourBalls(row, column, 1), nullptr, 0);
        }
        layer->SubAnmCount();
    });
}

std::vector<Vector3> GameLayer::GenerateRandomArcPath(int count, Vector3 start, Vector3 control, Vector3 target) {
    std::vector<Vector3> out;
    if (count <= 0) return out;
    out.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        // Dividing by count - 1 puts the first point exactly on the start and the last on the
        // target: with 100 points, t runs from 0/99 to 99/99. A single point would divide by zero
        // and gets t = 0, the start.
        const float t = count == 1 ? 0.0f : static_cast<float>(i) / static_cast<float>(count - 1);
        // One control point serves as both inner points of the cubic curve, which pulls the path
        // strongly towards it: the middle is (start + 6 * control + target) / 8.
        Vector3 p = CalculateBezierPoint(t, start, control, control, target);
        p.z = 0;
        out.push_back(p);
    }
    return out;
}

Vector3 GameLayer::CalculateBezierPoint(float t, Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3) {
    const float u = 1 - t;
    // The four weights add up to 1, so t = 0 gives p0 and t = 1 gives p3. The curve is drawn
    // towards p1 and p2 but does not in general pass through them.
    return p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t);
}

}  // namespace game
