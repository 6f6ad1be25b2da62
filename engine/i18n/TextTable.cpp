/*
 * Builds text tables from CSV or JSON and registers the loader that picks between them by file
 * extension. Both routes number languages in order of first appearance and store a term's texts by
 * that number. Unusable input as a whole yields null with an error, while a single bad JSON entry
 * is skipped with a warning.
 */
#include "engine/i18n/TextTable.h"

#include <nlohmann/json.hpp>

#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace engine {

std::vector<std::vector<std::string>> ParseCsv(std::string_view text) {
    std::vector<std::vector<std::string>> rows;
    // Drops a UTF-8 byte order mark; left in, it would join the first cell and FromCsv would not
    // recognise "Key".
    if (text.size() >= 3 && static_cast<unsigned char>(text[0]) == 0xEF &&
        static_cast<unsigned char>(text[1]) == 0xBB && static_cast<unsigned char>(text[2]) == 0xBF)
        text.remove_prefix(3);
    std::vector<std::string> row;
    std::string field;
    // any records that the row has begun, even if its field is still empty: a line holding only a
    // comma gives two empty fields, while a blank line gives no row.
    bool quoted = false, any = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (quoted) {
            if (c == '"') {
                // Inside quotes a doubled quote stands for one, so "a ""b""" in the file reads as
                // a "b". Commas and line breaks are kept as text there.
                if (i + 1 < text.size() && text[i + 1] == '"') {
                    field += '"';
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                field += c;
            }
            continue;
        }
        if (c == '"') {
            quoted = true;
            any = true;
        } else if (c == ',') {
            row.push_back(std::move(field));
            field.clear();
            any = true;
        } else if (c == '\n' || c == '\r') {
            // Treats \r\n as one line end; a lone \r or \n also ends the row.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            if (any || !field.empty()) {
                row.push_back(std::move(field));
                rows.push_back(std::move(row));
            }
            row.clear();
            field.clear();
            any = false;
        } else {
            field += c;
            any = true;
        }
    }
    // The last row may lack a line end.
    if (any || !field.empty()) {
        row.push_back(std::move(field));
        rows.push_back(std::move(row));
    }
    return rows;
}

int TextTable::LanguageIndex(const std::string& language, bool add) {
    for (size_t i = 0; i < m_languages.size(); ++i)
        if (m_languages[i] == language) return static_cast<int>(i);
    if (!add) return -1;
    m_languages.push_back(language);
    return static_cast<int>(m_languages.size() - 1);
}

void TextTable::Set(const std::string& key, const std::string& language, const std::string& text) {
    int li = LanguageIndex(language, true);
    auto& texts = m_terms[key];
    // Languages can be added after a term was stored, so its vector grows on demand and the gaps
    // are empty texts.
    if (texts.size() <= static_cast<size_t>(li)) texts.resize(static_cast<size_t>(li) + 1);
    texts[static_cast<size_t>(li)] = text;
}

std::shared_ptr<TextTable> TextTable::FromCsv(std::string_view text, const std::string& path) {
    auto rows = ParseCsv(text);
    if (rows.empty() || rows[0].empty() || ToLower(Trim(rows[0][0])) != "key") {
        Log::Error(Format("Text table {0}: the first row must start with \"Key\"", path));
        return nullptr;
    }
    auto table = std::shared_ptr<TextTable>(new TextTable());
    table->SetPath(path);
    // The header Key, Type, English, Chinese gives {-1, 0, 1}. Field c of a row uses column[c -
    // 1], so field 2 goes to language 0.
    std::vector<int> column;  // header column -> language index, -1 for notes
    for (size_t c = 1; c < rows[0].size(); ++c) {
        std::string name(Trim(rows[0][c]));
        std::string lower = ToLower(name);
        bool note = name.empty() || lower == "type" || lower == "desc" || lower == "description" || lower == "comment";
        column.push_back(note ? -1 : table->LanguageIndex(name, true));
    }
    for (size_t r = 1; r < rows.size(); ++r) {
        const auto& row = rows[r];
        if (row.empty()) continue;
        std::string key(Trim(row[0]));
        if (key.empty()) continue;
        if (table->m_terms.count(key))
            Log::Warning(Format("Text table {0}: term {1} appears twice; the later row wins", path, key));
        auto& texts = table->m_terms[key];
        // Sizes the texts for the header's languages and wipes any earlier row of the same key, so
        // a blank cell in the later row does not keep the older text.
        texts.assign(table->m_languages.size(), std::string());
        // A short row leaves its remaining languages empty; fields beyond the header are ignored
        // and reported below.
        for (size_t c = 1; c < row.size() && c - 1 < column.size(); ++c)
            if (column[c - 1] >= 0) texts[static_cast<size_t>(column[c - 1])] = row[c];
        if (row.size() > rows[0].size())
            Log::Warning(Format("Text table {0}: row {1} has more fields than the header", path, r + 1));
    }
    return table;
}

// Reads the form {"term": {"language": "text"}}. Set adds languages as they turn up, so terms need
// not list the same ones.
std::shared_ptr<TextTable> TextTable::FromJson(const nlohmann::json& j, const std::string& path) {
    if (!j.is_object()) {
        Log::Error(Format("Text table {0}: expected an object of terms", path));
        return nullptr;
    }
    auto table = std::shared_ptr<TextTable>(new TextTable());
    table->SetPath(path);
    for (auto& [key, texts] : j.items()) {
        if (!texts.is_object()) {
            Log::Warning(Format("Text table {0}: term {1} is not an object of texts, skipped", path, key));
            continue;
        }
        for (auto& [lang, t] : texts.items()) {
            if (!t.is_string()) {
                Log::Warning(Format("Text table {0}: {1}/{2} is not text, skipped", path, key, lang));
                continue;
            }
            table->Set(key, lang, t.get<std::string>());
        }
    }
    return table;
}

void TextTable::RegisterLoader() {
    Resources::RegisterLoader<TextTable>(
        {".csv", ".json"}, [](const std::string& file, const std::string& assetPath) -> std::shared_ptr<Asset> {
            // Of the two registered extensions, whatever is not .csv is read as JSON.
            if (!EndsWith(file, ".csv")) {
                auto j = ReadJsonFile(file, assetPath);
                return j ? FromJson(*j, assetPath) : nullptr;
            }
            auto text = ReadFileText(file);
            if (!text) {
                Resources::ReportFailure(assetPath, "cannot read " + file);
                return nullptr;
            }
            return FromCsv(*text, assetPath);
        });
}

}  // namespace engine
