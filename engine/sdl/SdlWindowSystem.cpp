/*
 * Reads the X11 connection's file descriptor from an SDL window, giving -1 for a null window or
 * another subsystem.
 */
#include "engine/sdl/SdlWindowSystem.h"

#include <SDL.h>
#include <SDL_syswm.h>

namespace engine {

int DisplayConnectionFd(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo wm;
    // SDL_GetWindowWMInfo needs the version filled in before the call.
    SDL_VERSION(&wm.version);
    if (window && SDL_GetWindowWMInfo(window, &wm) && wm.subsystem == SDL_SYSWM_X11 && wm.info.x11.display)
        return ConnectionNumber(wm.info.x11.display);
#endif
    (void)window;
    return -1;
}

}  // namespace engine
