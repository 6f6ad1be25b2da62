/*
 * Decodes a text to UTF-16, changes it in place in one left-to-right pass, and encodes it again
 * only if something changed. The pass swaps the vowel sign with the unit before it and merges
 * pairs that end in a nukta. A merged pair leaves a zero unit in its second place, so that indexes
 * stay valid during the pass; ToUtf8 drops those zeros at the end.
 */
#include "game/framework/ui/text/DevanagariTextFixer.h"

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/i18n/Localization.h"
#include "game/framework/Utf8.h"

namespace game {

namespace {

constexpr char16_t kVowelSignI = 0x093F;
constexpr char16_t kNukta = 0x093C;

std::optional<std::u16string> ToUtf16(const std::string& s) {
    std::u16string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        uint32_t cp;
        size_t n;
        if (b < 0x80) cp = b, n = 1;
        else if ((b & 0xE0) == 0xC0) cp = b & 0x1F, n = 2;
        else if ((b & 0xF0) == 0xE0) cp = b & 0x0F, n = 3;
        else if ((b & 0xF8) == 0xF0) cp = b & 0x07, n = 4;
        else return std::nullopt;
        // A sequence cut off by the end of the text fails the whole conversion.
        if (i + n > s.size()) return std::nullopt;
        for (size_t k = 1; k < n; ++k) {
            const auto c = static_cast<unsigned char>(s[i + k]);
            if ((c & 0xC0) != 0x80) return std::nullopt;
            cp = (cp << 6) | (c & 0x3F);
        }
        static constexpr uint32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
        // Rejects overlong forms, surrogate code points and values past the Unicode range. The
        // bytes C0 80, for example, decode to 0, which is below the 0x80 minimum of a two-byte
        // form.
        if (cp < kMin[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
        if (cp >= 0x10000) {
            // Splits into a surrogate pair: U+1F600 less 0x10000 is 0xF600, which gives D83D and
            // DE00.
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
        i += n;
    }
    return out;
}

// Units without the U+0000 marks, back to UTF-8.
std::string ToUtf8(const std::u16string& units) {
    std::string out;
    out.reserve(units.size() * 3);
    for (size_t i = 0; i < units.size(); ++i) {
        uint32_t u = units[i];
        if (u == 0) continue;
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
            u = 0x10000 + ((u - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            ++i;
        }
        AppendUtf8(out, u);
    }
    return out;
}

bool IsWhiteSpace(char16_t c) {
    return c == 0x20 || (c >= 0x09 && c <= 0x0D) || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

bool IsSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDFFF; }

// Gives the character that replaces c plus a nukta, or 0 for no such pair, which Fix takes as
// false.
char16_t Composed(char16_t c) {
    switch (c) {
        case 0x0901: return 0x0950;
        case 0x0943: return 0x0944;
        case 0x0907: return 0x090C;
        case 0x0908: return 0x0961;
        case 0x090B: return 0x0960;
        case 0x093F: return 0x0962;
        case 0x0940: return 0x0963;
        case 0x0964: return 0x093D;
        default: return 0;
    }
}

}  // namespace

std::string DevanagariTextFixer::Fix(const std::string& text) {
    if (text.empty()) return text;
    auto decoded = ToUtf16(text);
    if (!decoded) return text;
    std::u16string& u = *decoded;
    bool changed = false;
    for (size_t i = 0; i < u.size(); ++i) {
        // A character outside the basic plane before the sign stays whole: its
        // two units are never split.
        if (u[i] == kVowelSignI && i > 0 && !IsWhiteSpace(u[i - 1]) && u[i - 1] != 0 && !IsSurrogate(u[i - 1])) {
            // 0915 093F becomes 093F 0915. The letter now sits at i, so the nukta check below sees
            // the letter and not the sign.
            std::swap(u[i], u[i - 1]);
            changed = true;
        }
        if (i + 1 < u.size() && u[i + 1] == kNukta) {
            if (char16_t c = Composed(u[i])) {
                u[i] = c;
                u[i + 1] = 0;
                changed = true;
            }
        }
    }
    return changed ? ToUtf8(u) : text;
}

void DevanagariTextFixer::Install() { engine::Localization::SetPreFixer(&DevanagariTextFixer::Fix); }

}  // namespace game
