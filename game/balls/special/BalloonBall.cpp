/*
 * Moves a balloon cell by cell along a found path and reports a win when the path has touched row
 * 0. FindRoadAndMove gets the cells from FindRoad, and MoveAlongPath turns them into one tween
 * sequence whose arrivals update the position and may drop the lowest row and scroll. SetInitRow
 * has to bind the board and layer first, or no path is found. Each climb carries a number that its
 * callbacks compare through Current, so a newer climb or EndClimb silences what is left of an old
 * one.
 */
#include "game/balls/special/BalloonBall.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "game/balls/BaseBall.h"
#include "game/balls/special/SkeletonSteps.h"
#include "game/board/BoardState.h"
#include "game/board/GameLayer.h"
#include "game/framework/GameEvents.h"
#include "game/framework/GameState.h"
#include "game/framework/GridTextUtils.h"
#include "game/framework/UILayers.h"

namespace game {

using engine::Vector2Int;

namespace {

// Rows a board needs before a rising balloon drops its lowest row, and how far below it that row lies.
constexpr int kScrollBoardRows = 11;
constexpr int kScrollRowsBelow = 9;

}  // namespace

void BalloonBall::Awake() {
    BaseGameComponent::Awake();
    if (!skeletonAnimation) skeletonAnimation = GetComponentInChildren<engine::SkeletonAnimation>(true);
}

void BalloonBall::OnDisable() { EndClimb(); }

void BalloonBall::RegisterEvents() {
    AddEvent(GameEvents::ScrollMoveComplete, [this](EventArgs&) { OnScrollMoveComplete(); });
}

void BalloonBall::EndClimb() {
    // Killing the sequence does not reach a finish step already handed to DelayCall; the raised
    // number does, as that step then fails Current.
    ++m_climb;
    m_moving = false;
    moveSequence.Kill();
    moveSequence = {};
    targetMovePosition = {-1, -1};
}

// Besides the number, the board from the start of the climb must still be the current one, so a
// step left over from an earlier level does nothing.
bool BalloonBall::Current(uint32_t climb, const BoardState* board) const {
    return climb == m_climb && board && board == BoardState::Current() && board == levelData && gameLayer &&
           gameObject()->activeInHierarchy();
}

void BalloonBall::SetInitRow(GameLayer* layer, int startRow) {
    EndClimb();
    levelData = BoardState::Current();
    gameLayer = layer;
    currentMinRow = startRow;
    if (!skeletonAnimation) skeletonAnimation = GetComponentInChildren<engine::SkeletonAnimation>(true);
    SkeletonSteps::Play(skeletonAnimation.get(), "idle1", true);
}

void BalloonBall::SetRowColumn(int newRow, int newColumn) {
    row = newRow;
    column = newColumn;
    // Row 0 is the top, so the smallest row is the highest point reached so far. Moving back down
    // leaves it unchanged.
    if (newRow < currentMinRow) currentMinRow = newRow;
    GameEventBus::Instance().Send(GameEvents::GameUIUpdateTargetCount, newRow);
}

bool BalloonBall::IsOnTile(int tileRow, int tileColumn) const {
    // During a climb the balloon claims both its present cell and its goal; y holds the row and x
    // the column.
    return (tileRow == row && tileColumn == column) ||
           (m_moving && tileRow == targetMovePosition.y && tileColumn == targetMovePosition.x);
}

std::vector<Vector2Int> BalloonBall::FindRoad() const {
    const BoardState* board = levelData;
    // With no valid board or row the path is just the balloon's own cell, which FindRoadAndMove
    // treats as no way to go.
    if (!board || board != BoardState::Current() || row < 0) return {{column, row}};
    auto around = [board](Vector2Int cell) { return board->GetNeighbourTiles(cell.y, cell.x); };
    return GridTextUtils::FindPath({column, row}, around, board->IsTileFree({column, row}));
}

bool BalloonBall::FindRoadAndMove(std::function<void(bool)> callback) {
    const std::vector<Vector2Int> path = FindRoad();
    if (path.size() <= 1) {
        if (callback) callback(false);
        return false;
    }
    // Set before the move starts and kept by MoveAlongPath, which for that reason kills the old
    // sequence itself: EndClimb would clear the target.
    targetMovePosition = path.back();
    MoveAlongPath(path, [callback] {
        if (callback) callback(true);
    });
    return true;
}

void BalloonBall::MoveAlongPath(const std::vector<Vector2Int>& path, std::function<void()> done) {
    moveSequence.Kill();
    const uint32_t climb = ++m_climb;
    const BoardState* board = levelData;
    m_moving = true;
    // What the steps share: whether the climb reached row 0, and the longest scroll it made.
    struct Climb {
        bool win = false;
        float dt = 0;
    };
    auto state = std::make_shared<Climb>();
    engine::Ref<BalloonBall> self(this);
    moveSequence = engine::Tweens::NewSequence().SetTarget(transform()).SetLink(gameObject());
    for (Vector2Int p : path) {
        // Decided for all cells now, against the row and record at the start, not on arrival. From
        // row 7 with a record of 5, the path 6, 5, 4 counts 5 and 4 as rising, while 6 only
        // regains lost height.
        const bool rising = p.y < row && p.y <= currentMinRow;
        // Reparenting keeps the world position, so the local move to zero that follows slides the
        // balloon onto the new tile without a jump.
        moveSequence.AppendCallback([self, climb, board, p] {
            if (!self || !self->Current(climb, board)) return;
            if (engine::Transform* tile = self->gameLayer->GetTileTransformByPos(p.y, p.x))
                self->transform()->SetParent(tile, true);
        });
        moveSequence.Append(engine::DOLocalMove(transform(), {0, 0, 0}, kStepSeconds));
        moveSequence.AppendCallback([self, climb, board, p, rising, state] {
            if (!self || !self->Current(climb, board)) return;
            if (p.y == 0) state->win = true;
            self->SetRowColumn(p.y, p.x);
            // Several steps may scroll; the longest time is kept, and the finish waits that long.
            state->dt = std::max(state->dt, self->ScrollWhenRising(p.y, rising));
        });
    }
    moveSequence.AppendCallback([self, climb, board, state, done = std::move(done)] {
        if (!self || !self->Current(climb, board)) return;
        // The balloon leaves its last tile node for the level info node, which is looked up by
        // name if the layer has none.
        if (engine::Transform* info = self->gameLayer->levelInfoNode.get()) self->transform()->SetParent(info, true);
        else if (UILayers::GameFightLayer)
            if (engine::Transform* node = UILayers::GameFightLayer->Find("LevelSceneInfo"))
                self->transform()->SetParent(node, true);
        auto finish = [self, climb, board, state, done] {
            // Checked again because the delay may have outlasted this climb.
            if (!self || !self->Current(climb, board)) return;
            // The moving flag is held through the scroll delay, so IsOnTile reports the target
            // until then. A win is posted in place of the done callback.
            self->m_moving = false;
            self->targetMovePosition = {-1, -1};
            if (state->win) self->PostBalloonWin();
            else if (done) done();
        };
        if (state->dt > 0) self->gameLayer->DelayCall(state->dt, finish);
        else finish();
    });
}

float BalloonBall::ScrollWhenRising(int toRow, bool rising) {
    BoardState* board = levelData;
    if (!board || !gameLayer || !rising) return 0;
    if (static_cast<int>(board->allBallTiles.size()) < kScrollBoardRows) return 0;
    // With 12 used rows, rising to row 4 leaves 8 and nothing happens; row 3 leaves 9 and the
    // lowest row drops.
    if (board->GetUsedRowCount() - toRow < kScrollRowsBelow) return 0;
    const BoardState::SlotRow& lowest = board->GetLowestRowBalls();
    // The balls are collected before any falls, since Fall may change the row being read. A ball
    // that fills several slots is listed once so that it falls once.
    std::vector<engine::Ref<BaseBall>> dropping;
    for (const auto& slot : lowest)
        if (BaseBall* b = slot.get(); b && std::find(dropping.begin(), dropping.end(), slot) == dropping.end())
            dropping.push_back(slot);
    // An earlier fall may have destroyed a later ball, which leaves its reference empty.
    for (const auto& b : dropping)
        if (b) b->Fall(false);
    return gameLayer->UpdateScroll();
}

void BalloonBall::OnScrollMoveComplete() {
    if (!gameObject()->activeInHierarchy() || !gameLayer) return;
    levelData = BoardState::Current();
    BoardState* board = levelData;
    if (!board || board->levelMode != LevelMode::GuideWayFinding || gameLayer->GetGameState() != GameState::Play)
        return;
    if (board->allBallTiles.empty()) return;
    // One filled slot in the last row is enough to add a row below it, and only one is added per
    // scroll. An empty last row is still free, so nothing is added.
    for (const auto& slot : board->allBallTiles.back())
        if (slot) {
            gameLayer->AddBottomRow();
            return;
        }
}

void BalloonBall::PostBalloonWin() {
    // The count goes to 0 first, so it is already up to date when the state changes to Win.
    GameEventBus::Instance().Send(GameEvents::GameUIUpdateTargetCount, 0);
    GameEventBus::Instance().Send(GameEvents::UpdateGameState, GameState::Win);
}

void BalloonBall::PlayWinAnimation() { SkeletonSteps::Play(skeletonAnimation.get(), "idle2", false); }

// The length of the animation that PlayWinAnimation starts; both must name the same one for a
// caller's wait to fit.
float BalloonBall::GetWinAnimationDt() { return SkeletonSteps::Duration(skeletonAnimation.get(), "idle2"); }

}  // namespace game
