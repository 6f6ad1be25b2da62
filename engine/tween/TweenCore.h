#pragma once
// The pooled record behind a tween handle (tweener or sequence). Internal to the
// tween library: only TweenManager and the handles touch it. Fields read every
// frame come first so an update touches as few cache lines as possible.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenPlugin.h"

namespace engine {
class GameObject;
class Component;
}  // namespace engine

namespace engine::detail {

enum class CoreState : uint8_t { Free, Active, Killed };

// Which callbacks are set (so an update need not look at them).
enum CallbackBit : uint8_t {
    OnStartBit = 1,
    OnPlayBit = 2,
    OnUpdateBit = 4,
    OnStepCompleteBit = 8,
    OnCompleteBit = 16,
    OnKillBit = 32,
};

// One entry of a sequence's timeline, kept sorted by start time.
struct SeqItem {
    uint32_t index;  // slot of the nested tween, or index into the sequence's callbacks
    bool isCallback;
    double start;
    double end;
};

struct TweenCore {
    uint32_t index = 0;
    uint32_t generation = 1;
    int32_t parent = -1;  // slot of the sequence holding this tween
    CoreState state = CoreState::Free;
    bool isSequence = false;
    uint8_t callbackBits = 0;

    // Playback state.
    bool delayComplete = false;
    bool playing = true;
    bool complete = false;
    bool startupDone = false;
    bool startFired = false;
    bool playPending = true;  // onPlay is due when the tween next runs
    bool fresh = true;        // sequences: the timeline starts over (callbacks at 0 are due)
    bool broken = false;      // a getter or setter threw; the tween ends

    // Settings.
    bool autoKill = true;
    bool unscaled = false;
    bool speedBased = false;
    bool relative = false;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    LinkBehaviour linkBehaviour = LinkBehaviour::KillOnDestroy;
    int loops = 1;  // -1: endless
    float delay = 0;
    float timeScale = 1;
    float overshoot = -1;
    float period = 0;
    double duration = 0;  // one loop; the speed for speed-based tweens until they start

    double elapsedDelay = 0;
    double elapsed = 0;   // time played, all loops
    double position = 0;  // time within the current loop
    int64_t completedLoops = 0;

    // Target (for kill by target) and link.
    const void* target = nullptr;
    std::shared_ptr<LifeToken> targetLife;  // set when the target is an engine object
    std::shared_ptr<LifeToken> linkLife;
    GameObject* linkObject = nullptr;  // read only while linkLife is alive
    Component* linkComponent = nullptr;

    PluginSlot plugin;
    // The object death count when target, link and plugin were last all found
    // alive (0: not since they were set).
    mutable uint64_t aliveAt = 0;

    std::function<void()> onStart, onPlay, onUpdate, onStepComplete, onComplete, onKill;

    // Sequences.
    std::vector<SeqItem> items;
    std::vector<std::function<void()>> callbacks;
    double lastInsert = 0;

    double FullDuration() const { return loops < 0 ? -1.0 : duration * loops; }
};

}  // namespace engine::detail
