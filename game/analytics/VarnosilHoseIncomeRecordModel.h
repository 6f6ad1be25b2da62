#pragma once
// One event-tracking record as queued, stored and sent, and the JSON list
// helper of the client. Members are written in this order.

#include <string>
#include <vector>

#include "game/framework/JsonNode.h"

namespace game {

class JsonWriter;

struct VarnosilHoseIncomeRecordModel {
    // The key of the attribution member: the attribution service's neutral name.
    static constexpr const char* kAttributionKey = "attribution";

    std::string event_name;
    std::string app_name;
    std::string app_version;
    std::string country_code;
    std::string user_id;
    std::string bundle_id;
    std::string idfv;
    std::string idfa;
    std::string android_id;
    std::string gaid;
    std::string attribution;
    std::string media_source;
    std::string country;
    std::string pkgname;
    std::string init_time;
    int stay_time = 0;
    std::string time;
    std::string currency_code;
    std::string product_id;
    std::string product_name;
    double price = 0;
    std::string ad_platform;
    std::string placement_key;
    std::string order_id;
    double ecpm = 0;

    void Write(JsonWriter& w) const;
    std::string ToJson() const;
    // Members missing or of another kind keep their defaults.
    static VarnosilHoseIncomeRecordModel FromJson(const JsonNode& node);

    bool operator==(const VarnosilHoseIncomeRecordModel&) const = default;
};

class JsonHelper {
public:
    // [a,b,...] of the records.
    static std::string listToJson(const std::vector<VarnosilHoseIncomeRecordModel>& list);
    // Throws JsonReadError when the text is not JSON and std::runtime_error when it is not an
    // array; elements that are not objects are skipped and counted in `skipped`.
    static std::vector<VarnosilHoseIncomeRecordModel> jsonToList(const std::string& text, size_t* skipped = nullptr);
};

}  // namespace game
