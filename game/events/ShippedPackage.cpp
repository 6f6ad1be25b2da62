/*
 * Opens a package in offline mode and reports its state without blocking. EnsureOpened starts the
 * opening and returns at once; WaitFor then polls the operation through main-thread posts and
 * raises the ready event on success.
 */
#include "game/events/ShippedPackage.h"

#include <memory>

#include "engine/assets/AssetPackages.h"
#include "engine/core/Log.h"
#include "engine/run/MainThread.h"
#include "game/framework/UIEventDispatcher.h"
#include "game/framework/UIEventIds.h"
#include "game/startup/GameServiceConfig.h"
#include "game/startup/HotUpdatePackageConfig.h"
#include "game/startup/PackageDecryptionServices.h"

namespace game {

namespace {

// Reposts itself until the operation is done; the captured shared pointers keep the package and
// the operation alive between polls. A failed opening is logged and raises no event.
void WaitFor(std::shared_ptr<engine::AssetPackage> package, std::shared_ptr<engine::InitializationOperation> op) {
    if (!op->IsDone()) {
        engine::MainThread::Post([package, op] { WaitFor(package, op); });
        return;
    }
    if (op->Status != engine::EOperationStatus::Succeed) {
        engine::Log::Warning("ShippedPackage: " + package->PackageName() +
                             " cannot open its built-in copy: " + op->Error);
        return;
    }
    package->SetDownloadCompleted(true);
    HotUpdatePackageConfig config{package->PackageName(), "", package->GetPackageVersion()};
    engine::Log::Info("ShippedPackage: " + config.ToString() + "opened from the app's copy");
    UIEventDispatcher::Instance().Dispatch(UIEventIds::OnEachPackageUpdateSuccess, EventArgs::Of(config));
}

}  // namespace

std::optional<bool> ShippedPackage::EnsureOpened(const std::string& packageName) {
    const GameServiceConfig* c = GameServiceConfig::Current();
    // An empty result means the hot update handles the package, unlike false, which means not open
    // yet. A missing configuration counts as hot update off.
    if (c && c->hotUpdateAssetsConfig && c->hotUpdateAssetsConfig->useHotUpdateHostServer) return std::nullopt;
    // A package that already exists is never opened a second time; the answer is false while its
    // opening runs or if it failed.
    if (auto open = engine::AssetPackages::GetPackage(packageName))
        return open->InitializeStatus() == engine::EOperationStatus::Succeed;
    auto package = engine::AssetPackages::CreatePackage(packageName);
    if (!package) return false;
    engine::InitializeParameters params;
    params.playMode = engine::EPlayMode::OfflinePlayMode;
    params.decryptionServices = std::make_shared<PackageDecryptionServices>();
    WaitFor(package, package->InitializeAsync(params));
    // The opening has only just begun, so the caller learns of its end from the event or by asking
    // again.
    return false;
}

}  // namespace game
