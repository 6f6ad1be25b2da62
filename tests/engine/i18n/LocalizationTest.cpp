// Terms by key: tables, current and fallback language, parameters, relabelling.
#include "engine/i18n/Localize.h"
#include "engine/i18n/TextTable.h"
#include "engine/ui/UiFixture.h"

using namespace engine;

class Texts : public UiTest {
protected:
    // The base set-up comes first so that the roots chosen here are the ones in force when the
    // test starts.
    void SetUp() override {
        UiTest::SetUp();
        Resources::SetRoots({std::string(BUBBLE_TEST_DIR) + "/engine/fixtures/ui"});
    }
};

TEST_F(Texts, CsvFieldsKeepQuotesCommasAndLineBreaks) {
    // A doubled quote inside quotes stands for one quote, and quoted commas and line breaks belong
    // to the field. Rows end with either kind of line break, and the blank line gives no row, so
    // "c" is rows[3] and the total is four with the header.
    auto rows = ParseCsv("Key,English\r\na,\"say \"\"hi\"\", ok\"\r\nb,\"two\nlines\"\n\nc,plain");
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[1][1], "say \"hi\", ok");
    EXPECT_EQ(rows[2][1], "two\nlines");
    EXPECT_EQ(rows[3], (std::vector<std::string>{"c", "plain"}));
    // A table whose first cell is not "Key" is refused with a false result. The second argument is
    // the name that the log line shows.
    EXPECT_FALSE(TextTable::FromCsv("Name,English\nx,y", "Texts/Bad"));
    EXPECT_TRUE(LogContains("Texts/Bad: the first row must start with \"Key\""));
}

TEST_F(Texts, TablesFromTheTextsFolderMergeAndFallBack) {
    EXPECT_EQ(Localization::CurrentLanguage(), "English");
    EXPECT_EQ(Localization::Languages(), (std::vector<std::string>{"English", "Chinese", "Arabic"}));
    EXPECT_EQ(Localization::GetTranslation("Greeting"), "Hello");
    EXPECT_EQ(Localization::GetTranslation("Quoted"), "Tap, then hold");
    EXPECT_EQ(Localization::GetTranslation("Multiline"), "Line one\nLine two");
    EXPECT_TRUE(LogContains("Broken is not an object of texts"));
    ASSERT_TRUE(Localization::SetCurrentLanguage("Chinese"));
    EXPECT_EQ(Localization::GetTranslation("Greeting"), "您好");  // the later table wins
    EXPECT_EQ(Localization::GetTranslation("Level"), "关卡");
    EXPECT_EQ(Localization::GetTranslation("OnlyEnglish"), "Only in English");  // fallback language
    std::string out;
    // Unlike GetTranslation, this asks just the named language and reports a missing term instead
    // of falling back.
    EXPECT_FALSE(Localization::TryGetTranslation("OnlyEnglish", "Chinese", out));
    // A refused switch leaves the current language as it was, here Chinese.
    EXPECT_FALSE(Localization::SetCurrentLanguage("Klingon"));
    EXPECT_EQ(Localization::CurrentLanguage(), "Chinese");
    EXPECT_TRUE(LogContains("unknown language \"Klingon\""));
}

TEST_F(Texts, UnknownTermsShowTheKeyAndAreLoggedOnce) {
    EXPECT_EQ(Localization::GetTranslation("NoSuchTerm"), "NoSuchTerm");
    EXPECT_EQ(Localization::GetTranslation("NoSuchTerm"), "NoSuchTerm");
    int lines = 0;
    // Each matching line adds 1. Two lookups of the same key must leave a single line.
    for (auto& l : Log::Captured()) lines += l.find("\"NoSuchTerm\"") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

TEST_F(Texts, NamedParametersAreFilledIn) {
    Localization::Params p{{"winPersonCount", "12"}};
    EXPECT_EQ(Localization::GetTranslation("WinDesc", p), "12 players won");
    // A parameter without a value keeps its marker, and one value fills every place that names it.
    // In the next case the marker is never closed, so the text comes back unchanged.
    EXPECT_EQ(Localization::ApplyParameters("{[A]} and {[B]} and {[A]}", {{"A", "x"}}), "x and {[B]} and x");
    EXPECT_EQ(Localization::ApplyParameters("open {[ only", {{"A", "x"}}), "open {[ only");
}

TEST_F(Texts, LocalizedLabelsFollowTheLanguage) {
    auto* c = MakeCanvas();
    auto* go = MakeRect("Text_Win_Desc", c->transform(), {}, {300, 50})->gameObject();
    auto* text = go->AddComponent<Text>();
    auto* loc = go->AddComponent<Localize>();
    loc->SetTerm("WinDesc");
    loc->SetParameterValue("winPersonCount", "3");
    // Setting the term and its parameter is enough to refresh the label; no explicit OnLocalize
    // call is needed.
    EXPECT_EQ(text->text(), "3 players won");
    Localization::SetCurrentLanguage("Chinese");
    EXPECT_EQ(text->text(), "3位玩家获胜");
    // The game's own language event can ask for a relabel too.
    text->SetText("scribbled");
    // The language is the same as before, yet the label is written again, with its term and
    // parameter still in place.
    Localization::NotifyLanguageChange();
    EXPECT_EQ(text->text(), "3位玩家获胜");
    // A disabled label is left alone until it is enabled again.
    loc->SetEnabled(false);
    Localization::SetCurrentLanguage("English");
    EXPECT_EQ(text->text(), "3位玩家获胜");
    // Enabling catches up with the change to English that the label missed while it was disabled.
    loc->SetEnabled(true);
    EXPECT_EQ(text->text(), "3 players won");
    // Without a Text there is nothing to label: logged once with the path.
    auto* bare = MakeRect("Bare", c->transform(), {}, {10, 10})->gameObject()->AddComponent<Localize>();
    bare->SetTerm("Greeting");
    bare->OnLocalize();
    EXPECT_TRUE(LogContains("Localize Canvas/Bare: no Text on the object"));
}

TEST_F(Texts, RightToLeftTextsGetTheDisplayFix) {
    ASSERT_TRUE(Localization::SetCurrentLanguage("Arabic"));
    EXPECT_TRUE(Localization::IsRightToLeft("Arabic"));
    EXPECT_EQ(Localization::GetTranslation("Greeting"), "ابحرم");  // characters reversed for a left-to-right renderer
    // Passing false skips the display fix and gives the text in its logical order.
    EXPECT_EQ(Localization::GetTranslation("Greeting", false), "مرحبا");
    // The new fixer takes the place of the built-in one: the brackets enclose the unreversed text.
    Localization::SetRightToLeftFixer([](const std::string& s) { return "[" + s + "]"; });
    EXPECT_EQ(Localization::GetTranslation("Greeting"), "[مرحبا]");
    // A script fixer runs first; when it changes a text, that text is used as it is.
    Localization::SetPreFixer([](const std::string& s) { return s == "مرحبا" ? std::string("fixed") : s; });
    // The result is "fixed" and not "[fixed]", because a text changed by the first fixer does not
    // go through the second.
    EXPECT_EQ(Localization::GetTranslation("Greeting"), "fixed");
}

TEST_F(Texts, TheGameTableHasEveryLanguageTheSettingsOffer) {
    Resources::SetRoots({BUBBLE_ASSETS_DIR});
    // The reset follows the change of roots so that nothing kept from the fixture folder answers
    // the lookups below.
    Localization::ResetForTests();
    for (const char* lang : {"English", "Deutsch", "Espanol", "Korea", "Chinese"}) {
        EXPECT_TRUE(Localization::HasLanguage(lang)) << lang;
        std::string t;
        // This lookup has no fallback, so a language that lacks the term fails here instead of
        // passing with the English text.
        EXPECT_TRUE(Localization::TryGetTranslation("MainMenuUIPanel", lang, t)) << lang;
    }
}
