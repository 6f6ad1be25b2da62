// Pictures of the collectable, colour-changing and counter kinds drawn by the
// software renderer at 720 x 1280: every kind and state (wood at 3, 2 and 1,
// each counter), and a key caught mid-flight to its lock. Written to
// BUBBLE_SPECIAL_BALLS_OUT (a folder) when set, else to the temp folder.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/render/PixelImage.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextRenderer.h"
#include "engine/sdl/SdlGraphics.h"
#include "engine/sdl/SdlRenderDevice.h"
#include "game/balls/special/KeyBall.h"
#include "game/support/BallsFixture.h"

namespace game::testing {
namespace {

using engine::Vector3;

class SpecialBallShowcaseTest : public BallsTest {
protected:
    void SetUp() override {
        BallsTest::SetUp();
        engine::InstallSdlGraphics();
        m_camera->SetBackgroundColor(engine::Color(0.13f, 0.17f, 0.28f, 1));
        PoolManager::Instance().OnInit();
        PlugBoard();
    }
    void TearDown() override {
        engine::RenderSystem::Get().SetDevice(nullptr);
        BallsTest::TearDown();
    }
    static void Label(const std::string& text, Vector3 at, int size = 13) {
        auto* t = engine::GameObject::Create("Label")->AddComponent<engine::TextRenderer>();
        t->transform()->SetPosition(at);
        t->SetText(text);
        t->SetFontSize(size);
        t->SetSortingOrder(20);
    }
    static engine::PixelImage Render(const char* name) {
        auto dev = engine::SdlRenderDevice::CreateSoftware(720, 1280);
        EXPECT_TRUE(dev);
        engine::PixelImage img;
        if (!dev) return img;
        engine::RenderSystem::Get().SetDevice(dev.get());
        engine::RenderSystem::Get().RenderFrame();
        EXPECT_TRUE(dev->ReadPixels(img));
        engine::RenderSystem::Get().SetDevice(nullptr);
        const char* out = std::getenv("BUBBLE_SPECIAL_BALLS_OUT");
        const std::filesystem::path dir = out ? out : std::filesystem::temp_directory_path();
        std::string error;
        EXPECT_TRUE(engine::ImageCodec::SavePng(img, (dir / name).string(), error)) << error;
        return img;
    }
    engine::Color32 Pixel(const engine::PixelImage& img, Vector3 world) const {
        engine::Vector2 p = m_camera->WorldToOutput().Apply({world.x, world.y});
        return img.Get(static_cast<int>(p.x), static_cast<int>(p.y));
    }
    static int Distance(engine::Color32 a, engine::Color32 b) {
        return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
    }
};

TEST_F(SpecialBallShowcaseTest, EveryKindAndStateReadsApart) {
    struct Shown {
        BallType kind;
        int param;
        const char* label;
    };
    const Shown shown[] = {
        {BallType::BaseColor, 0, "plain"},
        {BallType::Key, 1, "Key 1"},
        {BallType::Key, 2, "Key 2"},
        {BallType::DragonBaby, 0, "Dragon red"},
        {BallType::DragonBaby, 3, "Dragon blue"},
        {BallType::Pockets, 0, "Pockets"},
        {BallType::Pot, 0, "Pot"},
        {BallType::DoubleColor, 1, "Double R/Y"},
        {BallType::DoubleColor2, 304, "Double2 B/P"},
        {BallType::ChangeColor, 0, "ChangeColor"},
        {BallType::ColorBottle, 2, "Bottle green"},
        {BallType::MagicBottle, 0, "MagicBottle"},
        {BallType::Question, 1, "Question"},
        {BallType::RandomSkill, 0, "RandomSkill"},
        {BallType::Add, 0, "Add"},
        {BallType::Sub, 0, "Sub"},
        {BallType::AddOrSub, 2, "AddOrSub +"},
        {BallType::AddOrSub, 1, "AddOrSub -"},
        {BallType::ChangeAdd, 3, "ChangeAdd 3"},
        {BallType::ChangeAdd, 2, "ChangeAdd 2"},
        {BallType::ChangeAdd, 1, "ChangeAdd 1"},
        {BallType::Wood, 3, "Wood 3"},
        {BallType::Wood, 2, "Wood 2"},
        {BallType::Wood, 1, "Wood 1"},
        {BallType::Stone, 0, "Stone"},
        {BallType::Thunderbolt, 0, "Thunderbolt"},
    };
    Play({"......"}, 6, true, true);
    Label("special balls", {0, 4.9f, 0}, 22);
    std::vector<std::pair<const Shown*, Vector3>> spots;
    int i = 0;
    for (const Shown& s : shown) {
        const Vector3 at{-2.45f + (i % 6) * 0.98f, 4.3f - (i / 6) * 1.0f, 0};
        TileInfo tile(s.kind, s.param, BallCoverType::None);
        tile.row = -1;
        tile.column = -1;
        engine::GameObject* go = BallFactory::CreateBall(tile);
        ASSERT_NE(go, nullptr) << s.label;
        go->transform()->SetPosition(at);
        Label(s.label, {at.x, at.y - 0.4f, 0});
        spots.emplace_back(&s, at);
        ++i;
    }
    Frames(3, 1.0f / 60);
    const engine::PixelImage img = Render("bubble_special_balls.png");
    // Every kind or state looks different from every other at its centre ring.
    auto looks = [&](Vector3 at) {
        std::vector<engine::Color32> px;
        // A fine grid: some states differ only by the number they show.
        for (int x = -6; x <= 6; ++x)
            for (int y = -6; y <= 6; ++y) px.push_back(Pixel(img, {at.x + x * 0.03f, at.y + y * 0.03f, 0}));
        return px;
    };
    for (std::size_t a = 0; a < spots.size(); ++a)
        for (std::size_t b = a + 1; b < spots.size(); ++b) {
            const auto p = looks(spots[a].second), q = looks(spots[b].second);
            int differ = 0;
            for (std::size_t k = 0; k < p.size(); ++k)
                if (Distance(p[k], q[k]) > 40) ++differ;
            EXPECT_GE(differ, 3) << spots[a].first->label << " vs " << spots[b].first->label;
        }
}

TEST_F(SpecialBallShowcaseTest, AKeyMidFlightToItsLock) {
    Play({"RGBYRG", "YBRGB", "......"}, 6);
    At(0, 1)->SetBallCover(BallCoverType::Lock2);
    At(1, 3)->SetBallCover(BallCoverType::Lock2);
    At(0, 4)->SetBallCover(BallCoverType::Lock1);
    auto* key = static_cast<KeyBall*>(Place(2, 2, BallType::Key, 2));
    Label("key 2 flying to both Lock2 (Lock1 stays)", {0, 2.3f, 0}, 18);
    key->EliminateEffect(nullptr);
    Frames(30, 1.0f / 60);  // half of the 1 s flight
    int flights = 0;
    for (engine::Transform* child : Board().GetTileNode(2, 2)->children())
        if (child->gameObject()->name() == "KeyFlight") ++flights;
    EXPECT_EQ(flights, 2);
    Render("bubble_key_flight.png");
}

}  // namespace
}  // namespace game::testing
