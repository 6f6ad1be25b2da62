#pragma once
// Runs every tween: a pool of tween records, updated once per frame in the
// engine's system update. It registers itself with the engine on first use and
// drops every tween (no callbacks) when the runtime is reset.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/tween/TweenCore.h"

namespace engine {

class TweenManager final : public EngineSystem {
public:
    static TweenManager& Get();

    // --- used by the handles and factories -----------------------------------
    detail::TweenCore* Resolve(TweenId id) const;
    // A fresh, running record with the default settings.
    detail::TweenCore& Create(bool sequence);
    static TweenId IdOf(const detail::TweenCore& c) { return {c.index, c.generation}; }
    // Seconds from a caller: negative, NaN and infinite values become 0.
    static double Seconds(float seconds);
    // An engine object as target also ends the tween once the object is destroyed.
    static void SetTarget(detail::TweenCore& c, const void* target, const Object* object);

    void Kill(detail::TweenCore& c, bool complete);
    void Complete(detail::TweenCore& c);
    void Restart(detail::TweenCore& c, bool includeDelay);
    void Rewind(detail::TweenCore& c, bool includeDelay);
    void Goto(detail::TweenCore& c, double seconds, bool andPlay);
    void Play(detail::TweenCore& c);
    // Puts a tween into a sequence at a time; false (and a warning) when it cannot go there.
    bool Insert(detail::TweenCore& seq, detail::TweenCore& t, double at);
    bool InsertCallback(detail::TweenCore& seq, std::function<void()> fn, double at);
    bool PrependInterval(detail::TweenCore& seq, double seconds);
    bool AppendInterval(detail::TweenCore& seq, double seconds);
    // Sequences can be filled until they start or are nested.
    bool CanEdit(const detail::TweenCore& seq, const char* what) const;
    // Nested tweens follow their sequence; control calls on them are refused.
    bool Controllable(const detail::TweenCore& c, const char* what) const;

    // --- by target and global ------------------------------------------------
    int KillTarget(const void* target, bool complete);
    int CompleteTarget(const void* target);
    int PauseTarget(const void* target);
    int PlayTarget(const void* target);
    int KillAll(bool complete);
    bool IsTweening(const void* target, bool onlyPlaying) const;
    // Live records, nested ones included.
    int ActiveCount() const;
    void SetCapacity(int tweens, int sequences);
    size_t PoolSize() const { return m_count; }

    Ease defaultEase() const { return m_defaultEase; }
    void SetDefaultEase(Ease e) { m_defaultEase = e; }
    bool defaultAutoKill() const { return m_defaultAutoKill; }
    void SetDefaultAutoKill(bool on) { m_defaultAutoKill = on; }

    // EngineSystem.
    void OnUpdate() override;
    void OnReset() override;

private:
    enum class Mode { Update, Silent, Rewind };
    struct Busy;

    TweenManager();
    bool Alive(const detail::TweenCore& c, uint32_t generation) const {
        return c.generation == generation && c.state == detail::CoreState::Active;
    }
    detail::TweenCore& Slot(uint32_t index) const { return m_chunks[index / kChunk][index % kChunk]; }
    uint32_t NewSlot();
    bool TargetsAlive(const detail::TweenCore& c) const;
    bool LinkActive(const detail::TweenCore& c) const;
    void UpdateTop(detail::TweenCore& c, float dt);
    bool Begin(detail::TweenCore& c, bool fire);
    bool Startup(detail::TweenCore& c);
    void Render(detail::TweenCore& c, double to, Mode mode);
    void RenderTweener(detail::TweenCore& c, double to, Mode mode);
    void RenderSequence(detail::TweenCore& c, double to, Mode mode);
    bool RenderSpan(detail::TweenCore& c, int64_t loop, double from, double to, bool includeStart, bool fire);
    void RenderChild(const detail::SeqItem& item, double local, bool fire);
    void RewindChildren(detail::TweenCore& c);
    double Timeline(const detail::TweenCore& c, double position, bool backwards) const;
    void Fire(detail::TweenCore& c, std::function<void()> detail::TweenCore::*which, uint8_t bit, const char* name);
    void FireSequenceCallback(detail::TweenCore& c, uint32_t index);
    void KillSilently(detail::TweenCore& c);
    void MarkKilled(detail::TweenCore& c);
    void ResetRecord(detail::TweenCore& c);
    void Recycle();

    // Records live in fixed chunks: they never move, and neighbours update together.
    static constexpr size_t kChunk = 256;
    std::vector<std::unique_ptr<detail::TweenCore[]>> m_chunks;
    size_t m_count = 0;
    std::vector<uint32_t> m_free;
    std::vector<uint32_t> m_pendingFree;  // killed; recycled when no callback can still see them
    std::vector<uint32_t> m_active;       // top-level tweens in creation order
    std::vector<uint32_t> m_recycling;
    bool m_activeDirty = false;
    int m_busy = 0;
    size_t m_capacity = 0;
    bool m_warnedCapacity = false;
    // Records holding a target, counted by a hash of it: a call for a target no record
    // holds (a pooled object shown again, mostly) returns without a walk of the tweens.
    static constexpr size_t kTargetBuckets = 4096;
    std::array<uint32_t, kTargetBuckets> m_targeted{};
    static size_t TargetBucket(const void* target) {
        const auto v = reinterpret_cast<uintptr_t>(target);
        return ((v >> 4) ^ (v >> 16)) & (kTargetBuckets - 1);
    }
    void HoldTarget(detail::TweenCore& c, const void* target);
    bool Targeted(const void* target) const { return target && m_targeted[TargetBucket(target)] > 0; }
    Ease m_defaultEase = Ease::OutQuad;
    bool m_defaultAutoKill = true;
};

}  // namespace engine
