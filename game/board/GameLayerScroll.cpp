// The board hangs under levelInfoNode and scrolls by moving it: by whole rows
// after a fall check, or, in an auto-fall level, sliding down at the level's
// speed with a watch that warns near the shooter and offers the revive at the line.
#include <algorithm>
#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTweens.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "game/board/BoardState.h"
#include "game/board/GameLayer.h"
#include "game/board/PlayerControllerLink.h"
#include "game/framework/GameEventBus.h"
#include "game/framework/GameEvents.h"
#include "game/framework/UILayers.h"
#include "game/startup/LaunchStandIns.h"
#include "game/startup/RevivePanelOpener.h"

namespace game {

using engine::Transform;
using engine::Vector3;

// Returns the seconds the caller has to wait for the move. Going from 14 rows to 12 gives a delta
// of -2, so the board moves down two pitches. oldRow is updated first, so a second call with the
// same rows yields 0.
float GameLayer::UpdateScroll() {
    if (!level || !level->levelInfo) return 0;
    if (level->levelInfo->Mode == LevelMode::PolygonRotate || level->levelInfo->AutoFall) return 0;
    const int rows = GetRows();
    const int delta = rows - oldRow;
    oldRow = rows;
    return ScrollLevel(delta);
}

float GameLayer::ScrollLevel(int rowDelta) {
    engine::Sequence seq = engine::Tweens::NewSequence().SetLink(this);
    float seconds = 0;
    if (rowDelta != 0 && levelInfoNode) {
        seq.SetTarget(levelInfoNode.get());
        seq.Append(engine::DOLocalMove(levelInfoNode.get(), {0, static_cast<float>(rowDelta) * kRowPitch, 0}, 0.5f)
                       .SetRelative());
        seconds = 0.5f;
    }
    // Queued after the move, or alone when the delta is 0, so listeners get the event even when
    // nothing scrolls.
    seq.AppendCallback([] { GameEventBus::Instance().Dispatch(GameEvents::ScrollMoveComplete); });
    return seconds;
}

float GameLayer::AutoFallSpeed(float fallSpeed) {
    // The floor keeps the divisor in ScrollTween above zero, so the slide has a finite duration.
    if (!(fallSpeed >= 0.01f)) return 0.01f;  // NaN too
    return std::min(fallSpeed, 100.0f);
}

void GameLayer::ScrollTween() {
    if (!level || !level->levelInfo || !level->levelInfo->AutoFall || !levelInfoNode) return;
    ScrollTweenFlag = true;
    ScrollTweenFail = false;
    const int rows = GetRows();
    const float speed = AutoFallSpeed(level->levelInfo->FallSpeed);
    if (speed != level->levelInfo->FallSpeed)
        engine::Log::Warning(engine::Format("GameLayer: FallSpeed {0} is outside 0.01..100; slides at {1}",
                                            level->levelInfo->FallSpeed, speed));
    // The speed is in rows per second: 30 rows plus 10 shown lines at speed 0.5 slide for 80
    // seconds.
    const float span = static_cast<float>(rows + maxShowLine);
    // The slide is relative, so an older tween left on the node would add its own movement to this
    // one.
    engine::Tweens::Kill(levelInfoNode.get());
    engine::DOLocalMove(levelInfoNode.get(), {0, -span * kRowPitch, 0}, span / speed)
        .SetRelative()
        .SetEase(engine::Ease::Linear)
        .SetTarget(levelInfoNode.get())
        .SetLink(this);
    CheckFailScrollTween();
}

// The new number makes steps already scheduled by an earlier watch stale, so only one watch keeps
// running.
void GameLayer::CheckFailScrollTween() { StepAutoFallWatch(++m_watchLoop); }

void GameLayer::StepAutoFallWatch(uint32_t loop) {
    if (loop != m_watchLoop || !ScrollTweenFlag || !level || !level->levelInfo || !level->levelInfo->AutoFall) return;
    BoardState* board = Board();
    if (!board || !topEndLine) return;
    Transform* warn = playerController ? playerController->transform()->Find("DownWarn") : nullptr;
    const float w = warn ? warn->position().y : Shooter().DownWarnHeight().value_or(0.0f);
    // The height of the board's lower edge, counted down from the top line. With a pitch of 0.5, a
    // top line at 5 and 10 used rows it is 0; a warning height of 0.6 then gives b = -0.6, which
    // is past the limit of -0.5.
    const float lowest =
        topEndLine->transform()->position().y - static_cast<float>(board->GetUsedRowCount()) * kRowPitch;
    const float b = lowest - w;
    // Returning here schedules no further step, so the watch stays stopped until
    // CheckFailScrollTween starts a new one.
    if (b <= -kRowPitch) {
        engine::Tweens::Pause(levelInfoNode.get());
        ScrollTweenFail = true;
        Shooter().InputLock(false);
        RevivePanelOpener::Open(1);
        return;
    }
    if (warn) {
        if (b < 2 * kRowPitch) {
            warn->gameObject()->SetActive(true);
            if (!warnAni) StartWarningBlink();
        } else {
            warn->gameObject()->SetActive(false);
        }
    }
    if (engine::Camera* camera = UILayers::GameFightCamera.get(); camera && !fastDown) {
        // h is the top edge of the camera's view. If fewer than five row pitches of board hang
        // below it, an extra slide covers the shortage: with a pitch of 0.5, h at 10 and lowest at
        // 9, the gap is 1 and down is 1.5. fastDown stops the next steps, 0.1 seconds apart, from
        // stacking more such slides.
        const float h = camera->orthographicSize() + camera->transform()->position().y;
        if (h - lowest < 5 * kRowPitch) {
            fastDown = true;
            const float down = 5 * kRowPitch - (h - lowest);
            engine::Ref<GameLayer> self(this);
            engine::DOLocalMove(levelInfoNode.get(), {0, -down, 0}, 0.5f)
                .SetRelative()
                .SetTarget(levelInfoNode.get())
                .SetLink(this)
                .OnComplete([self] {
                    if (self) self->fastDown = false;
                });
        }
    }
    engine::Ref<GameLayer> self(this);
    DelayCall(0.1f, [self, loop] {
        if (self) self->StepAutoFallWatch(loop);
    });
}

void GameLayer::StartWarningBlink() {
    // Set so that later watch steps do not add a second endless fade to the same sprites.
    warnAni = true;
    Transform* warn = playerController ? playerController->transform()->Find("DownWarn") : nullptr;
    if (!warn) return;
    for (Transform* child : warn->children()) {
        auto* sprite = child->gameObject()->GetComponent<engine::SpriteRenderer>();
        if (!sprite) continue;
        engine::Sequence seq = engine::Tweens::NewSequence().SetTarget(sprite).SetLink(sprite);
        seq.Append(engine::DOFade(sprite, 1, 0.75f)).Append(engine::DOFade(sprite, 0, 0.75f)).SetLoops(-1);
    }
}

void GameLayer::autoFallNeedToPause() {
    if (level && level->levelInfo && level->levelInfo->AutoFall && levelInfoNode)
        engine::Tweens::Pause(levelInfoNode.get());
}

// Only the movement resumes. A watch that ended at the line is not restarted by this call.
void GameLayer::autoFallNeedToResume() {
    if (level && level->levelInfo && level->levelInfo->AutoFall && levelInfoNode)
        engine::Tweens::Play(levelInfoNode.get());
}

}  // namespace game
