#pragma once
// The ball-count kinds: a shot landing next to one is swallowed and the
// player's moves change by flights to the shooter. Add gives two, Sub takes
// one, AddOrSub switches between giving one (2) and taking one (1) at every
// turn end, ChangeAdd gives its Type and counts down to 1 at every turn end.

#include "engine/core/Object.h"
#include "game/balls/BaseBall.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

// The steps the four kinds share.
class BallCountBall : public BaseBall {
public:
    BallCountBall() = default;
    BallCountBall(const BallCountBall& o) : BaseBall(o) {}

    void EliminateBall(BaseBall* hitter) override;

protected:
    // The flights of one elimination, in order: amount and picture (empty: none).
    struct Flight {
        int amount;
        const char* sprite;
    };
    virtual std::vector<Flight> Flights() const = 0;
};

class AddBall : public BallCountBall {
    ENGINE_COMPONENT(AddBall)
public:
    AddBall() = default;
    AddBall(const AddBall& o) : BallCountBall(o) {}
    void Init() override;

protected:
    std::vector<Flight> Flights() const override;
};

class SubBall : public BallCountBall {
    ENGINE_COMPONENT(SubBall)
public:
    SubBall() = default;
    SubBall(const SubBall& o) : BallCountBall(o) {}
    void Init() override;

protected:
    std::vector<Flight> Flights() const override;
};

class AddOrSubBall : public BallCountBall {
    ENGINE_COMPONENT(AddOrSubBall)
public:
    AddOrSubBall() = default;
    AddOrSubBall(const AddOrSubBall& o) : BallCountBall(o) {}
    void Init() override;
    // Turn end: add (2) and sub (1) take turns.
    void ChangeNum();
    void RefreshUi();

    // 2 adds a ball, 1 takes one away.
    int Type = 2;
    engine::Ref<engine::SpriteRenderer> BallImg;

protected:
    std::vector<Flight> Flights() const override;
};

class ChangeAddBall : public BallCountBall {
    ENGINE_COMPONENT(ChangeAddBall)
public:
    ChangeAddBall() = default;
    ChangeAddBall(const ChangeAddBall& o) : BallCountBall(o) {}
    void Init() override;
    // Turn end: one fewer, never below 1.
    void CountDown();
    void RefreshUi();

    // Balls given.
    int Type = 1;
    engine::Ref<engine::SpriteRenderer> BallImg;

protected:
    std::vector<Flight> Flights() const override;
};

}  // namespace game
