#include "game/analytics/VarnosilHoseIncomeRecordModel.h"

#include <stdexcept>

#include "game/framework/JsonWriter.h"

namespace game {

namespace {
void Text(JsonWriter& w, const char* name, const std::string& v) {
    w.Name(name);
    w.String(v);
}
void ReadText(const JsonNode& n, const char* name, std::string& out, size_t& hint) {
    if (const auto* v = n.Find(name, hint); v && v->is_string()) out = v->AsString();
}
void ReadDouble(const JsonNode& n, const char* name, double& out, size_t& hint) {
    if (const auto* v = n.Find(name, hint); v && v->is_number()) out = v->AsDouble();
}
}  // namespace

void VarnosilHoseIncomeRecordModel::Write(JsonWriter& w) const {
    w.BeginObject("VarnosilHoseIncomeRecordModel");
    Text(w, "event_name", event_name);
    Text(w, "app_name", app_name);
    Text(w, "app_version", app_version);
    Text(w, "country_code", country_code);
    Text(w, "user_id", user_id);
    Text(w, "bundle_id", bundle_id);
    Text(w, "idfv", idfv);
    Text(w, "idfa", idfa);
    Text(w, "android_id", android_id);
    Text(w, "gaid", gaid);
    Text(w, kAttributionKey, attribution);
    Text(w, "media_source", media_source);
    Text(w, "country", country);
    Text(w, "pkgname", pkgname);
    Text(w, "init_time", init_time);
    w.Name("stay_time");
    w.Int(stay_time);
    Text(w, "time", time);
    Text(w, "currency_code", currency_code);
    Text(w, "product_id", product_id);
    Text(w, "product_name", product_name);
    w.Name("price");
    w.Double(price);
    Text(w, "ad_platform", ad_platform);
    Text(w, "placement_key", placement_key);
    Text(w, "order_id", order_id);
    w.Name("ecpm");
    w.Double(ecpm);
    w.EndObject();
}

std::string VarnosilHoseIncomeRecordModel::ToJson() const {
    JsonWriter w;
    Write(w);
    return w.Take();
}

VarnosilHoseIncomeRecordModel VarnosilHoseIncomeRecordModel::FromJson(const JsonNode& n) {
    VarnosilHoseIncomeRecordModel r;
    if (!n.is_object()) return r;
    size_t h = 0;
    ReadText(n, "event_name", r.event_name, h);
    ReadText(n, "app_name", r.app_name, h);
    ReadText(n, "app_version", r.app_version, h);
    ReadText(n, "country_code", r.country_code, h);
    ReadText(n, "user_id", r.user_id, h);
    ReadText(n, "bundle_id", r.bundle_id, h);
    ReadText(n, "idfv", r.idfv, h);
    ReadText(n, "idfa", r.idfa, h);
    ReadText(n, "android_id", r.android_id, h);
    ReadText(n, "gaid", r.gaid, h);
    ReadText(n, kAttributionKey, r.attribution, h);
    ReadText(n, "media_source", r.media_source, h);
    ReadText(n, "country", r.country, h);
    ReadText(n, "pkgname", r.pkgname, h);
    ReadText(n, "init_time", r.init_time, h);
    if (const auto* v = n.Find("stay_time", h); v && v->is_number()) {
        const double d = v->AsDouble();
        r.stay_time = d > 2147483647.0 ? 2147483647 : (d < 0 ? 0 : static_cast<int>(d));
    }
    ReadText(n, "time", r.time, h);
    ReadText(n, "currency_code", r.currency_code, h);
    ReadText(n, "product_id", r.product_id, h);
    ReadText(n, "product_name", r.product_name, h);
    ReadDouble(n, "price", r.price, h);
    ReadText(n, "ad_platform", r.ad_platform, h);
    ReadText(n, "placement_key", r.placement_key, h);
    ReadText(n, "order_id", r.order_id, h);
    ReadDouble(n, "ecpm", r.ecpm, h);
    return r;
}

std::string JsonHelper::listToJson(const std::vector<VarnosilHoseIncomeRecordModel>& list) {
    JsonWriter w;
    w.BeginArray("list");
    for (const auto& r : list) r.Write(w);
    w.EndArray();
    return w.Take();
}

std::vector<VarnosilHoseIncomeRecordModel> JsonHelper::jsonToList(const std::string& text, size_t* skipped) {
    const JsonNode root = JsonNode::Parse(text);
    if (!root.is_array()) throw std::runtime_error(std::string("a list was expected, not ") + root.KindName());
    std::vector<VarnosilHoseIncomeRecordModel> out;
    out.reserve(root.size());
    for (const auto& item : root.items()) {
        if (!item.is_object()) {
            if (skipped) ++*skipped;
            continue;
        }
        out.push_back(VarnosilHoseIncomeRecordModel::FromJson(item));
    }
    return out;
}

}  // namespace game
