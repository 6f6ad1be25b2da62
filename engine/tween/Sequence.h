#pragma once
// A timeline of tweens, nested sequences, intervals and callbacks, played as one
// tween. Build it before its first update: once it runs (or sits inside another
// sequence) it is locked and further inserts are ignored with a warning.
//
//   auto seq = Tweens::NewSequence();
//   seq.Append(DOScale(t, 1.2f, 0.3f)).Join(DOFade(...)).AppendInterval(0.2f)
//      .AppendCallback([] { ... });

#include <functional>

#include "engine/tween/Tween.h"

namespace engine {

class Sequence : public TweenSettings<Sequence> {
public:
    using TweenSettings<Sequence>::TweenSettings;

    // At the current end of the sequence (after its delay, if it has one).
    Sequence Append(const TweenHandle& tween) const;
    // At the same time as the tween appended or inserted last.
    Sequence Join(const TweenHandle& tween) const;
    // At the given time from the start of the sequence.
    Sequence Insert(float atSeconds, const TweenHandle& tween) const;
    Sequence AppendInterval(float seconds) const;
    // Moves everything already in the sequence later by the interval.
    Sequence PrependInterval(float seconds) const;
    Sequence AppendCallback(std::function<void()> fn) const;
    Sequence InsertCallback(float atSeconds, std::function<void()> fn) const;

    operator Tween() const { return Tween(m_id); }  // NOLINT: a sequence is a tween
};

}  // namespace engine
