#pragma once
// Camera image effects: a component on a camera's object gets what the camera
// has drawn (its viewport, read back from the device) after the camera's
// renderers, changes it, and the result replaces the viewport. Named software
// effects stand in for shaders: an effect draws an image into another with a
// material's parameters.

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/PixelImage.h"

namespace engine {

class ImageEffect : public Component {
public:
    ImageEffect() = default;
    ImageEffect(const ImageEffect& o) : Component(o) {}
    // source: the camera's viewport; destination: what replaces it (same size).
    virtual void OnRenderImage(PixelImage& source, PixelImage& destination) = 0;
};

class ImageEffects {
public:
    using Effect = std::function<void(const PixelImage& source, PixelImage& destination, const Material& material)>;
    static void Register(const std::string& name, Effect effect);
    static bool Has(const std::string& name);
    // Draws source into destination through the named effect (sized to the
    // source); a copy when the name is unknown.
    static void Blit(const PixelImage& source, PixelImage& destination, const Material* material);

    // Built in: "Hidden/Blur" takes three samples along the material's
    // "_OffsetX" / "_OffsetY" (uv units), weighted 1:2:1, clamped at the edges.
    static constexpr const char* szBlur = "Hidden/Blur";
};

}  // namespace engine
