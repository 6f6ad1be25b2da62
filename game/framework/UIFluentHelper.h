#pragma once
// Chainable setters for interface graphics.

#include <concepts>

#include "engine/ui/Graphic.h"

namespace game {

class UIFluentHelper {
public:
    // The graphic's colour with only the alpha replaced; the same graphic, for
    // chaining. The graphic must not be null.
    template <std::derived_from<engine::Graphic> T> static T* SetAlpha(T* graphic, float alpha) {
        engine::Color c = graphic->color();
        c.a = alpha;
        graphic->SetColor(c);
        return graphic;
    }
};

}  // namespace game
