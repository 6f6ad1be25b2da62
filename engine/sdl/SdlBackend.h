#pragma once
// The SDL2 platform backend. Window mode: a resizable window with an SDL
// renderer (accelerated where there is a GPU, software otherwise; the
// environment variable BUBBLE_RENDERER forces one), the picture letterboxed to
// the portrait design ratio, presented with vsync where offered. A lost render
// device is made anew. Headless mode: SDL's dummy video driver and the
// software renderer on a 720 x 1280 surface; screenshots are PNG files.
// Window events become quit / focus / pause; every SDL event also goes to the
// listener (pointer input is built on it).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/run/AppRunner.h"

union SDL_Event;
struct SDL_Window;

namespace engine {

class SdlRenderDevice;

class SdlBackend : public PlatformBackend {
public:
    // Headless when the options say so.
    SdlBackend();
    ~SdlBackend() override;

    bool Init(const RunOptions& options) override;
    bool PumpEvents() override;
    void Present() override;
    bool SaveScreenshot(const std::string& path) override;
    void Shutdown() override;
    bool IsHeadless() const override { return m_headless; }
    int DisplayRefreshRate() const override { return m_refreshRate; }
    // Sleeps watching the display connection, so the next frame knows whether events came.
    void SleepUntil(double at) override;

    using EventListener = std::function<void(const SDL_Event&)>;
    void SetEventListener(EventListener listener) { m_listener = std::move(listener); }

    // A window position (SDL mouse and touch coordinates, points from the
    // top-left) as a screen point (pixels of the game area from the bottom-left).
    Vector2 WindowToScreenPoint(float x, float y) const;

    SdlRenderDevice* device() const { return m_device.get(); }
    SDL_Window* window() const { return m_window; }

    // Handles one event as PumpEvents would (tests feed events directly).
    // False when it asks the program to quit.
    bool HandleEvent(const SDL_Event& e);

private:
    void RecreateDevice();
    void ReadRefreshRate();  // of the display the window is on
    bool m_headless = false;
    std::string m_rendererChoice;
    bool m_videoStarted = false;
    bool m_minimized = false;
    SDL_Window* m_window = nullptr;
    // The X display connection: an idle frame asks it (one cheap poll) whether
    // anything came in before paying for SDL's full event pump.
    int m_displayFd = -1;
    int m_waitFd = -1;      // an epoll set watching it (Linux), else -1 and ppoll
    int m_refreshRate = 0;  // of the window's display, 0 when unknown
    bool m_pumpNext = true;
    bool m_eventsWaiting = false;  // the display connection had data while sleeping
    bool m_sleptWatching = false;  // the last sleep watched the connection
    double m_lastPumpAt = -1;      // steady seconds
    double m_wokeAt = 0;           // the time the last watching sleep waited for
    std::unique_ptr<SdlRenderDevice> m_device;
    EventListener m_listener;
};

}  // namespace engine
