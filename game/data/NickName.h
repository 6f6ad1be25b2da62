#pragma once
// The player's nickname as it may be stored and shown to other players.

#include <cstddef>
#include <string>
#include <string_view>

namespace game {

struct NickName {
    static constexpr size_t kMaxLength = 16;  // characters
    // Trimmed, control characters and broken bytes dropped, at most kMaxLength characters.
    static std::string Clean(std::string_view typed);
};

}  // namespace game
