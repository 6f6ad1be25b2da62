#pragma once
// Easing curves: map a linear fraction of a tween's time (0..1) to the fraction
// of the change that is applied. Back and Elastic may leave 0..1 on the way.

namespace engine {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

// Overshoot of the Back curves when none is given.
inline constexpr float kDefaultOvershoot = 1.70158f;

// t is clamped to 0..1. `overshoot` is the Back overshoot or the Elastic
// amplitude (values below 1 act as 1); a negative value picks the default.
// `period` is the Elastic period; 0 or less picks 0.3 (0.45 for InOut).
float Evaluate(Ease ease, float t, float overshoot = -1.0f, float period = 0.0f);

const char* EaseName(Ease ease);

}  // namespace engine
