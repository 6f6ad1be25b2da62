/*
 * Writes durations and numbers as text, reads numbers and flags back from text, and samples
 * quadratic curves. The integer and real parsers share one pattern: trim blanks, take off a
 * leading sign, then demand that the rest be used up to its last character, reporting success as a
 * bool. ParseIntOr and ParseLongOr sit on ParseSigned and turn a failure into the default, with a
 * warning unless the text was blank.
 */
#include "game/framework/FormatUtils.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/core/Format.h"
#include "platform/device/EditorDeviceInfo.h"

namespace game {

namespace {

// At least two digits: a leading "0" below 10.
std::string Pad2(int v) {
    std::string s = std::to_string(v);
    return v < 10 ? "0" + s : s;
}

// A fixed set, whereas std::isspace depends on the C locale and is undefined for negative char
// values.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

}  // namespace

std::string FormatUtils::FormatDuration(int s) {
    // The remainder below an hour is dropped: 90100 s gives "1d 1h".
    if (s >= 86400) return std::to_string(s / 86400) + "d " + std::to_string((s % 86400) / 3600) + "h";
    if (s < 3600) return Pad2(s / 60) + ":" + Pad2(s % 60);
    const int h = s / 3600;
    const int m = (s - 3600 * h) / 60;
    return Pad2(h) + ":" + Pad2(m) + ":" + Pad2(s - 3600 * h - 60 * m);
}

std::string FormatUtils::FormatMinutesShort(int m) {
    // 60 stays "60m"; hours start at 61, which gives "1h1m".
    if (m < 61) return std::to_string(m) + "m";
    std::string out;
    if (m >= 1440) {
        const int a = m % 1440;
        const int h = a / 60;
        const int r = a - 60 * h;
        out = std::to_string(m / 1440) + "d";
        // Zero parts are left out: 1450 gives "1d10m" and 2880 gives "2d".
        if (a >= 60) out += std::to_string(h) + "h";
        if (r != 0) out += std::to_string(r) + "m";
        return out;
    }
    const int h = m / 60;
    const int r = m - 60 * h;
    out = std::to_string(h) + "h";
    if (r != 0) out += std::to_string(r) + "m";
    return out;
}

std::string FormatUtils::FormatHoursMinutes(int s) {
    const int h = s / 3600;
    std::string out;
    if (s >= 3600) out = std::to_string(h) + "H";
    const int rest = s - 3600 * h;
    if (rest >= 60) out += std::to_string(rest / 60) + "m";
    return out;
}

std::string FormatUtils::FormatMinutesSeconds(int s) {
    return std::to_string(s / 60) + "m" + std::to_string(s % 60) + "s";
}

bool FormatUtils::ParseSigned(std::string_view text, int64_t& out) {
    text = TrimBlanks(text);
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    // One sign has been used up by now, so "+-5" fails here, as does a sign alone.
    if (text.empty() || text[0] < '0' || text[0] > '9') return false;
    uint64_t magnitude = 0;
    auto r = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return false;
    // The negative range reaches one further: 9223372036854775808 passes only with a minus.
    const uint64_t limit = negative ? static_cast<uint64_t>(std::numeric_limits<int64_t>::max()) + 1
                                    : static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
    if (magnitude > limit) return false;
    // Negated while still unsigned, because 2^63 has no positive int64_t; 0 - 2^63 wraps to 2^63,
    // which converts to the int64_t minimum.
    out = negative ? static_cast<int64_t>(0 - magnitude) : static_cast<int64_t>(magnitude);
    return true;
}

bool FormatUtils::ParseUnsigned(std::string_view text, uint64_t& out) {
    text = TrimBlanks(text);
    if (!text.empty() && text[0] == '+') text.remove_prefix(1);
    if (text.empty() || text[0] < '0' || text[0] > '9') return false;
    // Writes straight into out, so "12x" returns false yet leaves 12 there; use out only on
    // success.
    auto r = std::from_chars(text.data(), text.data() + text.size(), out);
    return r.ec == std::errc() && r.ptr == text.data() + text.size();
}

bool FormatUtils::ParseReal(std::string_view text, double& out) {
    text = TrimBlanks(text);
    // from_chars takes a minus but no plus, so one plus is removed first; the next test refuses
    // "++1".
    if (!text.empty() && text[0] == '+') text.remove_prefix(1);
    if (text.empty() || text[0] == '+') return false;
    auto r = std::from_chars(text.data(), text.data() + text.size(), out, std::chars_format::general);
    return r.ec == std::errc() && r.ptr == text.data() + text.size();
}

bool FormatUtils::ParseBool(std::string_view text, bool& out) {
    text = TrimBlanks(text);
    std::string lower = engine::ToLower(text);
    if (lower == "true") {
        out = true;
        return true;
    }
    if (lower == "false") {
        out = false;
        return true;
    }
    return false;
}

int FormatUtils::ParseIntOr(std::string_view text, int defaultValue) {
    int64_t v;
    // Read as 64 bits first, so 3000000000 is seen as out of range and gives the default instead
    // of wrapping.
    if (ParseSigned(text, v) && v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
        return static_cast<int>(v);
    if (!TrimBlanks(text).empty())
        engine::Log::Warning(
            engine::Format("ParseIntOr: \"{0}\" is not a 32-bit integer, using {1}", text, defaultValue));
    return defaultValue;
}

int64_t FormatUtils::ParseLongOr(std::string_view text, int64_t defaultValue) {
    int64_t v;
    if (ParseSigned(text, v)) return v;
    if (!TrimBlanks(text).empty())
        engine::Log::Warning(
            engine::Format("ParseLongOr: \"{0}\" is not a 64-bit integer, using {1}", text, defaultValue));
    return defaultValue;
}

std::string FormatUtils::GetDeviceUniqueId() { return platform::EditorDeviceInfo::MachineDeviceId(); }

std::string FormatUtils::ToText(float v) { return engine::ToText(v); }
std::string FormatUtils::ToText(double v) { return engine::ToText(v); }

engine::Vector3 FormatUtils::QuadraticBezier(float t, engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2) {
    const float u = 1.0f - t;
    // The weights add up to 1: t = 0 gives p0, t = 1 gives p2, and t = 0.5 weighs the points 0.25,
    // 0.5 and 0.25.
    const float a = u * u, b = 2.0f * u * t, c = t * t;
    return {a * p0.x + b * p1.x + c * p2.x, a * p0.y + b * p1.y + c * p2.y, a * p0.z + b * p1.z + c * p2.z};
}

std::vector<engine::Vector3> FormatUtils::SampleCurvePoints(int n, engine::Vector3 p0, engine::Vector3 p1,
                                                            engine::Vector3 p2) {
    std::vector<engine::Vector3> out;
    // Must come before the cast below, which would turn a negative n into a huge size.
    if (n < 1) return out;
    out.reserve(static_cast<size_t>(n));
    for (int k = 1; k <= n; ++k)
        out.push_back(QuadraticBezier(static_cast<float>(k) / static_cast<float>(n), p0, p1, p2));
    return out;
}

std::string FormatUtils::GeneralNumber(double v) {
    // %G would print these values as "NAN" and "INF", so they are handled before it.
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.15G", v);
    std::string out = buf;
    // Whatever the C locale says, the decimal point is a dot.
    for (char& c : out)
        if (c == ',') c = '.';
    // %G keeps the sign of a negative zero.
    if (out == "-0") out = "0";
    return out;
}

}  // namespace game
