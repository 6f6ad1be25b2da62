#include "game/analytics/VarnosilHoseAPI.h"

#include <cstdlib>
#include <exception>

#include "engine/core/Format.h"
#include "game/analytics/VarnosilHoseConfig.h"
#include "game/framework/JsonNode.h"
#include "game/framework/JsonWriter.h"

namespace game {

namespace {
int IntOf(const JsonNode* v) {
    if (!v || !v->is_number()) return 0;
    const double d = v->AsDouble();
    return d > 2147483647.0 ? 2147483647 : (d < -2147483648.0 ? -2147483647 - 1 : static_cast<int>(d));
}
std::string TextOf(const JsonNode* v) { return v && v->is_string() ? v->AsString() : std::string(); }

// Readable JSON object with a status: the root; otherwise nothing and the fault.
bool ReadRoot(const std::string& reply, JsonNode& root, std::string& fault) {
    try {
        root = JsonNode::Parse(reply);
    } catch (const std::exception&) {
        fault = "the reply is not JSON";
        return false;
    }
    if (!root.is_object() || !root.Find("status") || !root.Find("status")->is_number()) {
        fault = "the reply has no status";
        return false;
    }
    return true;
}
}  // namespace

VarnosilHosCustomEventRecordOperation::VarnosilHosCustomEventRecordOperation() {
    use_custom = true;
    route = "/u3d/v2/userAction";
    const char* env = std::getenv(kBusinessServerEnv);
    url_path = env && VarnosilHoseConfig::IsAllowedAddress(env) ? env : "";
}

std::string ReportData::ToJson() const {
    JsonWriter w;
    w.BeginObject("ReportData");
    w.Name("data");
    w.String(data);
    w.EndObject();
    return w.Take();
}

bool VarnosilHoseAdRecordOutput::Read(const std::string& reply, VarnosilHoseAdRecordOutput& out, std::string& fault) {
    JsonNode root;
    if (!ReadRoot(reply, root, fault)) return false;
    out.status = IntOf(root.Find("status"));
    out.msg = TextOf(root.Find("msg"));
    if (const auto* d = root.Find("data"); d && d->is_object()) {
        out.data.FailedPutCount = IntOf(d->Find("FailedPutCount"));
        if (const auto* list = d->Find("RequestResponses"); list && list->is_array())
            for (const auto& item : list->items())
                if (item.is_object()) out.data.RequestResponses.push_back({TextOf(item.Find("RecordId"))});
    }
    if (out.status != 200) {
        fault = engine::Format("the backend refused the write (status {0})", out.status);
        return false;
    }
    if (out.data.FailedPutCount > 0) {
        fault = engine::Format("the backend failed {0} record(s)", out.data.FailedPutCount);
        return false;
    }
    return true;
}

std::string VarnosilHoseAdRecordOutput::ToJson() const {
    JsonWriter w;
    w.BeginObject("VarnosilHoseAdRecordOutput");
    w.Name("status");
    w.Int(status);
    w.Name("msg");
    w.String(msg);
    w.Name("data");
    w.BeginObject("VarnosilHoseAdRecordResponseModel");
    w.Name("FailedPutCount");
    w.Int(data.FailedPutCount);
    w.Name("RequestResponses");
    w.BeginArray("RequestResponses");
    for (const auto& r : data.RequestResponses) {
        w.BeginObject("VarnosilHoseAdRecordResponseRecordModel");
        w.Name("RecordId");
        w.String(r.RecordId);
        w.EndObject();
    }
    w.EndArray();
    w.EndObject();
    w.EndObject();
    return w.Take();
}

bool VarnosilHoseCustomEventRecordOutput::Read(const std::string& reply, VarnosilHoseCustomEventRecordOutput& out,
                                               std::string& fault) {
    JsonNode root;
    if (!ReadRoot(reply, root, fault)) return false;
    out.status = IntOf(root.Find("status"));
    out.msg = TextOf(root.Find("msg"));
    out.data = TextOf(root.Find("data"));
    if (out.status != 200) {
        fault = engine::Format("the backend refused the write (status {0})", out.status);
        return false;
    }
    return true;
}

std::string VarnosilHoseCustomEventRecordOutput::ToJson() const {
    JsonWriter w;
    w.BeginObject("VarnosilHoseCustomEventRecordOutput");
    w.Name("status");
    w.Int(status);
    w.Name("msg");
    w.String(msg);
    w.Name("data");
    w.String(data);
    w.EndObject();
    return w.Take();
}

}  // namespace game
