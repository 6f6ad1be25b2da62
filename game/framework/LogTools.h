#pragma once
// Tagged log lines with the frame number and optional colour markup, written
// to the engine log. Info lines obey isEnable; errors and warnings always go out.
//
//   LogTools::LogGreen("Http", "reply", 200);  ->  "<color=#00FF00> [1532] Http reply 200   </color>"

#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Format.h"

namespace game {

class LogTools {
public:
    // One message part: any value the engine formats, or none (empty text).
    struct Part {
        std::string text;
        Part(std::nullptr_t) {}                                                     // NOLINT
        template <typename T> Part(const T& v) : text(engine::Format("{0}", v)) {}  // NOLINT
    };
    struct Color {
        float r = 0, g = 0, b = 0, a = 0;
    };

    static inline bool isEnable = true;
    static inline bool isShowFrameNumber = true;

    // Tags are text; the constraint keeps Log(0, 1, 0, 1, "tag") on the colour form.
    template <typename Tag, typename... P, std::enable_if_t<!std::is_arithmetic_v<Tag>, int> = 0>
    static void Log(const Tag& tag, const P&... parts) {
        WriteInfo({}, tag, {Part(parts)...});
    }
    template <typename... P>
    static void Log(float r, float g, float b, float a, std::string_view tag, const P&... parts) {
        WriteInfo({r, g, b, a}, tag, {Part(parts)...});
    }
    template <typename... P> static void LogGreen(std::string_view tag, const P&... parts) {
        WriteInfo({0, 1, 0, 1}, tag, {Part(parts)...});
    }
    template <typename... P> static void LogCyan(std::string_view tag, const P&... parts) {
        WriteInfo({0, 1, 1, 1}, tag, {Part(parts)...});
    }
    template <typename... P> static void LogMagenta(std::string_view tag, const P&... parts) {
        WriteInfo({1, 0, 1, 1}, tag, {Part(parts)...});
    }
    template <typename... P> static void LogYellow(std::string_view tag, const P&... parts) {
        WriteInfo({1, 0.92156863f, 0.015686275f, 1}, tag, {Part(parts)...});
    }
    template <typename Tag, typename... P, std::enable_if_t<!std::is_arithmetic_v<Tag>, int> = 0>
    static void LogError(const Tag& tag, const P&... parts) {
        WriteError({}, tag, {Part(parts)...});
    }
    template <typename... P>
    static void LogError(float r, float g, float b, float a, std::string_view tag, const P&... parts) {
        WriteError({r, g, b, a}, tag, {Part(parts)...});
    }
    template <typename... P> static void LogWarning(std::string_view tag, const P&... parts) {
        WriteWarning(tag, {Part(parts)...});
    }

    // The prefix of the last info or error line (warnings reuse it).
    static std::string additionLogInfo();
    // "RRGGBB" in upper case, alpha ignored.
    static std::string ToHex(const Color& c);

    // Tests only: back to the start-up state.
    static void ResetForTests();

private:
    static void WriteInfo(const Color& c, std::string_view tag, const std::vector<Part>& parts);
    static void WriteError(const Color& c, std::string_view tag, const std::vector<Part>& parts);
    static void WriteWarning(std::string_view tag, const std::vector<Part>& parts);
};

}  // namespace game
