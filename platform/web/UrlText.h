#pragma once
// Address text helpers: percent-encoding of query values and the checks an
// address passes before it leaves the game.

#include <string>
#include <string_view>

namespace platform {

class UrlText {
public:
    // Every byte outside the unreserved set (letters, digits, "-._~") as %XX;
    // UTF-8 text is encoded byte by byte.
    static std::string PercentEncode(std::string_view value);
    // The scheme in lower case ("https"), or empty when the text has none.
    static std::string Scheme(std::string_view url);
    // No spaces, control characters or bytes that a launcher could read as an
    // option ("-" first) or a second argument.
    static bool IsPlainAddress(std::string_view url);
};

}  // namespace platform
