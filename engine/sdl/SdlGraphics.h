#pragma once
// Hooks the SDL libraries into the SDL-free render layer: PNG reading and
// writing through SDL_image and texts through SDL_ttf with the DejaVu fonts.
// Installs only the hooks that are missing, so it is safe to call again; the
// backend and SDL render devices call it, and so do tests that need real PNGs
// or texts.

namespace engine {

void InstallSdlGraphics();

}  // namespace engine
