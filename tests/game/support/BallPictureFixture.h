/*
 * Draws the board once into an image through a software device and lets tests compare the colours
 * at world positions. SetUp prepares graphics and board, a test places its balls and labels, and
 * Render returns the finished picture. Pixel and ExpectSpotsApart then read that picture through
 * the camera's mapping, so the camera must not change in between.
 */
#pragma once
// Ball pictures drawn by the software renderer at 720 x 1280 on the balls
// fixture's board: labels, the frame written as a PNG to BUBBLE_SPECIAL_BALLS_OUT
// (a folder) when set, else to the temp folder, and its pixels read back.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/PixelImage.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextRenderer.h"
#include "engine/sdl/SdlGraphics.h"
#include "engine/sdl/SdlRenderDevice.h"
#include "game/support/BallsFixture.h"

namespace game::testing {

class BallPictureTest : public BallsTest {
protected:
    void SetUp() override {
        // Must come first, since the lines below use the camera it provides.
        BallsTest::SetUp();
        engine::InstallSdlGraphics();
        m_camera->SetBackgroundColor(engine::Color(0.13f, 0.17f, 0.28f, 1));
        PoolManager::Instance().OnInit();
        PlugBoard();
    }
    void TearDown() override {
        // Detached before the base fixture takes down the scene, so nothing is left to draw to.
        engine::RenderSystem::Get().SetDevice(nullptr);
        BallsTest::TearDown();
    }
    static void Label(const std::string& text, engine::Vector3 at, int size = 13) {
        auto* t = engine::GameObject::Create("Label")->AddComponent<engine::TextRenderer>();
        t->transform()->SetPosition(at);
        t->SetText(text);
        t->SetFontSize(size);
        // A high sorting order keeps the text in front of sprites with lower ones.
        t->SetSortingOrder(20);
    }
    static engine::PixelImage Render(const char* name) {
        auto dev = engine::SdlRenderDevice::CreateSoftware(720, 1280);
        // A function that returns a value cannot use the ASSERT macros, so the failure is recorded
        // here and an empty image returned below.
        EXPECT_TRUE(dev);
        engine::PixelImage img;
        if (!dev) return img;
        engine::RenderSystem::Get().SetDevice(dev.get());
        engine::RenderSystem::Get().RenderFrame();
        EXPECT_TRUE(dev->ReadPixels(img));
        // The render system was given a plain pointer, and dev is destroyed on return, so the
        // device has to be taken away first.
        engine::RenderSystem::Get().SetDevice(nullptr);
        const char* out = std::getenv("BUBBLE_SPECIAL_BALLS_OUT");
        // A variable that is set but empty counts as set, and the picture then goes to the current
        // folder.
        const std::filesystem::path dir = out ? out : std::filesystem::temp_directory_path();
        std::string error;
        EXPECT_TRUE(engine::ImageCodec::SavePng(img, (dir / name).string(), error)) << error;
        return img;
    }
    engine::Color32 Pixel(const engine::PixelImage& img, engine::Vector3 world) const {
        // From world to output coordinates; the casts below cut off the fraction.
        engine::Vector2 p = m_camera->WorldToOutput().Apply({world.x, world.y});
        return img.Get(static_cast<int>(p.x), static_cast<int>(p.y));
    }
    // Every labelled spot looks different from every other on a 13 x 13 grid of
    // `pitch` around its centre: at least three points differ clearly.
    void ExpectSpotsApart(const engine::PixelImage& img,
                          const std::vector<std::pair<std::string, engine::Vector3>>& spots, float pitch) const {
        // Samples 169 points in a fixed order, so equal indexes in two results mean the same
        // offset from the centre. A pitch of 0.05 reaches 0.3 to each side.
        auto looks = [&](engine::Vector3 at) {
            std::vector<engine::Color32> px;
            for (int x = -6; x <= 6; ++x)
                for (int y = -6; y <= 6; ++y) px.push_back(Pixel(img, {at.x + x * pitch, at.y + y * pitch, 0}));
            return px;
        };
        // Starting b after a compares each pair once: four spots give six comparisons.
        for (std::size_t a = 0; a < spots.size(); ++a)
            for (std::size_t b = a + 1; b < spots.size(); ++b) {
                const auto p = looks(spots[a].second), q = looks(spots[b].second);
                int differ = 0;
                for (std::size_t k = 0; k < p.size(); ++k)
                    if (Distance(p[k], q[k]) > 40) ++differ;
                EXPECT_GE(differ, 3) << spots[a].first << " vs " << spots[b].first;
            }
    }
    // Sum of the channel differences, alpha left out. (10, 20, 30) against (30, 40, 31) gives 41,
    // just over the limit of 40 used above.
    static int Distance(engine::Color32 a, engine::Color32 b) {
        return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
    }
};

}  // namespace game::testing
