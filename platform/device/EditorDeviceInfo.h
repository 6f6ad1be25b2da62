/*
 * Implements the whole device interface with constants and empty bodies, apart from the device id,
 * which is computed from the machine. DesktopDeviceInfo uses MachineDeviceId as its default id
 * too. ScriptedDeviceInfo derives from this class and passes several of its answers on, so
 * changing a constant here can change what scripted runs see.
 */
#pragma once
// The stand-in device for running without one: fixed answers, commands ignored.

#include "platform/device/IDeviceCommonInfo.h"

namespace platform {

// Overrides every pure virtual of the interface, so it can be created as it is and a subclass
// replaces only what it needs.
class EditorDeviceInfo : public IDeviceCommonInfo {
public:
    static constexpr const char* kSavedUserName = "q7m2x9k4c1v8b3n6z5w0r2tcom.grelby.bubbleshooter";
    static constexpr const char* kAdvertisingId = "5d0c3e9a7b214f68a1c2e4b6d8f0a3c5";

    int64_t GetVersionCode() override { return 0; }
    std::string GetCountryCode() override { return "US"; }
    void Reserved() override {}
    std::string GetSavedUserName() override { return kSavedUserName; }
    std::string GetDeviceModel() override { return "Black001"; }
    void InitAdvertisingId(AdvertisingIdCallback callback) override {
        // Runs before InitAdvertisingId returns, so the caller's state must be ready by then;
        // calling an empty std::function would throw.
        if (callback) callback(true);
    }
    std::string GetOSVersion() override { return "11.2"; }
    void CancelVibrate() override {}
    void Init(bool) override {}
    void Vibrate(int64_t, int) override {}
    int GetReservedNumber() override { return 0; }
    void ReportSearch() override {}
    void ReportPaymentInfo() override {}
    // Returns like any other call, so the code after a Quit keeps running here.
    void Quit() override {}
    std::string GetOSType() override { return "iOS"; }
    bool CanRequestAds() override { return true; }
    void Share(const ShareContent&) override {}
    std::string GetDeviceKind() override { return "iPhone"; }
    int GetTimeZone() override { return 8; }
    std::string GetCarrier() override { return {}; }
    void ReportCompleteRegister() override {}
    std::string GetDeviceId() override;
    std::string GetAdvertisingId() override { return kAdvertisingId; }
    void ReportAdRevenue(double) override {}
    std::string GetNetHelperName() override { return "Without_NetHelper"; }
    std::string GetLocalGroup() override { return "0"; }
    bool OpenStorePage() override;
    void ShowToast(const std::string&) override {}

    // A stable id of this machine: 16 hexadecimal digits from /etc/machine-id
    // (or the host name), the same on every run.
    static std::string MachineDeviceId();
};

}  // namespace platform
