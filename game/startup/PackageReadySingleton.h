#pragma once
// Base of the managers whose content lives in an asset package of its own and
// who must know when that package is ready:
//
//   class PearlRushManager : public PackageReadySingleton<PearlRushManager> { ... packageName = "PearlRush"; };
//
// Ready when event 165 names the package, or when CheckPackageVersion finds it
// installed, fully downloaded and at the asked version (and not ready again
// whenever that check says otherwise).

#include <string>

#include "game/framework/LogTools.h"
#include "game/framework/Singleton.h"
#include "game/framework/UIEventDispatcher.h"
#include "game/framework/UIEventIds.h"
#include "game/startup/HotUpdateAssetsManager.h"
#include "game/startup/HotUpdatePackageConfig.h"

namespace game {

template <typename T> class PackageReadySingleton : public Singleton<T> {
public:
    bool HotUpdateIsReady = false;
    std::string packageName;  // set by the derived manager

    // The start-up owner calls this once after the first use.
    void OnSingletonInit() override {
        Singleton<T>::OnSingletonInit();
        if (m_listening) return;
        m_listening = true;
        m_handler = UIEventHandler([this](UIEventArgs& args) { OnPackageUpdateSuccess(args); });
        UIEventDispatcher::Instance().AddListener(UIEventIds::OnEachPackageUpdateSuccess, m_handler);
    }

    virtual void OnPackageUpdateSuccess(UIEventArgs& args) {
        if (!args.param.template Is<HotUpdatePackageConfig>(0)) return;
        const auto& package = args.param.template Get<HotUpdatePackageConfig>(0);
        if (package.packageName != packageName) return;
        HotUpdateIsReady = true;
        UIEventDispatcher::Instance().Dispatch(UIEventIds::RefreshMainActivity, EventArgs::None());
        LogTools::LogGreen("OnEachPackageUpdateSuccess", package.ToString());
    }

    void RequestPackageUpdate(const std::string& version) {
        if (!HotUpdateIsReady) HotUpdateAssetsManager::Instance().AddUpdateQueue(packageName, version);
    }

    void CheckPackageVersion(const std::string& version) {
        RequestPackageUpdate(version);
        HotUpdateIsReady = HotUpdateAssetsManager::Instance().CheckHotUpdateAssetsVersion(packageName, version);
    }

    ~PackageReadySingleton() override {
        if (m_listening && UIEventDispatcher::HasInstance())
            UIEventDispatcher::Instance().RemoveListener(UIEventIds::OnEachPackageUpdateSuccess, m_handler);
    }

protected:
    PackageReadySingleton() = default;

private:
    UIEventHandler m_handler;
    bool m_listening = false;
};

}  // namespace game
