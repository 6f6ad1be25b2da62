#pragma once
// The headless software renderer at 720 x 1280, installed as the render device
// for as long as a test keeps it.

#include <memory>

#include "engine/render/PixelImage.h"
#include "engine/render/RenderSystem.h"
#include "engine/sdl/SdlGraphics.h"
#include "engine/sdl/SdlRenderDevice.h"

namespace game::testing {

class SoftwareScreen {
public:
    // False when the device cannot be made.
    bool Install() {
        engine::InstallSdlGraphics();
        m_device = engine::SdlRenderDevice::CreateSoftware(720, 1280);
        if (!m_device) return false;
        engine::RenderSystem::Get().SetDevice(m_device.get());
        return true;
    }
    void Remove() {
        engine::RenderSystem::Get().SetDevice(nullptr);
        m_device.reset();
    }
    bool ReadPixels(engine::PixelImage& img) { return m_device && m_device->ReadPixels(img); }

private:
    std::unique_ptr<engine::SdlRenderDevice> m_device;
};

}  // namespace game::testing
