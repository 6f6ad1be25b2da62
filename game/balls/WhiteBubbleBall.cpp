/*
 * Swaps a white bubble for a colour ball when a coloured neighbour goes, or pops it when an effect
 * or elf pick hits it. OnSideEliminate blocks further changes, then schedules the swap: it saves
 * the cover, plays the boom, lets ReplaceWithColorBall put the new ball in the tile and recycles
 * the bubble. The two kinds share these steps and differ through Kind().
 */
#include "game/balls/WhiteBubbleBall.h"

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/balls/BallFactory.h"
#include "game/balls/BallLinks.h"
#include "game/balls/ColorBall.h"
#include "game/balls/effects/pools/EffectAnimation.h"
#include "game/board/BoardSearch.h"
#include "game/board/BoardState.h"
#include "game/board/GameLayer.h"
#include "game/framework/DebugLog.h"

namespace game {

void WhiteBubbleBall::Init() {
    ballType = Kind();
    isColorChanged = false;
    BaseBall::Init();
}

void WhiteBubbleBall::ExecuteBallEffect() {
    isColorChanged = true;
    engine::Ref<WhiteBubbleBall> self(this);
    const uint32_t uses = recycleCount;
    BallLinks::Board().DelayCall(kChangeBlockSeconds, [self, uses] {
        // The count check keeps a late timer from lifting the block of a bubble that has been
        // reused meanwhile.
        if (self && self->recycleCount == uses) self->ResetColorChanged();
    });
}

void WhiteBubbleBall::OnSideEliminate(BaseBall* neighbour) {
    if (isEliminate) return;
    BaseBall::OnSideEliminate(neighbour);
    // If two coloured neighbours go together, the first sets isColorChanged and the second stops
    // here, so the first one's colour wins.
    if (!neighbour || !BoardSearch::IsColouredType(neighbour->ballType) || isColorChanged) return;
    ExecuteBallEffect();
    // Tile and colour are taken now; the change is skipped if the bubble has gone or been reused since.
    engine::Ref<WhiteBubbleBall> self(this);
    const uint32_t uses = recycleCount;
    const BallColorType colour = neighbour->ballColorType;
    BallLinks::Board().DelayCall(0, [self, uses, colour] {
        WhiteBubbleBall* bubble = self.get();
        if (!bubble || bubble->recycleCount != uses || bubble->isEliminate) return;
        bubble->sourceBallBallColorType = colour;
        // ReplaceWithColorBall reads the saved cover, so it has to be stored before that call.
        bubble->saveBallCoverType = bubble->ballCoverType;
        // Comes before the swap, while the bubble still has its tile to take the effect's position
        // from.
        bubble->PlayBoom();
        BaseBall* made = bubble->ReplaceWithColorBall(colour);
        if (made && bubble->Kind() == BallType::WhiteBubble2) {
            if (GameLayer* layer = GameLayer::Instance.get()) layer->RecordWhiteToColorBallPosition(made->gameObject());
            // Holds the board's animation count up for 0.3 seconds. The release captures nothing
            // from the bubble, so it runs even though the bubble is recycled just below.
            BallLinks::Board().AddAnmCount();
            BallLinks::Board().DelayCall(kMatchHoldSeconds, [] { BallLinks::Board().SubAnmCount(); });
        }
        bubble->Recycle();
    });
}

BaseBall* WhiteBubbleBall::ReplaceWithColorBall(BallColorType colour) {
    TileInfo tile(BallType::BaseColor, static_cast<int>(colour), BallCoverType::None);
    tile.row = row;
    tile.column = column;
    engine::GameObject* go = BallFactory::CreateBall(tile);
    auto* ball = go ? go->GetComponent<ColorBall>() : nullptr;
    if (!ball) {
        engine::Log::Error(
            engine::Format("Tile row {0}, column {1}: no colour ball to replace the white bubble", row, column));
        return nullptr;
    }
    ball->Init(colour, false);
    if (saveBallCoverType != BallCoverType::None) ball->SetBallCover(saveBallCoverType);
    // Copied because SetRowColumn(-1, -1) overwrites the bubble's own row and column before the
    // new ball needs them.
    const int r = row, c = column;
    engine::Transform* node = GetThisPosition();
    // The bubble leaves its tile first, so the new ball takes it.
    SetRowColumn(-1, -1);
    // From here OnSideEliminate and EliminateBall return at their first test, so the replaced
    // bubble can't change or pop again.
    isEliminate = true;
    ball->SetRowColumn(r, c);
    if (node) {
        ball->transform()->SetParent(node, false);
        ball->transform()->SetLocalPosition({0, 0, 0});
        ball->gameObject()->SetLayer(node->gameObject()->layer());
    }
    return ball;
}

void WhiteBubbleBall::PlayBoom() {
    EffectAnimation* fx = EffectAnimation::Instance.get();
    engine::Transform* node = GetThisPosition();
    if (!fx) return;
    const engine::Vector3 at = node ? node->position() : transform()->position();
    if (Kind() == BallType::WhiteBubble2) fx->ShowWhite2BoomEffect(at.x, at.y);
    else fx->ShowWhiteBoomEffect(at.x, at.y);
}

void WhiteBubbleBall::EliminateBall(BaseBall* hitter) {
    // An ordinary hit is ignored here. An elf pick passes whatever the hitter is, even null, hence
    // the test on the next line.
    if (isEliminate || (!IsEffectBall(hitter) && !isElfSelect)) return;
    if (hitter) sourceBallBallColorType = hitter->ballColorType;
    if (Kind() == BallType::WhiteBubble2) DebugLog::Log("被技能消除");
    PlayBoom();
    SetBallEliminate(false, true);
    Recycle();
}

}  // namespace game
