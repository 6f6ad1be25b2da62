#pragma once
// Effects drawn by SDL's software renderer into a small picture (180 x 320, the
// design ratio) through a camera of 50 pixels per unit on a black background,
// with helpers to read the picture at world points.

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>

#include "engine/render/PixelImage.h"
#include "engine/render/RenderFixture.h"
#include "engine/sdl/SdlGraphics.h"
#include "engine/sdl/SdlRenderDevice.h"

class FxDrawTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        engine::InstallSdlGraphics();
        m_cam = MakeCamera("Main", 3.2f, 0);
        m_cam->SetBackgroundColor(engine::Color::black());
    }

    // Draws the scene as it stands now (no frame is run).
    engine::PixelImage Render(int width = 180, int height = 320) {
        auto dev = engine::SdlRenderDevice::CreateSoftware(width, height);
        EXPECT_TRUE(dev);
        if (!dev) return {};
        engine::RenderSystem::Get().SetDevice(dev.get());
        engine::RenderSystem::Get().RenderFrame();
        m_worldToPixel = m_cam->WorldToOutput();
        engine::PixelImage img;
        EXPECT_TRUE(dev->ReadPixels(img));
        engine::RenderSystem::Get().SetDevice(nullptr);
        return img;
    }

    // The pixel under a world point of the last rendered picture.
    engine::Color32 At(const engine::PixelImage& img, engine::Vector2 world) const {
        engine::Vector2 p = m_worldToPixel.Apply(world);
        int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
        if (img.empty() || x < 0 || y < 0 || x >= img.width || y >= img.height) return {0, 0, 0, 0};
        return img.Get(x, y);
    }
    static bool Dark(engine::Color32 c) { return c.r < 20 && c.g < 20 && c.b < 20; }
    static bool Near(engine::Color32 c, engine::Color32 want, int tolerance = 24) {
        return std::abs(c.r - want.r) <= tolerance && std::abs(c.g - want.g) <= tolerance &&
               std::abs(c.b - want.b) <= tolerance;
    }

    engine::Camera* m_cam = nullptr;
    engine::Affine2D m_worldToPixel;
};

namespace engine {
// Prints a pixel readably in assertion messages.
inline std::ostream& operator<<(std::ostream& os, const Color32& c) {
    return os << "rgb(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << ")";
}
}  // namespace engine
