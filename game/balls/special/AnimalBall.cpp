/*
 * Checks, sets up and frees animals that span several tiles. Init works out the covered tiles,
 * shows the picture of the tile's kind and starts the laying of bars for caged ones.
 * CheckAnimalFall looks for support under the covered tiles and hands over to Fall, which hides
 * the ball, spawns copies of cage and animal under the flight parent, counts the rescue and
 * recycles the ball. The tweens are linked to those copies, not to the ball, so they play on after
 * it is gone.
 */
#include "game/balls/special/AnimalBall.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderTweens.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/tween/TweenShortcuts.h"
#include "game/balls/BallLinks.h"
#include "game/balls/special/SkeletonSteps.h"
#include "game/board/BoardState.h"
#include "game/board/GameScreenLayout.h"
#include "game/board/LevelDataUtils.h"
#include "game/board/LevelInfo.h"

namespace game {

using engine::Vector2Int;
using engine::Vector3;

namespace {

const char* const kSpecies[] = {"Rabbit", "Zebra",   "Dog", "Leopard", "Elephant", "Sheep",
                                "Alpaca", "Ostrich", "Cow", "Tiger",   "Donkey",   "Pig"};

// This range is wider than the kinds with a picture name: IsAnimalKind stops at 212.
bool Caged(int kind) { return kind >= 201 && kind <= 299; }

// The runners of a rescue sort above the board.
void SortAbove(engine::GameObject* go, int order) {
    auto* group = go->GetComponent<engine::SortingGroup>();
    if (!group) group = go->AddComponent<engine::SortingGroup>();
    group->SetSortingLayerName("Cover");
    group->SetSortingOrder(order);
    group->SetEnabled(true);
}

}  // namespace

bool IsAnimalKind(int32_t value) {
    // The last two digits select the species and must be 1..12, so 100 (0) and 113 (13) are
    // refused although they lie inside 1..212.
    const int32_t step = value % 100;
    return value >= 1 && value <= 212 && step >= 1 && step <= 12;
}

std::string AnimalKindName(int32_t value) {
    if (!IsAnimalKind(value)) return "?";
    // For 112, 112 % 100 - 1 = 11 picks "Pig" and 112 / 100 + 1 = 2 gives the number, so the name
    // is "Pig2".
    return std::string(kSpecies[value % 100 - 1]) + std::to_string(value / 100 + 1);
}

std::vector<Vector2Int> AnimalBall::ShapeTiles(const LevelInfo& level, const TileInfo& tile) {
    return LevelDataUtils::PlaceShape(level, tile.specialParam, tile.row, tile.column);
}

std::optional<std::string> AnimalBall::PlacementProblem(const LevelInfo& level, const TileInfo& tile,
                                                        const BoardState* board) {
    if (!IsAnimalKind(tile.specialParam))
        return engine::Format("animal kind {0} has no shape; no animal placed", tile.specialParam);
    const int rows = static_cast<int>(level.TileRows.size());
    // Starting with the animal's own tile makes a shape tile that lands on it count as an overlap,
    // just like a cell listed twice.
    std::set<std::pair<int, int>> seen{{tile.row, tile.column}};
    for (Vector2Int p : ShapeTiles(level, tile)) {
        // Short rows have one column fewer than long ones, so the right edge depends on the row.
        const int width = LevelDataUtils::IsLongRow(level, p.y) ? level.Columns : level.Columns - 1;
        const std::string cell = engine::Format("row {0}, column {1}", p.y, p.x);
        // The bounds are tested before the tile and ball lookups below, which therefore get only
        // cells on the board.
        if (p.y < 0 || p.y >= rows || p.x < 0 || p.x >= width)
            return engine::Format("{0} reaches {1}, off the board; no animal placed", AnimalKindName(tile.specialParam),
                                  cell);
        const TileInfo* other = LevelDataUtils::GetTile(level, p.x, p.y);
        const BaseBall* placed = board ? board->GetBall(p.y, p.x) : nullptr;
        if ((other && !other->IsEmpty()) || placed || !seen.insert({p.y, p.x}).second)
            return engine::Format("{0} overlaps {1}; no animal placed", AnimalKindName(tile.specialParam), cell);
    }
    return std::nullopt;
}

void AnimalBall::Init() {
    ballType = BallType::Animal;
    BaseBall::Init();
    // The covered tiles must be known before SetGun and CheckAnimalFall run, since both walk
    // expandGrids.
    if (const BoardState* board = Board()) expandGrids = ShapeTiles(board->level(), info);
    const std::string shown = "Animal_" + std::to_string(Kind());
    animal.reset();
    // Each child but the picture of this kind is switched off, the cage included, which is why a
    // caged kind has to switch its cage on again further down. Clearing animal first keeps a
    // picture from an earlier Init from staying referenced when none matches.
    for (engine::Transform* child : transform()->children()) {
        const bool keep = child->gameObject()->name() == shown;
        child->gameObject()->SetActive(keep);
        if (keep) animal = child;
    }
    if (!animal)
        engine::Log::Warning(engine::Format("Tile row {0}, column {1}: the animal ball has no picture {2}", info.row,
                                            info.column, shown));
    engine::Transform* cageNode = transform()->Find("Cage");
    cage = cageNode;
    if (cageNode) {
        cageNode->gameObject()->SetActive(true);
        if (Caged(Kind())) {
            if (engine::Transform* outline = cageNode->Find("outline")) outline->gameObject()->SetActive(false);
            StartCoroutine(SetGun());
        } else {
            cageNode->gameObject()->SetActive(false);
        }
    }
    if (animal) {
        if (auto* skeleton = animal->gameObject()->GetComponentInChildren<engine::SkeletonAnimation>(true))
            SkeletonSteps::Play(skeleton, "idle", true);
    }
}

bool AnimalBall::IsShowGun() const { return Caged(info.specialParam); }

void AnimalBall::CheckAnimalFall() {
    if (Caged(Kind()) || isEliminate || !gameObject()->activeInHierarchy()) return;
    const BoardState* board = Board();
    if (!board) return;
    // An Animal below is no support, whether it is another animal or a tile of this one; otherwise
    // the upper tiles of a silhouette could hold themselves up on its lower ones.
    auto holds = [](const BaseBall* b) {
        return b && b->ballType != BallType::None && b->ballType != BallType::Animal;
    };
    for (Vector2Int p : expandGrids) {
        const int below = p.y + 1;
        // Rows are staggered, so a tile touches two cells in the row below. Column 3 rests on
        // columns 3 and 4 when that row is long, and on 2 and 3 when it is short.
        const int diagonal = board->IsLongRow(below) ? p.x + 1 : p.x - 1;
        if (holds(board->GetBall(below, p.x)) || holds(board->GetBall(below, diagonal))) return;
    }
    Fall(false);
    // The animal may have been what other balls hung from, so the board is searched for loose
    // balls once it has left.
    BallLinks::Board().CheckBallFall();
}

void AnimalBall::Fall(bool) {
    // Fall hides the object right after this test, so a second call returns here and the rescue is
    // counted once.
    if (!gameObject()->activeInHierarchy()) return;
    engine::Transform* parent = BallLinks::Board().FlightParent();
    gameObject()->SetActive(false);
    // activeSelf reads the cage's own flag, which stays set though the parent was just hidden. A
    // test for active in the hierarchy would fail here and the cage would never break.
    if (cage && cage->gameObject()->activeSelf()) BreakCage(parent);
    RunAway(parent);
    if (BoardState* board = Board()) {
        // The amount goes up before the goal is checked, so this animal can be the one that
        // reaches it.
        board->AddSavingAnimalsAmount(1);
        board->CheckGoalReached();
    }
    CloseCircleCollider();
    SetBallEliminate(true, true);
    Recycle();
}

void AnimalBall::BreakCage(engine::Transform* parent) {
    engine::GameObject* copy = engine::Instantiate(cage->gameObject(), parent, false);
    copy->SetName("CageBreak");
    copy->SetActive(true);
    copy->transform()->SetPosition(cage->position());
    // The copy hangs under another parent, so the world scale of the original is taken to keep its
    // size on screen.
    copy->transform()->SetLocalScale(cage->lossyScale());
    // Twice the world y of screen height 0, added to each part's y: with that edge at -5, a part
    // at 1 ends at -9.
    const float drop = 2 * GameScreenLayout::GetLeftWorldAtHeight(0).y;
    auto& rng = BoardState::Rng();
    for (engine::Transform* part : copy->transform()->children()) {
        const float seconds = rng.Range(1.7f, 1.9f);
        const Vector3 euler = part->localEulerAngles();
        engine::DOLocalRotate(part, {0, 0, euler.y + rng.Range(-120.0f, 120.0f)}, seconds).SetLink(copy);
        const Vector3 at = part->position();
        engine::DOMove(part, {at.x, at.y + drop, at.z}, seconds).SetEase(engine::Ease::InCubic).SetLink(copy);
        SortAbove(part->gameObject(), 11);
        if (auto* sprite = part->gameObject()->GetComponent<engine::SpriteRenderer>())
            engine::DOFade(sprite, 0, 1).SetEase(engine::Ease::InCubic).SetLink(copy);
    }
    engine::Ref<engine::GameObject> held(copy);
    // Scaling to the scale it already has changes nothing visible; the tween is a 2 s timer that
    // destroys the copy after the slowest part, at most 1.9 s, has landed.
    engine::DOScale(copy->transform(), copy->transform()->localScale(), 2.0f).SetLink(copy).OnComplete([held] {
        if (held) engine::Destroy(held.get());
    });
}

void AnimalBall::RunAway(engine::Transform* parent) {
    // Without a picture there is nothing to run, but Fall still counts the rescue.
    if (!animal) return;
    const Vector3 from = animal->position();
    engine::GameObject* copy = engine::Instantiate(animal->gameObject(), parent, false);
    copy->SetName("AnimalRun");
    copy->SetActive(true);
    copy->transform()->SetPosition(from);
    copy->transform()->SetLocalScale(animal->lossyScale());
    lastRunner = copy;
    engine::Ref<engine::SkeletonAnimation> skeleton(copy->GetComponentInChildren<engine::SkeletonAnimation>(true));
    SkeletonSteps::Play(skeleton.get(), "jump", false);
    SortAbove(copy, 10);

    auto& rng = BoardState::Rng();
    const float upY = GameScreenLayout::GetLeftWorldAtHeight(150).y;
    const int kind = Kind();
    // The run time is drawn now and captured, not drawn in the callback, so the shared random
    // stream is used at the moment of rescue and not at a time set by the tweens.
    const float runSeconds = rng.Range(3.2f, 3.5f);
    engine::Ref<engine::GameObject> held(copy);
    // First leg: straight up or down to the height of 150 while "jump" plays. The run starts from
    // its completion callback.
    engine::DOMove(copy->transform(), {from.x, upY, from.z}, rng.Range(0.8f, 1.0f))
        .SetEase(engine::Ease::InQuad)
        .SetLink(copy)
        .OnComplete([held, skeleton, kind, runSeconds] {
            engine::GameObject* runner = held.get();
            if (!runner) return;
            // The small rabbits hop once where they are; the others run off to the left.
            const bool stays = kind == 1 || kind == 101;
            // The run animation loops for those that leave and plays once for those that stay. If
            // it can't be played, the copy is removed at once.
            if (!SkeletonSteps::Play(skeleton.get(), "run", !stays)) {
                engine::Destroy(runner);
                return;
            }
            Vector3 to = runner->transform()->position();
            // For a rabbit that stays, the target remains its own position, so the move below only
            // serves as the delay before the copy is destroyed.
            if (!stays) to.x = GameScreenLayout::GetBottomWorldAtX(-300).x;
            engine::DOMove(runner->transform(), to, runSeconds).SetLink(runner).OnComplete([held] {
                if (held) engine::Destroy(held.get());
            });
        });
}

engine::Coroutine AnimalBall::SetGun() {
    co_await engine::NextFrame();
    const BoardState* board = Board();
    // A frame has passed, so the ball may have been eliminated or the board may be gone by now.
    if (!board || !cage || isEliminate) co_return;
    std::vector<Vector3> positions;
    // The ball's own tile is taken from its parent node because expandGrids leaves it out.
    if (engine::Transform* tile = transform()->parent()) positions.push_back(tile->position());
    for (Vector2Int p : expandGrids)
        if (engine::Transform* node = board->GetTileNode(p.y, p.x)) positions.push_back(node->position());
    if (positions.empty()) co_return;
    float xmin = std::numeric_limits<float>::max(), xmax = std::numeric_limits<float>::lowest();
    for (const Vector3& p : positions) {
        xmin = std::min(xmin, p.x);
        xmax = std::max(xmax, p.x);
    }
    // Five bars enclose four equal gaps, with a margin of 0.14 on both sides. For tile centres
    // from x 0 to 1.72, left is -0.14 and width is 2.0 * 0.25 = 0.5, which puts the bars at -0.14,
    // 0.36, 0.86, 1.36 and 1.86.
    const float left = xmin - 0.14f;
    const float width = (xmax + 0.14f - left) * 0.25f;
    for (int i = 0; i < 5; ++i) {
        engine::Transform* bar = cage->Find("gun_" + std::to_string(i + 1));
        if (bar) PrintVerticalLineLength(left + static_cast<float>(i) * width, positions, bar, width);
    }
}

void AnimalBall::PrintVerticalLineLength(float x, const std::vector<Vector3>& positions, engine::Transform* bar,
                                         float width) {
    if (!bar) return;
    float ymin = std::numeric_limits<float>::max(), ymax = std::numeric_limits<float>::lowest();
    for (const Vector3& p : positions) {
        if (std::abs(p.x - x) >= kBarReach) continue;
        ymin = std::min(ymin, p.y);
        ymax = std::max(ymax, p.y);
    }
    // The limits are still crossed only if no tile was in reach, and the bar is then left as it
    // was. A single tile gives ymin equal to ymax and passes.
    if (ymin > ymax) return;  // no tile under this bar
    bar->SetPosition({x, (ymin + ymax) / 2, 0});
    Vector3 scale = bar->localScale();
    // The bar grows with the distance between the outermost tile centres, plus a fixed part: 1.76
    // apart gives a scale of 1.4, and a lone tile still gets 0.4.
    scale.y = std::abs(ymax - ymin) / 1.76f + 0.4f;
    scale.x = width + 0.8f;
    bar->SetLocalScale(scale);
}

}  // namespace game
