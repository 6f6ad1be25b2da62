#pragma once
// A key: popped by effects or dropped, it opens every lock of its number (1..5)
// on the board; each opening flies a copy of the key to the lock's bone "temp"
// and holds the animation counter until the lock has gone.

#include "game/balls/BaseBall.h"

namespace game {

class KeyBall : public BaseBall {
    ENGINE_COMPONENT(KeyBall)
public:
    static constexpr float kFlightSeconds = 1.0f;
    static constexpr float kOpenSeconds = 2.0f;

    KeyBall() = default;
    KeyBall(const KeyBall& o) : BaseBall(o) {}

    void EliminateBall(BaseBall* hitter) override;
    void Init() override;
    // Opens the locks of the key's number; locks of other numbers stay.
    void UnlockLocksForAllBalls();

    // The lock number it opens (1..5; anything else opens nothing).
    int Type = 0;

    static std::string KeySpritePath(int type);

private:
    void FlyToLock(BaseBall* locked);
};

}  // namespace game
