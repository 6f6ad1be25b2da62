/*
 * Maps progress from 0 to 1 onto an eased value through one switch. Evaluate clamps its input
 * first, and the helpers and formulas rely on that range. Many Out shapes are the In shape
 * mirrored as 1 - In(1 - t), and InOut shapes join two half-height pieces at t = 0.5. Back and
 * Elastic results can leave the range 0 to 1 on the way. EaseName is separate and looks names up
 * by the enum's numeric value.
 */
#include "engine/tween/Ease.h"

#include <cmath>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kHalfPi = kPi * 0.5f;

float OutBounce(float t) {
    // Four parabolic hops of shrinking height.
    constexpr float k = 7.5625f;
    // k is d squared, so the first parabola reaches 1 at t = 1/d and the pieces meet there.
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return k * t * t;
    if (t < 2.0f / d) {
        // Centres the hop on its lowest point. Its edges lie 0.5/d away, where k * t * t is 0.25,
        // so it runs from 1 down to 0.75 and back to 1. The later hops work the same way with
        // smaller widths.
        t -= 1.5f / d;
        return k * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return k * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return k * t * t + 0.984375f;
}

// A decaying sine that starts at rest; shared by the three Elastic shapes.
float ElasticIn(float t, float amplitude, float period) {
    // The ends are set directly because the decay factor at t = 0 is 2 to the power -10, not 0.
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    // asin accepts at most 1, so an amplitude below 1 is raised to 1.
    float a = amplitude < 1.0f ? 1.0f : amplitude;
    // This phase shift makes the curve arrive at 1 when u is 0. With a = 1 it is a quarter of the
    // period: 0.075 for 0.3. The period must not be 0; Evaluate replaces such values before
    // calling.
    float s = period / (2.0f * kPi) * std::asin(1.0f / a);
    float u = t - 1.0f;
    return -(a * std::pow(2.0f, 10.0f * u) * std::sin((u - s) * (2.0f * kPi) / period));
}

float Pow(float t, int n) {
    float r = 1.0f;
    for (int i = 0; i < n; ++i) r *= t;
    return r;
}

float InPow(float t, int n) { return Pow(t, n); }
float OutPow(float t, int n) { return 1.0f - Pow(1.0f - t, n); }
// Both halves give 0.5 in the middle. For n = 2, t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
float InOutPow(float t, int n) {
    if (t < 0.5f) return 0.5f * Pow(2.0f * t, n);
    return 1.0f - 0.5f * Pow(2.0f * (1.0f - t), n);
}

}  // namespace

float Evaluate(Ease ease, float t, float overshoot, float period) {
    if (!(t > 0.0f)) t = 0.0f;  // also catches NaN
    if (t > 1.0f) t = 1.0f;
    // One parameter serves two families: the pull-back of Back and the amplitude of Elastic. A
    // negative value selects the default of each, while 0 is a real setting that leaves Back
    // without any pull-back.
    const float s = overshoot < 0.0f ? kDefaultOvershoot : overshoot;
    const float amp = overshoot < 0.0f ? 1.0f : overshoot;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1.0f - std::cos(t * kHalfPi);
        case Ease::OutSine: return std::sin(t * kHalfPi);
        case Ease::InOutSine: return -0.5f * (std::cos(kPi * t) - 1.0f);
        case Ease::InQuad: return InPow(t, 2);
        case Ease::OutQuad: return OutPow(t, 2);
        case Ease::InOutQuad: return InOutPow(t, 2);
        case Ease::InCubic: return InPow(t, 3);
        case Ease::OutCubic: return OutPow(t, 3);
        case Ease::InOutCubic: return InOutPow(t, 3);
        case Ease::InQuart: return InPow(t, 4);
        case Ease::OutQuart: return OutPow(t, 4);
        case Ease::InOutQuart: return InOutPow(t, 4);
        case Ease::InQuint: return InPow(t, 5);
        case Ease::OutQuint: return OutPow(t, 5);
        case Ease::InOutQuint: return InOutPow(t, 5);
        // The power alone would give about 0.001 at t = 0, so a tween would start with a small
        // jump; OutExpo has the same care at its end.
        case Ease::InExpo: return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f));
        case Ease::OutExpo: return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            if (t <= 0.0f) return 0.0f;
            if (t >= 1.0f) return 1.0f;
            if (t < 0.5f) return 0.5f * std::pow(2.0f, 20.0f * t - 10.0f);
            return 1.0f - 0.5f * std::pow(2.0f, -20.0f * t + 10.0f);
        // The clamp on t keeps the root's argument from going negative, which would give NaN.
        case Ease::InCirc: return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc: {
            float u = t - 1.0f;
            return std::sqrt(1.0f - u * u);
        }
        case Ease::InOutCirc:
            if (t < 0.5f) return 0.5f * (1.0f - std::sqrt(1.0f - 4.0f * t * t));
            {
                // Maps the second half onto -1 to 0, so the root rises from 0 to 1 and the result
                // from 0.5 to 1.
                float u = 2.0f * t - 2.0f;
                return 0.5f * (std::sqrt(1.0f - u * u) + 1.0f);
            }
        case Ease::InElastic: return ElasticIn(t, amp, period > 0.0f ? period : 0.3f);
        case Ease::OutElastic: return 1.0f - ElasticIn(1.0f - t, amp, period > 0.0f ? period : 0.3f);
        case Ease::InOutElastic: {
            float p = period > 0.0f ? period : 0.45f;
            // The In shape on the first half, mirrored through the middle on the second.
            if (t < 0.5f) return 0.5f * ElasticIn(2.0f * t, amp, p);
            return 1.0f - 0.5f * ElasticIn(2.0f - 2.0f * t, amp, p);
        }
        // Dips below 0 before rising when s is positive: with s = 1, t = 0.25 gives -0.03125.
        case Ease::InBack: return t * t * ((s + 1.0f) * t - s);
        case Ease::OutBack: {
            float u = t - 1.0f;
            return u * u * ((s + 1.0f) * u + s) + 1.0f;
        }
        case Ease::InOutBack: {
            // The halves meet at 0.5 whatever k is, since k cancels out at u = 1 in the first and
            // u = -1 in the second.
            float k = s * 1.525f;
            if (t < 0.5f) {
                float u = 2.0f * t;
                return 0.5f * (u * u * ((k + 1.0f) * u - k));
            }
            float u = 2.0f * t - 2.0f;
            return 0.5f * (u * u * ((k + 1.0f) * u + k) + 2.0f);
        }
        case Ease::InBounce: return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce:
            // The first half plays the mirrored bounce at double speed and half height; the second
            // plays the plain one, raised by 0.5.
            if (t < 0.5f) return 0.5f * (1.0f - OutBounce(1.0f - 2.0f * t));
            return 0.5f * OutBounce(2.0f * t - 1.0f) + 0.5f;
    }
    // Reached for an enum value without a case, which then behaves as Linear.
    return t;
}

const char* EaseName(Ease ease) {
    // The order must match the enum's numeric values, so a new ease needs its name at the same
    // place here.
    static const char* const names[] = {
        "Linear",       "InSine",     "OutSine",   "InOutSine", "InQuad",     "OutQuad",   "InOutQuad",   "InCubic",
        "OutCubic",     "InOutCubic", "InQuart",   "OutQuart",  "InOutQuart", "InQuint",   "OutQuint",    "InOutQuint",
        "InExpo",       "OutExpo",    "InOutExpo", "InCirc",    "OutCirc",    "InOutCirc", "InElastic",   "OutElastic",
        "InOutElastic", "InBack",     "OutBack",   "InOutBack", "InBounce",   "OutBounce", "InOutBounce",
    };
    // As unsigned, a negative value becomes very large, so the single upper check covers both
    // ends.
    auto i = static_cast<unsigned>(ease);
    return i < sizeof(names) / sizeof(names[0]) ? names[i] : "Unknown";
}

}  // namespace engine
