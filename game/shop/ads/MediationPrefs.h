#pragma once
// A typed view of stored settings for the ad frequency caps. Texts are written
// and read without the locale (a double is its shortest round-trip text).
// Every write saves the stored settings at once.

#include <any>
#include <cstdint>
#include <string>

#include "game/framework/MonoSingleton.h"

namespace game {

class MediationPrefs : public MonoSingleton<MediationPrefs> {
    ENGINE_COMPONENT(MediationPrefs)
public:
    static constexpr const char* kVideoCapTime = "video_cap_time";
    static constexpr const char* kVideoResetTime = "video_Reset_time";
    static constexpr const char* kInterCapTime = "inter_cap_time";
    static constexpr const char* kInterResetTime = "inter_reset_time";

    std::string VideoCapTime() const { return GetValue<std::string>(kVideoCapTime, ""); }
    void SetVideoCapTime(const std::string& v) { SetValue(kVideoCapTime, std::any(v)); }
    std::string VideoResetTime() const { return GetValue<std::string>(kVideoResetTime, ""); }
    void SetVideoResetTime(const std::string& v) { SetValue(kVideoResetTime, std::any(v)); }
    std::string InterCapTime() const { return GetValue<std::string>(kInterCapTime, ""); }
    void SetInterCapTime(const std::string& v) { SetValue(kInterCapTime, std::any(v)); }
    std::string InterResetTime() const { return GetValue<std::string>(kInterResetTime, ""); }
    void SetInterResetTime(const std::string& v) { SetValue(kInterResetTime, std::any(v)); }

    // By the default's type: int32 reads an integer; bool an integer equal to 1;
    // float a float; string, double and int64 a text (parsed back for the
    // numbers; unreadable: the default); any other type gives the default back;
    // no default gives nothing.
    static std::any GetValue(const std::string& key, const std::any& defaultValue);
    // The mirror: other types and an empty value are ignored.
    static void SetValue(const std::string& key, const std::any& value);

    template <class T> static T GetValue(const std::string& key, const T& defaultValue) {
        std::any v = GetValue(key, std::any(defaultValue));
        const T* t = std::any_cast<T>(&v);
        return t ? *t : defaultValue;
    }
};

}  // namespace game
