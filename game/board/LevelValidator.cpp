/*
 * Runs a level through a series of checks and gathers what it finds as errors and warnings, going
 * on after a failed check so that one run can report several problems. Validate makes the list and
 * Check fills it through a Collector: level-wide fields first, then each tile on its own, then
 * rules that tie tiles together. The passes over animals, the balloon and hanging balls work from
 * the column count, so they run only when it is in range. CheckAnimals must come before
 * CheckHanging, which reads the silhouettes it marked.
 */
#include "game/board/LevelValidator.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets/Resources.h"
#include "engine/core/Format.h"
#include "game/balls/special/AnimalBall.h"
#include "game/board/DoubleColorPairType.h"
#include "game/board/LevelDataUtils.h"
#include "game/board/LevelFile.h"

namespace game {

using engine::Format;

namespace {

// Turns a message and a place into a LevelIssue for the caller's list. Row and column stay -1 when
// the finding concerns the whole level, and column alone stays -1 when it concerns a whole row.
class Collector {
public:
    explicit Collector(std::vector<LevelIssue>& out) : m_list(out) {}
    void Error(std::string m, int row = -1, int column = -1) {
        m_list.Add({LevelIssue::Severity::Error, row, column, std::move(m)});
    }
    void Warning(std::string m, int row = -1, int column = -1) {
        m_list.Add({LevelIssue::Severity::Warning, row, column, std::move(m)});
    }

private:
    LevelIssueList m_list;
};

// For these kinds specialParam is checked as one colour number. None of them has a case in
// CheckTile's switch, so a tile meets at most one parameter rule; a new kind belongs in one place
// or the other.
bool TakesColour(BallType t) {
    switch (t) {
        case BallType::BaseColor:
        case BallType::Gem:
        case BallType::ColorBottle:
        case BallType::DragonBaby:
        case BallType::Elfball:
        case BallType::Question: return true;
        default: return false;
    }
}

// Checks one tile without looking at its neighbours. An unknown kind ends the check at once,
// because the name and the parameter rules below depend on the kind.
void CheckTile(Collector& c, const TileInfo& t, int row, int column) {
    const auto kind = static_cast<int32_t>(t.ballType);
    const auto cover = static_cast<int32_t>(t.ballCoverType);
    if (!IsKnownBallType(kind)) {
        c.Error(Format("unknown ball type {0}", kind), row, column);
        return;
    }
    // No return here: the cover does not affect what the parameter means, so the rest of the tile
    // is still checked.
    if (!IsKnownCoverType(cover)) c.Error(Format("unknown cover type {0}", cover), row, column);
    if (t.IsEmpty()) {
        if (t.ballCoverType != BallCoverType::None)
            c.Warning(Format("cover {0} on an empty tile is ignored", BallCoverName(t.ballCoverType)), row, column);
        return;
    }
    if (t.ballType == BallType::Placeholder)
        c.Warning("Placeholder balls are made by the game under locks, not placed by levels", row, column);
    const int32_t p = t.specialParam;
    const std::string name = BallTypeName(t.ballType);
    if (TakesColour(t.ballType)) {
        // The range test comes first, so the cast to BallColorType below is made only for a
        // defined colour, and a tile gets one of the two messages, not both.
        if (!IsDefinedColour(p)) {
            c.Error(Format("{0} colour {1} is outside 0..5", name, p), row, column);
        } else if (!LevelDataUtils::IsColourAllowed(static_cast<BallColorType>(p), t.ballType)) {
            c.Error(Format("{0} cannot take Color6, which is for plain colour balls only", name), row, column);
        }
    }
    switch (t.ballType) {
        case BallType::DoubleColor:
            // 0 draws two random colours.
            if (p != 0 && !IsKnownDoubleColorPair(p))
                c.Error(Format("DoubleColor pair {0} is outside 0..10", p), row, column);
            break;
        case BallType::DoubleColor2: {
            // 99 stands for a random colour: as the second part, or as both.
            auto [a, b] = LevelDataUtils::SplitColourPair(p);
            // 203 gives colours 2 and 3, 299 gives 2 and a random one, and 9999 gives two random
            // ones. 9902 is refused, because a random first part is accepted only with a random
            // second. A small number is valid too: 3 reads as colours 0 and 3.
            const bool packed =
                p >= 0 && (IsDefinedColour(a) || (a == 99 && b == 99)) && (IsDefinedColour(b) || b == 99);
            if (!packed) {
                c.Error(Format("DoubleColor2 parameter {0} does not pack two colours 0..5 (or 99) as a * 100 + b", p),
                        row, column);
            } else if (IsDefinedColour(a) && a == b) {
                // 303 gets here, but 9999 does not: its parts are equal, yet 99 is not a defined
                // colour.
                c.Warning(Format("DoubleColor2 parameter {0} names one colour twice", p), row, column);
            }
            break;
        }
        case BallType::ChangeBlackHole:
            if (p != 1 && p != 2)
                c.Error(Format("ChangeBlackHole parameter {0} is not 1 (open) or 2 (closed)", p), row, column);
            break;
        case BallType::Key:
            if (p < 1 || p > 5) c.Error(Format("Key number {0} is outside 1..5; it opens nothing", p), row, column);
            break;
        case BallType::AddOrSub:
            if (p != 1 && p != 2) c.Error(Format("AddOrSub value {0} is neither 1 (sub) nor 2 (add)", p), row, column);
            break;
        case BallType::ChangeAdd:
            if (p < 1) c.Error(Format("ChangeAdd value {0} gives no ball; it must be 1 or more", p), row, column);
            break;
        case BallType::Arrows:
            if (p < 0 || p > 3)
                c.Error(
                    Format("Arrows direction {0} is outside 0..3 (Left, Right, LeftUp, RightUp); it points Left", p),
                    row, column);
            break;
        case BallType::Lamp:
            if (p != 1 && p != 2) c.Error(Format("Lamp parameter {0} is neither 1 (off) nor 2 (on)", p), row, column);
            break;
        case BallType::RandomColor:
            if (p < 0) c.Error(Format("RandomColor parameter {0} is negative", p), row, column);
            break;
        case BallType::Pockets: {
            // An empty list text is accepted as it is; only text that is present has to parse.
            if (t.extendParam.empty()) break;
            const auto parsed = engine::ParseJsonBounded(t.extendParam);
            if (!parsed || !parsed->is_array()) {
                c.Error("Pockets extendParam is not a JSON list of ball types", row, column);
                break;
            }
            for (const auto& v : *parsed) {
                // The type test must stay first: get would throw on a string and cut 2.5 down to
                // 2. The last comparison catches numbers that change when narrowed to 32 bits:
                // 4294967297 would become 1 and could pass as kind 1.
                if (!v.is_number_integer() || !IsKnownBallType(static_cast<int32_t>(v.get<int64_t>())) ||
                    v.get<int64_t>() != static_cast<int32_t>(v.get<int64_t>())) {
                    // An element can be a whole nested object or a long string, so the message
                    // shows only the first 40 bytes of it.
                    std::string shown = v.dump();
                    if (shown.size() > 40) shown = shown.substr(0, 40) + "...";
                    c.Error(Format("Pockets extendParam holds {0}, not a ball type", shown), row, column);
                } else if (const auto kind = static_cast<BallType>(v.get<int64_t>());
                           kind == BallType::None || kind == BallType::Balloon || kind == BallType::Animal ||
                           kind == BallType::Gravity || kind == BallType::Placeholder) {
                    // These are real kinds, so the list stays valid and the entry earns only a
                    // warning.
                    c.Warning(
                        Format("Pockets extendParam holds {0}, which cannot be released; skipped", BallTypeName(kind)),
                        row, column);
                }
            }
            break;
        }
        default: break;
    }
}

// A key opens the locks of its number; one without such a lock opens nothing.
void CheckKeysHaveLocks(Collector& c, const LevelInfo& level) {
    // Indexed by lock number 1..5, with slot 0 unused. Subtracting 14 turns a cover value into
    // that number, 15 into 1 and 19 into 5, so the lock covers must keep consecutive values that
    // start there.
    bool locks[6] = {};
    for (const auto& row : level.TileRows)
        for (const auto& t : row.Tiles)
            if (t.ballCoverType >= BallCoverType::Lock1 && t.ballCoverType <= BallCoverType::Lock5)
                locks[static_cast<int>(t.ballCoverType) - 14] = true;
    for (int r = 0; r < static_cast<int>(level.TileRows.size()); ++r) {
        const auto& tiles = level.TileRows[static_cast<std::size_t>(r)].Tiles;
        for (int col = 0; col < static_cast<int>(tiles.size()); ++col) {
            const auto& t = tiles[static_cast<std::size_t>(col)];
            // The range test guards the array access after it. Keys outside 1..5 are left out here
            // because CheckTile reports them.
            if (t.ballType == BallType::Key && t.specialParam >= 1 && t.specialParam <= 5 && !locks[t.specialParam])
                c.Warning(Format("Key {0} has no Lock{0} on the board to open", t.specialParam), r, col);
        }
    }
}

// Every animal's silhouette on the board and on tiles no other ball or animal takes;
// `covered` gets the tiles of the animals that fit.
void CheckAnimals(Collector& c, const LevelInfo& level, LevelDataUtils::Marks& covered) {
    for (int r = 0; r < static_cast<int>(level.TileRows.size()); ++r) {
        const auto& tiles = level.TileRows[static_cast<std::size_t>(r)].Tiles;
        for (int col = 0; col < static_cast<int>(tiles.size()); ++col) {
            // A copy, so that its row and column can be set from the loop while the level stays
            // unchanged; the placement calls below receive the animal with its position filled in.
            TileInfo t = tiles[static_cast<std::size_t>(col)];
            if (t.ballType != BallType::Animal) continue;
            t.row = r;
            t.column = col;
            // Only an animal that fits goes on to have its silhouette tiles collected and marked.
            if (auto problem = AnimalBall::PlacementProblem(level, t, nullptr)) {
                c.Error(*problem, r, col);
                continue;
            }
            const auto cells = AnimalBall::ShapeTiles(level, t);
            bool shared = false;
            for (auto p : cells) {
                // Animals are taken in board order, so of two that overlap the later one gets the
                // error, once, at the first shared tile.
                if (covered.IsMarked(p.x, p.y)) {
                    c.Error(Format("{0} overlaps another animal at row {1}, column {2}", AnimalKindName(t.specialParam),
                                   p.y, p.x),
                            r, col);
                    shared = true;
                    break;
                }
            }
            // Tiles are marked only after the whole silhouette proved free. A refused animal
            // leaves no marks, so a third one is not blamed for overlapping it.
            if (shared) continue;
            for (auto p : cells) covered.Mark(p.x, p.y);
        }
    }
}

// The balloon starts on tile 5 of the last row (an empty row is added below a full one).
void CheckBalloonTile(Collector& c, const LevelInfo& level) {
    // NormaliseRows changes the rows it is given, so it works on a copy; the last row is looked up
    // only after that, since it may be a newly added one.
    LevelInfo rows = level;
    LevelDataUtils::NormaliseRows(rows);
    const int last = static_cast<int>(rows.TileRows.size()) - 1;
    if (last < 0) return;
    // With 6 columns a long last row has width 6 and includes column 5. A short one has width 5,
    // so the error is raised and names column 4 as the start.
    const int width = LevelDataUtils::IsLongRow(rows, last) ? rows.Columns : rows.Columns - 1;
    if (width <= 5)
        c.Error(Format("the balloon's tile (row {0}, column 5) is not on the board; it would start on column {1}", last,
                       std::max(width - 1, 0)),
                last, 5);
}

// Covers and kinds that hold a ball up without a path to the top.
bool HoldsUp(const TileInfo& t) {
    return t.ballCoverType == BallCoverType::Net || t.ballCoverType == BallCoverType::Rudder ||
           t.ballType == BallType::Cloud || t.ballType == BallType::Gravity;
}

// Flood fill from the tiles that hold themselves up. Support spreads from neighbour to neighbour
// over filled tiles, and each ball it never reaches gets a warning.
void CheckHanging(Collector& c, const LevelInfo& level, int rows, int columns, const LevelDataUtils::Marks& animals) {
    LevelDataUtils::Marks held(rows, columns);
    std::vector<engine::Vector2Int> pending;
    for (int r = 0; r < rows; ++r) {
        const auto& tiles = level.TileRows[static_cast<std::size_t>(r)].Tiles;
        int width = LevelDataUtils::IsLongRow(level, r) ? columns : columns - 1;
        // Both limits are needed: a row with the wrong number of tiles has been reported but still
        // comes through here.
        for (int col = 0; col < width && col < static_cast<int>(tiles.size()); ++col) {
            const auto& t = tiles[static_cast<std::size_t>(col)];
            // In a rotating level the top row hangs from nothing: the gravity ball holds the board.
            const bool topHolds = r == 0 && level.Mode != LevelMode::PolygonRotate;
            if (!t.IsEmpty() && (topHolds || HoldsUp(t))) {
                held.Mark(col, r);
                pending.push_back({col, r});
            }
        }
    }
    LevelDataUtils::Neighbours around;
    // The gravity ball also fills the six tiles around it: they hold like it.
    for (std::size_t i = 0, n = pending.size(); i < n; ++i) {
        // Copied, not referenced, because push_back below may move the vector's storage. The
        // loop's end is fixed beforehand, so tiles added here are not visited as seeds themselves.
        const auto g = pending[i];
        if (LevelDataUtils::GetTile(level, g.x, g.y)->ballType != BallType::Gravity) continue;
        const int k = LevelDataUtils::GetNeighbours(level, g.x, g.y, around);
        for (int j = 0; j < k; ++j) {
            const auto q = around[static_cast<std::size_t>(j)];
            // Unlike the spread below, this does not ask whether the tile is filled: an empty tile
            // beside the gravity ball also passes support on.
            if (!held.Contains(q.x, q.y) || held.IsMarked(q.x, q.y)) continue;
            held.Mark(q.x, q.y);
            pending.push_back(q);
        }
    }
    while (!pending.empty()) {
        auto p = pending.back();
        pending.pop_back();
        int n = LevelDataUtils::GetNeighbours(level, p.x, p.y, around);
        for (int i = 0; i < n; ++i) {
            auto q = around[static_cast<std::size_t>(i)];
            bool padding = !LevelDataUtils::IsLongRow(level, q.y) && q.x >= columns - 1;
            const TileInfo* t = LevelDataUtils::GetTile(level, q.x, q.y);
            // An animal's silhouette hangs like the balls it stands for.
            const bool filled = !t->IsEmpty() || animals.IsMarked(q.x, q.y);
            // A gap, the padding tile of a short row or a tile already held stops the spread.
            if (!held.Contains(q.x, q.y) || padding || !filled || held.IsMarked(q.x, q.y)) continue;
            // Marking before pushing lets each tile enter the stack only once, which is what ends
            // the loop.
            held.Mark(q.x, q.y);
            pending.push_back(q);
        }
    }
    for (int r = 0; r < rows; ++r) {
        const auto& tiles = level.TileRows[static_cast<std::size_t>(r)].Tiles;
        int width = LevelDataUtils::IsLongRow(level, r) ? columns : columns - 1;
        for (int col = 0; col < width && col < static_cast<int>(tiles.size()); ++col) {
            // Empty tiles are skipped, so a silhouette tile with no ball of its own can carry
            // support but never gets a warning.
            if (!tiles[static_cast<std::size_t>(col)].IsEmpty() && !held.IsMarked(col, r)) {
                c.Warning("the ball does not hang from the top row and falls at the first shot", r, col);
            }
        }
    }
}

}  // namespace

// Kept apart from Check so that the collector is gone before the list is returned. Within one
// function the return value could be formed before the collector's destructor ran.
std::vector<LevelIssue> LevelValidator::Validate(const LevelInfo& level) {
    std::vector<LevelIssue> issues;
    Check(level, issues);  // the collector's count of the rest is in the list once it is done
    return issues;
}

void LevelValidator::Check(const LevelInfo& level, std::vector<LevelIssue>& issues) {
    Collector c(issues);

    if (!IsKnownLevelMode(static_cast<int32_t>(level.Mode)))
        c.Error(Format("unknown level mode {0}", static_cast<int32_t>(level.Mode)));
    // Kept for later, since a bad column count is reported but does not stop the remaining checks.
    const bool columnsOk = level.Columns >= MinColumns && level.Columns <= LevelFile::MaxColumns;
    if (!columnsOk)
        c.Error(Format("Columns {0} is outside {1}..{2}", level.Columns, MinColumns, LevelFile::MaxColumns));
    const auto rowCount = static_cast<int64_t>(level.TileRows.size());
    if (rowCount == 0) c.Error("the level has no rows");
    if (level.Rows != rowCount) c.Error(Format("Rows is {0} but the level has {1} rows", level.Rows, rowCount));
    if (level.ActionNumber < 1) c.Error(Format("ActionNumber {0} leaves no ball to shoot", level.ActionNumber));

    const int32_t stars[] = {level.Star1Score, level.Star2Score, level.Star3Score};
    for (int i = 0; i < 3; ++i) {
        if (stars[i] < 0) c.Error(Format("Star{0}Score {1} is negative", i + 1, stars[i]));
    }
    // Equal neighbours pass and only a drop is refused: 100, 100, 300 is accepted, 300, 200, 400
    // is not.
    if (stars[0] > stars[1] || stars[1] > stars[2]) {
        c.Error(Format("star scores {0}, {1}, {2} do not rise", stars[0], stars[1], stars[2]));
    }

    for (auto colour : level.RandomColors) {
        if (!IsDefinedColour(static_cast<int32_t>(colour)))
            c.Error(Format("RandomColors holds {0}, not a colour 0..5", static_cast<int32_t>(colour)));
    }
    // An empty text skips the check. Entries are numbered from 0, so in "1/2/7" the message names
    // entry 2.
    if (!level.OrderColor.empty()) {
        int index = 0;
        for (const auto& entry : engine::Split(level.OrderColor, '/')) {
            auto v = engine::ParseInt(entry);
            if (!v || *v < 0 || *v > 6)
                c.Error(Format("OrderColor entry {0} (\"{1}\") is not a colour number 0..6", index, entry));
            ++index;
        }
    }
    // Written as a negated range so that NaN, which fails every comparison, is caught as well.
    if (level.AutoFall && !(level.FallSpeed >= 0.01f && level.FallSpeed <= 100.0f)) {
        c.Warning(Format("FallSpeed {0} is clamped to 0.01..100", level.FallSpeed));
    }

    // Summed in 64 bits: two goals of 2000000000 each fit an int32_t, but their total of
    // 4000000000 does not and has to be seen as too large below.
    int64_t goalTotal = 0;
    for (std::size_t i = 0; i < level.Goals.size(); ++i) {
        const auto& g = level.Goals[i];
        if (!IsKnownBallType(static_cast<int32_t>(g.ballType)))
            c.Error(
                Format("goal {0}: unknown ball type {1}", static_cast<int64_t>(i), static_cast<int32_t>(g.ballType)));
        if (g.Amount < 0) c.Error(Format("goal {0}: amount {1} is negative", static_cast<int64_t>(i), g.Amount));
        goalTotal += g.Amount;
    }
    if (goalTotal > std::numeric_limits<int32_t>::max()) c.Error("the goal amounts add up beyond what can be counted");
    if (level.Mode == LevelMode::Collect && goalTotal <= 0)
        c.Error("a Collect level needs a goal with an amount above 0");

    // Tiles: only when the row shape can be trusted enough to name places.
    const int rows = static_cast<int>(rowCount);
    // These count playable tiles only; the loop leaves padding and surplus tiles before it reaches
    // the counters.
    int64_t balls = 0;
    int64_t gems = 0;
    int64_t dragons = 0;
    int64_t gravities = 0;
    for (int r = 0; r < rows; ++r) {
        const auto& tiles = level.TileRows[static_cast<std::size_t>(r)].Tiles;
        if (columnsOk && tiles.size() != static_cast<std::size_t>(level.Columns)) {
            c.Error(Format("{0} tiles, but Columns is {1}", static_cast<int64_t>(tiles.size()), level.Columns), r);
        }
        // Widened before subtracting, because Columns may hold any value here, even the smallest
        // int32_t. With 7 columns a long row has width 7 and a short one 6.
        const int64_t width = LevelDataUtils::IsLongRow(level, r) ? int64_t{level.Columns} : int64_t{level.Columns} - 1;
        for (int col = 0; col < static_cast<int>(tiles.size()); ++col) {
            const auto& t = tiles[static_cast<std::size_t>(col)];
            if (col >= width) {
                // Tiles beyond Columns pass silently here, as the size mismatch above already
                // covers them when Columns is in range.
                if (col < level.Columns && !t.IsEmpty())
                    c.Warning("the padding tile of a short row is never placed", r, col);
                continue;
            }
            CheckTile(c, t, r, col);
            if (!t.IsEmpty()) ++balls;
            // The random variants count as well, so a goal for gems or dragon babies can be met by
            // them.
            if (t.ballType == BallType::Gem || t.ballType == BallType::RandomGem) ++gems;
            if (t.ballType == BallType::DragonBaby || t.ballType == BallType::RandomDragonBaby) ++dragons;
            if (t.ballType == BallType::Gravity) ++gravities;
        }
    }
    // Without rows the level already has its error, so this one would only repeat it.
    if (rows > 0 && balls == 0) c.Error("the board holds no ball");
    if (gravities > 1) c.Error(Format("{0} Gravity balls; a level has at most one", gravities));
    if (gravities > 0 && level.Mode != LevelMode::PolygonRotate)
        c.Error("a Gravity ball belongs only in a PolygonRotate level");
    if (gravities == 0 && level.Mode == LevelMode::PolygonRotate)
        c.Error("a PolygonRotate level needs its Gravity ball");
    CheckKeysHaveLocks(c, level);
    if (level.Mode == LevelMode::Collect) {
        int64_t gemGoal = 0;
        int64_t dragonGoal = 0;
        for (const auto& g : level.Goals) {
            if (g.ballType == BallType::Gem) gemGoal += g.Amount;
            if (g.ballType == BallType::DragonBaby) dragonGoal += g.Amount;
        }
        // Only a warning, so a level whose goal exceeds the count on the board still passes
        // HasErrors.
        if (gemGoal > gems) c.Warning(Format("the goal asks for {0} gems but the board holds {1}", gemGoal, gems));
        if (dragonGoal > dragons)
            c.Warning(Format("the goal asks for {0} dragon babies but the board holds {1}", dragonGoal, dragons));
    }
    // Built even when Columns is out of range, hence the minimum of 1; the passes that use it are
    // then skipped.
    LevelDataUtils::Marks animals(rows, std::max(level.Columns, 1));
    if (columnsOk) CheckAnimals(c, level, animals);
    if (columnsOk && rows > 0 && level.Mode == LevelMode::GuideWayFinding) CheckBalloonTile(c, level);
    if (columnsOk && rows > 0) CheckHanging(c, level, rows, level.Columns, animals);
}

// Warnings alone do not fail a level, and an empty list gives false.
bool LevelValidator::HasErrors(const std::vector<LevelIssue>& issues) {
    return std::any_of(issues.begin(), issues.end(),
                       [](const LevelIssue& i) { return i.severity == LevelIssue::Severity::Error; });
}

}  // namespace game
