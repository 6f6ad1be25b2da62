#pragma once
// Operations on the level file model: row parity, tiles and their hexagonal
// neighbours, trimming empty bottom rows, flood fill of equal tiles, colour
// filters, the random colour changes drawn at every level start, shapes, and a
// few conversions used when preparing levels. Positions are (x = column, y = row).

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "game/board/LevelInfo.h"

namespace game {

class LevelDataUtils {
public:
    static constexpr int MaxColorNum = 6;

    // One flag per row and column of a level.
    class Marks {
    public:
        Marks(int rows, int columns);
        bool Contains(int column, int row) const {
            return row >= 0 && column >= 0 && row < m_rows && column < m_columns;
        }
        bool IsMarked(int column, int row) const { return Contains(column, row) && m_flags[Index(column, row)] != 0; }
        void Mark(int column, int row);
        int Count() const { return m_count; }

    private:
        std::size_t Index(int column, int row) const {
            return static_cast<std::size_t>(row) * static_cast<std::size_t>(m_columns) +
                   static_cast<std::size_t>(column);
        }
        int m_rows;
        int m_columns;
        std::vector<uint8_t> m_flags;
        int m_count = 0;
    };

    using TilePredicate = std::function<bool(TileInfo& tile, int column, int row)>;
    using Neighbours = std::array<engine::Vector2Int, 6>;

    static bool IsLongRow(const LevelInfo& level, int row);
    static TileInfo* GetTile(LevelInfo& level, int column, int row);
    static const TileInfo* GetTile(const LevelInfo& level, int column, int row);
    // The up to six neighbours that have a tile: rows above, same, below; in each
    // row left to right.
    static std::vector<engine::Vector2Int> GetNeighbours(const LevelInfo& level, int column, int row);
    // The same without allocating; returns how many of `out` are filled.
    static int GetNeighbours(const LevelInfo& level, int column, int row, Neighbours& out);
    // Every tile, top row first, for which the predicate holds; the predicate may change the tile.
    static std::vector<TileInfo*> SelectTiles(LevelInfo& level, const TilePredicate& predicate);

    static int CountEmptyTrailingRows(const LevelInfo& level);
    // Keeps no empty bottom row (one in GuideWayFinding levels); PolygonRotate
    // levels are left alone. True when the level changed.
    static bool NormaliseRows(LevelInfo& level);

    // Size of the group of tiles joined to this one by TileInfo::IsSameGroupAs; 0 for no tile or an empty one.
    static int CountConnected(const LevelInfo& level, int column, int row);
    static void FloodFill(const LevelInfo& level, Marks& marks, engine::Vector2Int position);

    // The two colours of a DoubleColor2 tile: (p / 100, p % 100).
    static std::pair<int, int> SplitColourPair(int packed);
    static bool IsColourAllowed(BallColorType colour, BallType type);
    // The colours a kind may take, in order: Color6 is for plain colour balls only.
    static std::vector<BallColorType> FilterColours(const std::vector<BallColorType>& colours, BallType type);

    // Random colour changes of a level's tiles for a tier (1..10; 0 or below a
    // random tier 3..6, above 10 the strongest). Draws from the gameplay stream
    // unless another stream is given.
    static void ApplyRandomChange(LevelInfo& level, int tier, bool changeAll);
    static void ApplyRandomChange(LevelInfo& level, int tier, bool changeAll, engine::RandomStream& rng);
    static void RandomChangeTiles(LevelInfo& level, int count, int chance, bool changeAll, engine::RandomStream& rng);
    static void RandomChangeTile(LevelInfo& level, TileInfo& tile, int column, int row, int count, int chance,
                                 bool changeAll, engine::RandomStream& rng);

    static std::vector<engine::Vector2Int> GetShapeOffsets(int shape);
    // Board positions covered by a shape for a ball at (row, column); may lie outside the board.
    static std::vector<engine::Vector2Int> PlaceShape(const LevelInfo& level, int shape, int row, int column);

    // Level preparation.
    // One cell of the old text format: "0" empty, "1".."6" a colour ball 0..5, anything else unchanged.
    static TileInfo& ParseLegacyCell(std::string_view code, TileInfo& tile);
    static TileInfo ParseLegacyCell(std::string_view code);
    // Rows of cell codes of the old text format (indented lines are short rows).
    static std::vector<std::vector<std::string>> ParseLegacyRows(std::string_view text);
    static void DeriveGoals(LevelInfo& level);
    static bool DeriveRandomColors(LevelInfo& level);
    static void RandomiseColours(LevelInfo& level, bool clearCover);
};

}  // namespace game
