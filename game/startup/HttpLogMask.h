#pragma once
// The one writer of request and reply text for the logs. Identity members
// ("uid", "userid", "user_id", "mid", "deviceId", "advertisingId" in any case
// and spelling, and the user record's "id") are masked wherever they sit, in
// objects inside lists too, with every value below them; the identity values
// the caller knows (this device's id, the user id) are masked in any text,
// free text and bodies that are not JSON included; "uid=..." and the like are
// masked in free text. Each body is cut after a cap: "… (N bytes)" then says
// how long it was. Safe on any thread.

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/framework/JsonNode.h"

namespace game {

class HttpLogMask {
public:
    static constexpr size_t kDefaultCapBytes = 4096;

    explicit HttpLogMask(std::vector<std::string> identityValues = {}, size_t capBytes = kDefaultCapBytes);

    // Any text: read as JSON when it is JSON, masked as free text otherwise.
    std::string Text(std::string_view text) const;
    // A parsed value; originalBytes is the size of the text it came from (0: unknown).
    std::string Node(const JsonNode& node, size_t originalBytes = 0) const;
    std::string Headers(const std::vector<std::pair<std::string, std::string>>& headers) const;

    // "<masked:N>" for a value of N bytes; empty stays empty.
    static std::string MaskValue(std::string_view value);
    static bool IsIdentityName(std::string_view name);

    size_t capBytes() const { return m_cap; }

private:
    std::string FreeText(std::string_view text) const;
    std::string Cap(std::string text, size_t originalBytes) const;

    std::vector<std::string> m_values;
    size_t m_cap;
};

}  // namespace game
