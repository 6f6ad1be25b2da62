// Greying clickable objects out and back, the missing grey effect, the two
// name styles, and the child objects of a transform.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"
#include "game/framework/ui/UIFixture.h"
#include "game/framework/ui/UIMaterialHelper.h"
#include "game/framework/ui/modules/UIEventListener.h"
#include "game/framework/ui/widgets/ButtonEffect.h"

using engine::GameObject;
using game::UIMaterialHelper;

namespace {

// The helper's functions are static, so anything it keeps would outlast a case. It is reset at
// both ends, which matters most for the case with empty asset roots: a grey material found earlier
// must not turn up there.
class UIMaterialHelperTest : public game::testing::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        UIMaterialHelper::ResetForTests();
    }
    void TearDown() override {
        UIMaterialHelper::ResetForTests();
        UITest::TearDown();
    }
    // A button with its own image, an active child image and an inactive one.
    GameObject* MakeButton() {
        // The listener is required, since SetGray does nothing without one, and LookOf reads both
        // the listener and the effect without a null check. The two child images show which
        // children greying reaches.
        GameObject* go = Child(MakeCanvas(), "Button");
        go->AddComponent<engine::Image>();
        go->AddComponent<game::modules::UIEventListener>();
        go->AddComponent<game::ButtonEffect>();
        Child(go->transform(), "Icon")->AddComponent<engine::Image>();
        GameObject* hidden = Child(go->transform(), "Hidden");
        hidden->AddComponent<engine::Image>();
        hidden->SetActive(false);
        return go;
    }
    // Everything greying may change on one button, compared in a single check. The strings are
    // material paths, and an empty one means the default material.
    struct Look {
        bool listenerOff, effectOff;
        std::string own, icon, hidden;
        bool operator==(const Look&) const = default;
    };
    static Look LookOf(GameObject* go) {
        auto mat = [go](const char* path) {
            // An empty path stands for the button itself. Find must also reach the inactive child,
            // since its image is read too.
            engine::Transform* t = path[0] ? go->transform()->Find(path) : go->transform();
            return t->gameObject()->GetComponent<engine::Image>()->material();
        };
        return {go->GetComponent<game::modules::UIEventListener>()->disable,
                go->GetComponent<game::ButtonEffect>()->disable, mat(""), mat("Icon"), mat("Hidden")};
    }
};

TEST_F(UIMaterialHelperTest, GreyAndClearAsATable) {
    const std::string grey = "Materials/UIGray";
    // The last entry stays empty because greying skips the inactive child.
    const Look greyed{true, true, grey, grey, ""};
    const Look plain{false, false, "", "", ""};
    struct Case {
        const char* name;
        std::vector<bool> steps;  // true: SetGray, false: ClearGray
        Look expected;
    };
    const Case cases[] = {
        {"grey", {true}, greyed},
        {"grey twice", {true, true}, greyed},
        {"clear when not grey", {false}, plain},
        {"grey then clear", {true, false}, plain},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new button for each row, so no row starts from the state the row before it left.
        GameObject* go = MakeButton();
        for (bool step : c.steps) step ? UIMaterialHelper::SetGray(go) : UIMaterialHelper::ClearGray(go);
        EXPECT_EQ(LookOf(go), c.expected);
        engine::Destroy(go);
    }
    // Already grey: an image changed since is left alone.
    GameObject* go = MakeButton();
    UIMaterialHelper::SetGray(go);
    // Clearing the material by hand makes a repeated paint visible: if the second SetGray painted
    // again, the grey path would be back.
    go->GetComponent<engine::Image>()->SetMaterial("");
    UIMaterialHelper::SetGray(go);
    EXPECT_EQ(go->GetComponent<engine::Image>()->material(), "");
    // Without a click listener nothing happens.
    GameObject* bare = Child(MakeCanvas(), "Bare");
    // The image is there to be greyed, so only the missing listener can explain why it stays
    // plain.
    bare->AddComponent<engine::Image>();
    UIMaterialHelper::SetGray(bare);
    UIMaterialHelper::SetGray(nullptr);
    EXPECT_EQ(bare->GetComponent<engine::Image>()->material(), "");
}

TEST_F(UIMaterialHelperTest, WithoutTheGreyEffectTheButtonStillStopsAndDrawsPlain) {
    // A real folder with no assets in it, so that loading the grey material fails. Creating it
    // again on a later run is no error.
    const auto empty = std::filesystem::temp_directory_path() / "uimaterial-empty-assets";
    std::filesystem::create_directories(empty);
    engine::Resources::SetRoots({empty.string()});
    engine::Resources::ResetForTests();
    // Drops what was logged before, so the count below covers only this button and its greying.
    engine::Log::ClearCaptured();
    GameObject* go = MakeButton();
    UIMaterialHelper::SetGray(go);
    // Both disable flags are set although no image changed: blocking clicks does not depend on the
    // material loading.
    EXPECT_EQ(LookOf(go), (Look{true, true, "", "", ""}));
    // Counted before the two direct requests below, so whatever they log cannot affect it.
    EXPECT_EQ(LogCount("null"), 1);
    EXPECT_EQ(UIMaterialHelper::GetGrayMaterial(), nullptr);  // tried again
    EXPECT_EQ(UIMaterialHelper::GetUserNameMaterial(), nullptr);
}

TEST_F(UIMaterialHelperTest, NameStylesAndChildObjects) {
    // Starts without an outline, so the first VIP call has to add one.
    auto* text = Child(MakeCanvas(), "Name")->AddComponent<engine::Text>();
    UIMaterialHelper::SetVipNameStyle(text);
    auto* outline = text->gameObject()->GetComponent<engine::Outline>();
    ASSERT_NE(outline, nullptr);
    EXPECT_EQ(outline->effectColor(), UIMaterialHelper::kVipOutlineColor);
    EXPECT_EQ(outline->effectDistance(), UIMaterialHelper::kVipOutlineDistance);
    EXPECT_EQ(text->color(), UIMaterialHelper::kVipNameColor);
    EXPECT_EQ(text->material(), UIMaterialHelper::szUserNameMaterialPath);
    // Plain: the outline off, the default material; VIP again finds the outline.
    UIMaterialHelper::SetPlainNameStyle(text);
    EXPECT_FALSE(outline->enabled());
    EXPECT_EQ(text->color(), UIMaterialHelper::kPlainNameColor);
    EXPECT_EQ(text->material(), "");
    // The red marks the existing outline. After the next VIP call it is still red and still the
    // only one, so that call switches the outline on again without restyling it or adding a
    // second.
    outline->SetEffectColor(engine::Color::red());
    UIMaterialHelper::SetVipNameStyle(text);
    EXPECT_TRUE(outline->enabled());
    EXPECT_EQ(text->gameObject()->GetComponents<engine::Outline>().size(), 1u);
    EXPECT_EQ(outline->effectColor(), engine::Color::red());
    // A colour passed in takes the place of the default plain colour.
    UIMaterialHelper::SetPlainNameStyle(text, engine::Color::blue());
    EXPECT_EQ(text->color(), engine::Color::blue());
    // A null text must be accepted by both calls.
    UIMaterialHelper::SetVipNameStyle(nullptr);
    UIMaterialHelper::SetPlainNameStyle(nullptr);

    // Three children, the second inactive: all three in child order.
    engine::Transform* parent = Child(MakeCanvas(), "Parent")->transform();
    GameObject* a = Child(parent, "A");
    GameObject* b = Child(parent, "B");
    GameObject* c = Child(parent, "C");
    b->SetActive(false);
    EXPECT_EQ(UIMaterialHelper::GetChildObjects(parent), (std::vector<GameObject*>{a, b, c}));
    EXPECT_TRUE(UIMaterialHelper::GetChildObjects(a->transform()).empty());
    EXPECT_TRUE(UIMaterialHelper::GetChildObjects(nullptr).empty());
}

}  // namespace
