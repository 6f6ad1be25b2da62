#pragma once
// The business-report record: the action and the common app, device, user and
// time values. Derived records add the members of one kind of report and write
// them after the base members. Texts nobody set are written as null.

#include <cstdint>
#include <optional>
#include <string>

#include "game/analytics/BizReportItem.h"

namespace game {

class JsonWriter;

using OptText = std::optional<std::string>;

class TrackEventRecord {
public:
    OptText action;
    OptText app_name;
    OptText app_version;
    OptText app_version_code;
    OptText country_lang;
    OptText country_code;
    OptText timezone;
    OptText bundle_id;
    OptText device_id;
    OptText gaid;
    OptText os;
    OptText ba;
    OptText md;
    OptText client_time;
    int64_t client_time_stamp = 0;
    OptText user_id;
    int32_t iapFlag = 0;
    int32_t remove_ads = 0;
    int32_t vip_flag = 0;
    int32_t group_id = 0;
    OptText install_time;
    int32_t reportModel = 0;  // 1: posted alone, at once

    TrackEventRecord() = default;
    virtual ~TrackEventRecord() = default;
    TrackEventRecord(const TrackEventRecord&) = default;
    TrackEventRecord& operator=(const TrackEventRecord&) = default;

    // Sets the common values from the reporter's item, the user id afresh and the time of now.
    void FillCommonInfo(const BizReportItem& info);

    // One JSON object: the base members in order, then the derived ones.
    std::string ToJson() const;

protected:
    virtual void WriteExtraMembers(JsonWriter& w) const;
    static void WriteText(JsonWriter& w, const char* name, const OptText& value);
    static void WriteInt(JsonWriter& w, const char* name, int64_t value);
};

// An advertisement view, or an event logged through the analytics hub.
class TrackAdEventRecord : public TrackEventRecord {
public:
    OptText channel;

protected:
    void WriteExtraMembers(JsonWriter& w) const override;
};

}  // namespace game
