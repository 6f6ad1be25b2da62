#pragma once
// Locale-independent text formatting with numbered placeholders:
// "{0}", "{1:D2}" (zero-padded integer), "{0:F2}" (fixed decimals),
// "{0:N0}" (thousands separators), "{{" and "}}" for braces.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

// One formatted argument: either an integer, a floating value or text.
struct FormatArg {
    enum class Kind { Int, Float, Text } kind = Kind::Text;
    int64_t i = 0;
    double f = 0;
    std::string s;
    bool isSingle = false;  // a float argument; printed with single precision

    FormatArg() = default;
    FormatArg(bool v) : kind(Kind::Text), s(v ? "True" : "False") {}  // NOLINT
    template <typename T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>, int> = 0> FormatArg(T v)
        : kind(Kind::Int), i(static_cast<int64_t>(v)) {}  // NOLINT
    template <typename T, std::enable_if_t<std::is_enum_v<T>, int> = 0> FormatArg(T v)
        : kind(Kind::Int), i(static_cast<int64_t>(v)) {}             // NOLINT
    FormatArg(float v) : kind(Kind::Float), f(v), isSingle(true) {}  // NOLINT
    FormatArg(double v) : kind(Kind::Float), f(v) {}                 // NOLINT
    FormatArg(const char* v) : kind(Kind::Text), s(v ? v : "") {}    // NOLINT
    FormatArg(char* v) : FormatArg(static_cast<const char*>(v)) {}   // NOLINT
    // Any other pointer would silently print as a bool.
    template <typename T> FormatArg(T* p) = delete;
    FormatArg(std::string v) : kind(Kind::Text), s(std::move(v)) {}  // NOLINT
    FormatArg(std::string_view v) : kind(Kind::Text), s(v) {}        // NOLINT
};

std::string FormatList(std::string_view pattern, const std::vector<FormatArg>& args);

template <typename... Args> std::string Format(std::string_view pattern, Args&&... args) {
    return FormatList(pattern, std::vector<FormatArg>{FormatArg(std::forward<Args>(args))...});
}

// Shortest text that reads back as the same value ("0.1", "2", "1E+20" style avoided: plain digits).
std::string ToText(float v);
std::string ToText(double v);
std::string ToText(int64_t v);
inline std::string ToText(int v) { return ToText(static_cast<int64_t>(v)); }

// Locale-independent parsing; the whole text (after trimming blanks) must be a number.
std::optional<int> ParseInt(std::string_view text);
std::optional<int64_t> ParseInt64(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);

std::string_view Trim(std::string_view s);
std::vector<std::string> Split(std::string_view s, char sep, bool skipEmpty = false);
std::string Join(const std::vector<std::string>& parts, std::string_view sep);
bool StartsWith(std::string_view s, std::string_view prefix);
bool EndsWith(std::string_view s, std::string_view suffix);
std::string ToLower(std::string_view s);
std::string ToUpper(std::string_view s);
std::string ReplaceAll(std::string s, std::string_view from, std::string_view to);

}  // namespace engine
