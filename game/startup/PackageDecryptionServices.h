#pragma once
// The services the game hands the package system: how its bundles are read
// (by how each was packed) and whether the app itself ships a package file.

#include <memory>
#include <string>

#include "engine/assets/PackageOperations.h"

namespace game {

class PackageDecryptionServices : public engine::IDecryptionServices {
public:
    static constexpr uint64_t kFileOffset = 32;
    static constexpr uint32_t kReadBufferSize = 1024;

    // The data of an offset bundle begins 32 bytes into the file.
    uint64_t LoadFromFileOffset(const engine::DecryptFileInfo& info) override;
    // Not supported: throws std::logic_error.
    std::string LoadFromMemory(const engine::DecryptFileInfo& info) override;
    // A BundleDecryptStream over the existing file.
    std::unique_ptr<engine::FileStream> LoadFromStream(const engine::DecryptFileInfo& info) override;
    uint32_t GetManagedReadBufferSize() override;
};

class StreamingAssetsQueryServices : public engine::IQueryServices {
public:
    // Asks the app package for "<built-in folder>/<file name>".
    bool QueryStreamingAssets(const std::string& packageName, const std::string& fileName) override;
};

}  // namespace game
