/*
 * Maps a std::any onto the settings store: the type held in the default (reading) or in the value
 * (writing) picks the stored form. The two chains of casts mirror each other, so a type added to
 * one needs the same form in the other, or a written value would not read back.
 */
#include "game/shop/ads/MediationPrefs.h"

#include <charconv>
#include <system_error>

#include "engine/storage/Settings.h"

namespace game {

namespace {
// No terminator is written, so the end comes from r.ptr. The shortest form of a double needs at
// most 24 characters, well inside the buffer.
std::string DoubleText(double v) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}
// The whole text must be the number: "12" passes; "", " 12" and "12x" fail. The last still writes
// 12 to out, so callers go by the result, not by out.
template <class T> bool Parse(const std::string& text, T& out) {
    auto r = std::from_chars(text.data(), text.data() + text.size(), out);
    return r.ec == std::errc() && r.ptr == text.data() + text.size();
}
}  // namespace

std::any MediationPrefs::GetValue(const std::string& key, const std::any& def) {
    using engine::Settings;
    if (!def.has_value()) return {};
    if (const auto* i = std::any_cast<int32_t>(&def)) return Settings::GetInt(key, *i);
    // A stored 2 reads as false.
    if (const auto* b = std::any_cast<bool>(&def)) return Settings::GetInt(key, *b ? 1 : 0) == 1;
    if (const auto* f = std::any_cast<float>(&def)) return Settings::GetFloat(key, *f);
    if (const auto* s = std::any_cast<std::string>(&def)) return Settings::GetString(key, *s);
    if (const auto* d = std::any_cast<double>(&def)) {
        double out = *d;
        return Parse(Settings::GetString(key, DoubleText(*d)), out) ? out : *d;
    }
    if (const auto* l = std::any_cast<int64_t>(&def)) {
        int64_t out = *l;
        return Parse(Settings::GetString(key, std::to_string(*l)), out) ? out : *l;
    }
    return def;
}

void MediationPrefs::SetValue(const std::string& key, const std::any& value) {
    using engine::Settings;
    if (!value.has_value()) return;
    if (const auto* i = std::any_cast<int32_t>(&value)) {
        Settings::SetInt(key, *i);
    } else if (const auto* b = std::any_cast<bool>(&value)) {
        Settings::SetInt(key, *b ? 1 : 0);
    } else if (const auto* f = std::any_cast<float>(&value)) {
        Settings::SetFloat(key, *f);
    } else if (const auto* s = std::any_cast<std::string>(&value)) {
        Settings::SetString(key, *s);
    } else if (const auto* d = std::any_cast<double>(&value)) {
        Settings::SetString(key, DoubleText(*d));
    } else if (const auto* l = std::any_cast<int64_t>(&value)) {
        Settings::SetString(key, std::to_string(*l));
    } else {
        // Leaves before Save, as nothing was changed.
        return;
    }
    Settings::Save();
}

}  // namespace game
