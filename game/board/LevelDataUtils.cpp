/*
 * Reads and reshapes a level held as rows of tiles: it changes colours at random, measures groups
 * of joined tiles, places shapes and derives goals and colour lists. Row parity is the base:
 * IsLongRow decides which columns GetNeighbours joins, FloodFill walks those neighbours, and
 * CountConnected counts what was marked. ApplyRandomChange turns a tier into a count and a chance,
 * and RandomChangeTiles then edits the tiles in place, one after another. The random stream is the
 * only state that lives on between calls, so the order of draws decides the outcome for a seed.
 */
#include "game/board/LevelDataUtils.h"

#include <algorithm>
#include <optional>

#include "engine/core/Format.h"
#include "game/board/BoardSearch.h"
#include "game/board/DoubleColorPairType.h"
#include "game/board/LevelFile.h"
#include "game/board/ShapeTable.h"

namespace game {

using engine::Vector2Int;

namespace {

// A neighbour whose colour a freshly drawn tile may copy.
bool CanLendColour(BallType t) {
    // In the two-colour kinds specialParam stands for a pair, and in the random kinds it need not
    // be a plain colour, so neither can be copied into a single-colour tile.
    return BoardSearch::IsColouredType(t) && t != BallType::DoubleColor && t != BallType::DoubleColor2 &&
           !BoardSearch::IsRandomColourType(t);
}

// A row that holds no tiles at all counts as empty too.
bool IsEmptyRow(const LevelRow& row) {
    return std::none_of(row.Tiles.begin(), row.Tiles.end(), [](const TileInfo& t) { return !t.IsEmpty(); });
}

// Rows may disagree with the list, so the smaller of the two is used and a negative Rows counts as
// 0: Rows = 12 with 10 stored rows gives 10.
int RowCount(const LevelInfo& level) {
    return static_cast<int>(
        std::min<std::size_t>(level.TileRows.size(), static_cast<std::size_t>(std::max(level.Rows, 0))));
}

// Wide enough for every tile the rows hold (the declared width may be wrong).
int MarksWidth(const LevelInfo& level) {
    std::size_t w = 0;
    for (const auto& r : level.TileRows) w = std::max(w, r.Tiles.size());
    return static_cast<int>(w);
}

// Uniform whole number in [lo, hi], both included.
int Draw(engine::RandomStream& rng, int lo, int hi) { return rng.Range(lo, hi + 1); }

}  // namespace

// Negative sizes become 0, which gives marks that contain nothing. m_flags is sized from the two
// members before it, which works because they are declared, and so initialised, first.
LevelDataUtils::Marks::Marks(int rows, int columns)
    : m_rows(std::max(rows, 0)),
      m_columns(std::max(columns, 0)),
      m_flags(static_cast<std::size_t>(m_rows) * static_cast<std::size_t>(m_columns), 0) {}

// Positions outside are ignored and marking a tile twice counts once, so Count() is the number of
// different tiles marked.
void LevelDataUtils::Marks::Mark(int column, int row) {
    if (!Contains(column, row)) return;
    auto& f = m_flags[Index(column, row)];
    if (f == 0) {
        f = 1;
        ++m_count;
    }
}

bool LevelDataUtils::IsLongRow(const LevelInfo& level, int row) {
    // The left side is 1 for row 0 and 0 for row 1, so the even rows are long when isLongLineHead
    // is set and the odd rows when it is not.
    return ((~row) & 1) == (level.isLongLineHead ? 1 : 0);
}

// The bounds come from the stored rows and tiles, not from Rows and Columns, so a position missing
// from a ragged level gives null.
const TileInfo* LevelDataUtils::GetTile(const LevelInfo& level, int column, int row) {
    if (column < 0 || row < 0) return nullptr;
    if (static_cast<std::size_t>(row) >= level.TileRows.size()) return nullptr;
    const auto& tiles = level.TileRows[static_cast<std::size_t>(row)].Tiles;
    if (static_cast<std::size_t>(column) >= tiles.size()) return nullptr;
    return &tiles[static_cast<std::size_t>(column)];
}

TileInfo* LevelDataUtils::GetTile(LevelInfo& level, int column, int row) {
    // Casting const away is allowed because the level came in as non-const; this way both
    // overloads share one bounds check.
    return const_cast<TileInfo*>(GetTile(static_cast<const LevelInfo&>(level), column, row));
}

// Two columns are left in each of the three rows, so the six places of out are enough. In a long
// row, column 4 touches columns 3 and 4 above and below; in a short row it touches 4 and 5. Tiles
// that exist but are empty are listed as well.
int LevelDataUtils::GetNeighbours(const LevelInfo& level, int column, int row, Neighbours& out) {
    int n = 0;
    const bool longRow = IsLongRow(level, row);
    for (int dr = -1; dr <= 1; ++dr) {
        for (int dc = -1; dc <= 1; ++dc) {
            if (dr == 0 && dc == 0) continue;
            // Above and below, a long row touches columns c-1 and c, a short row c and c+1.
            if (dr != 0 && ((longRow && dc == 1) || (!longRow && dc == -1))) continue;
            if (GetTile(level, column + dc, row + dr)) out[static_cast<std::size_t>(n++)] = {column + dc, row + dr};
        }
    }
    return n;
}

std::vector<Vector2Int> LevelDataUtils::GetNeighbours(const LevelInfo& level, int column, int row) {
    Neighbours buf;
    int n = GetNeighbours(level, column, row, buf);
    return {buf.begin(), buf.begin() + n};
}

// The pointers lead into the level's own vectors, so they hold only until rows or tiles are added
// or removed, and the predicate must not do that either. Callers that only want to visit the tiles
// return false, which leaves the list empty.
std::vector<TileInfo*> LevelDataUtils::SelectTiles(LevelInfo& level, const TilePredicate& predicate) {
    std::vector<TileInfo*> out;
    const int rows = RowCount(level);
    for (int r = 0; r < rows; ++r) {
        auto& tiles = level.TileRows[static_cast<std::size_t>(r)].Tiles;
        for (std::size_t c = 0; c < tiles.size(); ++c) {
            if (predicate(tiles[c], static_cast<int>(c), r)) out.push_back(&tiles[c]);
        }
    }
    return out;
}

// Row 0 is never counted, so trimming by this number leaves at least one row: five empty rows give
// 4.
int LevelDataUtils::CountEmptyTrailingRows(const LevelInfo& level) {
    const int n = static_cast<int>(level.TileRows.size()) - 1;
    if (n < 1) return 0;
    int count = 0;
    for (int r = n; r >= 1; --r) {
        if (!IsEmptyRow(level.TileRows[static_cast<std::size_t>(r)])) return count;
        ++count;
    }
    return n;
}

bool LevelDataUtils::NormaliseRows(LevelInfo& level) {
    if (level.Mode == LevelMode::PolygonRotate) return false;
    const int wanted = level.Mode == LevelMode::GuideWayFinding ? 1 : 0;
    const int empty = CountEmptyTrailingRows(level);
    if (empty == wanted) return false;
    if (empty > wanted) {
        for (int i = 0; i < empty - wanted && !level.TileRows.empty(); ++i) level.TileRows.pop_back();
    } else {
        for (int i = 0; i < wanted - empty; ++i) {
            // The declared width may be out of range at this point, so it is clamped before it
            // sizes a row.
            const int width = std::clamp(level.Columns, 0, LevelFile::MaxColumns);
            level.TileRows.push_back(LevelRow{std::vector<TileInfo>(static_cast<std::size_t>(width))});
        }
    }
    // Rows has to follow the list: RowCount takes the smaller of the two, so an added row would
    // otherwise not be visited.
    level.Rows = static_cast<int32_t>(level.TileRows.size());
    return true;
}

// Marks all tiles reachable from position through neighbours of the same group. A neighbour is
// compared with the tile it was reached from, not with the start. Tiles that are already marked
// stop the fill, so one Marks can serve several fills without counting a tile twice.
void LevelDataUtils::FloodFill(const LevelInfo& level, Marks& marks, Vector2Int position) {
    const TileInfo* start = GetTile(level, position.x, position.y);
    if (!start || start->IsEmpty() || !marks.Contains(position.x, position.y) || marks.IsMarked(position.x, position.y))
        return;
    // Iterative, so a large region cannot exhaust the stack.
    std::vector<Vector2Int> pending{position};
    marks.Mark(position.x, position.y);
    Neighbours around;
    while (!pending.empty()) {
        Vector2Int p = pending.back();
        pending.pop_back();
        const TileInfo* tile = GetTile(level, p.x, p.y);
        int n = GetNeighbours(level, p.x, p.y, around);
        for (int i = 0; i < n; ++i) {
            Vector2Int q = around[static_cast<std::size_t>(i)];
            if (!marks.Contains(q.x, q.y) || marks.IsMarked(q.x, q.y)) continue;
            const TileInfo* other = GetTile(level, q.x, q.y);
            if (other->IsEmpty() || !other->IsSameGroupAs(*tile)) continue;
            // Marked when queued and not when taken out, so a tile with several matching
            // neighbours enters pending only once.
            marks.Mark(q.x, q.y);
            pending.push_back(q);
        }
    }
}

int LevelDataUtils::CountConnected(const LevelInfo& level, int column, int row) {
    const TileInfo* tile = GetTile(level, column, row);
    if (!tile || tile->IsEmpty()) return 0;
    // The marks cover all stored tiles, whatever Rows and Columns say, so a group is not cut
    // short.
    Marks marks(static_cast<int>(level.TileRows.size()), MarksWidth(level));
    FloodFill(level, marks, {column, row});
    return marks.Count();
}

// For example 305 gives the colours 3 and 5.
std::pair<int, int> LevelDataUtils::SplitColourPair(int packed) { return {packed / 100, packed % 100}; }

bool LevelDataUtils::IsColourAllowed(BallColorType colour, BallType type) {
    return type == BallType::BaseColor || colour != BallColorType::Color6;
}

std::vector<BallColorType> LevelDataUtils::FilterColours(const std::vector<BallColorType>& colours, BallType type) {
    std::vector<BallColorType> out;
    out.reserve(colours.size());
    for (auto c : colours) {
        if (IsColourAllowed(c, type)) out.push_back(c);
    }
    return out;
}

void LevelDataUtils::ApplyRandomChange(LevelInfo& level, int tier, bool changeAll) {
    ApplyRandomChange(level, tier, changeAll, engine::Random::Stream(engine::RandomStreams::Gameplay));
}

// The number and order of draws are part of the result: adding, dropping or moving one shifts all
// later values of the stream. Tiers above 10 end up with the same count and chance as tier 10.
void LevelDataUtils::ApplyRandomChange(LevelInfo& level, int tier, bool changeAll, engine::RandomStream& rng) {
    if (tier < 0) tier = Draw(rng, 3, 6);
    if (tier > 10) {
        Draw(rng, 30, 99);  // drawn and not used; kept so a seed replays the same sequence
        RandomChangeTiles(level, 9, 100, changeAll, rng);
        return;
    }
    if (tier == 0) tier = Draw(rng, 3, 6);
    Draw(rng, 30, 99);  // drawn and not used
    int count = 0;
    int chance = 0;
    switch (tier) {
        case 1:
            // A count of 0 makes the threshold in RandomChangeTile 0, and no group is smaller than
            // that. Tier 1 therefore copies no neighbour's colour and only gives random tiles a
            // drawn one.
            count = 0;
            chance = Draw(rng, 0, 29);
            break;
        case 2:
            count = Draw(rng, 1, 2);
            chance = Draw(rng, 0, 59);
            break;
        case 3:
            count = 3;
            chance = Draw(rng, 10, 69);
            break;
        case 4:
            count = Draw(rng, 3, 4);
            chance = Draw(rng, 30, 79);
            break;
        case 5:
            count = Draw(rng, 3, 5);
            chance = Draw(rng, 40, 89);
            break;
        case 6:
            count = Draw(rng, 3, 6);
            chance = Draw(rng, 40, 99);
            break;
        case 7:
            count = Draw(rng, 5, 7);
            chance = Draw(rng, 50, 99);
            break;
        case 8:
            count = Draw(rng, 6, 8);
            chance = Draw(rng, 60, 99);
            break;
        case 9:
            count = Draw(rng, 7, 9);
            chance = Draw(rng, 70, 99);
            break;
        default:
            count = 9;
            chance = 100;
            break;  // tier 10
    }
    RandomChangeTiles(level, count, chance, changeAll, rng);
}

void LevelDataUtils::RandomChangeTiles(LevelInfo& level, int count, int chance, bool changeAll,
                                       engine::RandomStream& rng) {
    // Tiles are changed while the level is being walked, so a tile already has its new colour when
    // those to its right and below are handled.
    SelectTiles(level, [&](TileInfo& tile, int column, int row) {
        RandomChangeTile(level, tile, column, row, count, chance, changeAll, rng);
        return false;
    });
}

// tile must be the one at (column, row), because groups are measured from the position while the
// change goes to the reference. A random tile with no colour set first becomes a plain ball; other
// tiles go on only with changeAll. After that, chance decides whether the tile may take the colour
// of a small neighbouring group.
void LevelDataUtils::RandomChangeTile(LevelInfo& level, TileInfo& tile, int column, int row, int count, int chance,
                                      bool changeAll, engine::RandomStream& rng) {
    if (tile.IsEmpty()) return;
    if (tile.ballType == BallType::RandomColor && tile.specialParam == 0) {
        tile.ballType = BallType::BaseColor;
        const auto& colours = level.RandomColors;
        // Range leaves out its upper end, so size() is the right bound. An empty list gives Red
        // and takes no draw from the stream.
        tile.specialParam =
            colours.empty() ? static_cast<int32_t>(BallColorType::Red)
                            : static_cast<int32_t>(
                                  colours[static_cast<std::size_t>(rng.Range(0, static_cast<int>(colours.size())))]);
    } else if (!changeAll) {
        return;
    }
    // Measured after the colour was drawn, so this is the group the tile belongs to in its new
    // colour.
    const int group = CountConnected(level, column, row);
    // A chance of 0 always stops here and one of 99 or more never does; 40 lets 40 of the 99
    // possible draws through.
    if (Draw(rng, 1, 99) > chance) return;
    // Copy the colour of the smallest neighbouring group below the threshold.
    int64_t threshold = group < count ? 2 * static_cast<int64_t>(count) - group : count;
    // With count 5, a tile in a group of 2 gets the threshold 8, so neighbouring groups of up to 7
    // qualify; in a group of 6 the threshold is 5 and groups of up to 4 do. The 64-bit sum keeps
    // doubling a large count from overflowing.
    std::optional<int32_t> candidate;
    Neighbours around;
    int n = GetNeighbours(level, column, row, around);
    for (int i = 0; i < n; ++i) {
        Vector2Int q = around[static_cast<std::size_t>(i)];
        const TileInfo* other = GetTile(level, q.x, q.y);
        if (!CanLendColour(other->ballType)) continue;
        int size = CountConnected(level, q.x, q.y);
        // The test is strict, so among groups of equal size the first in neighbour order wins.
        if (size < threshold) {
            candidate = other->specialParam;
            threshold = size;
        }
    }
    if (candidate) tile.specialParam = *candidate;
}

std::vector<Vector2Int> LevelDataUtils::GetShapeOffsets(int shape) {
    auto offsets = ShapeTable::Offsets(shape);
    return {offsets.begin(), offsets.end()};
}

std::vector<Vector2Int> LevelDataUtils::PlaceShape(const LevelInfo& level, int shape, int row, int column) {
    auto offsets = ShapeTable::Offsets(shape);
    std::vector<Vector2Int> out;
    out.reserve(offsets.size());
    // Offsets are written for a ball in a long row: a ball in a short row sits
    // half a tile further right, so in the long rows an odd number of rows away
    // its tiles are one column further right.
    const bool shortRow = !IsLongRow(level, row);
    for (auto o : offsets) {
        const bool oddDistance = (o.y & 1) != 0;
        // For a ball at column 4, the offset (0, 1) covers column 5 one row up if its row is short
        // and column 4 if it is long. The low-bit test works for negative distances too.
        out.push_back({column + o.x + (shortRow && oddDistance ? 1 : 0), row - o.y});
    }
    return out;
}

TileInfo& LevelDataUtils::ParseLegacyCell(std::string_view code, TileInfo& tile) {
    if (code == "0") {
        tile.ballType = BallType::None;
    } else if (code.size() == 1 && code[0] >= '1' && code[0] <= '6') {
        tile.ballType = BallType::BaseColor;
        tile.specialParam = code[0] - '1';
    }
    return tile;
}

TileInfo LevelDataUtils::ParseLegacyCell(std::string_view code) {
    TileInfo tile;
    ParseLegacyCell(code, tile);
    return tile;
}

std::vector<std::vector<std::string>> LevelDataUtils::ParseLegacyRows(std::string_view text) {
    std::vector<std::vector<std::string>> rows;
    for (const auto& line : engine::Split(text, '\n')) {
        std::string_view cells = engine::Trim(line);
        if (cells.empty()) continue;
        // The indent is read from the untrimmed line, since Trim takes it away. The line has a
        // first character because cells is not empty.
        const bool indented = line[0] == ' ';
        // Rows alternate long and short starting long; a row out of step gets a filler row before it.
        const bool shortExpected = rows.size() % 2 == 1;
        // If the very first line is indented, index 0 gets eleven empty cells and the line itself
        // lands at index 1, where a short row belongs.
        if (indented != shortExpected) rows.emplace_back(11, "0");
        rows.push_back(engine::Split(cells, ' '));
    }
    return rows;
}

void LevelDataUtils::DeriveGoals(LevelInfo& level) {
    int dragons = 0;
    int gems = 0;
    const int rows = RowCount(level);
    for (int r = 0; r < rows; ++r) {
        const auto& tiles = level.TileRows[static_cast<std::size_t>(r)].Tiles;
        // The last tile of a short row is padding and holds no ball on the board.
        const std::size_t shortWidth = level.Columns > 0 ? static_cast<std::size_t>(level.Columns) - 1 : 0;
        // With 11 columns, a short row counts only its first 10 tiles.
        std::size_t used = IsLongRow(level, r) ? tiles.size() : std::min(tiles.size(), shortWidth);
        for (std::size_t c = 0; c < used; ++c) {
            auto t = tiles[c].ballType;
            if (t == BallType::DragonBaby || t == BallType::RandomDragonBaby) ++dragons;
            if (t == BallType::Gem || t == BallType::RandomGem) ++gems;
        }
    }
    // Dragons win over gems: 3 dragons and 5 gems give a single goal of 3 DragonBaby. With
    // neither, a None goal of 0 is stored, so the list is not left empty.
    level.Goals.clear();
    if (dragons > 0) {
        level.Goals.push_back({BallType::DragonBaby, dragons});
    } else if (gems > 0) {
        level.Goals.push_back({BallType::Gem, gems});
    } else {
        level.Goals.push_back({BallType::None, 0});
    }
}

bool LevelDataUtils::DeriveRandomColors(LevelInfo& level) {
    std::vector<BallColorType> list;
    bool hasRandom = false;
    // Linear search keeps the colours in the order in which the tiles first show them.
    auto add = [&](int32_t c) {
        auto colour = static_cast<BallColorType>(c);
        if (std::find(list.begin(), list.end(), colour) == list.end()) list.push_back(colour);
    };
    SelectTiles(level, [&](TileInfo& t, int, int) {
        switch (t.ballType) {
            case BallType::BaseColor:
            case BallType::Gem:
            case BallType::ColorBottle:
            case BallType::DragonBaby:
            case BallType::Elfball: add(t.specialParam); break;
            case BallType::RandomColor:
                // Here 0 means that no colour is set and a higher value is a colour plus one, so 3
                // adds colour 2.
                if (t.specialParam > 0) add(t.specialParam - 1);
                hasRandom = true;
                break;
            case BallType::DoubleColor:
                if (auto pair = DoubleColorPairColours(static_cast<DoubleColorPairType>(t.specialParam))) {
                    add(static_cast<int32_t>(pair->first));
                    add(static_cast<int32_t>(pair->second));
                }
                break;
            case BallType::DoubleColor2: {
                auto [a, b] = SplitColourPair(t.specialParam);
                // A packed number can hold halves that name no colour, so each half is checked on
                // its own.
                if (IsDefinedColour(a)) add(a);
                if (IsDefinedColour(b)) add(b);
                break;
            }
            case BallType::RandomGem:
            case BallType::RandomColorBottle:
            case BallType::Question:
            case BallType::RandomDragonBaby:
            case BallType::RandomElfball: hasRandom = true; break;
            default: break;
        }
        return false;
    });
    if (list.size() <= 1) {
        if (hasRandom && level.RandomColors.size() >= 2) return true;  // keep the level's own list
        for (auto c : {BallColorType::Red, BallColorType::Yellow, BallColorType::Green, BallColorType::Blue})
            list.push_back(c);
    }
    level.RandomColors = std::move(list);
    return true;
}

// Plain colour balls keep their colour. Other balls become RandomColor with 0, the value for which
// RandomChangeTile later draws a colour. Clearing the cover applies to both.
void LevelDataUtils::RandomiseColours(LevelInfo& level, bool clearCover) {
    SelectTiles(level, [&](TileInfo& t, int, int) {
        if (t.IsEmpty()) return false;
        if (t.ballType != BallType::BaseColor) {
            t.ballType = BallType::RandomColor;
            t.specialParam = 0;
        }
        if (clearCover) t.ballCoverType = BallCoverType::None;
        return false;
    });
}

}  // namespace game
