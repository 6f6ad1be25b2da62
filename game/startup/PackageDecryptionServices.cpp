/*
 * Tells the package system how to read a bundle, by a fixed offset or a decrypting stream, and
 * whether a file ships inside the app.
 */
#include "game/startup/PackageDecryptionServices.h"

#include <stdexcept>

#include "engine/assets/AssetPackages.h"
#include "game/startup/AndroidAssetQuery.h"
#include "game/startup/BundleDecryptStream.h"

namespace game {

uint64_t PackageDecryptionServices::LoadFromFileOffset(const engine::DecryptFileInfo&) { return kFileOffset; }

std::string PackageDecryptionServices::LoadFromMemory(const engine::DecryptFileInfo& info) {
    throw std::logic_error("loading bundle " + info.BundleName + " from memory is not implemented");
}

std::unique_ptr<engine::FileStream> PackageDecryptionServices::LoadFromStream(const engine::DecryptFileInfo& info) {
    return std::make_unique<BundleDecryptStream>(info.FileLoadPath, engine::FileMode::Open);
}

uint32_t PackageDecryptionServices::GetManagedReadBufferSize() { return kReadBufferSize; }

bool StreamingAssetsQueryServices::QueryStreamingAssets(const std::string&, const std::string& fileName) {
    // The package name plays no part: with a built-in folder "b", the file "x.bundle" is looked up
    // as "b/x.bundle" whichever package asks.
    return AndroidAssetQuery::IsAssetInPackage(engine::AssetPackages::Settings().builtinFolderName + "/" + fileName);
}

}  // namespace game
