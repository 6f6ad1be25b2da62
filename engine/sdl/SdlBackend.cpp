// SDL2 backend: window, renderer, text, images, audio and pointer input.
