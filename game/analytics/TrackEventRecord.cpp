/*
 * Fills the values common to all business reports and turns a record into one JSON object.
 * FillCommonInfo has to run before ToJson, which reads the members as they stand. Derived records
 * take part through WriteExtraMembers, called while the object is still open.
 */
#include "game/analytics/TrackEventRecord.h"

#include <cstdio>

#include "engine/core/Clock.h"
#include "game/framework/JsonWriter.h"
#include "game/framework/UserPrefsData.h"

namespace game {

void TrackEventRecord::FillCommonInfo(const BizReportItem& info) {
    app_name = info.app_name;
    app_version = info.app_version;
    country_code = info.country_code;
    // Not taken from info, which the reporter builds once and keeps, so a later change of user is
    // seen.
    user_id = UserPrefsData::Instance().GetUserId();
    bundle_id = info.bundle_id;
    device_id = info.android_id;
    gaid = info.gaid;
    timezone = info.timezone;
    ba = info.ba;
    os = info.os;
    const auto t = engine::Clock::LocalNow();
    char buf[32];
    // Local time, such as 2024-03-05 07:08:09: 19 characters and the terminator fit the buffer.
    // The stamp below is in UTC seconds, so the two differ by the zone's offset.
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
    client_time = buf;
    client_time_stamp = engine::Clock::UtcNowSeconds();
}

void TrackEventRecord::WriteText(JsonWriter& w, const char* name, const OptText& value) {
    w.Name(name);
    // An empty but set text is written as a string; only an unset one becomes null.
    if (value) w.String(*value);
    else w.Null();
}

void TrackEventRecord::WriteInt(JsonWriter& w, const char* name, int64_t value) {
    w.Name(name);
    w.Int(value);
}

std::string TrackEventRecord::ToJson() const {
    JsonWriter w;
    w.BeginObject("TrackEventRecord");
    WriteText(w, "action", action);
    WriteText(w, "app_name", app_name);
    WriteText(w, "app_version", app_version);
    WriteText(w, "app_version_code", app_version_code);
    WriteText(w, "country_lang", country_lang);
    WriteText(w, "country_code", country_code);
    WriteText(w, "timezone", timezone);
    WriteText(w, "bundle_id", bundle_id);
    WriteText(w, "device_id", device_id);
    WriteText(w, "gaid", gaid);
    WriteText(w, "os", os);
    WriteText(w, "ba", ba);
    WriteText(w, "md", md);
    WriteText(w, "client_time", client_time);
    WriteInt(w, "client_time_stamp", client_time_stamp);
    WriteText(w, "user_id", user_id);
    WriteInt(w, "iapFlag", iapFlag);
    WriteInt(w, "remove_ads", remove_ads);
    WriteInt(w, "vip_flag", vip_flag);
    WriteInt(w, "group_id", group_id);
    WriteText(w, "install_time", install_time);
    WriteInt(w, "reportModel", reportModel);
    // Must stay before EndObject, so that the derived members land in the same object after the
    // base ones.
    WriteExtraMembers(w);
    w.EndObject();
    return w.Take();
}

// Adds nothing, so a plain record needs no override.
void TrackEventRecord::WriteExtraMembers(JsonWriter&) const {}

void TrackAdEventRecord::WriteExtraMembers(JsonWriter& w) const { WriteText(w, "channel", channel); }

}  // namespace game
