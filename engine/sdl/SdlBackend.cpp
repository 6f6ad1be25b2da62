// SDL2 backend: window, renderer, text, images and the event pump.
#include "engine/sdl/SdlBackend.h"

#include <SDL.h>
#include <poll.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/epoll.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/VisibleChanges.h"
#include "engine/render/PixelImage.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/run/FramePacer.h"
#include "engine/sdl/SdlGraphics.h"
#include "engine/sdl/SdlRenderDevice.h"
#include "engine/sdl/SdlWindowSystem.h"

namespace engine {

SdlBackend::SdlBackend() = default;

SdlBackend::~SdlBackend() { Shutdown(); }

bool SdlBackend::Init(const RunOptions& options) {
    m_headless = options.headless;
    InstallSdlGraphics();
    if (m_headless) {
        // No display needed: events still work on the dummy driver.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
        m_videoStarted = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
        if (!m_videoStarted)
            Log::Warning(Format("SDL: dummy video did not start ({0}); running without events", SDL_GetError()));
        m_device = SdlRenderDevice::CreateSoftware(Screen::kDesignWidth, Screen::kDesignHeight);
        if (!m_device) return false;
        Screen::SetDpi(160);
    } else {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            Log::Error(Format("SDL: cannot start video: {0}", SDL_GetError()));
            return false;
        }
        m_videoStarted = true;
        // Without a display SDL falls back to drivers that show nothing.
        const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
        if (driver == "offscreen" || driver == "dummy") {
            Log::Error(
                Format("SDL: no display to open the window on (video driver \"{0}\"; is DISPLAY or "
                       "WAYLAND_DISPLAY set?); use --headless to run without a window",
                       driver));
            return false;
        }
        // A portrait window that fits the display.
        int h = 960;
        SDL_Rect usable;
        if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 200)
            h = std::min(Screen::kDesignHeight, usable.h * 9 / 10);
        int w = h * Screen::kDesignWidth / Screen::kDesignHeight;
        m_window = SDL_CreateWindow("Bubble Shooter", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                    SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!m_window) {
            Log::Error(Format("SDL: cannot open the window: {0}", SDL_GetError()));
            return false;
        }
        SDL_SetWindowMinimumSize(m_window, 180, 320);
        // BUBBLE_RENDERER forces one: "software", or an SDL render driver ("opengl", "opengles2"...).
        const char* choice = std::getenv("BUBBLE_RENDERER");
        m_rendererChoice = choice ? choice : "";
        m_device = SdlRenderDevice::CreateForWindow(m_window, m_rendererChoice);
        if (!m_device) return false;
        float ddpi = 0;
        if (SDL_GetDisplayDPI(0, &ddpi, nullptr, nullptr) == 0 && ddpi > 0) Screen::SetDpi(ddpi);
        m_displayFd = DisplayConnectionFd(m_window);
#ifdef __linux__
        // An epoll set keeps the connection registered: each wait costs less than a ppoll.
        if (m_displayFd >= 0) {
            m_waitFd = epoll_create1(EPOLL_CLOEXEC);
            epoll_event ev{};
            ev.events = EPOLLIN;
            if (m_waitFd >= 0 && epoll_ctl(m_waitFd, EPOLL_CTL_ADD, m_displayFd, &ev) != 0) {
                close(m_waitFd);
                m_waitFd = -1;
            }
        }
#endif
        ReadRefreshRate();
    }
    Screen::ConfigureOutput(m_device->width(), m_device->height());
    RenderSystem::Get().SetDevice(m_device.get());
    return true;
}

void SdlBackend::ReadRefreshRate() {
    SDL_DisplayMode mode{};
    int display = SDL_GetWindowDisplayIndex(m_window);
    int hz = display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 ? mode.refresh_rate : 0;
    if (hz == m_refreshRate) return;
    m_refreshRate = hz > 0 ? hz : 0;
    if (m_refreshRate > 0) Log::Info(Format("SDL: the display refreshes {0} times a second", m_refreshRate));
}

bool SdlBackend::HandleEvent(const SDL_Event& e) {
    // Input and window events may change what shows (an exposed window needs its picture again).
    VisibleChanges::Mark();
    if (m_listener) m_listener(e);
    switch (e.type) {
        case SDL_QUIT: return false;
        case SDL_RENDER_DEVICE_RESET: RecreateDevice(); break;
        case SDL_APP_WILLENTERBACKGROUND: Application::SendPause(true); break;
        case SDL_APP_DIDENTERFOREGROUND: Application::SendPause(false); break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE: return false;
                case SDL_WINDOWEVENT_FOCUS_GAINED: Application::SendFocus(true); break;
                case SDL_WINDOWEVENT_DISPLAY_CHANGED: ReadRefreshRate(); break;
                case SDL_WINDOWEVENT_FOCUS_LOST: Application::SendFocus(false); break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    if (!m_minimized) {
                        m_minimized = true;
                        Application::SendPause(true);
                    }
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_SHOWN:
                    if (m_minimized) {
                        m_minimized = false;
                        Application::SendPause(false);
                    }
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    if (m_device) Screen::ConfigureOutput(m_device->width(), m_device->height());
                    break;
                default: break;
            }
            break;
        default: break;
    }
    return true;
}

bool SdlBackend::PumpEvents() {
    if (!m_videoStarted) return true;
    // Nothing waiting on the display connection: no event to pump. Drawing may have
    // read events off the connection, so a presented frame pumps, and so does every
    // quarter of a second (events SDL makes itself; a signal also cuts the wait short).
    // After a wait the frame's due time stands for now: no clock read on an idle frame.
    double now = m_sleptWatching ? m_wokeAt : FramePacer::SteadySeconds();
    if (m_displayFd >= 0 && !m_pumpNext && !m_eventsWaiting && now - m_lastPumpAt < 0.25) {
        // A sleep that watched the connection saw nothing come; else look now.
        bool watched = m_sleptWatching;
        m_sleptWatching = false;
        if (watched) return true;
        pollfd p{m_displayFd, POLLIN, 0};
        if (poll(&p, 1, 0) <= 0) return true;
    }
    m_sleptWatching = false;
    m_eventsWaiting = false;
    m_pumpNext = false;
    m_lastPumpAt = now;
    SDL_Event e;
    bool keepGoing = true;
    while (SDL_PollEvent(&e))
        if (!HandleEvent(e)) keepGoing = false;
    return keepGoing;
}

void SdlBackend::SleepUntil(double at) {
    double now = FramePacer::SteadySeconds();
    if (m_displayFd < 0 || now >= at) {
        FramePacer::SleepOnSteadyClock(at);
        return;
    }
    // One wait that is also the check for events: it returns early when the display sends something.
    double wait = at - now;
    timespec ts{static_cast<time_t>(wait),
                static_cast<long>((wait - static_cast<double>(static_cast<time_t>(wait))) * 1e9)};
    int r = 0;
#ifdef __linux__
    if (m_waitFd >= 0) {
        epoll_event ev{};
        r = epoll_pwait2(m_waitFd, &ev, 1, &ts, nullptr);
        if (r < 0 && errno == ENOSYS) {  // a kernel before 5.11: ppoll from now on
            close(m_waitFd);
            m_waitFd = -1;
        }
    } else
#endif
    {
        pollfd p{m_displayFd, POLLIN, 0};
        r = ppoll(&p, 1, &ts, nullptr);
    }
    m_sleptWatching = true;
    m_wokeAt = at;
    if (r > 0) {
        m_eventsWaiting = true;
        FramePacer::SleepOnSteadyClock(at);  // the frame is still due at its time
    } else if (r < 0) {
        m_eventsWaiting = true;  // interrupted or failed: look at the connection next frame
        FramePacer::SleepOnSteadyClock(at);
    }
}

void SdlBackend::Present() {
    m_pumpNext = true;
    if (m_device) m_device->Present();
}

void SdlBackend::RecreateDevice() {
    if (!m_window) return;
    // Every texture on the lost device is gone; they upload again to the new one as they are drawn.
    Log::Warning("Render: the render device was reset; making a new one");
    RenderSystem::Get().SetDevice(nullptr);
    m_device.reset();
    m_device = SdlRenderDevice::CreateForWindow(m_window, m_rendererChoice);
    if (!m_device) {
        Log::Error("Render: no render device after the reset; nothing is drawn");
        return;
    }
    Screen::ConfigureOutput(m_device->width(), m_device->height());
    RenderSystem::Get().SetDevice(m_device.get());
}

Vector2 SdlBackend::WindowToScreenPoint(float x, float y) const {
    float sx = 1, sy = 1;
    if (m_window && m_device) {
        // High-DPI windows have more pixels than points.
        int ww = 0, wh = 0;
        SDL_GetWindowSize(m_window, &ww, &wh);
        if (ww > 0 && wh > 0) {
            sx = static_cast<float>(m_device->width()) / ww;
            sy = static_cast<float>(m_device->height()) / wh;
        }
    }
    return Screen::OutputToScreen({x * sx, y * sy});
}

bool SdlBackend::SaveScreenshot(const std::string& path) {
    if (!m_device) return false;
    // A screenshot always draws: a window's back buffer is undefined after presenting,
    // and the last frame may have been skipped as unchanged.
    RenderSystem::Get().RenderFrame();
    PixelImage img;
    if (!m_device->ReadPixels(img)) return false;
    std::string error;
    if (!ImageCodec::SavePng(img, path, error)) {
        Log::Error(Format("Cannot write the screenshot {0}: {1}", path, error));
        return false;
    }
    Log::Info(Format("Screenshot written to {0}", path));
    return true;
}

void SdlBackend::Shutdown() {
    if (m_device && &RenderSystem::Get().device() == m_device.get()) RenderSystem::Get().SetDevice(nullptr);
    m_device.reset();
    if (m_window) {
        SDL_DestroyWindow(m_window);
        m_window = nullptr;
    }
    if (m_waitFd >= 0) {
        close(m_waitFd);
        m_waitFd = -1;
    }
    m_displayFd = -1;
    if (m_videoStarted) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        m_videoStarted = false;
    }
}

}  // namespace engine
