/*
 * Reads JSON text into a tree of JsonNode values and writes such a tree back as compact text.
 * Parse hands the text to a recursive-descent parser that moves one shared offset forward and
 * fills nodes in place; the first error throws JsonReadError, so no partial tree reaches the
 * caller. Numbers keep one of three kinds, signed, unsigned or double, and the writer preserves
 * that distinction. Object members stay in text order, which both the lookup and the writer rely
 * on.
 */
#include "game/framework/JsonNode.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "game/framework/JsonValueTypeRegistry.h"
#include "game/framework/JsonWriter.h"
#include "game/framework/Utf8.h"

namespace game {

// Each parse method starts with m_p on the first character of its item and leaves it just behind
// the last one. Blanks are skipped by the callers, between items. The parser holds only a view of
// the text, but strings are copied into the nodes, so the finished tree does not depend on the
// text.
class JsonNodeParser {
public:
    explicit JsonNodeParser(std::string_view t) : m_t(t) {}

    JsonNode ParseDocument() {
        // Skips a UTF-8 byte order mark. substr shortens its result for text under three bytes, so
        // no length check is needed.
        if (m_t.substr(0, 3) == "\xEF\xBB\xBF") m_p = 3;
        SkipBlanks();
        JsonNode root;
        ParseValue(root, 0);
        SkipBlanks();
        if (m_p != m_t.size()) Fail("unexpected text after the value");
        return root;
    }

private:
    // The outermost container has depth 1, so 512 nested brackets are read and the 513th fails.
    // The limit keeps the recursion from exhausting the stack.
    static constexpr int kMaxDepth = 512;  // deeper text is refused, never recursed into

    // The offset counts bytes from the start of the text, including a byte order mark. Since it is
    // taken from m_p, some callers move m_p back first to point at the offending place.
    [[noreturn]] void Fail(const std::string& what) const {
        throw JsonReadError("malformed JSON at offset " + std::to_string(m_p) + ": " + what);
    }
    void SkipBlanks() {
        while (m_p < m_t.size()) {
            char c = m_t[m_p];
            if (c != ' ' && c != '\t' && c != '\n' && c != '\r') break;
            ++m_p;
        }
    }
    bool Eat(char c) {
        if (m_p < m_t.size() && m_t[m_p] == c) {
            ++m_p;
            return true;
        }
        return false;
    }
    // Only the word itself is checked. For "truex" this succeeds, and the x is rejected by whoever
    // looks for a comma, a closing bracket or the end of the text.
    void Expect(std::string_view word) {
        if (m_t.substr(m_p, word.size()) != word) Fail("unexpected character");
        m_p += word.size();
    }

    void ParseValue(JsonNode& out, int depth) {
        if (m_p >= m_t.size()) Fail("unexpected end of text");
        const char c = m_t[m_p];
        switch (c) {
            case '{': ParseObject(out, depth + 1); return;
            case '[': ParseArray(out, depth + 1); return;
            case '"':
                out.m_kind = JsonNode::Kind::String;
                ParseString(out.m_text);
                return;
            case 't':
                Expect("true");
                out.m_kind = JsonNode::Kind::Bool;
                out.m_bool = true;
                return;
            case 'f':
                Expect("false");
                out.m_kind = JsonNode::Kind::Bool;
                out.m_bool = false;
                return;
            case 'n':
                Expect("null");
                out.m_kind = JsonNode::Kind::Null;
                return;
            default:
                if (c == '-' || (c >= '0' && c <= '9')) {
                    ParseNumber(out);
                    return;
                }
                Fail(std::string("unexpected character '") + c + "'");
        }
    }

    void ParseObject(JsonNode& out, int depth) {
        if (depth > kMaxDepth) Fail("nesting too deep");
        ++m_p;
        out.m_kind = JsonNode::Kind::Object;
        SkipBlanks();
        if (Eat('}')) return;
        while (true) {
            SkipBlanks();
            // This check also refuses a trailing comma: after the comma in {"a":1,} it finds the
            // brace instead of a quote.
            if (m_p >= m_t.size() || m_t[m_p] != '"') Fail("expected a member name");
            out.m_members.emplace_back();
            // The reference stays valid because the calls below fill only this member; m_members
            // itself grows again only in the next round. Repeated names are not merged: each gets
            // its own entry.
            auto& member = out.m_members.back();
            ParseString(member.first);
            SkipBlanks();
            if (!Eat(':')) Fail("expected ':'");
            SkipBlanks();
            ParseValue(member.second, depth);
            SkipBlanks();
            if (Eat(',')) continue;
            if (Eat('}')) return;
            Fail("expected ',' or '}'");
        }
    }

    void ParseArray(JsonNode& out, int depth) {
        if (depth > kMaxDepth) Fail("nesting too deep");
        ++m_p;
        out.m_kind = JsonNode::Kind::Array;
        SkipBlanks();
        if (Eat(']')) return;
        while (true) {
            SkipBlanks();
            out.m_items.emplace_back();
            // After a trailing comma, as in [1,], this call meets the closing bracket and fails.
            ParseValue(out.m_items.back(), depth);
            SkipBlanks();
            if (Eat(',')) continue;
            if (Eat(']')) return;
            Fail("expected ',' or ']'");
        }
    }

    // Reads exactly four hex digits in either case, shifting in four bits per digit: "00e9" gives
    // 0xE9.
    uint32_t Hex4() {
        if (m_p + 4 > m_t.size()) Fail("short \\u escape");
        uint32_t v = 0;
        for (int k = 0; k < 4; ++k) {
            char c = m_t[m_p++];
            v <<= 4;
            if (c >= '0' && c <= '9') v |= static_cast<uint32_t>(c - '0');
            else if (c >= 'a' && c <= 'f') v |= static_cast<uint32_t>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F') v |= static_cast<uint32_t>(c - 'A' + 10);
            else Fail("bad \\u escape");
        }
        return v;
    }

    // Appends the decoded text to out, so out must be empty on entry, as it is in a new node or
    // member.
    void ParseString(std::string& out) {
        ++m_p;  // opening quote
        while (true) {
            // Copy the plain run in one go.
            size_t run = m_p;
            while (run < m_t.size()) {
                char c = m_t[run];
                // The cast is needed where char is signed: bytes of multi-byte UTF-8 characters
                // would be negative there and be mistaken for control characters.
                if (c == '"' || c == '\\' || static_cast<unsigned char>(c) < 0x20) break;
                ++run;
            }
            out.append(m_t.data() + m_p, run - m_p);
            m_p = run;
            if (m_p >= m_t.size()) Fail("unterminated string");
            const char c = m_t[m_p++];
            if (c == '"') return;
            if (c != '\\') {
                // Steps back so that the reported offset is that of the control character.
                --m_p;
                Fail("control character in string");
            }
            if (m_p >= m_t.size()) Fail("unterminated string");
            const char e = m_t[m_p++];
            switch (e) {
                case '"': out.push_back('"'); break;
                case '\\': out.push_back('\\'); break;
                case '/': out.push_back('/'); break;
                case 'b': out.push_back('\b'); break;
                case 'f': out.push_back('\f'); break;
                case 'n': out.push_back('\n'); break;
                case 'r': out.push_back('\r'); break;
                case 't': out.push_back('\t'); break;
                case 'u': {
                    uint32_t cp = Hex4();
                    if (cp >= 0xD800 && cp <= 0xDBFF) {
                        // A high surrogate must be followed by a low one; alone it is not a character.
                        if (m_p + 6 <= m_t.size() && m_t[m_p] == '\\' && m_t[m_p + 1] == 'u') {
                            size_t save = m_p;
                            m_p += 2;
                            uint32_t lo = Hex4();
                            // Joins the ten payload bits of each half: D83D and DE00 give 0x10000
                            // + 0xF400 + 0x200 = 0x1F600.
                            if (lo >= 0xDC00 && lo <= 0xDFFF) cp = 0x10000 + ((cp - 0xD800) << 10) + (lo - 0xDC00);
                            else {
                                m_p = save;
                                cp = 0xFFFD;
                            }
                        } else {
                            cp = 0xFFFD;
                        }
                    } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
                        // A low surrogate that did not follow a high one is replaced too, so no
                        // surrogate code point reaches AppendUtf8.
                        cp = 0xFFFD;
                    }
                    AppendUtf8(out, cp);
                    break;
                }
                default: Fail(std::string("bad escape \\") + e);
            }
        }
    }

    // Checks the JSON grammar by hand first, because from_chars accepts forms that JSON forbids,
    // such as leading zeros. The conversion then runs over the range already checked.
    void ParseNumber(JsonNode& out) {
        const size_t start = m_p;
        bool integral = true;
        Eat('-');
        // A leading zero must stand alone. In "01" the number ends after the 0, and the 1 is then
        // refused by the caller.
        if (Eat('0')) {
        } else if (m_p < m_t.size() && m_t[m_p] >= '1' && m_t[m_p] <= '9') {
            while (m_p < m_t.size() && m_t[m_p] >= '0' && m_t[m_p] <= '9') ++m_p;
        } else {
            Fail("bad number");
        }
        if (Eat('.')) {
            integral = false;
            if (m_p >= m_t.size() || m_t[m_p] < '0' || m_t[m_p] > '9') Fail("bad number");
            while (m_p < m_t.size() && m_t[m_p] >= '0' && m_t[m_p] <= '9') ++m_p;
        }
        if (m_p < m_t.size() && (m_t[m_p] == 'e' || m_t[m_p] == 'E')) {
            integral = false;
            ++m_p;
            // Takes at most one sign: the minus is tried only when there was no plus.
            if (!Eat('+')) Eat('-');
            if (m_p >= m_t.size() || m_t[m_p] < '0' || m_t[m_p] > '9') Fail("bad number");
            while (m_p < m_t.size() && m_t[m_p] >= '0' && m_t[m_p] <= '9') ++m_p;
        }
        const char* b = m_t.data() + start;
        const char* e = m_t.data() + m_p;
        // Whole numbers from zero up become UInt and negative ones Int, so 5 and -5 differ in
        // kind. A fraction or exponent makes a Double even for a whole value: 5.0 and 5e0 are not
        // integers here.
        if (integral) {
            if (*b == '-') {
                int64_t v = 0;
                auto r = std::from_chars(b, e, v);
                // On overflow nothing is stored and control falls through to the double conversion
                // below, as for -9223372036854775809.
                if (r.ec == std::errc() && r.ptr == e) {
                    // "-0" is a plain zero
                    if (v == 0) {
                        out.m_kind = JsonNode::Kind::UInt;
                        out.m_uint = 0;
                    } else {
                        out.m_kind = JsonNode::Kind::Int;
                        out.m_int = v;
                    }
                    return;
                }
            } else {
                uint64_t v = 0;
                auto r = std::from_chars(b, e, v);
                if (r.ec == std::errc() && r.ptr == e) {
                    out.m_kind = JsonNode::Kind::UInt;
                    out.m_uint = v;
                    return;
                }
            }
            // Beyond 64 bits: kept as a double, like other readers do.
        }
        double d = 0;
        auto r = std::from_chars(b, e, d);
        if (r.ec != std::errc() || r.ptr != e || !std::isfinite(d)) {
            // Goes back to the number's first character for the error offset. A value such as
            // 1e400 ends here.
            m_p = start;
            Fail("number out of range");
        }
        out.m_kind = JsonNode::Kind::Double;
        out.m_double = d;
    }

    std::string_view m_t;
    size_t m_p = 0;
};

JsonNode JsonNode::Parse(std::string_view text) { return JsonNodeParser(text).ParseDocument(); }

// Meant for the numeric kinds; any other kind just returns m_double. Integers beyond 2^53 may be
// rounded: 9007199254740993 becomes 9007199254740992.
double JsonNode::AsDouble() const {
    switch (m_kind) {
        case Kind::Int: return static_cast<double>(m_int);
        case Kind::UInt: return static_cast<double>(m_uint);
        default: return m_double;
    }
}

// Searches in a circle from hint and leaves hint behind the match, so reading members in their
// stored order costs one comparison each. With members a, b, c and hint 2, looking for a tests c,
// wraps to a and sets hint to 1. A miss compares every name and leaves a valid hint unchanged.
// Among repeated names the first one met from hint wins, so the result can depend on it.
const JsonNode* JsonNode::Find(std::string_view name, size_t& hint) const {
    const size_t n = m_members.size();
    if (n == 0) return nullptr;
    // After a match on the last member, hint equals n; this starts the next search at the front.
    // It also covers a hint carried over from a larger object.
    if (hint >= n) hint = 0;
    for (size_t k = 0; k < n; ++k) {
        size_t i = hint + k;
        if (i >= n) i -= n;
        if (m_members[i].first == name) {
            hint = i + 1;
            return &m_members[i].second;
        }
    }
    return nullptr;
}

const char* JsonNode::KindName() const {
    switch (m_kind) {
        case Kind::Null: return "null";
        case Kind::Bool: return "boolean";
        case Kind::Int:
        case Kind::UInt: return "integer";
        case Kind::Double: return "number";
        case Kind::String: return "string";
        case Kind::Array: return "array";
        case Kind::Object: return "object";
    }
    return "value";
}

namespace {
// Escapes what JSON requires and copies the rest, so a slash and multi-byte UTF-8 go out as they
// are.
void DumpString(std::string& out, const std::string& s) {
    out.push_back('"');
    for (char c : s) {
        switch (c) {
            case '"': out.append("\\\""); break;
            case '\\': out.append("\\\\"); break;
            case '\b': out.append("\\b"); break;
            case '\f': out.append("\\f"); break;
            case '\n': out.append("\\n"); break;
            case '\r': out.append("\\r"); break;
            case '\t': out.append("\\t"); break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    const char hex[] = "0123456789ABCDEF";
                    out.append("\\u00");
                    out.push_back(hex[(c >> 4) & 0xF]);
                    out.push_back(hex[c & 0xF]);
                } else {
                    out.push_back(c);
                }
        }
    }
    out.push_back('"');
}
}  // namespace

// Appends to out without clearing it, which lets the recursive calls build one string.
void JsonNode::DumpTo(std::string& out) const {
    // Large enough for each number form: 64-bit integers need at most 20 characters and the
    // shortest form of a double at most 24. That is why the to_chars results are used without an
    // error check.
    char buf[40];
    switch (m_kind) {
        case Kind::Null: out.append("null"); break;
        case Kind::Bool: out.append(m_bool ? "true" : "false"); break;
        case Kind::Int: out.append(buf, std::to_chars(buf, buf + sizeof buf, m_int).ptr); break;
        case Kind::UInt: out.append(buf, std::to_chars(buf, buf + sizeof buf, m_uint).ptr); break;
        case Kind::Double: {
            // Without a format argument, to_chars writes the shortest text that reads back as the
            // same double, independent of the locale. 2.0 comes out as "2" and gets its ".0"
            // below, while 1e+20 already has an exponent.
            auto r = std::to_chars(buf, buf + sizeof buf, m_double);
            std::string_view num(buf, static_cast<size_t>(r.ptr - buf));
            out.append(num);
            if (num.find_first_of(".eE") == std::string_view::npos) out.append(".0");  // stays a double when read again
            break;
        }
        case Kind::String: DumpString(out, m_text); break;
        case Kind::Array:
            out.push_back('[');
            for (size_t i = 0; i < m_items.size(); ++i) {
                if (i) out.push_back(',');
                m_items[i].DumpTo(out);
            }
            out.push_back(']');
            break;
        case Kind::Object:
            out.push_back('{');
            // Members go out in stored order with repeated names included, so reading and writing
            // a text again keeps both.
            for (size_t i = 0; i < m_members.size(); ++i) {
                if (i) out.push_back(',');
                DumpString(out, m_members[i].first);
                out.push_back(':');
                m_members[i].second.DumpTo(out);
            }
            out.push_back('}');
            break;
    }
}

std::string JsonNode::Dump() const {
    std::string out;
    DumpTo(out);
    return out;
}

}  // namespace game
