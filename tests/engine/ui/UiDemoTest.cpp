// The demo scene: a panel of buttons, a 1,000-row list inside a pager, a label
// that counts clicks; driven headless by scripted input.
#include <cstdlib>
#include <filesystem>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Scene.h"
#include "engine/i18n/Localize.h"
#include "engine/render/PixelImage.h"
#include "engine/render/RectTransformUtility.h"
#include "engine/sdl/SdlGraphics.h"
#include "engine/sdl/SdlRenderDevice.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiFixture.h"

using namespace engine;

namespace {

// Fills the list from its row template and counts the clicks of the panel's buttons.
class UiDemoController : public Component {
    ENGINE_COMPONENT(UiDemoController)
public:
    int rows = 1000;
    int clicks = 0;
    void Start() override {
        Transform* content = transform()->Find("Pager/Viewport/Content/Page1/List/Viewport/Content");
        Transform* row = content ? content->Find("RowTemplate") : nullptr;
        if (!row) return;
        for (int i = 0; i < rows; ++i) {
            GameObject* r = Instantiate(row->gameObject(), content);
            r->SetName("Row" + std::to_string(i + 1));
            r->SetActive(true);
            r->transform()->Find("Text")->gameObject()->GetComponent<Localize>()->SetParameterValue(
                "ROW", std::to_string(i + 1));
        }
        auto* label = transform()->Find("Label")->gameObject()->GetComponent<Localize>();
        for (Transform* b : transform()->Find("ButtonPanel")->children()) {
            Ref<Localize> l(label);
            b->gameObject()->GetComponent<Button>()->onClick().AddListener([this, l] {
                ++clicks;
                if (l) l->SetParameterValue("COUNT", std::to_string(clicks));
            });
        }
    }
    void Serialize(PropertyVisitor& v) override { v.Field("rows", rows); }
};

Vector2 ScreenCentre(const std::string& path) {
    GameObject* go = GameObject::Find(path);
    if (!go || !go->rectTransform()) return {};
    Vector2 c = go->rectTransform()->rect().center();
    return RectTransformUtility::WorldToScreenPoint(nullptr, go->transform()->TransformPoint({c.x, c.y, 0}));
}

}  // namespace

class UiDemo : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ComponentRegistry::Register<UiDemoController>();
        Resources::SetRoots({std::string(BUBBLE_TEST_DIR) + "/engine/fixtures/ui/demo", BUBBLE_ASSETS_DIR});
        ASSERT_TRUE(SceneManager::LoadScene("UiDemo"));
        Frames(2);
    }
    static std::string LabelText() { return GameObject::Find("UIRootCanvas/Label")->GetComponent<Text>()->text(); }
};

TEST_F(UiDemo, ScriptedClickOnAButtonChangesTheLabel) {
    EXPECT_EQ(LabelText(), "Clicked 0 times");
    auto& script = ScriptedInput::Get();
    int64_t now = Time::frameCount();
    script.Click(When::Frame(now + 1), ScreenCentre("UIRootCanvas/ButtonPanel/BtnShop"));
    script.Click(When::Frame(now + 4), ScreenCentre("UIRootCanvas/ButtonPanel/BtnPlay"));
    Frames(6);
    EXPECT_EQ(LabelText(), "Clicked 2 times");
    Localization::SetCurrentLanguage("Deutsch");
    EXPECT_EQ(LabelText(), "2 Mal geklickt");
}

TEST_F(UiDemo, TheListHoldsAThousandRowsAndScrollsInsideThePager) {
    GameObject* content = GameObject::Find("UIRootCanvas/Pager/Viewport/Content/Page1/List/Viewport/Content");
    ASSERT_TRUE(content);
    EXPECT_EQ(content->transform()->childCount(), 1001);  // the template and its copies
    EXPECT_NEAR(content->rectTransform()->rect().height, 20 + 1000 * 70 + 999 * 6, 1e-2);
    EXPECT_EQ(content->transform()->Find("Row1000/Text")->gameObject()->GetComponent<Text>()->text(), "Row 1000");
    auto* list = GameObject::Find("UIRootCanvas/Pager/Viewport/Content/Page1/List")->GetComponent<ScrollRect>();
    auto* pager = GameObject::Find("UIRootCanvas/Pager")->GetComponent<ScrollRect>();
    list->inertia = false;
    pager->inertia = false;
    Vector2 centre = ScreenCentre("UIRootCanvas/Pager");
    auto& script = ScriptedInput::Get();
    int64_t now = Time::frameCount();
    script.Drag(When::Frame(now + 1), centre, centre + Vector2{0, 300}, 10);
    Frames(14);
    EXPECT_GT(content->rectTransform()->anchoredPosition().y, 250);
    EXPECT_NEAR(pager->horizontalNormalizedPosition(), 0, 1e-3);
    now = Time::frameCount();
    script.Drag(When::Frame(now + 1), centre, centre + Vector2{-400, 0}, 10);
    Frames(14);
    EXPECT_GT(pager->horizontalNormalizedPosition(), 0.25f);
    // Only the rows in sight are drawn.
    UIDrawList drawn;
    UISystem::Get().BuildDrawList(drawn);
    EXPECT_LT(drawn.size(), 60u);
}

// Drawn headless on the software device: the clicked label, the buttons, the
// list rows clipped to the list, the pager's first page. The picture is written
// out (BUBBLE_UI_SCREENSHOT names the file; the temp folder otherwise).
TEST_F(UiDemo, ScreenshotShowsTheClickedLabel) {
    InstallSdlGraphics();
    Text::SetMeasurer(nullptr);  // the real fonts
    auto& script = ScriptedInput::Get();
    script.Click(When::Frame(Time::frameCount() + 1), ScreenCentre("UIRootCanvas/ButtonPanel/BtnShop"));
    Frames(4);
    ASSERT_EQ(LabelText(), "Clicked 1 times");
    auto dev = SdlRenderDevice::CreateSoftware(720, 1280);
    ASSERT_TRUE(dev);
    RenderSystem::Get().SetDevice(dev.get());
    Frames(1);
    PixelImage img;
    ASSERT_TRUE(dev->ReadPixels(img));
    RenderSystem::Get().SetDevice(nullptr);
    const char* out = std::getenv("BUBBLE_UI_SCREENSHOT");
    std::string file = out ? out : (std::filesystem::temp_directory_path() / "ui_demo.png").string();
    std::string error;
    EXPECT_TRUE(ImageCodec::SavePng(img, file, error)) << error;
    auto at = [&](Vector2 screen) { return img.Get(static_cast<int>(screen.x), 1279 - static_cast<int>(screen.y)); };
    // The shop button's orange (near its left edge, away from its label).
    Vector2 shop = ScreenCentre("UIRootCanvas/ButtonPanel/BtnShop");
    Color32 c = at(shop + Vector2{-90, 0});
    EXPECT_GT(c.r, 200);
    EXPECT_LT(c.b, 80);
    // The background's dark blue in a corner; the first row's blue inside the list.
    Color32 bg = at({5, 1275});
    EXPECT_LT(bg.r, 60);
    EXPECT_GT(bg.b, 50);
    // Some yellow label pixels along the label's line.
    Vector2 label = ScreenCentre("UIRootCanvas/Label");
    int yellow = 0;
    for (int dx = -300; dx <= 300; ++dx)
        for (int dy = -15; dy <= 15; dy += 3) {
            Color32 p = at(label + Vector2{static_cast<float>(dx), static_cast<float>(dy)});
            yellow += p.r > 200 && p.g > 180 && p.b < 120;
        }
    EXPECT_GT(yellow, 50);
}
