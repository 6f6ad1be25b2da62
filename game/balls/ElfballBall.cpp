/*
 * Sets an elf ball up from a colour number and, when it is eliminated, recycles it, plays the
 * colour pop and asks the board for an elf effect ball. Both effects start where the ball stood.
 */
#include "game/balls/ElfballBall.h"

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "game/balls/BallLinks.h"

namespace game {

void ElfballBall::Init(int colour) {
    ballType = BallType::Elfball;
    BaseBall::Init();
    if (!IsDefinedColour(colour)) {
        engine::Log::Warning(engine::Format("Tile row {0}, column {1}: Elfball colour {2} is not a colour 0..5; Red",
                                            info.row, info.column, colour));
        colour = static_cast<int>(BallColorType::Red);
    }
    ballColorType = static_cast<BallColorType>(colour);
    if (engine::Transform* sprite = transform()->Find("Ball_Sprite"))
        if (auto* r = sprite->gameObject()->GetComponent<engine::SpriteRenderer>())
            r->SetSpritePath(BallSpritePath(ballColorType));
}

void ElfballBall::EliminateBall(BaseBall*) {
    if (isEliminate) return;
    // Read before Recycle, because the ball is given up there and the pop and the elf effect ball
    // below still need the place.
    const engine::Vector3 at = transform()->position();
    SetBallEliminate(false, true);
    Recycle();
    BallLinks::Effects().ShowColorBallEliminateEffect(at.x, at.y, ballColorType);
    BallLinks::Board().CreateElfEffectBall(at);
}

}  // namespace game
