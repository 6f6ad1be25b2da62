/*
 * Puts each scripted operation through a failure check and a journal entry before answering.
 * Version code and country come from this class's own fields, most other answers from
 * EditorDeviceInfo. Advertising-id lookups end at once, or queue up in late mode until
 * FinishAdvertisingIdLookup ends them, oldest first.
 */
#include "platform/device/ScriptedDeviceInfo.h"

namespace platform {

// Names are matched exactly and are the bridge's, not the methods': "getGaid" makes
// GetAdvertisingId fail. An unknown name is stored but has no effect.
void ScriptedDeviceInfo::SetFailing(const std::string& operation, bool failing) {
    if (failing) m_failing.insert(operation);
    else m_failing.erase(operation);
}

void ScriptedDeviceInfo::Call(const char* operation) {
    // Checked before journaling, so a failed call leaves no entry.
    if (m_failing.count(operation))
        throw ServiceError(std::string("device bridge: ") + operation + " failed (scripted)");
    m_journal.Add({"Call", operation, {}, {}});
}

int64_t ScriptedDeviceInfo::GetVersionCode() {
    Call("versionCode");
    return m_versionCode;
}
std::string ScriptedDeviceInfo::GetCountryCode() {
    Call("CountryCode");
    return m_country;
}
std::string ScriptedDeviceInfo::GetDeviceModel() {
    Call("DeviceModel");
    return EditorDeviceInfo::GetDeviceModel();
}
std::string ScriptedDeviceInfo::GetOSVersion() {
    Call("OSTypeVersion");
    return EditorDeviceInfo::GetOSVersion();
}
void ScriptedDeviceInfo::Init(bool flag) {
    Call("Init");
    EditorDeviceInfo::Init(flag);
}
int ScriptedDeviceInfo::GetTimeZone() {
    Call("TimeZone");
    return EditorDeviceInfo::GetTimeZone();
}
std::string ScriptedDeviceInfo::GetDeviceId() {
    Call("DeviceId");
    return EditorDeviceInfo::GetDeviceId();
}
std::string ScriptedDeviceInfo::GetAdvertisingId() {
    Call("getGaid");
    return EditorDeviceInfo::GetAdvertisingId();
}
void ScriptedDeviceInfo::ReportAdRevenue(double revenue) {
    // Repeats the check from Call because this entry also carries the revenue, which Call has no
    // way to pass.
    if (m_failing.count("ReportAdRevenue")) throw ServiceError("device bridge: ReportAdRevenue failed (scripted)");
    m_journal.Add({"Call", "ReportAdRevenue", {}, revenue});
}
bool ScriptedDeviceInfo::OpenStorePage() {
    Call("openStore");
    return true;
}

void ScriptedDeviceInfo::InitAdvertisingId(AdvertisingIdCallback callback) {
    // When this throws, the callback is neither run nor queued.
    Call("initGaidThread");
    if (!m_late) {
        if (callback) callback(true);
        return;
    }
    // An empty callback is queued as well and takes one FinishAdvertisingIdLookup to clear.
    m_lookups.push_back(std::move(callback));
}

bool ScriptedDeviceInfo::FinishAdvertisingIdLookup(bool succeeded) {
    if (m_lookups.empty()) return false;
    // Taken out of the queue before it runs, so the callback may itself start or finish a lookup
    // without upsetting the vector.
    auto callback = std::move(m_lookups.front());
    m_lookups.erase(m_lookups.begin());
    if (callback) callback(succeeded);
    return true;
}

}  // namespace platform
