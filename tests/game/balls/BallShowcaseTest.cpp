// A test scene of every ball look drawn by the software renderer at 720 x 1280:
// one ball per colour, each cover on a colour ball (and a lock on a placeholder),
// each skill display and a falling ball caught mid-bounce. The picture is
// written to BUBBLE_BALLS_SCENE_OUT when set (to look at), else to the temp folder.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/render/PixelImage.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextRenderer.h"
#include "engine/sdl/SdlGraphics.h"
#include "engine/sdl/SdlRenderDevice.h"
#include "game/support/BallsFixture.h"

namespace game::testing {
namespace {

using engine::Vector3;

// Builds one scene with every listed look, renders it off screen and compares pixels, so a missing
// sprite or a cover that draws nothing shows up as two spots looking alike. Balls are created
// without a board and put at fixed world positions. Those positions are kept while the scene is
// built, because the pixel checks sample around them after the frame is rendered. The order is
// fixed: build the scene, let it settle, attach the device, render, read back, compare.
class BallShowcaseTest : public BallsTest {
protected:
    void SetUp() override {
        BallsTest::SetUp();
        engine::InstallSdlGraphics();
        m_camera->SetBackgroundColor(engine::Color(0.13f, 0.17f, 0.28f, 1));
    }
    // The render system holds a plain pointer to a device owned by the test body, so it is
    // detached before the base class tears the scene down.
    void TearDown() override {
        engine::RenderSystem::Get().SetDevice(nullptr);
        BallsTest::TearDown();
    }

    static void Label(const std::string& text, Vector3 at, int size = 18) {
        auto* t = engine::GameObject::Create("Label")->AddComponent<engine::TextRenderer>();
        t->transform()->SetPosition(at);
        t->SetText(text);
        t->SetFontSize(size);
        // A high sorting order keeps the text in front of the balls and covers.
        t->SetSortingOrder(20);
    }

    static BaseBall* Ball(BallColorType colour, Vector3 at) {
        // The ball has no tile or parent on a board, so its position is given in world units.
        BaseBall* ball = BallFactory::CreateBall(BallType::BaseColor)->GetComponent<BaseBall>();
        ball->UpdateColor(colour);
        ball->transform()->SetPosition(at);
        return ball;
    }

    static engine::Color32 Pixel(const engine::PixelImage& img, const engine::Camera& cam, Vector3 world) {
        // The camera maps world units to picture pixels, and the fraction is cut off. Points
        // outside the camera's view have no meaningful pixel.
        engine::Vector2 p = cam.WorldToOutput().Apply({world.x, world.y});
        return img.Get(static_cast<int>(p.x), static_cast<int>(p.y));
    }
};

TEST_F(BallShowcaseTest, EveryColourCoverSkillAndAFallingBall) {
    PoolManager::Instance().OnInit();
    // Six columns 0.98 apart run from -2.45 to -2.45 + 5 * 0.98 = 2.45, centred on the screen.
    const float left = -2.45f;

    Label("colours", {0, 4.85f, 0}, 22);
    const BallColorType colours[] = {BallColorType::Red,  BallColorType::Yellow, BallColorType::Green,
                                     BallColorType::Blue, BallColorType::Purple, BallColorType::Color6};
    std::vector<BaseBall*> colourBalls;
    for (int i = 0; i < 6; ++i) {
        Vector3 at{left + i * 0.98f, 4.35f, 0};
        colourBalls.push_back(Ball(colours[i], at));
        Label(BallColorName(colours[i]), {at.x, at.y - 0.38f, 0}, 14);
    }

    Label("covers", {0, 3.55f, 0}, 22);
    const BallCoverType covers[] = {BallCoverType::Leaf,
                                    BallCoverType::Bat,
                                    BallCoverType::SwitchOpen,
                                    BallCoverType::SwitchClose,
                                    BallCoverType::Net,
                                    BallCoverType::Snow,
                                    BallCoverType::Elf,
                                    BallCoverType::Spider,
                                    BallCoverType::SpiderWeb,
                                    BallCoverType::InvisibilityOpen,
                                    BallCoverType::InvisibilityClose,
                                    BallCoverType::Ice,
                                    BallCoverType::Lock,
                                    BallCoverType::Lock1,
                                    BallCoverType::Lock2,
                                    BallCoverType::Lock3,
                                    BallCoverType::Lock4,
                                    BallCoverType::Lock5,
                                    BallCoverType::DarkCloud,
                                    BallCoverType::Bat2,
                                    BallCoverType::Grass,
                                    BallCoverType::DarkCloudDevice,
                                    BallCoverType::Chain,
                                    BallCoverType::Chain2,
                                    BallCoverType::HelmetOpen,
                                    BallCoverType::HelmetClose,
                                    BallCoverType::Rudder,
                                    BallCoverType::Brid};
    std::vector<std::pair<BaseBall*, Vector3>> covered;
    int i = 0;
    for (BallCoverType cover : covers) {
        // Cells fill six to a row, going down 0.9 per row. Cover 7 lands in column 1, row 1, at x
        // = -1.47 and y = 2.15.
        Vector3 at{left + (i % 6) * 0.98f, 3.05f - (i / 6) * 0.9f, 0};
        // The colour follows the index modulo 6, and the comparison further down picks its plain
        // ball by the same rule. Changing one without the other would compare balls of different
        // colours.
        BaseBall* ball = Ball(colours[i % 6], at);
        ball->SetBallCover(cover);
        covered.emplace_back(ball, at);
        Label(BallCoverName(cover), {at.x, at.y - 0.4f, 0}, 13);
        ++i;
    }
    // A lock on an empty tile: a placeholder under it.
    {
        Vector3 at{left + (i % 6) * 0.98f, 3.05f - (i / 6) * 0.9f, 0};
        // This cell is not added to the covered list: it has no plain colour ball to be compared
        // with, and the list must stay in step with the covers array.
        BaseBall* holder = BallFactory::CreateBall(BallType::Placeholder)->GetComponent<BaseBall>();
        holder->transform()->SetPosition(at);
        holder->SetBallCover(BallCoverType::Lock);
        Label("Lock (empty)", {at.x, at.y - 0.4f, 0}, 13);
        ++i;
    }

    // Adding 5 before dividing rounds up to whole rows. With 29 cells used, 34 / 6 gives 5 rows,
    // so the heading sits at 3.05 - 4.5 + 0.25 = -1.2, and it moves down by itself as covers are
    // added.
    const float skillsY = 3.05f - ((i + 5) / 6) * 0.9f + 0.25f;
    Label("skills", {0, skillsY, 0}, 22);
    const SkillType skills[] = {SkillType::Bomb, SkillType::Rainbow, SkillType::Thunderbolt, SkillType::Rocket,
                                SkillType::Javelin};
    const char* skillNames[] = {"Bomb", "Rainbow", "Thunderbolt", "Rocket", "Javelin"};
    std::vector<Vector3> skillSpots;
    for (int s = 0; s < 5; ++s) {
        Vector3 at{left + 0.5f + s * 0.98f, skillsY - 0.5f, 0};
        // The same base colour under each skill means that differences found later come from the
        // skill pictures.
        Ball(BallColorType::Red, at)->SetSkill(skills[s]);
        skillSpots.push_back(at);
        Label(skillNames[s], {at.x, at.y - 0.4f, 0}, 14);
    }

    // A falling ball, caught on its way up after its first bounce.
    Label("falling", {-1.5f, -2.75f, 0}, 22);
    BaseBall* falling = Ball(BallColorType::Green, {-1.5f, -3.1f, 0});
    falling->BeginFall();
    // Steps one frame at a time to stop right at the first bounce. The limit of 600 frames, or 10
    // s, keeps a ball that never bounces from hanging the test.
    for (int f = 0; f < 600 && falling->bounceCount < 1; ++f) Frames(1, 1.0f / 60);
    ASSERT_EQ(falling->bounceCount, 1);
    // Read at the bounce, before more frames run, as the height the ball must now be above.
    const float floorY = falling->fallY;
    // A tenth of a second after the bounce, while the ball is still rising and has not finished
    // its fall.
    Frames(6, 1.0f / 60);
    ASSERT_TRUE(falling->IsFall);
    EXPECT_GT(falling->transform()->position().y, floorY);
    Label("- floor -", {falling->transform()->position().x, floorY - 0.3f, 0}, 13);
    Frames(2, 1.0f / 60);  // skeletons pose, labels settle

    // Rendering in software needs no window or graphics card, so the test can run on a machine
    // without a display.
    auto dev = engine::SdlRenderDevice::CreateSoftware(720, 1280);
    ASSERT_TRUE(dev);
    engine::RenderSystem::Get().SetDevice(dev.get());
    engine::RenderSystem::Get().RenderFrame();
    engine::PixelImage img;
    // The picture has to be read back after the frame is rendered; the pixel checks below work on
    // this copy.
    ASSERT_TRUE(dev->ReadPixels(img));
    std::string error;
    const char* out = std::getenv("BUBBLE_BALLS_SCENE_OUT");
    const std::string file = out ? out : (std::filesystem::temp_directory_path() / "bubble_balls_scene.png").string();
    // Saved before the comparisons, so a run that fails them still leaves the picture to look at.
    EXPECT_TRUE(engine::ImageCodec::SavePng(img, file, error)) << error;

    // Every colour ball shows its own hue at its rim (clear of the glyph and the shine).
    std::vector<engine::Color32> rims;
    for (BaseBall* ball : colourBalls) {
        Vector3 p = ball->transform()->position();
        // Left of and below the centre, on the coloured rim.
        rims.push_back(Pixel(img, *m_camera, {p.x - 0.17f, p.y - 0.1f, 0}));
    }
    for (std::size_t a = 0; a < rims.size(); ++a)
        for (std::size_t b = a + 1; b < rims.size(); ++b) {
            // The distance is the sum of the three channel differences, from 0 to 765. Red (200,
            // 40, 40) against (180, 60, 40) would give 40 and fail as too similar.
            const int d =
                std::abs(rims[a].r - rims[b].r) + std::abs(rims[a].g - rims[b].g) + std::abs(rims[a].b - rims[b].b);
            EXPECT_GT(d, 60) << "colours " << a << " and " << b << " look alike";
        }
    // Every cover changes the look of its ball against the plain ball of that colour.
    for (std::size_t c = 0; c < covered.size(); ++c) {
        // The index works for both lists because the covered balls were added in the order of the
        // covers array.
        SCOPED_TRACE(BallCoverName(covers[c]));
        const Vector3 at = covered[c].second;
        const Vector3 plain = colourBalls[c % 6]->transform()->position();
        int differ = 0;
        // Nine points in a 3 by 3 grid around the centre are compared with the same points on the
        // plain ball, so that the ball's own shading cancels out.
        for (float dx : {-0.15f, 0.0f, 0.15f})
            for (float dy : {-0.15f, 0.0f, 0.15f}) {
                auto a = Pixel(img, *m_camera, {at.x + dx, at.y + dy, 0});
                auto b = Pixel(img, *m_camera, {plain.x + dx, plain.y + dy, 0});
                if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 40) ++differ;
            }
        // Two of nine points are enough, since some covers change just a small part of the ball.
        EXPECT_GE(differ, 2);
    }
    // Skills replace the ball picture: no two skills look the same at their centres.
    for (std::size_t a = 0; a < skillSpots.size(); ++a)
        for (std::size_t b = a + 1; b < skillSpots.size(); ++b) {
            // Counted afresh for each pair, so one very distinct skill cannot hide two that look
            // alike.
            int differ = 0;
            for (float dx : {-0.12f, 0.0f, 0.12f})
                for (float dy : {-0.12f, 0.0f, 0.12f}) {
                    auto p = Pixel(img, *m_camera, {skillSpots[a].x + dx, skillSpots[a].y + dy, 0});
                    auto q = Pixel(img, *m_camera, {skillSpots[b].x + dx, skillSpots[b].y + dy, 0});
                    if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 40) ++differ;
                }
            // Stricter than for covers, at three of nine points, because a skill replaces the
            // whole picture instead of adding to it.
            EXPECT_GE(differ, 3) << skillNames[a] << " vs " << skillNames[b];
        }
}

}  // namespace
}  // namespace game::testing
