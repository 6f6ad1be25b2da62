#pragma once
// Translated texts by term key. Tables come from the text assets under "Texts/"
// (read on first use) and from code; the current language is chosen by name
// ("English", "Chinese", ...) with a fallback language for missing texts.
//
// Parameters in a text are written "{[NAME]}" and filled by name. Unknown
// terms show the key itself and are logged once per key.

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class TextTable;

class Localization {
public:
    using Params = std::vector<std::pair<std::string, std::string>>;
    using TextFixer = std::function<std::string(const std::string&)>;

    // The text of a term in the current language, else in the fallback language,
    // else the key. Right-to-left languages get their display fix unless told not to.
    static std::string GetTranslation(const std::string& key, bool fixForDisplay = true);
    static std::string GetTranslation(const std::string& key, const Params& params, bool fixForDisplay = true);
    // The text in one language only (no fallback, no key): false when there is none.
    static bool TryGetTranslation(const std::string& key, const std::string& language, std::string& out);
    static bool HasTerm(const std::string& key);
    // Replaces every "{[NAME]}" with its value; unknown names stay as written.
    static std::string ApplyParameters(const std::string& text, const Params& params);

    // False (logged) for a language no table defines; the language stays.
    static bool SetCurrentLanguage(const std::string& language);
    static const std::string& CurrentLanguage();
    static void SetFallbackLanguage(const std::string& language);
    static const std::string& FallbackLanguage();
    static std::vector<std::string> Languages();
    static bool HasLanguage(const std::string& language);

    // Tables: the "Texts" folder is read on first use; more can be added.
    static void LoadTables(const std::string& folder = "Texts");
    static void AddTable(std::shared_ptr<TextTable> table);
    static void ClearTables();

    // Called after the current language changed (and by NotifyLanguageChange,
    // which the game's "LanguageChange" event can forward to).
    static int AddLanguageChangeListener(std::function<void()> fn);
    static void RemoveLanguageChangeListener(int id);
    static void NotifyLanguageChange();

    // Right to left: languages marked so get the display fix. The default fix
    // reverses the characters of each line; a shaping fixer can replace it.
    static void SetRightToLeft(const std::string& language, bool rtl);
    static bool IsRightToLeft(const std::string& language);
    static void SetRightToLeftFixer(TextFixer fixer);
    // Runs first on every text prepared for display; when it changes the text,
    // its result is used as it is (script fixers such as Devanagari).
    static void SetPreFixer(TextFixer fixer);
    static std::string FixForDisplay(const std::string& text);

    static void ResetForTests();
};

}  // namespace engine
