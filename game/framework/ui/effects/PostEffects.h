#pragma once
// Camera image effects of the game: PostEffectBase holds the effect's shader
// (a named engine effect) and the material built from it; BlurProjectorClip
// blurs what its camera draws, BlurAmount passes of SampleStep pixels.

#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/VisibleChanges.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/Material.h"

namespace game {

class PostEffectBase : public engine::ImageEffect {
public:
    PostEffectBase() = default;
    PostEffectBase(const PostEffectBase& o) : ImageEffect(o), imgShader(o.imgShader) {}

    const std::string& ImgShader() const { return imgShader; }
    // A new material when the shader is set.
    void SetImgShader(const std::string& shader);
    // Built on first use from the shader; nothing while there is none.
    engine::Material* Material();

    std::string imgShader;
    engine::Ref<engine::Camera> camera;

    void Awake() override { camera = GetComponent<engine::Camera>(); }

protected:
    std::shared_ptr<engine::Material> _material;
};

class BlurProjectorClip : public PostEffectBase {
    ENGINE_COMPONENT(BlurProjectorClip)
public:
    BlurProjectorClip() = default;
    BlurProjectorClip(const BlurProjectorClip& o)
        : PostEffectBase(o), BlurAmount(o.BlurAmount), SampleStep(o.SampleStep) {}

    int BlurAmount = 0;
    float SampleStep = 2;

    // The fields are plain, so a change marks the screen here, before the frame draws.
    void LateUpdate() override;
    void OnEnable() override { engine::VisibleChanges::Mark(); }
    void OnDisable() override { engine::VisibleChanges::Mark(); }
    void OnRenderImage(engine::PixelImage& source, engine::PixelImage& destination) override;
    void Serialize(engine::PropertyVisitor& v) override;

private:
    engine::PixelImage m_temporary;  // one screen-sized texture, reused by every pass
    int m_drawnAmount = 0;
    float m_drawnStep = 2;
};

}  // namespace game
