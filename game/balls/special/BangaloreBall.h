#pragma once
// A bangalore: set off, it blasts every ball within two rings.

#include "game/balls/BaseBall.h"

namespace game {

class BangaloreBall : public BaseBall {
    ENGINE_COMPONENT(BangaloreBall)
public:
    BangaloreBall() = default;
    BangaloreBall(const BangaloreBall& o) : BaseBall(o) {}

    void EliminateBall(BaseBall* hitter) override;
    void Init() override;

    static constexpr int kReach = 2;
};

}  // namespace game
