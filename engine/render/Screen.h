#pragma once
// The game's screen: the letterboxed area of the output that keeps the portrait
// design ratio (720 x 1280). Screen coordinates are pixels of that area with
// the origin at the bottom-left, as the engine's pointer positions are.

#include "engine/core/Math.h"
#include "engine/render/RenderDevice.h"

namespace engine {

class Screen {
public:
    static constexpr int kDesignWidth = 720;
    static constexpr int kDesignHeight = 1280;

    static int width();
    static int height();
    static float dpi();
    static void SetDpi(float dpi);

    // Fits the design ratio into an output of this many pixels (centred, bars
    // on the long side) and makes that area the screen.
    static void ConfigureOutput(int outputWidth, int outputHeight);
    static int outputWidth();
    static int outputHeight();
    // The screen's area inside the output (device pixels, origin top-left).
    static IntRect viewport();

    // Output pixel (origin top-left) -> screen point (origin bottom-left) and back.
    static Vector2 OutputToScreen(Vector2 outputPixel);
    static Vector2 ScreenToOutput(Vector2 screenPoint);

    static void ResetForTests();  // 720 x 1280, dpi 160
};

}  // namespace engine
