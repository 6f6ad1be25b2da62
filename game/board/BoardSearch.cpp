/*
 * Finds the balls that go with a landed ball and the balls that have lost their hold. The group
 * search walks breadth first over neighbours of one colour and writes each ball's distance into
 * the ball, which then gives the order of the group. The support search floods outward from the
 * fixed balls and lists whatever it did not reach, and ForEachSearchedBall drops that list. Both
 * searches stamp balls with marks from BoardState::NextMark, so another marking walk must not run
 * in the middle of one.
 */
#include "game/board/BoardSearch.h"

#include <algorithm>
#include <array>
#include <initializer_list>

#include "game/balls/BaseBall.h"
#include "game/balls/DoubleColorFields.h"
#include "game/board/BoardState.h"

namespace game {

using engine::Vector2Int;

namespace {
template <typename E> bool OneOf(E value, std::initializer_list<E> set) {
    return std::find(set.begin(), set.end(), value) != set.end();
}
using K = BallType;
using Cover = BallCoverType;
}  // namespace

// Both run for every ball of a group walk, so they are a jump table and a bit mask.
bool BoardSearch::IsColouredType(BallType kind) {
    switch (kind) {
        case K::BaseColor:
        case K::Gem:
        case K::DoubleColor:
        case K::DoubleColor2:
        case K::ChangeColor:
        case K::Question:
        case K::DragonBaby:
        case K::Elfball: return true;
        default: return false;
    }
}

bool BoardSearch::IsCoverTypeInSet(BallCoverType cover) {
    // One bit for each cover value: Ice is 12, so bit 12 is set and the answer is true; Net is 5,
    // its bit is clear and the answer is false.
    constexpr auto bit = [](Cover c) { return 1u << static_cast<unsigned>(c); };
    constexpr uint32_t blocking = bit(Cover::Leaf) | bit(Cover::SwitchClose) | bit(Cover::Snow) |
                                  bit(Cover::InvisibilityOpen) | bit(Cover::Ice) | bit(Cover::Lock) |
                                  bit(Cover::Lock1) | bit(Cover::Lock2) | bit(Cover::Lock3) | bit(Cover::Lock4) |
                                  bit(Cover::Lock5) | bit(Cover::Grass) | bit(Cover::HelmetClose);
    const auto v = static_cast<uint32_t>(cover);
    // A shift by 32 or more is undefined, so the range is tested first. A negative value turns
    // into a huge unsigned one and fails the test too.
    return v < 32 && (blocking >> v) & 1u;
}

bool BoardSearch::IsRandomColourType(BallType kind) {
    return OneOf(kind, {K::RandomGem, K::RandomColor, K::RandomColorBottle, K::ChangeColor, K::Question,
                        K::RandomDragonBaby, K::RandomElfball});
}

std::vector<BaseBall*> BoardSearch::GetSameColourGroup(BaseBall* ball) {
    if (!ball) return {};
    std::vector<BaseBall*> group;
    CollectSameColour(ball, group);
    // The walk leaves out a start of an uncoloured kind or under a blocking cover and goes no
    // further. The group is then that ball alone, as for a wood block.
    if (std::find(group.begin(), group.end(), ball) == group.end()) group.push_back(ball);
    // The walk adds balls nearest first, so this is mostly a check. Stable, so a
    // replay orders equal distances alike.
    auto nearer = [](const BaseBall* a, const BaseBall* b) { return a->eliminateOrder < b->eliminateOrder; };
    if (!std::is_sorted(group.begin(), group.end(), nearer)) std::stable_sort(group.begin(), group.end(), nearer);
    return group;
}

void BoardSearch::CollectSameColour(BaseBall* start, std::vector<BaseBall*>& group) {
    BoardState* board = BoardState::Current();
    if (!board || !start) return;
    // Balls already in the list get the fresh mark, so membership is one comparison instead of a
    // search through the list.
    const uint32_t inGroup = BoardState::NextMark();
    for (BaseBall* b : group)
        if (b) b->searchMark = inGroup;

    LevelDataUtils::Marks visited(board->rows, board->level().Columns);
    // A tile already waiting in the queue waits there with its shortest distance.
    LevelDataUtils::Marks queued(board->rows, board->level().Columns);
    struct Entry {
        BaseBall* ball;
        int distance;
    };
    std::vector<Entry> queue{{start, 0}};
    std::array<BaseBall*, 6> around{};
    // Entries are appended while the loop runs, hence the index: an iterator or reference into the
    // vector would not survive its growth.
    for (std::size_t head = 0; head < queue.size(); ++head) {
        BaseBall* b = queue[head].ball;
        const int d = queue[head].distance;
        if (!b || visited.IsMarked(b->column, b->row)) continue;
        visited.Mark(b->column, b->row);
        // Checked when a ball is taken from the queue, so a covered ball of the right colour
        // neither joins nor passes the walk on to its neighbours.
        if (!IsColouredType(b->ballType) || IsCoverTypeInSet(b->ballCoverType)) continue;
        if (b->searchMark == inGroup) {
            // A ball from an earlier walk is spread from again only when this start is nearer:
            // with order 3 it is taken up at distance 2 and skipped at 3.
            if (d >= b->eliminateOrder) continue;
            b->eliminateOrder = d;
        } else {
            b->eliminateOrder = d;
            b->searchMark = inGroup;
            group.push_back(b);
        }

        int n = 0;
        // The neighbours are gathered once, because the colour step must finish before the
        // comparison below reads the colours.
        board->ForEachNeighbourCoord(b->row, b->column, 1, false, [&](Vector2Int p) {
            if (BaseBall* other = board->GetBall(p.y, p.x); other && n < 6)
                around[static_cast<std::size_t>(n++)] = other;
        });
        // A double-colour neighbour of either colour takes this ball's colour, so it can join.
        for (int i = 0; i < n; ++i) {
            BaseBall* other = around[static_cast<std::size_t>(i)];
            if (other->ballType != BallType::DoubleColor && other->ballType != BallType::DoubleColor2) continue;
            // Example: beside a red ball, a red and blue one that now shows blue turns red here
            // and passes the colour test below.
            if (auto* two = DoubleColorFields::Of(other);
                two && (two->originalColor1 == b->ballColorType || two->originalColor2 == b->ballColorType))
                other->ballColorType = b->ballColorType;
        }
        for (int i = 0; i < n; ++i) {
            BaseBall* other = around[static_cast<std::size_t>(i)];
            if (visited.IsMarked(other->column, other->row) || queued.IsMarked(other->column, other->row)) continue;
            if (other->ballColorType != b->ballColorType) continue;
            queued.Mark(other->column, other->row);
            queue.push_back({other, d + 1});
        }
    }
}

// Works in three steps: mark all fixed balls, flood from each over occupied tiles, then list the
// balls on tiles left unmarked.
std::vector<BaseBall*> BoardSearch::FindUnsupportedBalls() {
    std::vector<BaseBall*> out;
    BoardState* board = BoardState::Current();
    if (!board) return out;
    LevelDataUtils::Marks marked(board->rows, board->level().Columns);
    std::vector<Vector2Int> fixed;
    const int rowCount = static_cast<int>(board->allBallTiles.size());
    for (int r = 0; r < rowCount; ++r) {
        const int width = static_cast<int>(board->allBallTiles[static_cast<std::size_t>(r)].size());
        for (int c = 0; c < width; ++c) {
            const BaseBall* ball = board->GetBall(r, c);
            if (ball && ball->ballType != BallType::None && ball->IsFixedBall()) {
                marked.Mark(c, r);
                fixed.push_back({c, r});
            }
        }
    }
    // The flood does not enter tiles that are already marked, so it stops at other fixed balls.
    // Each of them is a start of its own, and the balls behind it are still reached.
    for (Vector2Int tile : fixed) MarkSupported(*board, marked, tile);

    const uint32_t listed = BoardState::NextMark();
    for (int r = 0; r < rowCount; ++r) {
        const int width = static_cast<int>(board->allBallTiles[static_cast<std::size_t>(r)].size());
        for (int c = 0; c < width; ++c) {
            if (marked.IsMarked(c, r)) continue;
            BaseBall* ball = board->GetBall(r, c);
            // The mark lists a ball that fills several tiles once.
            if (!ball || ball->ballType == BallType::None || ball->searchMark == listed) continue;
            ball->searchMark = listed;
            out.push_back(ball);
        }
    }
    return out;
}

void BoardSearch::MarkSupported(LevelDataUtils::Marks& grid, Vector2Int tile) {
    if (const BoardState* board = BoardState::Current()) MarkSupported(*board, grid, tile);
}

// The start tile is spread from but not marked here; FindUnsupportedBalls marks it beforehand.
void BoardSearch::MarkSupported(const BoardState& board, LevelDataUtils::Marks& grid, Vector2Int tile) {
    // Depth first with a stack of its own: a board-sized chain cannot exhaust the call stack.
    std::vector<Vector2Int> pending{tile};
    while (!pending.empty()) {
        const Vector2Int t = pending.back();
        pending.pop_back();
        board.ForEachNeighbourCoord(t.y, t.x, 1, false, [&](Vector2Int p) {
            const BaseBall* ball = board.GetBall(p.y, p.x);
            if (!ball || grid.IsMarked(p.x, p.y) || ball->ballType == BallType::None) return;
            // Marking on entry rather than on removal puts each tile on the stack at most once, so
            // the loop ends.
            grid.Mark(p.x, p.y);
            pending.push_back(p);
        });
    }
}

int BoardSearch::ForEachSearchedBall() {
    // The list is complete before the first ball falls, so changes made by a fall cannot influence
    // who is chosen.
    const auto unsupported = FindUnsupportedBalls();
    for (BaseBall* ball : unsupported) ball->Fall(false);
    return static_cast<int>(unsupported.size());
}

}  // namespace game
