/*
 * Converts colours between floats and hexadecimal text.
 */
#include "engine/core/Math.h"

#include <cstdio>

namespace engine {

namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

// out is written after every digit has passed, so a failed parse leaves it alone. Six digits keep
// alpha at 1: "#FF8000" gives about (1, 0.502, 0, 1).
bool Color::TryParseHtml(const std::string& text, Color& out) {
    std::string_view s = text;
    if (!s.empty() && s[0] == '#') s.remove_prefix(1);
    if (s.size() != 6 && s.size() != 8) return false;
    float ch[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < s.size() / 2; ++i) {
        int hi = HexDigit(s[i * 2]), lo = HexDigit(s[i * 2 + 1]);
        if (hi < 0 || lo < 0) return false;
        ch[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = {ch[0], ch[1], ch[2], ch[3]};
    return true;
}

std::string Color::ToHtml(bool withAlpha) const {
    // Adding 0.5 before the cast rounds to nearest: 0.5 becomes 128, printed as 80. Clamping first
    // keeps each value to two digits.
    auto byte = [](float v) { return static_cast<int>(Mathf::Clamp01(v) * 255.0f + 0.5f); };
    char buf[16];
    if (withAlpha) std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", byte(r), byte(g), byte(b), byte(a));
    else std::snprintf(buf, sizeof buf, "#%02X%02X%02X", byte(r), byte(g), byte(b));
    return buf;
}

}  // namespace engine
