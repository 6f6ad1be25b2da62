#pragma once
// The hot-update settings of the game-service configuration: the master
// switch, the run mode of the package system and where and how packages are
// fetched (the content host over https, the key that signs their manifests).

#include <string>

#include "engine/assets/PackageOperations.h"

namespace game {

// EditorSimulateMode 0 (development only), OfflinePlayMode 1, HostPlayMode 2.
using EPlayMode = engine::EPlayMode;

struct HotUpdateAssetsConfig {
    bool useHotUpdateHostServer = false;  // master switch: without it nothing is queued or started
    EPlayMode PlayMode = EPlayMode::OfflinePlayMode;
    std::string testHotUpdateHostServer;  // not used by the update flow
    // Beyond the named settings:
    std::string contentHost;         // https:// base of the content delivery network; empty: none
    std::string manifestPublicKey;   // Base64 Ed25519 key that signs package manifests
    std::string caFile;              // TLS trust for the content host (PEM); empty: the system store
    int requestTimeoutSeconds = 60;  // the version query, the manifest and each file

    template <class V> void Fields(V& v) {
        v("useHotUpdateHostServer", useHotUpdateHostServer);
        v("PlayMode", PlayMode);
        v("testHotUpdateHostServer", testHotUpdateHostServer);
        v("contentHost", contentHost);
        v("manifestPublicKey", manifestPublicKey);
        v("caFile", caFile);
        v("requestTimeoutSeconds", requestTimeoutSeconds);
    }
};

}  // namespace game
