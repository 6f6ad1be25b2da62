/*
 * Appends compact JSON to one output string as the calls arrive, with no tree in between. A stack
 * holds one flag per open container saying whether the next entry needs a comma, and m_afterName
 * marks a value that follows its name and so needs none. The caller must give a name before each
 * value in an object and match every Begin with its End. Strings come out as pure ASCII, and
 * doubles carry at most 15 significant digits.
 */
#include "game/framework/JsonWriter.h"

#include <charconv>
#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace game {

namespace {

const char kHex[] = "0123456789ABCDEF";

void AppendUnit(std::string& out, uint32_t unit) {
    char b[6] = {
        '\\', 'u', kHex[(unit >> 12) & 0xF], kHex[(unit >> 8) & 0xF], kHex[(unit >> 4) & 0xF], kHex[unit & 0xF]};
    out.append(b, 6);
}

// Decodes one UTF-8 sequence at s[i]; malformed bytes give U+FFFD and advance by one.
uint32_t DecodeUtf8(std::string_view s, size_t& i) {
    const auto c0 = static_cast<unsigned char>(s[i]);
    int len = 0;
    uint32_t cp = 0;
    // C0 and C1 could only start overlong forms, and F5 upwards only values past U+10FFFF, so both
    // fall to the malformed branch along with stray continuation bytes.
    if (c0 >= 0xC2 && c0 <= 0xDF) {
        len = 2;
        cp = c0 & 0x1F;
    } else if (c0 >= 0xE0 && c0 <= 0xEF) {
        len = 3;
        cp = c0 & 0x0F;
    } else if (c0 >= 0xF0 && c0 <= 0xF4) {
        len = 4;
        cp = c0 & 0x07;
    } else {
        ++i;
        return 0xFFFD;
    }
    if (i + static_cast<size_t>(len) > s.size()) {
        ++i;
        return 0xFFFD;
    }
    for (int k = 1; k < len; ++k) {
        const auto c = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
        // Advancing by one lets the later bytes be tried afresh: E2 82 41 gives two U+FFFD and
        // then keeps the 'A'.
        if ((c & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        cp = (cp << 6) | (c & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not characters.
    if ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return 0xFFFD;
    }
    i += static_cast<size_t>(len);
    return cp;
}

}  // namespace

void JsonWriter::AppendEscaped(std::string& out, std::string_view s) {
    out.push_back('"');
    size_t i = 0;
    while (i < s.size()) {
        // Plain printable ASCII goes over in one run.
        size_t run = i;
        while (run < s.size()) {
            const auto r = static_cast<unsigned char>(s[run]);
            if (r < 0x20 || r > 0x7E || r == '"' || r == '\\') break;
            ++run;
        }
        if (run > i) {
            out.append(s.data() + i, run - i);
            i = run;
            if (i == s.size()) break;
        }
        const auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            ++i;
            switch (c) {
                case '"': out.append("\\\""); break;
                case '\\': out.append("\\\\"); break;
                case '\b': out.append("\\b"); break;
                case '\t': out.append("\\t"); break;
                case '\n': out.append("\\n"); break;
                case '\f': out.append("\\f"); break;
                case '\r': out.append("\\r"); break;
                default:
                    if (c >= 0x20 && c <= 0x7E) out.push_back(static_cast<char>(c));
                    else AppendUnit(out, c);
            }
            continue;
        }
        uint32_t cp = DecodeUtf8(s, i);
        if (cp >= 0x10000) {
            // Past U+FFFF a surrogate pair is needed: U+1F600 leaves 0xF600, giving D83D and DE00.
            cp -= 0x10000;
            AppendUnit(out, 0xD800 + (cp >> 10));
            AppendUnit(out, 0xDC00 + (cp & 0x3FF));
        } else {
            AppendUnit(out, cp);
        }
    }
    out.push_back('"');
}

void JsonWriter::AppendDouble(std::string& out, double v) {
    if (!std::isfinite(v)) {
        // Not representable in JSON; a written NaN would make the whole record unreadable.
        engine::Log::Warning(engine::Format("JsonWriter: non-finite number {0} written as 0.0", v));
        out.append("0.0");
        return;
    }
    // Also true for negative zero, whose sign is therefore dropped.
    if (v == 0) {
        out.append("0.0");
        return;
    }
    // 15 significant digits, correctly rounded: d.dddddddddddddde±x
    char buf[40];
    // One digit before the point and 14 after it make the 15, so 0.1 + 0.2 comes out as 0.3. The
    // exponent is read after rounding: 999999999999999.9 becomes 1E+15.
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, 14);
    std::string_view sci(buf, static_cast<size_t>(r.ptr - buf));
    bool negative = sci[0] == '-';
    if (negative) sci.remove_prefix(1);
    size_t ePos = sci.find('e');
    std::string digits;
    digits.reserve(15);
    for (size_t k = 0; k < ePos; ++k)
        if (sci[k] != '.') digits.push_back(sci[k]);
    int exp = 0;
    // from_chars accepts a minus sign but not a plus, so the plus is stepped over.
    std::from_chars(sci.data() + ePos + 1 + (sci[ePos + 1] == '+' ? 1 : 0), sci.data() + sci.size(), exp);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    const int n = static_cast<int>(digits.size());

    if (negative) out.push_back('-');
    // 0.0001 keeps the plain form, while 0.00001 becomes 1E-05, its exponent padded to two digits.
    if (exp >= 15 || exp < -4) {
        out.push_back(digits[0]);
        if (n > 1) {
            out.push_back('.');
            out.append(digits, 1, std::string::npos);
        }
        out.push_back('E');
        out.push_back(exp < 0 ? '-' : '+');
        int a = exp < 0 ? -exp : exp;
        if (a < 10) out.push_back('0');
        out.append(std::to_string(a));
        return;  // the exponent form never gets ".0"
    }
    if (exp >= 0) {
        // No fraction remains: 1500 has digits "15" and exponent 3, so two zeros and ".0" follow.
        if (n <= exp + 1) {
            out.append(digits);
            out.append(static_cast<size_t>(exp + 1 - n), '0');
            out.append(".0");
        } else {
            // 123.45 has digits "12345" and exponent 2, so the point goes after three digits.
            out.append(digits, 0, static_cast<size_t>(exp + 1));
            out.push_back('.');
            out.append(digits, static_cast<size_t>(exp + 1), std::string::npos);
        }
    } else {
        out.append("0.");
        // 0.00012 has exponent -4, so three zeros precede "12".
        out.append(static_cast<size_t>(-exp - 1), '0');
        out.append(digits);
    }
}

// Must run before a value's text is added. After a name the comma has already been dealt with, and
// a top-level value has no container to consult.
void JsonWriter::BeforeValue() {
    if (m_afterName) {
        m_afterName = false;
        return;
    }
    if (!m_hasMember.empty()) {
        if (m_hasMember.back()) m_out.push_back(',');
        m_hasMember.back() = true;
    }
}

void JsonWriter::Push(std::string_view typeName) {
    // Checked before pushing, so kMaxDepth containers may be open and the next one throws. This
    // also stops records that reach themselves through shared_ptr from recursing without end.
    if (static_cast<int>(m_hasMember.size()) >= kMaxDepth)
        throw JsonWriteError(
            engine::Format("Max allowed object depth reached while trying to export from type {0}", typeName));
    m_hasMember.push_back(false);
}

JsonWriter::JsonWriter() { m_out.reserve(256); }

void JsonWriter::Null() {
    BeforeValue();
    m_out.append("null");
}
void JsonWriter::Bool(bool v) {
    BeforeValue();
    m_out.append(v ? "true" : "false");
}

void JsonWriter::Int(int64_t v) {
    BeforeValue();
    // Enough room for the longest 64-bit value, 20 characters including the sign.
    char b[24];
    auto r = std::to_chars(b, b + sizeof b, v);
    m_out.append(b, r.ptr);
}

void JsonWriter::UInt(uint64_t v) {
    BeforeValue();
    char b[24];
    auto r = std::to_chars(b, b + sizeof b, v);
    m_out.append(b, r.ptr);
}

void JsonWriter::Double(double v) {
    BeforeValue();
    AppendDouble(m_out, v);
}
void JsonWriter::String(std::string_view s) {
    BeforeValue();
    AppendEscaped(m_out, s);
}

void JsonWriter::BeginObject(std::string_view typeName) {
    // Must precede Push: the comma belongs to the enclosing container, whose flag is on top only
    // until the new one is pushed.
    BeforeValue();
    Push(typeName);
    m_out.push_back('{');
}
void JsonWriter::EndObject() {
    // The parent's flag was already set when this object began, so whatever follows gets its
    // comma.
    m_hasMember.pop_back();
    m_out.push_back('}');
}
void JsonWriter::BeginArray(std::string_view typeName) {
    BeforeValue();
    Push(typeName);
    m_out.push_back('[');
}
void JsonWriter::EndArray() {
    m_hasMember.pop_back();
    m_out.push_back(']');
}

// Needs an open object. It places the comma between members itself, then sets m_afterName so that
// BeforeValue does not add another after the colon.
void JsonWriter::Name(std::string_view name) {
    if (m_hasMember.back()) m_out.push_back(',');
    m_hasMember.back() = true;
    AppendEscaped(m_out, name);
    m_out.push_back(':');
    m_afterName = true;
}

}  // namespace game
