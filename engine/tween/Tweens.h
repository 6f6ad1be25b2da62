#pragma once
// Entry points of the tween library: generic value tweens, sequences, control by
// target and the global settings. Transform shortcuts are in TweenShortcuts.h.
//
//   Tweens::To([this] { return m_alpha; }, [this](float a) { SetAlpha(a); }, 0.0f, 0.3f)
//       .SetTarget(this);
//   Tweens::Value(0, 500, 1.0f, [label](int v) { label->SetText(ToText(v)); });

#include <functional>
#include <type_traits>
#include <utility>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace engine {

template <typename T> inline constexpr bool kTweenable = std::is_same_v<T, float> || std::is_same_v<T, int> ||
                                                         std::is_same_v<T, Vector2> || std::is_same_v<T, Vector3> ||
                                                         std::is_same_v<T, Color>;

class Tweens {
public:
    // From the getter's value when the tween starts to endValue; the end value's
    // type (float, int, Vector2, Vector3, Color) picks the kind of tween.
    template <typename T, typename G, typename S> static Tween To(G&& getter, S&& setter, T endValue, float duration) {
        static_assert(kTweenable<T>, "tweens animate float, int, Vector2, Vector3 or Color");
        return MakeTo(std::function<T()>(std::forward<G>(getter)), std::function<void(T)>(std::forward<S>(setter)),
                      endValue, duration);
    }
    // A value of an engine object, read and written through a handle so nothing
    // touches the object once it is gone; the object is the tween's target and
    // its life ends the tween. get(T*) -> V, set(T*, V).
    template <typename T, typename V, typename Get, typename Set>
    static Tween ToMember(T* obj, V to, float duration, Get get, Set set) {
        Ref<T> ref(obj);
        V fallback = obj ? get(obj) : V{};
        return To([ref, get, fallback] { return ref ? get(ref.get()) : fallback; },
                  [ref, set](V v) {
                      if (T* o = ref.get()) set(o, v);
                  },
                  to, duration)
            .SetTarget(obj)
            .SetLink(obj);
    }
    // A free value from `from` to `to`, handed to onValue on every update.
    template <typename T, typename F> static Tween Value(T from, T to, float duration, F&& onValue) {
        static_assert(kTweenable<T>, "tweens animate float, int, Vector2, Vector3 or Color");
        return MakeValue(from, to, duration, std::function<void(T)>(std::forward<F>(onValue)));
    }

    static Sequence NewSequence();

    // Top-level tweens with this target; each returns how many it touched.
    static int Kill(const Object* target, bool complete = false);
    static int Kill(const void* target, bool complete = false);
    static int Complete(const Object* target);
    static int Complete(const void* target);
    static int Pause(const Object* target);
    static int Pause(const void* target);
    static int Play(const Object* target);
    static int Play(const void* target);
    static bool IsTweening(const Object* target, bool onlyPlaying = false);
    static bool IsTweening(const void* target, bool onlyPlaying = false);
    static int KillAll(bool complete = false);
    // Live tweens and sequences, nested ones included.
    static int ActiveCount();

    // Pre-sizes the pool; it still grows (with a warning) when more are needed.
    static void SetCapacity(int tweens, int sequences);
    // The ease new tweens take (OutQuad unless changed); sequences start linear.
    static void SetDefaultEase(Ease ease);
    static Ease DefaultEase();
    static void SetDefaultAutoKill(bool on);

private:
    static Tween MakeTo(std::function<float()> g, std::function<void(float)> s, float end, float duration);
    static Tween MakeTo(std::function<int()> g, std::function<void(int)> s, int end, float duration);
    static Tween MakeTo(std::function<Vector2()> g, std::function<void(Vector2)> s, Vector2 end, float duration);
    static Tween MakeTo(std::function<Vector3()> g, std::function<void(Vector3)> s, Vector3 end, float duration);
    static Tween MakeTo(std::function<Color()> g, std::function<void(Color)> s, Color end, float duration);
    static Tween MakeValue(float from, float to, float duration, std::function<void(float)> fn);
    static Tween MakeValue(int from, int to, float duration, std::function<void(int)> fn);
    static Tween MakeValue(Vector2 from, Vector2 to, float duration, std::function<void(Vector2)> fn);
    static Tween MakeValue(Vector3 from, Vector3 to, float duration, std::function<void(Vector3)> fn);
    static Tween MakeValue(Color from, Color to, float duration, std::function<void(Color)> fn);
};

}  // namespace engine
