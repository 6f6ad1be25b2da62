// The board build, the tile look-ups, rows added in play, the dressing and the
// board's entry move.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <exception>
#include <limits>
#include <string_view>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "game/balls/BallFactory.h"
#include "game/balls/BaseBall.h"
#include "game/balls/special/BalloonBall.h"
#include "game/board/BoardState.h"
#include "game/board/GameLayer.h"
#include "game/board/GameLayerHost.h"
#include "game/board/GameScreenLayout.h"
#include "game/framework/UILayers.h"

namespace game {

using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;

namespace {

// Tiles of a board row: a long row is as wide as the board, a short one a tile narrower.
int RowWidth(const BoardState& board, int row) {
    // The floor of 0 covers a board of no columns, where a short row would come out as -1. The
    // callers cast the width to size_t for reserve, and a negative value would turn into a huge
    // one there.
    return std::max(board.IsLongRow(row) ? board.columns : board.columns - 1, 0);
}

// The number after the first "_" of a name.
std::optional<int> NumberAfterUnderscore(const std::string& name) {
    const auto at = name.find('_');
    if (at == std::string::npos) return std::nullopt;
    // The whole rest of the name must be a number: "row_12" gives 12, while "row_", "row_1x" and
    // "row_1_2" give nothing, because from_chars has to stop exactly at the end.
    const std::string_view digits = std::string_view(name).substr(at + 1);
    int value = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

float Distance(Vector2 a, Vector2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

}  // namespace

float GameLayer::PivotHeightFor(int columns, LevelMode mode) {
    if (mode == LevelMode::GuideWayFinding) return 0.445f;
    return std::clamp(static_cast<float>(columns - 11) * -0.006f + 0.49f, 0.35f, 0.49f);
}

// Half the distance between the first and last tile centres of a long row, so the line runs
// through the outer tile centres: with 11 columns it lies 5 pitches from the middle, where
// CalculatePosition puts columns 0 and 10.
float GameLayer::WallLine(int columns) { return static_cast<float>(std::max(columns - 1, 0)) * kColumnPitch * 0.5f; }

// --- the build -------------------------------------------------------------------------------

void GameLayer::BuildBoard() {
    BoardState* board = Board();
    if (!board || !tileNode) return;
    LevelInfo& info = *level->levelInfo;
    const int columns = info.Columns;
    const int rows = board->rows;

    // Set before the steps below, since both maxShowLine and m_bottomY are worked out from it.
    BottomPivotHeight = PivotHeightFor(columns, info.Mode);
    GameLayerHost::Get().SetGameFightCamera(columns);
    // The number of rows that fit between the pivot line and the top of the screen, rounded up.
    // With the top at y 5 and a pivot of 0.49 that is 10 * 0.51 = 5.1 units, divided by the row
    // pitch. GetRows builds its lower limit on it.
    maxShowLine =
        static_cast<int>(std::ceil(GameScreenLayout::GetTopLeftWorld(0).y * 2 * (1 - BottomPivotHeight) / kRowPitch));

    // CalculatePosition reads totalHeight, totalWidth and m_bottomY, so they must be final before
    // the first tile is placed. A board with fewer than maxRows rows still gets the height of
    // maxRows, which keeps its row 0 as high as that of a full one.
    board->totalHeight = static_cast<float>(std::max(maxRows, rows)) * kRowPitch;
    board->totalWidth = static_cast<float>(columns) * kColumnPitch;
    m_bottomY =
        GameScreenLayout::ScreenToWorld({0, BottomPivotHeight * static_cast<float>(engine::Screen::height())}).y;

    // BuildTile sets this only when it meets a gravity ball, so without the reset a level that has
    // none would keep the ball of the board before it.
    gravityBall.reset();
    auto& positions = board->tilePositions;
    positions.assign(static_cast<std::size_t>(rows), {});
    for (int r = 0; r < rows; ++r) {
        Transform* rowNode = CreateRowNode(r);
        const int width = RowWidth(*board, r);
        auto& row = positions[static_cast<std::size_t>(r)];
        row.reserve(static_cast<std::size_t>(width));
        for (int c = 0; c < width; ++c) {
            row.push_back(CalculatePosition(r, c));
            // The node is made even when the level leaves the tile empty, since landing balls and
            // look-ups need a node for free tiles too. It gets the very position just stored, so
            // the two agree.
            BuildTile(r, c, CreateTileNode(rowNode, c, row.back()));
        }
    }

    // Both coroutines wait a frame before they touch the board, so they work on the finished rows.
    if (info.Mode == LevelMode::GuideWayFinding) StartCoroutine(PlaceBalloon());
    StartCoroutine(LockRoundBalls());
}

// Rows or columns that the level data does not reach, and tiles of type None, leave the node
// without a ball. The level data may therefore be smaller than the grid.
void GameLayer::BuildTile(int row, int column, Transform* node) {
    LevelInfo& info = *level->levelInfo;
    if (row >= static_cast<int>(info.TileRows.size())) return;
    auto& tiles = info.TileRows[static_cast<std::size_t>(row)].Tiles;
    if (column >= static_cast<int>(tiles.size())) return;
    TileInfo& tile = tiles[static_cast<std::size_t>(column)];
    if (tile.ballType == BallType::None) return;
    BaseBall* ball = nullptr;
    try {
        // The tile is a reference into the level info, so this value and the row and column below
        // are written to the level data itself, and they are in place when the factory reads the
        // tile.
        if (tile.ballType == BallType::Question) tile.specialParam = -1;
        tile.row = row;
        tile.column = column;
        GameObject* go = BallFactory::CreateBall(tile);
        ball = go ? go->GetComponent<BaseBall>() : nullptr;
        if (!ball) return;
        ball->SetRowColumn(row, column);
        ball->transform()->SetParent(node, false);
        ball->transform()->SetLocalPosition({0, 0, 0});
        // The node goes back to local zero first, so that the position read below does not contain
        // an earlier shift. If that puts the ball at (1.5, 6), the node moves to (-1.5, -4) and
        // the ball ends at (0, 2). With several gravity balls the last one built decides.
        if (ball->ballType == BallType::Gravity && levelInfoNode) {
            // The board hangs so that the gravity ball sits at world (0, 2).
            levelInfoNode->SetLocalPosition({0, 0, 0});
            const Vector3 p = ball->transform()->position();
            levelInfoNode->SetPosition({-p.x, 2 - p.y, -p.z});
            gravityBall = ball;
        }
    } catch (const std::exception& e) {
        // One broken tile never stops the rest of the board.
        engine::Log::Error(
            engine::Format("GameLayer: level {0}, row {1}, column {2} could not be built ({3}); left empty",
                           info.LevelNumber, row, column, e.what()));
        // The ball is declared outside the try block for this case: when a step after its creation
        // throws, it is recycled and its slot emptied, so the board does not keep a recycled ball.
        if (ball) ball->Recycle();
        if (BoardState* board = Board()) board->SetBall(row, column, nullptr);
    }
}

engine::Coroutine GameLayer::PlaceBalloon() {
    co_await engine::NextFrame();
    // Fetched after the wait and not before it, since the board may have changed or gone in that
    // frame.
    BoardState* board = Board();
    if (!board || board->rows <= 0) co_return;
    const int row = board->rows - 1;
    const int width = RowWidth(*board, row);
    int column = kBalloonColumn;
    // A last row too narrow for the wanted column puts the balloon on its last tile: a width of 3
    // gives column 2. A width of 0 gives column 0, where no tile is found and the balloon is not
    // moved to one.
    if (column >= width) {
        column = std::max(width - 1, 0);
        engine::Log::Warning(
            engine::Format("GameLayer: level {0} has no tile (row {1}, column {2}) for the balloon; "
                           "it starts on column {3} of that row",
                           level->levelInfo->LevelNumber, row, kBalloonColumn, column));
    }
    GameObject* go = BallFactory::CreateBall(BallType::Balloon);
    auto* balloon = go ? go->GetComponent<BalloonBall>() : nullptr;
    if (!balloon) {
        engine::Log::Error("GameLayer: no balloon could be made; the level cannot be won by it");
        co_return;
    }
    balloonBall = go;
    balloon->SetInitRow(this, row);
    balloon->SetRowColumn(row, column);
    // Hanging the balloon under the tile for a moment gives it the tile's place.
    if (Transform* tile = GetTileTransformByPos(row, column)) {
        go->transform()->SetParent(tile, false);
        go->transform()->SetLocalPosition({0, 0, 0});
    }
    // The world position is kept while the parent changes. From here on the balloon follows the
    // board node and no longer the tile's own node, so a shake of that tile does not move it.
    if (levelInfoNode) go->transform()->SetParent(levelInfoNode.get(), true);
}

engine::Coroutine GameLayer::LockRoundBalls() {
    co_await engine::NextFrame();
    BoardState* board = Board();
    if (!board) co_return;
    // The balls are collected first and locked afterwards, so that whatever LockRoundBall changes
    // on the board cannot disturb the walk over its slots. The references let a ball that
    // disappears in between be skipped.
    std::vector<engine::Ref<BaseBall>> locked;
    for (const auto& row : board->allBallTiles)
        for (const auto& slot : row) {
            BaseBall* ball = slot.get();
            // The range test relies on Lock1 to Lock5 standing in order in the enum, with no other
            // cover between them.
            if (!ball || ball->ballCoverType < BallCoverType::Lock1 || ball->ballCoverType > BallCoverType::Lock5)
                continue;
            // A ball found in more than one slot is locked once.
            if (std::find(locked.begin(), locked.end(), engine::Ref<BaseBall>(ball)) == locked.end())
                locked.emplace_back(ball);
        }
    for (auto& ball : locked)
        if (ball) ball->LockRoundBall();
}

Transform* GameLayer::CreateRowNode(int row) {
    // The name is the row's address: GetTileTransformByPos searches by it and
    // GetTilePosByTransform reads the number back out of it, so a change of the pattern has to be
    // made in all of these places.
    GameObject* go = GameObject::Create(engine::Format("row_{0}", row));
    go->transform()->SetParent(tileNode.get(), false);
    // With the row node at zero, the local position of a tile node is its entry in tilePositions
    // without any conversion.
    go->transform()->SetLocalPosition({0, 0, 0});
    return go->transform();
}

Transform* GameLayer::CreateTileNode(Transform* rowNode, int column, Vector2 at) {
    GameObject* go = GameObject::Create(engine::Format("column_{0}", column));
    go->transform()->SetParent(rowNode, false);
    go->transform()->SetLocalPosition({at.x, at.y, 0});
    return go->transform();
}

// --- tiles and rows ------------------------------------------------------------------------------

Vector2 GameLayer::CalculatePosition(int row, int column) const {
    const BoardState* board = Board();
    if (!board) return {};
    // The build's shift for short rows, so rows added in play stay on the built grid.
    const float shift = board->IsLongRow(row) ? 0.0f : kShortRowShift;
    // The columns are centred on x 0: in a long row of 11 they run from -5 to +5 pitches. Rows go
    // down one pitch each from m_bottomY + totalHeight, which is the height of row 0.
    return {static_cast<float>(column) * kColumnPitch + shift - board->totalWidth / 2 + kColumnPitch / 2,
            -static_cast<float>(row) * kRowPitch + m_bottomY + board->totalHeight};
}

void GameLayer::AddBottomRow() {
    BoardState* board = Board();
    if (!board || !tileNode) return;
    // The old row count is the index of the new row. totalHeight stays as it is, because raising
    // it would place the new row against a different top than the built rows.
    const int r = board->rows;
    // A node of that name may already exist; it is then used again with the tile nodes it has, and
    // only the positions are worked out anew.
    Transform* rowNode = tileNode->Find(engine::Format("row_{0}", r));
    const bool made = rowNode == nullptr;
    if (made) rowNode = CreateRowNode(r);
    const int width = RowWidth(*board, r);
    std::vector<Vector2> row;
    row.reserve(static_cast<std::size_t>(width));
    for (int c = 0; c < width; ++c) {
        row.push_back(CalculatePosition(r, c));
        if (made) CreateTileNode(rowNode, c, row.back());
    }
    board->tilePositions.push_back(std::move(row));
    // The slots are as many as the board's columns even for a short row, so a short row has one
    // slot more than it has positions.
    board->allBallTiles.emplace_back(static_cast<std::size_t>(std::max(board->columns, 0)));
    // Taken from the slot rows after the push, so that the count and the slots cannot drift apart.
    board->rows = static_cast<int>(board->allBallTiles.size());
}

std::vector<std::vector<Vector2>>& GameLayer::tilePositions() {
    static std::vector<std::vector<Vector2>> none;
    if (BoardState* board = Board()) return board->tilePositions;
    none.clear();
    return none;
}

int GameLayer::GetRows() const {
    const BoardState* board = Board();
    // The result never drops below maxShowLine - 4: with maxShowLine 12 and 5 used rows it is 8.
    return std::max(board ? board->GetUsedRowCount() : 0, maxShowLine - 4);
}

std::optional<TilePosition> GameLayer::GetTileInfo(Vector2 point, int row, int column) {
    BoardState* board = Board();
    if (!board) return std::nullopt;
    // A ball may come to rest below the last row, so the row under it must exist before the free
    // nodes are gathered. With 10 rows, a search around row 9 adds row 10, and one around row 8
    // adds nothing.
    if (level->levelInfo->Mode != LevelMode::PolygonRotate && row + 1 >= board->rows) AddBottomRow();
    Transform* best = nullptr;
    float bestDistance = 0.5f;  // nothing farther; a tie keeps the earlier candidate
    for (Transform* node : board->GetFreeTileNodesAround(row, column)) {
        const Vector3 p = node->position();
        const float d = Distance(point, {p.x, p.y});
        if (d < bestDistance) {
            best = node;
            bestDistance = d;
        }
    }
    if (!best) return std::nullopt;
    // The address is read from the node names, with the column in x and the row in y.
    const engine::Vector2Int tile = GetTilePosByTransform(best);
    const Vector3 world = best->position();
    const Vector3 local = best->localPosition();
    TilePosition out;
    out.row = tile.y;
    out.column = tile.x;
    out.position = {world.x, world.y};
    out.localPosition = {local.x, local.y};
    return out;
}

std::optional<TilePosition> GameLayer::GetTopLinEmptyTileInfo(Vector2 point) {
    BoardState* board = Board();
    if (!board || board->tilePositions.empty()) return std::nullopt;
    const auto& row0 = board->tilePositions.front();
    // The smaller count is used because slots and positions of a row can differ in number, and the
    // index must be valid for the positions.
    const int tiles = std::min(static_cast<int>(board->GetRowBalls(0).size()), static_cast<int>(row0.size()));
    int best = -1;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (int c = 0; c < tiles; ++c) {
        const float d = Distance(point, row0[static_cast<std::size_t>(c)]);
        if (d <= bestDistance) {  // a tie takes the later tile
            best = c;
            bestDistance = d;
        }
    }
    if (best < 0) return std::nullopt;
    // The column found here is only the centre of the real search. GetTileInfo chooses among the
    // free nodes around it and still returns nothing when none is closer than 0.5.
    return GetTileInfo(point, 0, best);
}

Transform* GameLayer::GetTileTransformByPos(int row, int column) const {
    if (!tileNode) return nullptr;
    return tileNode->Find(engine::Format("row_{0}/column_{1}", row, column));
}

// The inverse of GetTileTransformByPos. A missing parent or a name without a clean number in
// either node gives (-1, -1).
engine::Vector2Int GameLayer::GetTilePosByTransform(const Transform* tile) {
    if (!tile || !tile->parent()) return {-1, -1};
    const auto column = NumberAfterUnderscore(tile->gameObject()->name());
    const auto row = NumberAfterUnderscore(tile->parent()->gameObject()->name());
    if (!column || !row) return {-1, -1};
    return {*column, *row};
}

float GameLayer::GetLastRowHeight() const {
    const BoardState* board = Board();
    if (!board || board->allBallTiles.empty()) return 0;
    // The first ball found speaks for the whole row. Without a board, or with an empty last row,
    // the height is 0.
    for (const auto& slot : board->allBallTiles.back())
        if (const BaseBall* ball = slot.get()) return ball->transform()->position().y;
    return 0;
}

std::vector<std::vector<GameLayer::TileRecord>> GameLayer::PackageBallAndPosition() const {
    std::vector<std::vector<TileRecord>> out;
    const BoardState* board = Board();
    if (!board) return out;
    // The outer and inner index of the result are the row and column of the tile. Empty tiles get
    // a record as well, so its ball can be null.
    for (int r = 0; r < static_cast<int>(board->tilePositions.size()); ++r) {
        auto& row = out.emplace_back();
        const auto& positions = board->tilePositions[static_cast<std::size_t>(r)];
        for (int c = 0; c < static_cast<int>(positions.size()); ++c)
            row.push_back(
                {GetTileTransformByPos(r, c), positions[static_cast<std::size_t>(c)], board->GetBall(r, c), r, c});
    }
    return out;
}

// --- dressing --------------------------------------------------------------------------------------

void GameLayer::FitBackground() {
    if (!backgroundSpriteRenderer) return;
    const engine::Camera* cam = UILayers::GameFightCamera.get();
    if (!cam) cam = engine::Camera::main();
    if (!cam) return;
    float scale = cam->orthographicSize() * 0.16f;
    const float aspect = static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
    // Up to a width of 9/16 of the height, the camera size alone sets the scale. Wider screens
    // enlarge it in proportion: size 5 gives 0.8, and at an aspect of 0.75 that becomes about
    // 1.07, so the picture still reaches the sides.
    if (aspect > 0.5625f) scale *= aspect / 0.5625f;
    backgroundSpriteRenderer->transform()->SetLocalScale({scale, scale, 1});
}

void GameLayer::PlaceTopLine() {
    const BoardState* board = Board();
    if (!topEndLine || !board) return;
    const LevelMode mode = level->levelInfo->Mode;
    Transform* t = topEndLine->transform();
    if (Transform* line = t->Find("Line")) {
        if (auto* sprite = line->gameObject()->GetComponent<engine::SpriteRenderer>())
            sprite->SetSpritePath(mode == LevelMode::GuideWayFinding ? kCloudLineSprite : kEndLineSprite);
    } else {
        engine::Log::Error("GameLayer: the top line has no child \"Line\"");
    }
    Vector3 scale = t->localScale();
    // The line has its natural width at 11 columns; a board of 22 stretches it to twice that. The
    // other two axes keep their scale.
    scale.x = static_cast<float>(board->columns) / 11.0f;
    t->SetLocalScale(scale);
    if (!board->tilePositions.empty() && !board->tilePositions.front().empty()) {
        Vector3 p = t->localPosition();
        p.y = board->tilePositions.front().front().y + kTopLineAboveRow0;
        t->SetLocalPosition(p);
    }
    topEndLine->SetActive(mode != LevelMode::PolygonRotate);
}

void GameLayer::PlaceBottomLine() {
    if (!BottomEndLine || !level) return;
    Transform* t = BottomEndLine->transform();
    // A scale-up from an earlier call may still be waiting out its delay, and it would go on to
    // change the line placed here.
    engine::Tweens::Kill(t);
    if (level->levelInfo->Mode != LevelMode::GuideWayFinding) {
        BottomEndLine->SetActive(false);
        return;
    }
    BottomEndLine->SetActive(true);
    t->SetLocalPosition({0, -0.5f, 0});
    // The line is active but has no size at first; it grows to full size in 0.3 s after a wait of
    // 2 s.
    t->SetLocalScale(Vector3::zero());
    engine::DOScale(t, 1.0f, 0.3f).SetDelay(2);
}

void GameLayer::PlaceSideWalls() {
    BoardState* board = Board();
    if (!board) return;
    const float line = WallLine(board->columns);
    board->widthLeftMargin = -line;
    board->widthRightMargin = line;
    // Each wall's inner face on the line: that is what the aim trace bounces off.
    auto place = [line](GameObject* wall, float side) {
        if (!wall) return;
        Transform* t = wall->transform();
        auto* box = wall->GetComponent<engine::BoxCollider2D>();
        // The wall is moved outwards by half its collider's scaled width. With the line at 2.5 and
        // a box 1 wide at scale 2, its centre goes to 3.5. The absolute value allows for a
        // mirrored wall, and a wall without a box has its centre on the line.
        const float half = box ? box->size().x * std::abs(t->lossyScale().x) * 0.5f : 0.0f;
        Vector3 p = t->localPosition();
        p.x = side * (line + half);
        t->SetLocalPosition(p);
    };
    place(leftGo.get(), -1);
    place(rightGo.get(), 1);
}

// --- the entry move -------------------------------------------------------------------------------

float GameLayer::PlayBallAriseAnimation(std::function<void()> callback) {
    speedUpBallAnimation = true;
    if (playerController) {
        Transform* shooter = playerController->transform();
        shooter->SetPosition({0, GameScreenLayout::GetLeftWorldAtHeight(0).y, shooter->position().z});
    }
    float duration = 0;
    const BoardState* board = Board();
    if (board && levelInfoNode && level->levelInfo->Mode != LevelMode::PolygonRotate) {
        // The more rows the board has, the lower it starts: with the top at y 5, 20 rows start at
        // 5 - 22 * 0.51 = -6.22.
        const float startY = GameScreenLayout::GetTopLeftWorld(0).y - static_cast<float>(board->rows + 2) * 0.51f;
        const bool skip = GameLayerHost::Get().SkipAnimation();
        // The distance is covered at about 7 units a second within limits: 6.22 units take 0.89 s,
        // while a very short way still takes 0.5 s and a very long one 2 s.
        duration = skip ? 0 : std::clamp(std::abs(startY) / 7, 0.5f, 2.0f);
        const float z = levelInfoNode->localPosition().z;
        // The move starts from wherever the node is, so the start position has to be set before
        // the tween is made.
        levelInfoNode->SetLocalPosition({0, startY, z});
        const Vector3 to{0, level->levelInfo->AutoFall ? 3.06f : 0.0f, z};
        if (duration > 0)
            playBallAriseAnimationTweener =
                engine::DOLocalMove(levelInfoNode.get(), to, duration).SetEase(engine::Ease::InOutSine);
        else levelInfoNode->SetLocalPosition(to);
    }
    // The callback comes 0.3 s before the move ends, for instance after 1.7 s of a 2 s move. With
    // no move it is still handed to DelayCall, with a delay of 0. The caller gets the full
    // duration back.
    DelayCall(std::max(duration - 0.3f, 0.0f), std::move(callback));
    return duration;
}

}  // namespace game
