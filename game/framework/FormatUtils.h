#pragma once
// Short duration texts, tolerant number parsing, separated lists and
// quadratic curve sampling. Everything is locale-independent.

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Math.h"

namespace game {

class FormatUtils {
public:
    // "1d 0h" from a day up, "mm:ss" below an hour, "hh:mm:ss" otherwise.
    static std::string FormatDuration(int seconds);
    static std::string FormatSecondsText(int seconds) { return FormatDuration(seconds); }
    // Timed reward lengths: "60m", "1h1m", "1d2h30m".
    static std::string FormatMinutesShort(int minutes);
    // "2H2m"; seconds are never shown, so under a minute is the empty text.
    static std::string FormatHoursMinutes(int seconds);
    // "1m5s", unpadded.
    static std::string FormatMinutesSeconds(int seconds);

    // Integer text with blanks around and one sign allowed; otherwise the default.
    // A double in the invariant general format of 15 significant digits
    // (0.0125 -> "0.0125", 0.0125 * 100 -> "1.25", 1e-05 -> "1E-05", "NaN").
    static std::string GeneralNumber(double v);
    static int ParseIntOr(std::string_view text, int defaultValue);
    static int ParseIntOr(const char* text, int defaultValue) {
        return text ? ParseIntOr(std::string_view(text), defaultValue) : defaultValue;
    }
    static int64_t ParseLongOr(std::string_view text, int64_t defaultValue);
    static int64_t ParseLongOr(const char* text, int64_t defaultValue) {
        return text ? ParseLongOr(std::string_view(text), defaultValue) : defaultValue;
    }

    // The device's stable unique identifier.
    static std::string GetDeviceUniqueId();

    static engine::Vector3 QuadraticBezier(float t, engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2);
    // n points at t = 1/n .. 1: the start is left out, the last point is p2.
    static std::vector<engine::Vector3> SampleCurvePoints(int n, engine::Vector3 p0, engine::Vector3 p1,
                                                          engine::Vector3 p2);

    // Elements' texts joined; the separator goes only after a non-empty start.
    template <class T> static std::string JoinList(const std::vector<T>& list, std::string_view separator) {
        std::string out;
        for (const auto& e : list) {
            if (!out.empty()) out += separator;
            out += ToText(static_cast<const T&>(e));
        }
        return out;
    }

    // Pieces at every separator (empty pieces kept), each converted with ConvertOr.
    template <class T> static std::vector<T> SplitToList(std::string_view text, char separator) {
        std::vector<T> out;
        if (text.empty()) return out;
        size_t start = 0;
        while (true) {
            size_t p = text.find(separator, start);
            std::string_view piece =
                text.substr(start, p == std::string_view::npos ? std::string_view::npos : p - start);
            out.push_back(ConvertOr<T>(piece, T{}));
            if (p == std::string_view::npos) break;
            start = p + 1;
        }
        return out;
    }

    // The value's text converted to T; the default when that fails. An empty text
    // is the default for text results too.
    template <class T, class V> static T ConvertOr(const V& value, T defaultValue) {
        std::string text = ToText(value);
        T out{};
        if (TryConvertText(text, out)) return out;
        if constexpr (!std::is_same_v<T, std::string>) {
            if (!text.empty())
                engine::Log::Warning(
                    engine::Format("ConvertOr: \"{0}\" is not a valid {1}, using the default", text, KindName<T>()));
        }
        return defaultValue;
    }

    // Text to a value of T: bool, char, integers, float, double, enums (their
    // number) or text. False when the text does not read as T.
    template <class T> static bool TryConvertText(std::string_view text, T& out) {
        if constexpr (std::is_same_v<T, std::string>) {
            if (text.empty()) return false;
            out = std::string(text);
            return true;
        } else if constexpr (std::is_same_v<T, bool>) {
            return ParseBool(text, out);
        } else if constexpr (std::is_same_v<T, char>) {
            if (text.size() != 1) return false;
            out = text[0];
            return true;
        } else if constexpr (std::is_integral_v<T>) {
            if constexpr (std::is_signed_v<T>) {
                int64_t v;
                if (!ParseSigned(text, v) || v < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
                    v > static_cast<int64_t>(std::numeric_limits<T>::max()))
                    return false;
                out = static_cast<T>(v);
            } else {
                uint64_t v;
                if (!ParseUnsigned(text, v) || v > static_cast<uint64_t>(std::numeric_limits<T>::max())) return false;
                out = static_cast<T>(v);
            }
            return true;
        } else if constexpr (std::is_floating_point_v<T>) {
            double v;
            if (!ParseReal(text, v)) return false;
            out = static_cast<T>(v);
            return true;
        } else if constexpr (std::is_enum_v<T>) {
            std::underlying_type_t<T> u{};
            if (!TryConvertText(text, u)) return false;
            out = static_cast<T>(u);
            return true;
        } else {
            return false;
        }
    }

    // Text form of a value: integers and floats in invariant notation, flags as True/False.
    static std::string ToText(std::string_view s) { return std::string(s); }
    static std::string ToText(const std::string& s) { return s; }
    static std::string ToText(const char* s) { return s ? s : ""; }
    static std::string ToText(bool v) { return v ? "True" : "False"; }
    static std::string ToText(char c) { return std::string(1, c); }
    static std::string ToText(float v);
    static std::string ToText(double v);
    template <class T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>) static std::string
        ToText(T v) {
        return std::to_string(v);
    }
    template <class T>
    requires std::is_enum_v<T>
    static std::string ToText(T v) { return std::to_string(static_cast<std::underlying_type_t<T>>(v)); }
    template <class T> static std::string ToText(const T* p) { return p ? ToText(*p) : std::string(); }

    static bool ParseSigned(std::string_view text, int64_t& out);
    static bool ParseUnsigned(std::string_view text, uint64_t& out);
    static bool ParseReal(std::string_view text, double& out);
    static bool ParseBool(std::string_view text, bool& out);

private:
    template <class T> static const char* KindName() {
        if constexpr (std::is_same_v<T, bool>) return "flag";
        else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) return "integer";
        else if constexpr (std::is_floating_point_v<T>) return "number";
        else return "value";
    }
};

}  // namespace game
