#include "game/startup/HotUpdateHost.h"

#include "engine/assets/PackageManifest.h"
#include "engine/core/Log.h"
#include "game/data/ConfigRegistry.h"
#include "game/startup/GameServiceConfig.h"

namespace game::HotUpdateHost {

namespace {
std::string WithoutOuterSlashes(std::string path) {
    if (!path.empty() && path.front() == '/') path.erase(0, 1);
    if (!path.empty() && path.back() == '/') path.pop_back();
    return path;
}
}  // namespace

bool IsFolderOnHost(const std::string& path) { return engine::PackagePaths::IsSafeRelative(WithoutOuterSlashes(path)); }

std::string ResourceBaseUrl() {
    const GameServiceConfig* config = GameServiceConfig::Current();
    std::string host = config && config->hotUpdateAssetsConfig ? config->hotUpdateAssetsConfig->contentHost : "";
    while (!host.empty() && host.back() == '/') host.pop_back();
    std::string folder;
    const std::string& requested = ConfigRegistry::GetABTestConfig()->ChangeHotUpdateAssetsRequestUrl;
    if (requested.size() > 1) {
        if (IsFolderOnHost(requested)) folder = "/" + WithoutOuterSlashes(requested);
        else
            engine::Log::Warning("热更新日志: ChangeHotUpdateAssetsRequestUrl \"" + requested +
                                 "\" is not a folder on the content host; ignored");
    }
    if (folder.empty())
        folder = GameServiceConfig::GetRunEnvironment() == ServerEnvironment::productionEnvironment ? kReleaseFolder
                                                                                                    : kTestFolder;
    return host + folder;
}

}  // namespace game::HotUpdateHost
