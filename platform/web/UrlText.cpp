/*
 * Encodes and checks address text byte by byte, without parsing the address as a whole.
 */
#include "platform/web/UrlText.h"

namespace platform {

std::string UrlText::PercentEncode(std::string_view value) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(value.size() * 3);
    for (char ch : value) {
        // The shift below needs an unsigned value, as a negative char would index outside kHex.
        // Byte 0xC3 gives "%C3".
        const auto c = static_cast<unsigned char>(ch);
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '.' || c == '_' || c == '~';
        if (plain) {
            out += ch;
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

std::string UrlText::Scheme(std::string_view url) {
    const size_t colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0) return {};
    std::string scheme;
    for (char ch : url.substr(0, colon)) {
        const bool ok = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') ||
                        (!scheme.empty() && ((ch >= '0' && ch <= '9') || ch == '+' || ch == '-' || ch == '.'));
        if (!ok) return {};
        scheme += static_cast<char>(ch >= 'A' && ch <= 'Z' ? ch - 'A' + 'a' : ch);
    }
    return scheme;
}

bool UrlText::IsPlainAddress(std::string_view url) {
    if (url.empty() || url.front() == '-') return false;
    for (char ch : url) {
        const auto c = static_cast<unsigned char>(ch);
        // Bytes from 0x80 up pass, so raw UTF-8 text is accepted here.
        if (c <= 0x20 || c == 0x7F) return false;
    }
    return true;
}

}  // namespace platform
