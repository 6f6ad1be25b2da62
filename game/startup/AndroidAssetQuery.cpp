/*
 * Asks a replaceable check about each new path and keeps the answer in a map that later calls read
 * first. The default check queries the resource system under a private asset type, whose loader
 * has to be registered before the first query.
 */
#include "game/startup/AndroidAssetQuery.h"

#include <memory>

#include "engine/assets/Resources.h"

namespace game {

namespace {
// A file of the package exactly as named: no extension is added.
class PackageFile : public engine::Asset {};

void EnsurePackageFileType() {
    static bool done = false;
    if (done) return;
    done = true;
    engine::Resources::RegisterLoader<PackageFile>(
        {""}, [](const std::string&, const std::string&) { return std::make_shared<PackageFile>(); });
}
}  // namespace

std::unordered_map<std::string, bool>& AndroidAssetQuery::Cache() {
    // Never freed, so it stays usable while other statics are destroyed at exit.
    static auto* cache = [] {
        auto* m = new std::unordered_map<std::string, bool>();
        m->reserve(1000);
        return m;
    }();
    return *cache;
}

AndroidAssetQuery::CheckAssetExist& AndroidAssetQuery::Check() {
    static auto* check = new CheckAssetExist(&AndroidAssetQuery::CheckBuiltInAssets);
    return *check;
}

bool AndroidAssetQuery::CheckBuiltInAssets(const std::string& path) {
    EnsurePackageFileType();
    return engine::Resources::Exists<PackageFile>(path);
}

bool AndroidAssetQuery::IsAssetInPackage(const std::string& filePath) {
    auto& cache = Cache();
    if (auto it = cache.find(filePath); it != cache.end()) return it->second;
    // A "no" is cached too: a file that appears later stays missing for this path.
    bool found = Check() ? Check()(filePath) : false;
    cache.emplace(filePath, found);
    return found;
}

void AndroidAssetQuery::SetCheckAssetExist(CheckAssetExist check) {
    // Answers already cached stay; the new check sees only paths not asked before.
    Check() = check ? std::move(check) : CheckAssetExist(&AndroidAssetQuery::CheckBuiltInAssets);
}

void AndroidAssetQuery::ResetForTests() {
    Cache().clear();
    SetCheckAssetExist(nullptr);
}

}  // namespace game
