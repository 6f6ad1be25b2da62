#pragma once
// Whether a file ships inside the app package, remembered per path (answers
// are never dropped; another spelling of a path is another entry). On the
// desktop the package is the built-in asset folders: the file must exist, as
// named, under one of the resource roots. Main thread only.

#include <functional>
#include <string>
#include <unordered_map>

namespace game {

class AndroidAssetQuery {
public:
    static bool IsAssetInPackage(const std::string& filePath);

    // The package side's "CheckAssetExist"; tests may swap it (nullptr restores it).
    using CheckAssetExist = std::function<bool(const std::string& path)>;
    static void SetCheckAssetExist(CheckAssetExist check);
    static bool CheckBuiltInAssets(const std::string& path);

    static size_t CachedCount() { return Cache().size(); }
    static void ResetForTests();

private:
    static std::unordered_map<std::string, bool>& Cache();
    static CheckAssetExist& Check();
};

}  // namespace game
