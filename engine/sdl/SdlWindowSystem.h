#pragma once
// What the window system behind an SDL window offers beyond SDL itself. Apart
// from the rest: the X headers' macros clash with ordinary names.

struct SDL_Window;

namespace engine {

// The file descriptor of the display connection (X11), or -1.
int DisplayConnectionFd(SDL_Window* window);

}  // namespace engine
