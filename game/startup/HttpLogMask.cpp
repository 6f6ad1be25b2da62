#include "game/startup/HttpLogMask.h"

#include <algorithm>
#include <functional>

#include "engine/core/Format.h"
#include "game/framework/JsonValueTypeRegistry.h"

namespace game {

namespace {

// Values shorter than this are too common to hunt for in free text.
constexpr size_t kMinValueLength = 4;
// Text beyond the cap that is still masked, so an id cut at the cap is masked whole.
constexpr size_t kMargin = 256;

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Lower case without '_' and '-': "user_id", "userId" and "USERID" are one name.
std::string Folded(std::string_view name) {
    std::string out;
    for (char c : name)
        if (c != '_' && c != '-') out += Lower(c);
    return out;
}

bool IsUserRecordName(std::string_view name) {
    const std::string f = Folded(name);
    return f == "userdata" || f == "user" || f == "userinfo";
}

bool IsWordChar(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' || c == '_';
}
// What an id value is made of in free text (it ends at a quote, a space, '&', ',' ...).
bool IsValueChar(char c) { return IsWordChar(c) || c == '.' || c == '+' || c == '/' || c == '=' || c == '~'; }

// Log text: control characters escaped as \uXXXX, bytes that are not UTF-8 shown as '?'.
void AppendPrintable(std::string& out, std::string_view s, bool escapeQuotes) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (escapeQuotes && (c == '"' || c == '\\')) {
            out += '\\';
            out += static_cast<char>(c);
            ++i;
        } else if (c < 0x20 || c == 0x7f) {
            out += "\\u00";
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
            ++i;
        } else if (c < 0x80) {
            out += static_cast<char>(c);
            ++i;
        } else {
            const size_t len = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 ? 2 : 0;
            bool ok = len > 0 && c < 0xF5 && i + len <= s.size();
            for (size_t k = 1; ok && k < len; ++k) ok = (static_cast<unsigned char>(s[i + k]) & 0xC0) == 0x80;
            if (ok) {
                out.append(s.substr(i, len));
                i += len;
            } else {
                out += '?';
                ++i;
            }
        }
    }
}

// A JSON string of log text.
void AppendQuoted(std::string& out, std::string_view s) {
    out += '"';
    AppendPrintable(out, s, true);
    out += '"';
}

struct Writer {
    const HttpLogMask& mask;
    size_t budget;
    std::string out;
    bool Full() const { return out.size() > budget; }

    void Scalar(const JsonNode& n, bool masked, const std::function<std::string(std::string_view)>& freeText) {
        if (masked && !n.is_null()) {
            const std::string raw = n.is_string() ? n.AsString() : n.Dump();
            AppendQuoted(out, HttpLogMask::MaskValue(raw));
            return;
        }
        if (n.is_string()) AppendQuoted(out, freeText(n.AsString()));
        else out += n.Dump();
    }

    void Value(const JsonNode& n, bool masked, bool inUserRecord,
               const std::function<std::string(std::string_view)>& freeText) {
        if (Full()) return;
        if (n.is_array()) {
            out += '[';
            bool first = true;
            for (const JsonNode& item : n.items()) {
                if (Full()) return;
                if (!first) out += ',';
                first = false;
                Value(item, masked, inUserRecord, freeText);
            }
            out += ']';
        } else if (n.is_object()) {
            out += '{';
            bool first = true;
            for (const auto& [name, value] : n.members()) {
                if (Full()) return;
                if (!first) out += ',';
                first = false;
                AppendQuoted(out, name);
                out += ':';
                const bool identity =
                    masked || HttpLogMask::IsIdentityName(name) || (inUserRecord && Folded(name) == "id");
                Value(value, identity, IsUserRecordName(name), freeText);
            }
            out += '}';
        } else {
            Scalar(n, masked, freeText);
        }
    }
};

}  // namespace

HttpLogMask::HttpLogMask(std::vector<std::string> identityValues, size_t capBytes) : m_cap(capBytes) {
    for (auto& v : identityValues)
        if (v.size() >= kMinValueLength) m_values.push_back(std::move(v));
    // Longer first, so a value that holds another is masked whole.
    std::sort(m_values.begin(), m_values.end(), [](const auto& a, const auto& b) { return a.size() > b.size(); });
}

std::string HttpLogMask::MaskValue(std::string_view value) {
    if (value.empty()) return {};
    return engine::Format("<masked:{0}>", static_cast<int64_t>(value.size()));
}

bool HttpLogMask::IsIdentityName(std::string_view name) {
    const std::string f = Folded(name);
    return f == "uid" || f == "userid" || f == "mid" || f == "deviceid" || f == "advertisingid";
}

std::string HttpLogMask::FreeText(std::string_view text) const {
    std::string s(text);
    for (const std::string& v : m_values) {
        const std::string m = MaskValue(v);
        for (size_t at = s.find(v); at != std::string::npos; at = s.find(v, at + m.size())) s.replace(at, v.size(), m);
    }
    // "uid=...", "userId: ...", "\"mid\":\"...\"" in free text: the value after an identity name.
    std::string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        if (!IsWordChar(s[i]) || (i > 0 && IsWordChar(s[i - 1]))) {
            out += s[i++];
            continue;
        }
        size_t end = i;
        while (end < s.size() && IsWordChar(s[end])) ++end;
        const bool identity = IsIdentityName(std::string_view(s).substr(i, end - i));
        out.append(s, i, end - i);
        i = end;
        if (!identity) continue;
        // An optional closing quote, spaces, ':' or '=', spaces, an optional opening quote.
        size_t j = i;
        if (j < s.size() && (s[j] == '"' || s[j] == '\'')) ++j;
        while (j < s.size() && s[j] == ' ') ++j;
        if (j >= s.size() || (s[j] != ':' && s[j] != '=')) continue;
        ++j;
        while (j < s.size() && s[j] == ' ') ++j;
        if (j < s.size() && (s[j] == '"' || s[j] == '\'')) ++j;
        size_t v = j;
        while (v < s.size() && IsValueChar(s[v])) ++v;
        if (v == j || s.compare(j, 8, "<masked:") == 0) continue;
        out.append(s, i, j - i);
        out += MaskValue(std::string_view(s).substr(j, v - j));
        i = v;
    }
    return out;
}

std::string HttpLogMask::Cap(std::string text, size_t originalBytes) const {
    const size_t total = std::max(originalBytes, text.size());
    if (text.size() <= m_cap) return text;
    size_t cut = m_cap;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // whole characters only
    text.resize(cut);
    return text + "\u2026 (" + engine::ToText(static_cast<int64_t>(total)) + " bytes)";
}

std::string HttpLogMask::Node(const JsonNode& node, size_t originalBytes) const {
    Writer w{*this, m_cap + kMargin, {}};
    w.Value(node, false, false, [this](std::string_view t) { return FreeText(t); });
    return Cap(std::move(w.out), originalBytes);
}

std::string HttpLogMask::Text(std::string_view text) const {
    size_t b = 0;
    while (b < text.size() && (text[b] == ' ' || text[b] == '\t' || text[b] == '\r' || text[b] == '\n')) ++b;
    if (b < text.size() && (text[b] == '{' || text[b] == '[')) {
        try {
            return Node(JsonNode::Parse(text), text.size());
        } catch (const JsonReadError&) {
            // not JSON after all: masked as text below
        }
    }
    std::string printable;
    AppendPrintable(printable, FreeText(text.substr(0, m_cap + kMargin)), false);
    return Cap(std::move(printable), text.size());
}

std::string HttpLogMask::Headers(const std::vector<std::pair<std::string, std::string>>& headers) const {
    std::string out = "{";
    for (const auto& [name, value] : headers) {
        if (out.size() > 1) out += ',';
        AppendQuoted(out, name);
        out += ':';
        AppendQuoted(out, IsIdentityName(name) ? MaskValue(value) : FreeText(value));
    }
    out += '}';
    return out;
}

}  // namespace game
