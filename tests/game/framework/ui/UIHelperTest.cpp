// Remaining-time texts, progress remapping, the tip reveal, child searches,
// screen adapters and the Devanagari fixer.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Screen.h"
#include "game/framework/ui/UIFixture.h"
#include "game/framework/ui/adapters/ScreenAdapters.h"
#include "game/framework/ui/text/DevanagariTextFixer.h"
#include "game/framework/ui/widgets/ButtonEx.h"
#include "game/ui/UIHelper.h"

using namespace game;
using engine::GameObject;

namespace {

// Used by the cases that build objects or step frames; the time, progress and Devanagari cases
// work on plain values and need no runtime.
class UIHelperTest : public game::testing::UITest {};

TEST(UIHelperTime, FormatRemainTimeAndTheServerForm) {
    // The rows sit on the edges between forms: 3599 is the last value without hours and 86400 the
    // first with days. 90000 is 86400 + 3600, hence 1d1h, while 172800 leaves no hours over and
    // drops them. 309 is 5 * 60 + 9.
    struct Case {
        int64_t remaining;
        const char* text;
    } cases[] = {{0, "End"},          {-5, "End"},   {1, "00:01"},    {3599, "59:59"}, {3600, "01:00:00"},
                 {86399, "23:59:59"}, {86400, "1d"}, {90000, "1d1h"}, {172800, "2d"},  {309, "05:09"}};
    for (const Case& c : cases) EXPECT_EQ(UIHelper::FormatRemainTime(1000, 1000 + c.remaining), c.text) << c.remaining;
    // The server form always writes the hours.
    EXPECT_EQ(TimeHelper::FormatRemainTime(TimeFormatUtil::GetServerNowSeconds() + 86400), "1d0h");
    // The true difference does not fit in 64 bits, so it is held at INT64_MAX seconds. Divided by
    // 86400 that gives 106751991167300 days with 55807 seconds over, which is 15 whole hours.
    EXPECT_EQ(UIHelper::FormatRemainTime(INT64_MIN, INT64_MAX), "106751991167300d15h");  // held, not wrapped
}

TEST(UIHelperProgress, RemapsOnlyInsideTheBar) {
    // The two margins leave 1 - 0.07 - 0.08 = 0.85 of the bar, so half progress lands at 0.07 +
    // 0.5 * 0.85 = 0.495.
    EXPECT_FLOAT_EQ(UIHelper::RemapProgress(0.07f, 0.08f, 0.5f), 0.495f);
    // Compared exactly: both ends and values outside 0 to 1 must come back untouched, not clamped
    // or moved by the margins.
    for (float t : {0.0f, 1.0f, -0.5f, 1.5f}) EXPECT_EQ(UIHelper::RemapProgress(0.07f, 0.08f, t), t);
}

TEST_F(UIHelperTest, TipPartsStartAtZeroAndTheCloseButtonWaitsForTheLast) {
    engine::Transform* tip = Child(MakeCanvas(), "Tip")->transform();
    // A scale of 2 instead of 1 shows that each part grows back to its own scale and not to a
    // fixed one.
    for (const char* name : {"A", "B", "C"}) Child(tip, name)->transform()->SetLocalScale({2, 2, 2});
    UIHelper::ShowTipSequence(tip);
    auto* close = tip->gameObject()->GetComponent<ButtonEx>();
    ASSERT_NE(close, nullptr);
    Frame();
    for (engine::Transform* part : tip->children()) EXPECT_FLOAT_EQ(part->localScale().x, 0) << part->name();
    EXPECT_FALSE(close->enabled());
    // Times add up from the first frame: 0.02 + 0.84 = 0.86 s is still too early for the button,
    // 0.96 s is late enough, and by 1.56 s the parts have reached full size.
    Seconds(0.84f);
    EXPECT_FALSE(close->enabled());
    Seconds(0.1f);
    EXPECT_TRUE(close->enabled());
    Seconds(0.6f);
    for (engine::Transform* part : tip->children()) EXPECT_NEAR(part->localScale().x, 2, 1e-3) << part->name();
}

TEST_F(UIHelperTest, ActiveDescendantsStopAtInactiveObjects) {
    engine::Transform* root = Child(MakeCanvas(), "Root")->transform();
    GameObject* a = Child(root, "X");
    GameObject* hidden = Child(root, "Hidden");
    Child(hidden->transform(), "X");  // active itself, under an inactive parent
    hidden->SetActive(false);
    // A match does not end the search below it, and an object with another name is still searched
    // through: this X sits under Y, which sits under the first X.
    GameObject* deep = Child(Child(a->transform(), "Y")->transform(), "X");
    Child(root, "X")->SetActive(false);
    std::vector<GameObject*> found;
    UIHelper::FindActiveDescendantsByName(root, found, "X");
    EXPECT_EQ(found, (std::vector<GameObject*>{a, deep}));
    found.clear();
    // With the root itself inactive even its active children are not reported. The list was
    // emptied first, so it stays empty only if neither of the next two calls adds to it.
    root->gameObject()->SetActive(false);
    UIHelper::FindActiveDescendantsByName(root, found, "X");
    UIHelper::FindActiveDescendantsByName(nullptr, found, "X");
    EXPECT_TRUE(found.empty());
    EXPECT_TRUE(UIHelper::GetChildObjects(nullptr).empty());
}

TEST_F(UIHelperTest, PunchOnAnInactiveTargetDoesNothing) {
    engine::Transform* canvas = MakeCanvas();
    engine::Transform* target = Child(canvas, "Play")->transform();
    // A scale other than 1 tells the outcomes apart: 1.3 means the target was not touched, 1 means
    // the punch began.
    target->SetLocalScale({1.3f, 1.3f, 1});
    target->gameObject()->SetActive(false);
    UIHelper::PunchWithEffect(target, "Effect/perfab/ParticleEffects/fx2_wpgx_UI", canvas, {});
    EXPECT_FLOAT_EQ(target->localScale().x, 1.3f);
    // The target is the only child, so no effect object was made either.
    EXPECT_EQ(canvas->childCount(), 1);
    target->gameObject()->SetActive(true);
    UIHelper::PunchWithEffect(target, "Effect/perfab/ParticleEffects/fx2_wpgx_UI", canvas, {});
    EXPECT_FLOAT_EQ(target->localScale().x, 1);  // snapped before the punch
    ASSERT_EQ(canvas->childCount(), 2);
    EXPECT_EQ(canvas->GetChild(0)->name(), "fx2_wpgx_UI");  // behind the button
}

TEST_F(UIHelperTest, ScreenAdapterScalesRatiosAndMasks) {
    struct Case {
        float w, h, scale;  // 0: unchanged
    } cases[] = {{1080, 2340, 1.21875f}, {1536, 2048, 0}, {720, 1280, 0}, {0, 0, 0}};
    // For 1080 x 2340 the height-to-width ratio is 2.16667 against the design's 1280 / 720 =
    // 1.77778, and their quotient is 1.21875. 1536 x 2048 is wider than the design and gets no
    // scale.
    for (const Case& c : cases) EXPECT_NEAR(AdapterBg::ScaleFor(c.w, c.h).x, c.scale, 1e-5) << c.w << "x" << c.h;

    ScreenScaleInfo info(1080, 1920);
    // The factors are design size over screen size: 720 / 1080 and 1280 / 1920 are both 0.6667.
    // Both sides shrink alike, so the combined factors below stay at 1.
    EXPECT_NEAR(info.m_fWidhtFactor, 0.6667f, 1e-4);
    EXPECT_NEAR(info.m_fHeightFactor, 0.6667f, 1e-4);
    EXPECT_FLOAT_EQ(info.m_fScaleFactor, 1);
    EXPECT_FLOAT_EQ(info.m_fRealHeightWidthScaleFactor, 1);
    ScreenScaleInfo unsized(0, 0);  // no division by zero: the design ratios stay
    EXPECT_FLOAT_EQ(unsized.m_fWidhtFactor, 1);
    EXPECT_FLOAT_EQ(unsized.m_fScaleFactor, 1);
    info.Refresh(0, 1920);
    EXPECT_NEAR(info.m_fHeightFactor, 0.6667f, 1e-4);

    GameObject* go = GameObject::Create("OnLayer5");
    go->SetLayer(5);
    // A mask holds one bit per layer: 1 << 5 is 32, while 16 is the bit of layer 4.
    EXPECT_TRUE(LayerMaskHelper::IsInLayerMask(go, 32));
    EXPECT_FALSE(LayerMaskHelper::IsInLayerMask(go, 16));
}

TEST(Devanagari, VowelSignAndNuktaRules) {
    // Encodes one UTF-16 unit at a time, as one byte below 0x80 and as three bytes otherwise. That
    // fits ASCII and Devanagari, so inputs must keep to units from U+0800 up or ASCII, without
    // surrogate pairs. U+0915 becomes E0 A4 95.
    auto u8 = [](std::u16string s) {
        std::string out;
        for (char16_t c : s) {
            if (c < 0x80) out += static_cast<char>(c);
            else {
                out += static_cast<char>(0xE0 | (c >> 12));
                out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
                out += static_cast<char>(0x80 | (c & 0x3F));
            }
        }
        return out;
    };
    // In the row with two nuktas each one merges with the unit before it: U+0964 turns into U+093D
    // and U+0901 into U+0950, so four units become two.
    struct Case {
        std::u16string in, out;
    } cases[] = {
        {u"\u0915\u093F", u"\u093F\u0915"},              // moves in front
        {u"\u093F\u0915", u"\u093F\u0915"},              // first: stays
        {u" \u093F", u" \u093F"},                        // after white space: stays
        {u"\u0907\u093C", u"\u090C"},                    // composed, one unit shorter
        {u"\u093C", u"\u093C"},                          // a nukta alone
        {u"\u093F\u093C", u"\u0962"},                    // a vowel sign I that stays combines
        {u"\u0915\u093F\u093C", u"\u093F\u0915\u093C"},  // one that moved does not
        {u"\u0964\u093C\u0901\u093C", u"\u093D\u0950"},
        {u"abc", u"abc"},
    };
    for (const Case& c : cases) EXPECT_EQ(DevanagariTextFixer::Fix(u8(c.in)), u8(c.out));
    // The lead byte E0 announces three bytes and only two are there; the text must come back byte
    // for byte.
    const std::string broken = "\xE0\xA4";  // cut short
    EXPECT_EQ(DevanagariTextFixer::Fix(broken), broken);
    EXPECT_EQ(DevanagariTextFixer::Fix(""), "");
    // The vowel sign passes only the consonant directly before it, not the emoji ahead of that.
    EXPECT_EQ(DevanagariTextFixer::Fix("\xF0\x9F\x98\x80\xE0\xA4\x95\xE0\xA4\xBF"),
              "\xF0\x9F\x98\x80\xE0\xA4\xBF\xE0\xA4\x95");  // four-byte characters pass through
    // A vowel sign after a four-byte character does not split its two units.
    EXPECT_EQ(DevanagariTextFixer::Fix("\xF0\x9F\x98\x80\xE0\xA4\xBF"), "\xF0\x9F\x98\x80\xE0\xA4\xBF");
}

}  // namespace
