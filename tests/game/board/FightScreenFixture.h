#pragma once
// The fight layer (GameLayerTest) drawn by the software renderer at 720 x 1280.
// Pictures go to the folder BUBBLE_FIGHT_SHOTS_OUT when set (to look at), else
// to the temp folder.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/PixelImage.h"
#include "game/board/GameLayerFixture.h"
#include "game/support/SoftwareScreen.h"

namespace game::testing {

class FightScreenTest : public GameLayerTest {
protected:
    void SetUp() override {
        GameLayerTest::SetUp();
        ASSERT_TRUE(m_screen.Install());
    }
    void TearDown() override {
        m_screen.Remove();
        GameLayerTest::TearDown();
    }

    engine::PixelImage Render() {
        engine::RenderSystem::Get().RenderFrame();
        engine::PixelImage img;
        EXPECT_TRUE(m_screen.ReadPixels(img));
        return img;
    }
    static void Save(const engine::PixelImage& img, const std::string& name) {
        const char* dir = std::getenv("BUBBLE_FIGHT_SHOTS_OUT");
        const std::filesystem::path folder = dir ? std::filesystem::path(dir) : std::filesystem::temp_directory_path();
        std::string error;
        EXPECT_TRUE(engine::ImageCodec::SavePng(img, (folder / name).string(), error)) << error;
    }

    SoftwareScreen m_screen;
};

}  // namespace game::testing
