#include <gtest/gtest.h>

#include "engine/particles/FxDrawFixture.h"
#include "engine/skeleton/SkeletonAnimation.h"

using namespace engine;

namespace {

class SkeletonDrawTest : public FxDrawTest {
protected:
    static SkeletonAnimation* Make(const std::string& data, Vector3 pos) {
        auto* go = GameObject::Create("Skeleton");
        go->transform()->SetPosition(pos);
        auto* sk = go->AddComponent<SkeletonAnimation>();
        sk->skeletonInstance().dataPath = data;
        sk->Initialize(true);
        return sk;
    }
    // Pixels of a world rectangle that are nearly white (a label's letters).
    int WhiteIn(const PixelImage& img, Rect world) const {
        int n = 0;
        for (float y = world.y; y < world.yMax(); y += 0.02f)
            for (float x = world.x; x < world.xMax(); x += 0.02f) {
                Color32 c = At(img, {x, y});
                n += c.r > 230 && c.g > 230 && c.b > 230;
            }
        return n;
    }
};

}  // namespace

TEST_F(SkeletonDrawTest, SlotSpritesFollowTheirBones) {
    SkeletonAnimation* sk = Make("skeleton/Chest", {-0.5f, -1, 0});
    PixelImage rest = Render();
    EXPECT_TRUE(Near(At(rest, {-0.5f, -1}), {0, 255, 0})) << At(rest, {-0.5f, -1});
    EXPECT_TRUE(Near(At(rest, {-0.25f, -0.5f}), {255, 0, 0})) << "the lid on its bone";

    // The lid rises 0.8 and turns towards 90 degrees over a second.
    sk->state().SetAnimation(0, "open", false);
    Frames(49, 0.02f);
    Vector2 lid{-0.5f, -1 + 0.5f + 0.784f};
    PixelImage open = Render();
    EXPECT_TRUE(Dark(At(open, {-0.25f, -0.5f})));
    EXPECT_TRUE(Near(At(open, lid + Vector2{0, 0.22f}), {255, 0, 0})) << "turned upright";
    EXPECT_TRUE(Dark(At(open, lid + Vector2{0.2f, 0})));
    Rect bounds;
    ASSERT_TRUE(sk->GetWorldBounds(bounds));
    EXPECT_TRUE(bounds.Contains(lid));

    // A bone scaled by hand stretches what hangs from it.
    sk->skeleton().FindBone("root")->scaleX = 2;
    sk->skeleton().UpdateWorldTransform();
    PixelImage wide = Render();
    EXPECT_TRUE(Near(At(wide, {0.2f, -1}), {0, 255, 0}));
    EXPECT_TRUE(Dark(At(rest, {0.2f, -1})));
}

TEST_F(SkeletonDrawTest, SlotColourAndAlphaTintTheSprite) {
    SkeletonAnimation* sk = Make("skeleton/Chest", {-0.5f, -1, 0});
    sk->state().SetAnimation(0, "fade", false);
    Frames(25, 0.02f);  // half way to transparent
    PixelImage img = Render();
    EXPECT_TRUE(Near(At(img, {-0.5f, -0.5f}), {128, 0, 0}, 12)) << At(img, {-0.5f, -0.5f});
    EXPECT_TRUE(Near(At(img, {-0.5f, -1}), {0, 255, 0})) << "other slots keep their colour";
    sk->skeleton().FindSlot("base")->color = Color(1, 1, 1, 0);
    EXPECT_TRUE(Dark(At(Render(), {-0.5f, -1})));
}

TEST_F(SkeletonDrawTest, MissingArtDrawsLabelledBoxes) {
    // An attachment whose sprite is missing: a box in its colour with its label.
    Make("skeleton/Chest", {-0.5f, -1, 0});
    // No sprites at all: the body is labelled with the skeleton's name, the head with its own.
    Make("skeleton/Character", {0, 1.2f, 0});
    // No data: one box named after the asset.
    Make("skeleton/NotMadeYet", {-1, -2.5f, 0});
    PixelImage img = Render();

    Color32 gem = At(img, {0.7f + 0.3f, -1 + 0.3f});  // inside the box, clear of the label
    EXPECT_GT(gem.b, 100) << gem;
    EXPECT_LT(gem.r, gem.b);
    EXPECT_GT(WhiteIn(img, {0.4f, -1.2f, 0.6f, 0.4f}), 5) << "the gem's label";

    Color32 body = At(img, {-0.5f, 0.7f});
    EXPECT_GT(body.r, 100) << body;
    EXPECT_LT(body.b, 40);
    EXPECT_GT(WhiteIn(img, {-0.55f, 0.9f, 1.1f, 0.6f}), 5) << "the body's label";
    EXPECT_GT(WhiteIn(img, {-0.35f, 1.9f, 0.7f, 0.4f}), 5) << "the head's label";

    EXPECT_FALSE(Dark(At(img, {-1.4f, -2.5f}))) << "the missing skeleton's box";
    EXPECT_GT(WhiteIn(img, {-1.45f, -2.7f, 0.9f, 0.4f}), 5) << "its name";
    EXPECT_TRUE(LogContains("skeleton/NotMadeYet"));
    EXPECT_TRUE(LogContains("skeleton/Sprites/no_gem_art_yet"));
}

TEST_F(SkeletonDrawTest, OnlyAMovingPoseDrawsFrames) {
    SkeletonAnimation* sk = Make("skeleton/Chest", {0, 0, 0});
    Frames(3);
    auto drawn = [](int n) {
        const int64_t before = RenderSystem::Get().renderedFrame();
        Frames(n, 0.02f);
        return RenderSystem::Get().renderedFrame() - before;
    };
    EXPECT_EQ(drawn(3), 0) << "the set-up pose stands still";
    sk->state().SetAnimation(0, "open", false);
    EXPECT_EQ(drawn(10), 10) << "the lid moves every frame";
    Frames(60, 0.02f);
    EXPECT_EQ(drawn(5), 0) << "the finished animation holds its last pose";
    sk->state().SetAnimation(0, "open", true);
    Frames(60, 0.02f);
    EXPECT_EQ(drawn(5), 5) << "a loop keeps moving";
}
