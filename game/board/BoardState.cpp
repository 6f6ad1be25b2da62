/*
 * Holds the board of one level: a grid of ball slots sized from the level record, with the
 * counters for moves and goals. Most list and count methods walk the slots with a stamp, so a ball
 * that fills several tiles is taken once. Methods take row before column, while a Vector2Int tile
 * carries x = column and y = row, except in GetAdjacentPositions. Wins are sent as events by the
 * goal counters, by CheckGoalReached, and by GetAllBalls and GetRemainingBalls when they find
 * nothing in ClearAll mode.
 */
#include "game/board/BoardState.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/balls/BallLinks.h"
#include "game/balls/BaseBall.h"
#include "game/balls/DoubleColorFields.h"
#include "game/board/BoardSearch.h"
#include "game/board/GameScreenLayout.h"
#include "game/board/LevelManager.h"
#include "game/framework/CryptoRandom.h"
#include "game/framework/GameEventBus.h"
#include "game/framework/GameEvents.h"
#include "game/framework/GameState.h"

namespace game {

using engine::Vector2Int;

namespace {

const BoardState::SlotRow& EmptyRow() {
    // Created once and not freed, so a reference to it stays valid even while other statics are
    // destroyed.
    static const auto* empty = new BoardState::SlotRow();
    return *empty;
}

bool IsDoubleColour(BallType t) { return t == BallType::DoubleColor || t == BallType::DoubleColor2; }

// A whole number, blanks around it allowed.
std::optional<int> ReadInt(std::string_view text) {
    text = engine::Trim(text);
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up: " 3 " reads as 3, while "3a", an empty text and a number too
    // large for int give nothing.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

// Balls of the board in board order, each once (a ball on several tiles is taken at its first).
template <typename F> void ForEachBallOnce(const BoardState& board, F&& fn) {
    // The callback must not start another marking walk: that would overwrite the stamps, and a
    // ball on several tiles could come twice. It must not resize the rows either.
    const uint32_t mark = BoardState::NextMark();
    for (const auto& row : board.allBallTiles) {
        for (const auto& slot : row) {
            BaseBall* ball = slot.get();
            if (!ball || ball->searchMark == mark) continue;
            ball->searchMark = mark;
            fn(ball);
        }
    }
}

void AddOnce(std::vector<BallColorType>& list, BallColorType c) {
    if (std::find(list.begin(), list.end(), c) == list.end()) list.push_back(c);
}

}  // namespace

BoardState::BoardState(std::shared_ptr<LevelInfo> level)
    : m_level(level ? std::move(level) : std::make_shared<LevelInfo>()) {
    // A null level was replaced by an empty record above, so m_level can be used without a check
    // from here on.
    rows = m_level->Rows;
    columns = evenWidth = m_level->Columns;
    oddWidth = m_level->Columns - 1;
    if (m_level->Rows < 1) return;
    allBallTiles.reserve(static_cast<std::size_t>(m_level->Rows));
    for (int r = 0; r < m_level->Rows; ++r) {
        // With 11 columns, long rows get 11 slots and the others 10. The lower limit matters for 0
        // columns: a width of -1 would turn into an enormous size.
        const int width = std::max(IsLongRow(r) ? evenWidth : oddWidth, 0);
        allBallTiles.emplace_back(static_cast<std::size_t>(width));
    }
}

BoardState::~BoardState() = default;

// Null while no level is loaded. The level keeps ownership, so the pointer must not outlive it.
BoardState* BoardState::Current() {
    const auto& level = LevelManager::Instance().level;
    return level ? level->levelData.get() : nullptr;
}

engine::RandomStream& BoardState::Rng() { return engine::Random::Stream(engine::RandomStreams::Gameplay); }

// Each walk stamps balls with a number of its own, so no stamps need clearing afterwards. The
// counter is shared by all boards and searches.
uint32_t BoardState::NextMark() {
    static uint32_t mark = 0;
    if (++mark == 0) mark = 1;  // 0 is the mark of a ball never walked
    return mark;
}

// A row outside the board has width 0, so a column test against it fails without a separate row
// check.
int BoardState::RowWidth(int row) const {
    if (row < 0 || row >= static_cast<int>(allBallTiles.size())) return 0;
    return static_cast<int>(allBallTiles[static_cast<std::size_t>(row)].size());
}

// --- slots -----------------------------------------------------------------------

void BoardState::SetBall(int row, int column, BaseBall* ball) {
    // Row and column -1 together stand for a ball without a tile, as WoodBall sets while it
    // breaks; there is no slot to write.
    if (row == -1 && column == -1) return;
    // Rows past the end are ignored without a message; the other bad positions are logged below.
    if (row >= static_cast<int>(allBallTiles.size())) return;
    if (row < 0 || column < 0 || column >= RowWidth(row)) {
        // Left as it is: writing elsewhere would corrupt the board.
        engine::Log::Error(engine::Format("BoardState.SetBall: row {0} has no column {1} (width {2}); board unchanged",
                                          row, column, RowWidth(row)));
        return;
    }
    // A null ball empties the slot.
    allBallTiles[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = ball;
}

// Returns a reference into the board, or the shared empty row for a bad index, so callers can loop
// without a check.
const BoardState::SlotRow& BoardState::GetRowBalls(int row) const {
    if (row < 0 || row >= static_cast<int>(allBallTiles.size())) return EmptyRow();
    return allBallTiles[static_cast<std::size_t>(row)];
}

engine::Transform* BoardState::GetTileNode(int row, int column) const {
    if (!tileNode) return nullptr;
    // The scene nodes are found by name, for example "row_2/column_5".
    return tileNode->Find(engine::Format("row_{0}/column_{1}", row, column));
}

bool BoardState::IsTileFree(Vector2Int position) const {
    const BaseBall* ball = GetBall(position.y, position.x);
    // A ball under an open invisibility cover does not occupy its tile.
    return !ball || ball->ballCoverType == BallCoverType::InvisibilityOpen;
}

// --- neighbours ----------------------------------------------------------------------

std::vector<Vector2Int> BoardState::GetNeighbourCoords(int row, int column, int radius, bool ringOnly) const {
    std::vector<Vector2Int> out;
    // Room for all rings: radius 2 gives 6 * 2 * 3 / 2 = 18, which is 6 tiles in the first ring
    // and 12 in the second. A single ring or the board's edge needs less.
    out.reserve(static_cast<std::size_t>(radius > 0 ? 6 * radius * (radius + 1) / 2 : 0));
    ForEachNeighbourCoord(row, column, radius, ringOnly, [&](Vector2Int p) { out.push_back(p); });
    return out;
}

std::vector<BaseBall*> BoardState::GetNeighbourBalls(int row, int column, int radius, bool ringOnly) const {
    std::vector<BaseBall*> out;
    ForEachNeighbourCoord(row, column, radius, ringOnly, [&](Vector2Int p) {
        // Collected by tile, so a ball that fills several of these tiles appears more than once.
        if (BaseBall* b = GetBall(p.y, p.x)) out.push_back(b);
    });
    return out;
}

// Here x is the row and y the column, the reverse of the other tile lists. Positions outside the
// board are not filtered out.
std::array<Vector2Int, 6> BoardState::GetAdjacentPositions(int row, int column) const {
    // Rows are shifted by half a tile. Column 3 of a long row touches columns 2 and 3 in the rows
    // above and below; column 3 of a short row touches columns 3 and 4.
    const int s = IsLongRow(row) ? 0 : 1;
    return {{{row, column + 1},
             {row - 1, column + s},
             {row - 1, column - 1 + s},
             {row, column - 1},
             {row + 1, column - 1 + s},
             {row + 1, column + s}}};
}

std::vector<Vector2Int> BoardState::GetNeighbourTiles(int row, int column) const {
    std::vector<Vector2Int> candidates;
    // A ball names its own neighbours, which allows for kinds that cover more than one tile; an
    // empty tile uses the plain ring.
    if (const BaseBall* ball = GetBall(row, column)) candidates = ball->GetNeighborTilePos();
    else candidates = GetNeighbourCoords(row, column, 1, false);
    // The tile itself is a candidate as well and comes last, but passes the filter below just when
    // it is free.
    candidates.push_back({column, row});
    std::vector<Vector2Int> out;
    out.reserve(candidates.size());
    BoardControllerLink& board = BallLinks::Board();
    for (Vector2Int p : candidates) {
        if (board.IsBalloonTile(p.y, p.x) || !IsTileFree(p)) continue;
        out.push_back(p);
    }
    return out;
}

std::vector<engine::Transform*> BoardState::GetFreeTileNodesAround(int row, int column) const {
    // The tile's own node comes first in the result if it is free, ahead of the ones around it.
    std::vector<Vector2Int> tiles{{column, row}};
    if (const BaseBall* ball = GetBall(row, column)) {
        auto around = ball->GetNeighborTilePos();
        tiles.insert(tiles.end(), around.begin(), around.end());
    } else {
        ForEachNeighbourCoord(row, column, 1, false, [&](Vector2Int p) { tiles.push_back(p); });
    }
    std::vector<engine::Transform*> out;
    for (Vector2Int p : tiles) {
        const BaseBall* b = GetBall(p.y, p.x);
        // Wider than IsTileFree: an air bubble that is not an entity leaves its tile free too.
        const bool free = !b || b->ballCoverType == BallCoverType::InvisibilityOpen ||
                          (b->ballType == BallType::AirBubble && !b->IsEntity);
        if (!free) continue;
        if (engine::Transform* node = GetTileNode(p.y, p.x)) out.push_back(node);
    }
    return out;
}

std::vector<engine::Transform*> BoardState::GetTileNodesInRowBelow(int row, int column, int offset) const {
    const int r = row + offset;
    std::vector<engine::Transform*> out;
    auto add = [&](int c) {
        if (engine::Transform* node = GetTileNode(r, c)) out.push_back(node);
    };
    // A short target row offers the columns on both sides: column 4 gives 3 and 4. A long one
    // gives column 4 alone. Columns without a node drop out in the helper.
    if (!IsLongRow(r)) add(column - 1);
    add(column);
    return out;
}

// Pairs each ball with the range left on reaching it: with range 2, direct neighbours get 2 and
// the balls behind them 1. The ball at the start can be listed too, reached back through a
// neighbour.
std::vector<std::pair<BaseBall*, int>> BoardState::GetBallsInRange(int row, int column, int range) const {
    std::vector<std::pair<BaseBall*, int>> reached;
    // Nothing spreads further than across the board.
    range = std::min(range, rows + columns);
    auto spread = [&](auto& self, int r, int c, int k) -> void {
        for (BaseBall* ball : GetNeighbourBalls(r, c, 1)) {
            auto it = std::find_if(reached.begin(), reached.end(), [ball](const auto& e) { return e.first == ball; });
            // Reached before with as much range: its spread was (or will be) done with at least as much.
            if (it != reached.end() && it->second >= k) continue;
            if (it != reached.end()) it->second = k;
            else reached.emplace_back(ball, k);
            // The nested call may grow the list and invalidate the iterator, so it is not used
            // after this point and is looked up afresh for the next ball.
            if (k > 1) self(self, ball->row, ball->column, k - 1);
        }
    };
    if (range > 0) spread(spread, row, column, range);
    return reached;
}

// --- ball lists -------------------------------------------------------------------------

void BoardState::PostWin() const { GameEventBus::Instance().Send(GameEvents::UpdateGameState, GameState::Win); }

std::vector<BaseBall*> BoardState::GetAllBalls() {
    std::vector<BaseBall*> out;
    ForEachBallOnce(*this, [&](BaseBall* b) { out.push_back(b); });
    // Asking for the list can end the level: an empty board in ClearAll mode sends the win, and
    // does so again on each further call.
    if (out.empty() && levelMode == LevelMode::ClearAll) PostWin();
    return out;
}

std::vector<BaseBall*> BoardState::GetRemainingBalls() {
    std::vector<BaseBall*> out;
    // Kinds that can fall, and the four named below, do not count as remaining, so a ClearAll
    // level is won while some of them are still on the board.
    ForEachBallOnce(*this, [&](BaseBall* b) {
        if (b->CanFallType()) return;
        switch (b->ballType) {
            case BallType::Wood:
            case BallType::AirBubble:
            case BallType::Slime:
            case BallType::Pot: return;
            default: out.push_back(b);
        }
    });
    if (out.empty() && levelMode == LevelMode::ClearAll) PostWin();
    return out;
}

std::vector<BaseBall*> BoardState::GetBallsOnScreen(float offset) const {
    std::vector<BaseBall*> out;
    // The line lies at the top edge of the screen plus the offset; an offset of -1 leaves out
    // balls in the topmost unit.
    const float top = GameScreenLayout::GetTopLeftWorld(0).y + offset;
    ForEachBallOnce(*this, [&](BaseBall* b) {
        if (b->transform()->position().y <= top) out.push_back(b);
    });
    if (!out.empty()) return out;
    // With no ball under the line, the lowest row that holds one is used, so the result is empty
    // just when the board is.
    for (int r = static_cast<int>(allBallTiles.size()) - 1; r >= 0; --r) {
        const uint32_t mark = NextMark();
        for (const auto& slot : allBallTiles[static_cast<std::size_t>(r)]) {
            BaseBall* b = slot.get();
            if (!b || b->searchMark == mark) continue;
            b->searchMark = mark;
            out.push_back(b);
        }
        if (!out.empty()) break;
    }
    return out;
}

// Counts rows down to the lowest occupied one: a ball in row 6 with nothing below gives 7. A board
// with rows gives at least 1, even when it is empty.
int BoardState::GetUsedRowCount() const {
    if (rows <= 1) return rows;
    for (int r = rows - 1; r >= 1; --r) {
        for (const auto& slot : GetRowBalls(r))
            if (slot) return r + 1;
    }
    return 1;
}

// A board without rows asks for row -1 and gets the shared empty row.
const BoardState::SlotRow& BoardState::GetLowestRowBalls() const { return GetRowBalls(GetUsedRowCount() - 1); }

std::vector<BaseBall*> BoardState::GetBallsAtTiles(const std::vector<engine::Transform*>& tiles) const {
    std::vector<BaseBall*> out;
    for (engine::Transform* tile : tiles) {
        if (!tile) continue;
        // Looks at the scene nodes instead of the slots, so it finds the ball that hangs under the
        // tile and leaves out those already eliminated.
        BaseBall* ball = tile->gameObject()->GetComponentInChildren<BaseBall>();
        if (ball && !ball->isEliminate) out.push_back(ball);
    }
    return out;
}

std::vector<BaseBall*> BoardState::PickCoverableBalls(int n) const {
    // A request for 0 or fewer still picks one ball.
    n = std::max(n, 1);
    std::vector<BaseBall*> candidates = GetBallsOnScreen(0);
    // Shuffling first and then taking the first suitable balls gives a random choice without
    // repeats. Fewer than n come back when too few can take a cover.
    CryptoRandom::Shuffle(candidates, Rng());
    std::vector<BaseBall*> out;
    for (BaseBall* b : candidates) {
        if (static_cast<int>(out.size()) >= n) break;
        if (b->IsCanAddCover()) out.push_back(b);
    }
    return out;
}

std::vector<std::string> BoardState::GetBallKindKeys() const {
    std::vector<std::string> keys;
    auto add = [&](std::string key) {
        if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(std::move(key));
    };
    ForEachBallOnce(*this, [&](BaseBall* b) {
        // The letter keeps kinds and covers apart: a stone adds "A17" and an ice cover "B12", so
        // kind 1 and cover 1 do not clash.
        add("A" + std::to_string(static_cast<int>(b->ballType)));
        add("B" + std::to_string(static_cast<int>(b->ballCoverType)));
    });
    return keys;
}

void BoardState::DropAllBalls() {
    // Loops over a separate list, so balls may leave their slots while they fall.
    for (BaseBall* b : GetAllBalls()) b->Fall(true);
}

// --- colours ------------------------------------------------------------------------------

std::vector<BallColorType> BoardState::GetBoardColours() const {
    std::vector<BallColorType> list;
    // Takes the balls at least one unit below the top edge, or the lowest occupied row if there
    // are none. Colours are listed in the order first met.
    for (BaseBall* b : GetBallsOnScreen(-1)) {
        if (std::find(list.begin(), list.end(), b->ballColorType) != list.end()) continue;
        if (IsDoubleColour(b->ballType)) {
            list.push_back(b->ballColorType);
            if (const auto* two = DoubleColorFields::Of(b)) AddOnce(list, two->secondColorType);
        } else if (BoardSearch::IsColouredType(b->ballType)) {
            list.push_back(b->ballColorType);
        }
    }
    return list;
}

// Picks the next ball's colour from the level's fixed order while that lasts, then from a shuffled
// bag of the board's colours.
BallColorType BoardState::GetNextOrderColour() {
    const std::vector<BallColorType> onBoard = GetBoardColours();
    const auto entries = engine::Split(m_level->OrderColor, '/');
    if (!entries.empty() && currentSendBallIndex >= 0 && currentSendBallIndex < static_cast<int>(entries.size())) {
        const std::string& entry = entries[static_cast<std::size_t>(currentSendBallIndex)];
        if (auto c = ReadInt(entry)) {
            // The entry is used up before its value is judged, so a 0 or an invalid number also
            // moves the order on and leaves this ball to the bag.
            ++currentSendBallIndex;
            if (*c < 0 || *c > 6) {
                engine::Log::Warning(
                    engine::Format("OrderColor entry {0} (\"{1}\") is not a colour 0..6; the bag decides",
                                   currentSendBallIndex - 1, entry));
            } else if (*c != 0) {
                // Entries count from 1 because 0 means no fixed colour: entry 3 becomes value 2,
                // Green. If Green is no longer on the board, a random colour from the board
                // replaces it.
                const auto wanted = static_cast<BallColorType>(*c - 1);
                if (onBoard.empty() || std::find(onBoard.begin(), onBoard.end(), wanted) != onBoard.end())
                    return wanted;
                return CryptoRandom::PickRandom(onBoard, Rng());
            }
        }
    }
    if (onBoard.empty()) return BallColorType::Red;
    // Refilled when it runs out, so with three colours each comes once in three draws, in random
    // order.
    if (nextBallBag.empty()) {
        nextBallBag = onBoard;
        CryptoRandom::Shuffle(nextBallBag, Rng());
    }
    const BallColorType next = nextBallBag.front();
    nextBallBag.erase(nextBallBag.begin());
    return next;
}

int BoardState::CountBallsOfColour(BallColorType colour) const {
    int count = 0;
    ForEachBallOnce(*this, [&](BaseBall* b) {
        if (!BoardSearch::IsColouredType(b->ballType)) return;
        // A double-colour ball counts for either of its original colours, whatever it shows now,
        // since the group search may have recoloured it. It adds 1 even if both are the same.
        if (IsDoubleColour(b->ballType)) {
            if (const auto* two = DoubleColorFields::Of(b)) {
                if (two->originalColor1 == colour || two->originalColor2 == colour) ++count;
                return;
            }
        }
        if (b->ballColorType == colour) ++count;
    });
    return count;
}

// --- counters and goals ------------------------------------------------------------------------

void BoardState::AddActionNum(int delta, bool setGranted) {
    // Moves never go below 0 (a revive would give one fewer).
    if (!setGranted && delta < 0 && ActionNum + delta < 0) delta = -std::max(ActionNum, 0);
    // Sent after the limit so the text gets the real change, and before ActionNum itself is
    // updated.
    GameEventBus::Instance().Send(GameEvents::UpdatePlayerActionnumText, delta, setGranted);
    // Example: 20 granted and 5 added later make UseActionNum 25; with 10 left, 15 were spent.
    // Spending leaves UseActionNum alone.
    ActionNum += delta;
    // UseActionNum counts every move granted (the level's, revives, added balls), so
    // granted - left is what was spent.
    if (setGranted) UseActionNum = delta;
    else if (delta > 0) UseActionNum += delta;
}

void BoardState::AddCollectAmount(int n) {
    collectAmount += n;
    // Tested on each addition, so amounts added after the goal is reached send the win again.
    if (levelMode == LevelMode::Collect && collectAmount >= GetCollectGoalTotal()) PostWin();
}

void BoardState::AddSavingAnimalsAmount(int n) {
    savingAnimalsAmount += n;
    if (levelMode == LevelMode::SavingAnimals && savingAnimalsAmount >= CountAnimalTiles()) PostWin();
}

int BoardState::GetCollectGoalTotal() const {
    // Summed in 64 bits and then limited: two goals of 2000000000 give 2147483647 instead of
    // overflowing an int.
    int64_t total = 0;
    for (const auto& goal : m_level->Goals) total += goal.Amount;
    return static_cast<int>(
        std::clamp<int64_t>(total, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Counts the level's tile records and not the balls in the slots, so the goal does not depend on
// which balls are still there.
int BoardState::CountAnimalTiles() const {
    int count = 0;
    for (const auto& row : m_level->TileRows)
        for (const auto& tile : row.Tiles)
            if (tile.ballType == BallType::Animal) ++count;
    return count;
}

// Updates the target display and sends the win if the goal of the mode is met. ClearAll is not
// handled here; it is decided where the balls are listed.
void BoardState::CheckGoalReached() {
    auto& bus = GameEventBus::Instance();
    auto win = [&] {
        // The input lock is released before the win is announced.
        bus.Send(GameEvents::InputLockState, false);
        PostWin();
    };
    switch (levelMode) {
        case LevelMode::Collect:
            bus.Send(GameEvents::GameUIUpdateTargetCount, 0);
            if (collectAmount >= GetCollectGoalTotal()) win();
            break;
        case LevelMode::SavingAnimals:
            bus.Send(GameEvents::GameUIUpdateTargetCount, 0);
            if (savingAnimalsAmount >= CountAnimalTiles()) win();
            break;
        case LevelMode::PolygonRotate:
            bus.Send(GameEvents::GameUIUpdateTargetCount, 1);
            // This mode has no counter to compare, so reaching this check is itself the win.
            win();
            break;
        default: break;
    }
}

engine::Vector2 BoardState::GetBottomRowsCentre() const {
    auto yOf = [&](int r) -> std::optional<float> {
        if (r < 0 || r >= static_cast<int>(tilePositions.size()) || tilePositions[static_cast<std::size_t>(r)].empty())
            return std::nullopt;
        return tilePositions[static_cast<std::size_t>(r)][0].y;
    };
    auto a = yOf(rows - 1), b = yOf(rows - 2);
    // Takes the first tile of each of the last two rows: heights -4 and -5 give -4.5. If one row
    // has no positions the other one decides, and with neither the result is the origin.
    if (a && b) return {0, (*a + *b) * 0.5f};
    if (a || b) return {0, a ? *a : *b};
    return {0, 0};
}

int BoardState::RandomChangeTier(int easy, int failTime, bool sameLevelAsLast, engine::RandomStream& rng) {
    int tier = easy;
    if (tier <= 0) tier = rng.Range(3, 7);
    // The cap comes before the addition for failures, so the result can exceed 10: easy 12 with 6
    // failures on the same level gives 10 + 3 = 13.
    if (tier > 10) tier = 10;
    // The first three failures change nothing; the fifth raises tier 5 to 7.
    if (failTime > 3 && sameLevelAsLast) tier += failTime - 3;
    return tier;
}

void BoardState::Reset() {
    BoardControllerLink& board = BallLinks::Board();
    const int tier =
        RandomChangeTier(m_level->easy, board.failTime(), m_level->LevelNumber == board.lastPlayedLevel(), Rng());
    // Rewrites the level record in place, so every holder of that record sees the change. The
    // slots and counters of this board are not touched here.
    LevelDataUtils::ApplyRandomChange(*m_level, tier, false, Rng());
}

}  // namespace game
