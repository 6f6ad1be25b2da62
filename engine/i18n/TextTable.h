#pragma once
// A table of translated texts, loaded as an asset from "Texts/<name>":
//   CSV  (".csv"):  a header row "Key,English,Chinese,..." then one row per term;
//                   quoted fields may hold commas, quotes ("") and line breaks.
//                   Columns named Type, Desc, Description or Comment are notes.
//   JSON (".json"): { "Key": { "English": "...", "Chinese": "..." }, ... }

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/assets/Resources.h"

namespace engine {

class TextTable : public Asset {
public:
    // Nothing (and a log line naming the path) when the text cannot be read.
    static std::shared_ptr<TextTable> FromCsv(std::string_view text, const std::string& path);
    static std::shared_ptr<TextTable> FromJson(const nlohmann::json& j, const std::string& path);
    static void RegisterLoader();

    const std::vector<std::string>& languages() const { return m_languages; }
    // Term -> text per language index (empty: no text in that language).
    const std::unordered_map<std::string, std::vector<std::string>>& terms() const { return m_terms; }
    void Set(const std::string& key, const std::string& language, const std::string& text);

private:
    int LanguageIndex(const std::string& language, bool add);
    std::vector<std::string> m_languages;
    std::unordered_map<std::string, std::vector<std::string>> m_terms;
};

// Splits CSV text into rows of fields (RFC 4180 quoting). Exposed for tests.
std::vector<std::vector<std::string>> ParseCsv(std::string_view text);

}  // namespace engine
