#pragma once
// A package the app ships, opened from its built-in copy when the hot update is
// off (no content host), so its screens work without the host. When it is
// ready the package-ready event (165) names it, as after an update.

#include <optional>
#include <string>

namespace game {

class ShippedPackage {
public:
    // Nothing when the hot update is on (its queue opens the package and falls
    // back to the built-in copy). Otherwise opens it once and tells whether it
    // is open now (an opening completes in a later frame).
    static std::optional<bool> EnsureOpened(const std::string& packageName);
};

}  // namespace game
