/*
 * Blurs the camera image by passing it back and forth between the source and a temporary image,
 * sideways and then upwards, and copies the result to the destination. Since the amount and step
 * are plain fields, LateUpdate compares them with the values last drawn and marks the screen when
 * they differ.
 */
#include "game/framework/ui/effects/PostEffects.h"

namespace game {

void PostEffectBase::SetImgShader(const std::string& shader) {
    imgShader = shader;
    engine::VisibleChanges::Mark();
    if (!shader.empty()) _material = std::make_shared<engine::Material>(shader);
}

engine::Material* PostEffectBase::Material() {
    if (!_material && !imgShader.empty()) _material = std::make_shared<engine::Material>(imgShader);
    return _material.get();
}

void BlurProjectorClip::LateUpdate() {
    if (BlurAmount != m_drawnAmount || SampleStep != m_drawnStep) engine::VisibleChanges::Mark();
}

void BlurProjectorClip::OnRenderImage(engine::PixelImage& source, engine::PixelImage& destination) {
    m_drawnAmount = BlurAmount;
    m_drawnStep = SampleStep;
    // Tests the name itself, because SetImgShader with an empty name leaves the previous material
    // in place.
    engine::Material* material = imgShader.empty() ? nullptr : Material();
    if (material && source.width > 0 && source.height > 0) {
        const float w = static_cast<float>(source.width), h = static_cast<float>(source.height);
        for (int i = 0; i < BlurAmount; ++i) {
            // Offsets are fractions of the image: a step of 2 at width 1280 gives 0.0015625.
            material->SetFloat("_OffsetX", SampleStep / w);
            material->SetFloat("_OffsetY", 0);
            engine::ImageEffects::Blit(source, m_temporary, material);
            material->SetFloat("_OffsetX", 0);
            material->SetFloat("_OffsetY", SampleStep / h);
            // The result lands in source again, so the next round blurs it further; with
            // BlurAmount 0 the image is only copied.
            engine::ImageEffects::Blit(m_temporary, source, material);
        }
    }
    engine::ImageEffects::Blit(source, destination, nullptr);
}

void BlurProjectorClip::Serialize(engine::PropertyVisitor& v) {
    v.Field("imgShader", imgShader);
    v.Field("BlurAmount", BlurAmount);
    v.Field("SampleStep", SampleStep);
}

}  // namespace game
