#pragma once
// One queued package update: the package and the version folder it is fetched from.

#include <string>

namespace game {

struct HotUpdatePackageConfig {
    std::string packageName;
    std::string packgeDescription;  // spelled so on purpose: the record's own name; the game never sets it
    std::string version;

    // "name : description : version " - the package text of every hot-update log line.
    std::string ToString() const { return packageName + " : " + packgeDescription + " : " + version + " "; }
    bool operator==(const HotUpdatePackageConfig&) const = default;
};

}  // namespace game
