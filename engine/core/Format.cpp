/*
 * Expands numbered placeholders into text and supplies the number printing, number parsing and
 * string helpers around that. FormatList walks the pattern once, reads each index with ParseInt
 * and hands the argument with its spec to ApplyFormat. That uses ToText when the spec is empty,
 * and otherwise Fixed, GroupThousands or its own zero padding. The parsers share one template and
 * report bad input as an empty optional. No state is kept between calls.
 */
#include "engine/core/Format.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace engine {

namespace {

// A comma goes in wherever the count of integer digits still to come is a multiple of three, so
// "-1234567.89" becomes "-1,234,567.89".
std::string GroupThousands(const std::string& digits) {
    // digits may carry a sign and a fraction: group only the integer part.
    size_t start = (!digits.empty() && digits[0] == '-') ? 1 : 0;
    size_t dot = digits.find('.');
    size_t end = dot == std::string::npos ? digits.size() : dot;
    std::string out = digits.substr(0, start);
    for (size_t i = start; i < end; ++i) {
        out += digits[i];
        size_t left = end - i - 1;
        if (left > 0 && left % 3 == 0) out += ',';
    }
    out += digits.substr(end);
    return out;
}

std::string Fixed(double v, int decimals) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);  // "C" numeric locale is never changed
    return buf;
}

// The first letter of the spec picks the style in either case, and the number after it is a
// minimum digit count for D but a decimal count for F, N and P. Text arguments ignore the spec.
std::string ApplyFormat(const FormatArg& a, std::string_view spec) {
    if (spec.empty()) {
        switch (a.kind) {
            case FormatArg::Kind::Int: return ToText(a.i);
            // Narrowing back to float matters: 0.1f held as a double would print as
            // 0.10000000149011612 instead of 0.1.
            case FormatArg::Kind::Float: return a.isSingle ? ToText(static_cast<float>(a.f)) : ToText(a.f);
            case FormatArg::Kind::Text: return a.s;
        }
    }
    char kind = static_cast<char>(std::toupper(static_cast<unsigned char>(spec[0])));
    int width = 0;
    // Kept apart from width so that "F0" means no decimals while a bare "F" gets the default of
    // two.
    bool hasWidth = spec.size() > 1;
    if (hasWidth) {
        auto w = ParseInt(spec.substr(1));
        width = w ? *w : 0;
    }
    double value = a.kind == FormatArg::Kind::Int ? static_cast<double>(a.i) : a.f;
    if (a.kind == FormatArg::Kind::Text) return a.s;
    switch (kind) {
        case 'D': {
            // A floating argument loses its fraction here, rounding toward zero: 3.9 with "D2"
            // gives "03".
            int64_t iv = a.kind == FormatArg::Kind::Int ? a.i : static_cast<int64_t>(a.f);
            // Padding counts digits only and the sign is put back afterwards, so -5 with "D3"
            // gives "-005".
            std::string digits = ToText(iv < 0 ? -iv : iv);
            while (static_cast<int>(digits.size()) < width) digits.insert(digits.begin(), '0');
            return iv < 0 ? "-" + digits : digits;
        }
        case 'F': return Fixed(value, hasWidth ? width : 2);
        case 'N': return GroupThousands(Fixed(value, hasWidth ? width : 2));
        case 'P': return Fixed(value * 100.0, hasWidth ? width : 2) + " %";
        default: break;
    }
    // Custom patterns such as "0.00" or "00": count decimals and minimum integer digits.
    size_t dot = spec.find('.');
    int decimals = dot == std::string_view::npos ? 0 : static_cast<int>(spec.size() - dot - 1);
    int minInt = static_cast<int>(dot == std::string_view::npos ? spec.size() : dot);
    // Rounding comes before padding, so a carry counts as a digit. With "00.0", 3.14159 gives
    // "3.1" and then "03.1", while 9.96 gives "10.0" and needs no zero.
    std::string s = Fixed(value, decimals);
    bool neg = !s.empty() && s[0] == '-';
    // The sign comes off so that zeros land behind it: -3.14159 with "00.0" gives "-03.1".
    if (neg) s.erase(0, 1);
    size_t intLen = s.find('.') == std::string::npos ? s.size() : s.find('.');
    while (static_cast<int>(intLen) < minInt) {
        s.insert(s.begin(), '0');
        ++intLen;
    }
    return neg ? "-" + s : s;
}

}  // namespace

std::string FormatList(std::string_view pattern, const std::vector<FormatArg>& args) {
    std::string out;
    out.reserve(pattern.size() + 16);
    for (size_t i = 0; i < pattern.size(); ++i) {
        char ch = pattern[i];
        if (ch == '{') {
            if (i + 1 < pattern.size() && pattern[i + 1] == '{') {
                out += '{';
                ++i;
                continue;
            }
            // The first closing brace ends the placeholder, so "{0}}}" prints the argument
            // followed by one literal brace.
            size_t close = pattern.find('}', i);
            if (close == std::string_view::npos) {
                // With no closing brace left, the rest of the pattern is copied as it stands.
                out.append(pattern.substr(i));
                break;
            }
            std::string_view inner = pattern.substr(i + 1, close - i - 1);
            std::string_view spec;
            size_t colon = inner.find(':');
            if (colon != std::string_view::npos) {
                spec = inner.substr(colon + 1);
                inner = inner.substr(0, colon);
            }
            auto idx = ParseInt(inner);
            if (idx && *idx >= 0 && static_cast<size_t>(*idx) < args.size()) {
                out += ApplyFormat(args[static_cast<size_t>(*idx)], spec);
            } else {
                out.append(pattern.substr(i, close - i + 1));  // unknown placeholder stays visible
            }
            i = close;
        } else if (ch == '}' && i + 1 < pattern.size() && pattern[i + 1] == '}') {
            out += '}';
            ++i;
        } else {
            out += ch;
        }
    }
    return out;
}

std::string ToText(float v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    char buf[48];
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general);
    // to_chars writes no terminating zero, so the end pointer it returns sets the length.
    std::string s(buf, r.ptr);
    return s;
}

std::string ToText(double v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    char buf[48];
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general);
    return std::string(buf, r.ptr);
}

std::string ToText(int64_t v) {
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

// The result is a view into the caller's characters and must not outlive them.
std::string_view Trim(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return s.substr(b, e - b);
}

namespace {
template <typename T> std::optional<T> ParseWhole(std::string_view text) {
    text = Trim(text);
    // from_chars does not accept a leading plus sign, so it is dropped first.
    if (!text.empty() && text[0] == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    T v{};
    auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    // Checking the end pointer rejects trailing characters such as "12abc"; the error code covers
    // text that is no number and values out of range for T.
    if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return std::nullopt;
    return v;
}
}  // namespace

std::optional<int> ParseInt(std::string_view text) { return ParseWhole<int>(text); }
std::optional<int64_t> ParseInt64(std::string_view text) { return ParseWhole<int64_t>(text); }
std::optional<float> ParseFloat(std::string_view text) { return ParseWhole<float>(text); }
std::optional<double> ParseDouble(std::string_view text) { return ParseWhole<double>(text); }

// Without skipEmpty, "a,,b" gives three parts, a trailing separator adds an empty last part, and
// empty input gives one empty string.
std::vector<std::string> Split(std::string_view s, char sep, bool skipEmpty) {
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        size_t p = s.find(sep, start);
        std::string_view part = s.substr(start, p == std::string_view::npos ? std::string_view::npos : p - start);
        if (!skipEmpty || !part.empty()) out.emplace_back(part);
        if (p == std::string_view::npos) break;
        start = p + 1;
    }
    return out;
}

std::string Join(const std::vector<std::string>& parts, std::string_view sep) {
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i) out += sep;
        out += parts[i];
    }
    return out;
}

bool StartsWith(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }
bool EndsWith(std::string_view s, std::string_view x) {
    // The size test must come first, since the unsigned subtraction would wrap for a shorter s.
    return s.size() >= x.size() && s.substr(s.size() - x.size()) == x;
}
std::string ToLower(std::string_view s) {
    std::string o(s);
    for (auto& c : o) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return o;
}
std::string ToUpper(std::string_view s) {
    std::string o(s);
    for (auto& c : o) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return o;
}
std::string ReplaceAll(std::string s, std::string_view from, std::string_view to) {
    // An empty search text matches at every position, so the loop below would not end.
    if (from.empty()) return s;
    size_t pos = 0;
    while ((pos = s.find(from, pos)) != std::string::npos) {
        s.replace(pos, from.size(), to);
        // Stepping past the inserted text keeps it from being searched again, so replacing "a"
        // with "aa" terminates.
        pos += to.size();
    }
    return s;
}

}  // namespace engine
