/*
 * Instantiates one prefab, clones the live result and runs the same field checks on both trees, so
 * a value lost while reading the asset or while copying the object fails the same expectation. One
 * frame is then rendered with both trees alive, which shows that the copied camera takes part in
 * drawing too.
 */
#include <gtest/gtest.h>

#include "engine/assets/Prefab.h"
#include "engine/render/Material.h"
#include "engine/render/RenderFixture.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/TextRenderer.h"

using namespace engine;

namespace {

class RenderPrefabTest : public RenderTest {};

TEST_F(RenderPrefabTest, RenderComponentsReadTheirFieldsAndCopy) {
    GameObject* a = Resources::Instantiate("render/Prefabs/Board");
    ASSERT_TRUE(a);
    GameObject* b = Instantiate(a);  // copies of a live tree keep every field
    for (GameObject* root : {a, b}) {
        auto* cam = root->transform()->Find("FightCamera")->gameObject()->GetComponent<Camera>();
        ASSERT_TRUE(cam);
        EXPECT_FLOAT_EQ(cam->orthographicSize(), 4.987f);
        // Mask 1 has only bit 0 set, so the camera sees layer 0 and nothing else.
        EXPECT_EQ(cam->cullingMask(), 1u);
        EXPECT_EQ(cam->backgroundColor().ToHtml(false), "#102030");

        auto* ball = root->transform()->Find("Ball")->gameObject()->GetComponent<SpriteRenderer>();
        ASSERT_TRUE(ball);
        EXPECT_EQ(ball->spritePath(), "render/Sprites/ball_red");
        ASSERT_TRUE(ball->sprite());
        EXPECT_FALSE(ball->sprite()->isPlaceholder());
        EXPECT_NEAR(ball->alpha(), 0.5f, 0.01f);
        EXPECT_TRUE(ball->flipX());
        EXPECT_EQ(ball->sortingLayerName(), "Cover");
        EXPECT_EQ(ball->sortingOrder(), 3);
        ASSERT_TRUE(ball->sharedMaterial());
        EXPECT_FLOAT_EQ(ball->sharedMaterial()->dissolve(), 0.5f);

        // Find takes a slash-separated path here: Score is a child of Ball, not of the root.
        auto* text = root->transform()->Find("Ball/Score")->gameObject()->GetComponent<TextRenderer>();
        ASSERT_TRUE(text);
        EXPECT_EQ(text->text(), "+10");
        EXPECT_EQ(text->fontSize(), 30);
        EXPECT_EQ(text->anchor(), TextAnchor::MiddleCenter);
        EXPECT_FLOAT_EQ(text->style().outlineWidth, 2);

        auto* frame = root->transform()->Find("Frame")->gameObject();
        EXPECT_EQ(frame->GetComponent<SortingGroup>()->sortingOrder(), 10);
        EXPECT_EQ(frame->GetComponent<SpriteRenderer>()->drawMode(), SpriteDrawMode::Sliced);
        // The extra parentheses keep the comma inside the braces from splitting the macro's
        // arguments.
        EXPECT_EQ(frame->GetComponent<SpriteRenderer>()->size(), (Vector2{3, 1}));
    }
    // Both copies draw: culling by the camera's "Default" layer only.
    Frames(1);
    // One camera per tree, as neither tree was destroyed.
    EXPECT_EQ(RenderSystem::Get().lastFrame().cameras, 2);
}

}  // namespace
