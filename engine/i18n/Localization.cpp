/*
 * Keeps one process-wide store of translated texts and answers lookups from it. Tables are merged
 * into a shared list of languages, and a term's texts are held by index into that list. Queries
 * load the "Texts" folder on first use, try the current language, then the fallback, then return
 * the key itself. Parameters are filled in before the display fix for right-to-left scripts. A
 * change of language runs the registered listeners, which may add or remove listeners while they
 * run.
 */
#include "engine/i18n/Localization.h"

#include <algorithm>
#include <set>
#include <unordered_map>

#include "engine/assets/Resources.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/i18n/TextTable.h"

namespace engine {

namespace {

struct Listener {
    int id;
    std::function<void()> fn;
};

// An index into languages is also the index into a term's text vector, so languages are only
// appended, or cleared together with terms. A text vector may be shorter than languages; Lookup
// checks for that.
struct State {
    bool loaded = false;
    bool loaderRegistered = false;
    std::vector<std::string> languages;
    // term -> language index -> text (an empty text counts as none)
    std::unordered_map<std::string, std::vector<std::string>> terms;
    std::string current;
    std::string fallback = "English";
    std::set<std::string> rtl{"Arabic", "Hebrew", "Persian", "Farsi", "Urdu"};
    Localization::TextFixer rtlFixer;
    Localization::TextFixer preFixer;
    std::set<std::string> reportedMissing;
    std::vector<Listener> listeners;
    int nextId = 1;
};

State& S() {
    static State s;
    return s;
}

int LanguageIndex(const std::string& lang) {
    auto& l = S().languages;
    for (size_t i = 0; i < l.size(); ++i)
        if (l[i] == lang) return static_cast<int>(i);
    return -1;
}

// Copies a table into the store, translating its language numbers to the store's. With English and
// Chinese known, a table of Chinese and French gives map {1, 2}, so its text 1 lands in slot 2 and
// the vector grows to 3.
void Merge(const TextTable& t) {
    State& s = S();
    std::vector<int> map;
    for (auto& lang : t.languages()) {
        int i = LanguageIndex(lang);
        if (i < 0) {
            s.languages.push_back(lang);
            i = static_cast<int>(s.languages.size() - 1);
        }
        map.push_back(i);
    }
    for (auto& [key, texts] : t.terms()) {
        auto& dst = s.terms[key];
        for (size_t i = 0; i < texts.size() && i < map.size(); ++i) {
            // An empty text never erases one from an earlier table; a non-empty one replaces it.
            if (texts[i].empty()) continue;
            auto di = static_cast<size_t>(map[i]);
            if (dst.size() <= di) dst.resize(di + 1);
            dst[di] = texts[i];
        }
    }
    // Only the first merge that brings a language picks the current one; later tables leave the
    // choice alone.
    if (s.current.empty() && !s.languages.empty())
        s.current = LanguageIndex(s.fallback) >= 0 ? s.fallback : s.languages.front();
}

void EnsureLoaded() {
    State& s = S();
    if (s.loaded) return;
    // Set before loading, so a query made while the tables load does not start a second load.
    s.loaded = true;
    Localization::LoadTables("Texts");
}

// Returns a pointer into the store, or null for an unknown language (-1), an unknown term, a
// vector too short or an empty text. Use it before anything merges or clears tables.
const std::string* Lookup(const std::string& key, int lang) {
    if (lang < 0) return nullptr;
    auto& t = S().terms;
    auto it = t.find(key);
    if (it == t.end() || it->second.size() <= static_cast<size_t>(lang)) return nullptr;
    const std::string& text = it->second[static_cast<size_t>(lang)];
    return text.empty() ? nullptr : &text;
}

// Code points of a UTF-8 text, each as its bytes.
std::vector<std::string_view> CodePoints(std::string_view s) {
    std::vector<std::string_view> out;
    for (size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        // The lead byte gives the length: 0xC3 >> 5 is 0x6, so 2 bytes; 0xE4 >> 4 is 0xE, so 3. A
        // stray continuation byte counts as 1, so the loop still advances.
        size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
        // A sequence cut off by the end of the text is shortened to the bytes that remain.
        n = std::min(n, s.size() - i);
        out.push_back(s.substr(i, n));
        i += n;
    }
    return out;
}

// Reverses by code point, so multi-byte characters stay intact, and line by line, so the lines
// keep their order: "ab\ncd" becomes "ba\ndc".
std::string ReverseLines(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    auto lines = Split(text, '\n');
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) out += '\n';
        auto cps = CodePoints(lines[i]);
        for (auto it = cps.rbegin(); it != cps.rend(); ++it) out.append(it->data(), it->size());
    }
    return out;
}

}  // namespace

void Localization::LoadTables(const std::string& folder) {
    State& s = S();
    // An explicit load counts as the first load: if it comes before any query, EnsureLoaded will
    // not read "Texts" afterwards.
    s.loaded = true;
    if (!s.loaderRegistered) {
        s.loaderRegistered = true;
        TextTable::RegisterLoader();
    }
    for (auto& t : Resources::LoadAll<TextTable>(folder)) Merge(*t);
}

void Localization::AddTable(std::shared_ptr<TextTable> table) {
    if (!table) return;
    // The folder goes in first so that the added table's texts win over it.
    EnsureLoaded();
    Merge(*table);
}

void Localization::ClearTables() {
    State& s = S();
    s.languages.clear();
    s.terms.clear();
    // An empty current language lets the next Merge choose again. The fallback, the listeners and
    // the right-to-left settings are kept.
    s.current.clear();
    s.reportedMissing.clear();
    s.loaded = true;  // cleared on purpose: do not read the folder again
}

bool Localization::TryGetTranslation(const std::string& key, const std::string& language, std::string& out) {
    EnsureLoaded();
    if (const std::string* t = Lookup(key, LanguageIndex(language))) {
        out = *t;
        return true;
    }
    return false;
}

bool Localization::HasTerm(const std::string& key) {
    EnsureLoaded();
    return S().terms.count(key) != 0;
}

std::string Localization::GetTranslation(const std::string& key, bool fixForDisplay) {
    EnsureLoaded();
    State& s = S();
    const std::string* t = Lookup(key, LanguageIndex(s.current));
    if (!t) t = Lookup(key, LanguageIndex(s.fallback));
    if (!t) {
        // insert reports true only for a new key, which limits the warning to one per key until
        // the tables are cleared.
        if (s.reportedMissing.insert(key).second)
            Log::Warning(
                Format("Localization: no text for the term \"{0}\" in {1} or {2}", key, s.current, s.fallback));
        return key;
    }
    return fixForDisplay ? FixForDisplay(*t) : *t;
}

std::string Localization::GetTranslation(const std::string& key, const Params& params, bool fixForDisplay) {
    // Parameters go in before the display fix so that their values are fixed too.
    std::string text = ApplyParameters(GetTranslation(key, false), params);
    return fixForDisplay ? FixForDisplay(text) : text;
}

// For "Hi {[NAME]}!" with NAME = Bo, open is 3 and close is 9, the name is the 4 characters from
// 5, and the scan resumes at 11, giving "Hi Bo!". Inserted values are not scanned again, and the
// first of several equal names is used.
std::string Localization::ApplyParameters(const std::string& text, const Params& params) {
    if (params.empty() || text.find("{[") == std::string::npos) return text;
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        size_t open = text.find("{[", i);
        if (open == std::string::npos) break;
        size_t close = text.find("]}", open + 2);
        if (close == std::string::npos) break;
        out.append(text, i, open - i);
        std::string name = text.substr(open + 2, close - open - 2);
        auto it = std::find_if(params.begin(), params.end(), [&](const auto& p) { return p.first == name; });
        if (it != params.end()) out += it->second;
        else out.append(text, open, close + 2 - open);
        i = close + 2;
    }
    // Copies what follows the last complete placeholder, including an opening "{[" that is never
    // closed.
    out.append(text, i, std::string::npos);
    return out;
}

bool Localization::SetCurrentLanguage(const std::string& language) {
    EnsureLoaded();
    State& s = S();
    if (LanguageIndex(language) < 0) {
        Log::Warning(Format("Localization: unknown language \"{0}\"; staying with {1}", language, s.current));
        return false;
    }
    // Choosing the language already in use succeeds without calling the listeners.
    if (s.current == language) return true;
    s.current = language;
    NotifyLanguageChange();
    return true;
}

const std::string& Localization::CurrentLanguage() {
    EnsureLoaded();
    return S().current;
}

void Localization::SetFallbackLanguage(const std::string& language) { S().fallback = language; }
const std::string& Localization::FallbackLanguage() { return S().fallback; }

std::vector<std::string> Localization::Languages() {
    EnsureLoaded();
    return S().languages;
}

bool Localization::HasLanguage(const std::string& language) {
    EnsureLoaded();
    return LanguageIndex(language) >= 0;
}

// Ids start at 1, which leaves 0 free for callers to mean "not registered", as Localize does.
int Localization::AddLanguageChangeListener(std::function<void()> fn) {
    State& s = S();
    int id = s.nextId++;
    s.listeners.push_back({id, std::move(fn)});
    return id;
}

void Localization::RemoveLanguageChangeListener(int id) {
    auto& l = S().listeners;
    for (auto& e : l)
        if (e.id == id) e.fn = nullptr;  // cleared, dropped after the current notification
    // Keeps cleared entries from piling up when no notification comes to drop them. Erasing is
    // possible even during one, because that loop goes by id and holds no iterator across a call.
    if (l.size() > 16) l.erase(std::remove_if(l.begin(), l.end(), [](const Listener& e) { return !e.fn; }), l.end());
}

void Localization::NotifyLanguageChange() {
    // A snapshot of the ids: listeners may add or remove listeners while called.
    std::vector<int> ids;
    for (auto& e : S().listeners)
        if (e.fn) ids.push_back(e.id);
    for (int id : ids) {
        // Each id is looked up again, so a listener removed by an earlier one is skipped. The
        // function is copied because the call may clear its entry or reallocate the list.
        std::function<void()> fn;
        for (auto& e : S().listeners)
            if (e.id == id) fn = e.fn;
        if (!fn) continue;
        try {
            fn();
        } catch (const std::exception& ex) {
            Log::Error(Format("Localization: a language-change listener failed: {0}", ex.what()));
        }
    }
    auto& l = S().listeners;
    l.erase(std::remove_if(l.begin(), l.end(), [](const Listener& e) { return !e.fn; }), l.end());
}

void Localization::SetRightToLeft(const std::string& language, bool rtl) {
    if (rtl) S().rtl.insert(language);
    else S().rtl.erase(language);
}

bool Localization::IsRightToLeft(const std::string& language) { return S().rtl.count(language) != 0; }

void Localization::SetRightToLeftFixer(TextFixer fixer) { S().rtlFixer = std::move(fixer); }
void Localization::SetPreFixer(TextFixer fixer) { S().preFixer = std::move(fixer); }

std::string Localization::FixForDisplay(const std::string& text) {
    State& s = S();
    // A pre-fixer that changes the text has the last word; the right-to-left step runs only when
    // it left the text as it was.
    if (s.preFixer) {
        std::string fixed = s.preFixer(text);
        if (fixed != text) return fixed;
    }
    if (!IsRightToLeft(s.current)) return text;
    return s.rtlFixer ? s.rtlFixer(text) : ReverseLines(text);
}

void Localization::ResetForTests() { S() = State{}; }

}  // namespace engine
