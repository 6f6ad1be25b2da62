#pragma once
// An animal: it covers the tiles of its kind's silhouette, rests on the balls
// below them and, once nothing holds it (or it drops with the board), runs off
// the screen and counts as rescued. Kinds 201..212 sit in a cage that the
// end-of-shot check never opens: only a fall frees them.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/run/Coroutine.h"
#include "game/balls/BaseBall.h"

namespace engine {
class SkeletonAnimation;
}

namespace game {

struct LevelInfo;

// The tile's specialParam of an Animal tile; also the number of its shape.
enum class AnimalKind : int32_t {
    Rabbit1 = 1,
    Zebra1,
    Dog1,
    Leopard1,
    Elephant1,
    Sheep1,
    Alpaca1,
    Ostrich1,
    Cow1,
    Tiger1,
    Donkey1,
    Pig1,
    Rabbit2 = 101,
    Zebra2,
    Dog2,
    Leopard2,
    Elephant2,
    Sheep2,
    Alpaca2,
    Ostrich2,
    Cow2,
    Tiger2,
    Donkey2,
    Pig2,
    Rabbit3 = 201,
    Zebra3,
    Dog3,
    Leopard3,
    Elephant3,
    Sheep3,
    Alpaca3,
    Ostrich3,
    Cow3,
    Tiger3,
    Donkey3,
    Pig3,
};

// One of the 36 kinds.
bool IsAnimalKind(int32_t value);
// "Rabbit1" .. "Pig3"; "?" for a value that is none.
std::string AnimalKindName(int32_t value);

class AnimalBall : public BaseBall {
    ENGINE_COMPONENT(AnimalBall)
public:
    static constexpr float kBarReach = 0.27f;  // a bar spans the tiles this close to its x

    AnimalBall() = default;
    AnimalBall(const AnimalBall& o) : BaseBall(o) {}

    void Fall(bool forceFall) override;
    void Init() override;

    // End of shot: rescued when no tile of the silhouette rests on a ball below.
    void CheckAnimalFall();
    bool IsShowGun() const;
    // Lays the cage bars over the silhouette, one frame after the ball is placed.
    engine::Coroutine SetGun();
    void PrintVerticalLineLength(float x, const std::vector<engine::Vector3>& positions, engine::Transform* bar,
                                 float width);

    // The problem with placing an animal of the tile in the level (a line to follow the tile's place),
    // or nothing when it fits:
    // a kind with a shape, every tile on the board and free of other balls and animals.
    // Balls already on `board` (none: the level file alone) count as taken.
    static std::optional<std::string> PlacementProblem(const LevelInfo& level, const TileInfo& tile,
                                                       const BoardState* board);
    // The tiles an animal of the tile covers besides its own.
    static std::vector<engine::Vector2Int> ShapeTiles(const LevelInfo& level, const TileInfo& tile);

    engine::Ref<engine::Transform> animal;
    engine::Ref<engine::Transform> cage;

    // Tests only: the copies of the cage and the animal that run after a rescue.
    engine::Ref<engine::GameObject> lastRunner;

private:
    int Kind() const { return info.specialParam; }
    void BreakCage(engine::Transform* parent);
    void RunAway(engine::Transform* parent);
};

}  // namespace game
