#pragma once
// The event-tracking client's wire models: operations (where and how a
// request goes), inputs (the text that becomes the body's "data") and
// outputs (the replies). A reply counts as accepted only when it is readable,
// its status is 200 and no record failed (FailedPutCount 0).

#include <string>
#include <vector>

#include "game/analytics/VarnosilHoseAPIBaseHelper.h"

namespace game {

struct VarnosilHoseAPIOperation {
    virtual ~VarnosilHoseAPIOperation() = default;
    bool use_custom = false;
    std::string url_path;  // the operation's own base address, when use_custom
    std::string route;
    std::string method = VarnosilHoseConst::POST;
};

struct VarnosilHoseAdRecordOperation : VarnosilHoseAPIOperation {
    static constexpr const char* TypeName = "VarnosilHoseAdRecordOperation";
    VarnosilHoseAdRecordOperation() { route = VarnosilHoseAPIBaseHelper::varnosil_hose_ad_event_route(); }
};

struct VarnosilHosCustomEventRecordOperation : VarnosilHoseAPIOperation {
    static constexpr const char* TypeName = "VarnosilHosCustomEventRecordOperation";
    // The business-event server: a setting, unset here (nothing of the game sends this operation).
    static constexpr const char* kBusinessServerEnv = "BUBBLE_BUSINESS_EVENT_DOMAIN";
    VarnosilHosCustomEventRecordOperation();
};

struct VarnosilHoseAPIInput {
    virtual ~VarnosilHoseAPIInput() = default;
    virtual std::string GetString() const = 0;
};

struct VarnosilHoseAdRecordInput : VarnosilHoseAPIInput {
    static constexpr const char* TypeName = "VarnosilHoseAdRecordInput";
    std::string Record;
    std::string GetString() const override { return Record; }
};

struct VarnosilHoseCustomEventRecordInput : VarnosilHoseAPIInput {
    static constexpr const char* TypeName = "VarnosilHoseCustomEventRecordInput";
    std::string Record;
    std::string GetString() const override { return Record; }
};

// The POST body: {"data": <the input's text>}.
struct ReportData {
    std::string data;
    std::string ToJson() const;
};

struct VarnosilHoseAPIOutput {};

struct VarnosilHoseAdRecordResponseRecordModel {
    std::string RecordId;
};

struct VarnosilHoseAdRecordResponseModel {
    int FailedPutCount = 0;
    std::vector<VarnosilHoseAdRecordResponseRecordModel> RequestResponses;
};

struct VarnosilHoseAdRecordOutput : VarnosilHoseAPIOutput {
    int status = 0;
    std::string msg;
    VarnosilHoseAdRecordResponseModel data;

    // False with the fault when the reply is unreadable or refuses the write.
    static bool Read(const std::string& reply, VarnosilHoseAdRecordOutput& out, std::string& fault);
    std::string ToJson() const;
};

using VarnosilHoseCustomRecordResponseRecordModel = VarnosilHoseAdRecordResponseRecordModel;

struct VarnosilHoseCustomRecordResponseModel {
    int FailedPutCount = 0;
    std::vector<VarnosilHoseAdRecordResponseRecordModel> RequestResponses;
};

struct VarnosilHoseCustomEventRecordOutput : VarnosilHoseAPIOutput {
    int status = 0;
    std::string msg;
    std::string data;

    static bool Read(const std::string& reply, VarnosilHoseCustomEventRecordOutput& out, std::string& fault);
    std::string ToJson() const;
};

}  // namespace game
