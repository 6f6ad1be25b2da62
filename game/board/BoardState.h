#pragma once
// The runtime board of one level: which ball sits in which tile, the counters
// of the attempt, the shooter's colour bag, the queries the board controller,
// the balls and the shooter ask of the board, and the goal checks that post
// the win. Made with its level at every level load; the level in play's board
// is LevelManager's level->levelData (Current()).
//
// Positions are (row, column), row 0 at the top; in 2D integer vectors
// x = column and y = row (GetAdjacentPositions excepted). A slot row built
// with the board is as wide as its row; rows added in play have `columns` slots.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "game/board/BallColorType.h"
#include "game/board/LevelDataUtils.h"
#include "game/board/LevelInfo.h"
#include "game/board/LevelMode.h"

namespace engine {
class Transform;
}

namespace game {

class BaseBall;

class BoardState {
public:
    using Slot = engine::Ref<BaseBall>;
    using SlotRow = std::vector<Slot>;

    // An empty board shaped like the level (nothing when it has no rows). The
    // board keeps the level: row parity, colours and goals are read from it.
    explicit BoardState(std::shared_ptr<LevelInfo> level);
    BoardState(const BoardState&) = delete;
    BoardState& operator=(const BoardState&) = delete;
    ~BoardState();

    // The board of the level in play; nothing before a level is loaded.
    static BoardState* Current();

    int evenWidth = 0;
    int oddWidth = 0;
    std::vector<BallColorType> nextBallBag;
    int reviveCount = 1;
    int collectAmount = 0;
    int savingAnimalsAmount = 0;
    int columns = 0;
    int currentSendBallIndex = 0;
    BallColorType lastBallColor = BallColorType::Red;
    int taskCollectCount = 0;
    engine::Ref<BaseBall> lastFireBall;
    bool lastFireIsBomb = false;
    LevelMode levelMode = LevelMode::ClearAll;
    int playerMaxBallCount = 2;
    int rows = 0;
    int score = 0;
    engine::Ref<engine::Transform> tileNode;
    std::vector<std::vector<engine::Vector2>> tilePositions;
    float totalHeight = 0;
    float totalWidth = 0;
    float widthLeftMargin = 0;
    float widthRightMargin = 0;
    float duration = 0;
    int ActionNum = 0;
    int UseActionNum = 0;
    std::vector<SlotRow> allBallTiles;

    const LevelInfo& level() const { return *m_level; }
    LevelInfo& level() { return *m_level; }
    bool IsLongRow(int row) const { return LevelDataUtils::IsLongRow(*m_level, row); }

    // --- slots ---------------------------------------------------------------
    BaseBall* GetBall(int row, int column) const {
        if (row < 0 || column < 0 || row >= rows || row >= static_cast<int>(allBallTiles.size())) return nullptr;
        const SlotRow& slots = allBallTiles[static_cast<std::size_t>(row)];
        return column < static_cast<int>(slots.size()) ? slots[static_cast<std::size_t>(column)].get() : nullptr;
    }
    // Row and column both -1, or a row beyond the slot rows: nothing. A column
    // outside its row is logged and changes nothing.
    void SetBall(int row, int column, BaseBall* ball);
    // An empty list for a row outside the board.
    const SlotRow& GetRowBalls(int row) const;
    // The tile object "row_{row}/column_{column}" under tileNode, or nothing.
    engine::Transform* GetTileNode(int row, int column) const;
    // No ball, or one whose cover is InvisibilityOpen.
    bool IsTileFree(engine::Vector2Int position) const;

    // --- neighbours ------------------------------------------------------------
    // Calls fn(Vector2Int) for each position around (row, column) within radius,
    // row by row from the top, left to right (see GetNeighbourCoords).
    template <typename F> void ForEachNeighbourCoord(int row, int column, int radius, bool ringOnly, F&& fn) const;
    std::vector<engine::Vector2Int> GetNeighbourCoords(int row, int column, int radius, bool ringOnly = false) const;
    std::vector<BaseBall*> GetNeighbourBalls(int row, int column, int radius, bool ringOnly = false) const;
    // The six neighbours with x = row and y = column, unchecked: right, upper
    // right, upper left, left, lower left, lower right.
    std::array<engine::Vector2Int, 6> GetAdjacentPositions(int row, int column) const;
    // Free tiles among the neighbours and the tile itself, the balloon's left out.
    std::vector<engine::Vector2Int> GetNeighbourTiles(int row, int column) const;
    std::vector<engine::Transform*> GetFreeTileNodesAround(int row, int column) const;
    std::vector<engine::Transform*> GetTileNodesInRowBelow(int row, int column, int offset) const;
    // Each ball reached within `range` steps with the most range it had left,
    // in the order first reached.
    std::vector<std::pair<BaseBall*, int>> GetBallsInRange(int row, int column, int range) const;

    // --- ball lists ---------------------------------------------------------------
    std::vector<BaseBall*> GetAllBalls();
    std::vector<BaseBall*> GetRemainingBalls();
    std::vector<BaseBall*> GetBallsOnScreen(float offset) const;
    int GetUsedRowCount() const;
    const SlotRow& GetLowestRowBalls() const;
    std::vector<BaseBall*> GetBallsAtTiles(const std::vector<engine::Transform*>& tiles) const;
    std::vector<BaseBall*> PickCoverableBalls(int n) const;
    std::vector<std::string> GetBallKindKeys() const;
    void DropAllBalls();

    // --- colours --------------------------------------------------------------------
    std::vector<BallColorType> GetBoardColours() const;
    BallColorType GetNextOrderColour();
    int CountBallsOfColour(BallColorType colour) const;

    // --- counters and goals ------------------------------------------------------------
    void AddActionNum(int delta, bool setGranted);
    void AddScore(int points) { score += points; }
    void AddDuration(float seconds) { duration += seconds; }
    void AddCollectAmount(int n);
    void AddSavingAnimalsAmount(int n);
    int GetCollectGoalTotal() const;
    int CountAnimalTiles() const;
    void CheckGoalReached();
    engine::Vector2 GetBottomRowsCentre() const;
    // Draws the level's random colour changes for its difficulty tier.
    void Reset();
    // The tier Reset uses: easy (<= 0 a draw of 3..6, at most 10), raised by
    // failTime - 3 after more than three failures of this same level.
    static int RandomChangeTier(int easy, int failTime, bool sameLevelAsLast, engine::RandomStream& rng);

    // Gameplay draws (bag, random colours, random tiles) come from this stream.
    static engine::RandomStream& Rng();
    // A fresh mark for BaseBall::searchMark, so a walk takes a ball on several tiles once.
    static uint32_t NextMark();

private:
    // Width of a row's slot list (0 outside the board).
    int RowWidth(int row) const;
    void PostWin() const;

    std::shared_ptr<LevelInfo> m_level;
};

template <typename F>
void BoardState::ForEachNeighbourCoord(int row, int column, int radius, bool ringOnly, F&& fn) const {
    const bool centreShort = !IsLongRow(row);
    for (int a = row - radius; a <= row + radius; ++a) {
        const int d = a > row ? a - row : row - a;
        if (a < 0 || a >= rows) continue;
        const bool rowShort = !IsLongRow(a);
        int first = column - radius + d / 2;
        if (centreShort && !rowShort) ++first;
        const int count = 2 * radius + 1 - d;
        const bool edgeRow = a == row - radius || a == row + radius;
        for (int i = 0; i < count; ++i) {
            const int c = first + i;
            if (c < 0 || c >= columns) continue;
            if (rowShort && c == columns - 1) continue;  // padding tile of a short row
            if (a == row && c == column) continue;
            if (ringOnly && !edgeRow && i != 0 && i != count - 1) continue;
            fn(engine::Vector2Int{c, a});
        }
    }
}

}  // namespace game
