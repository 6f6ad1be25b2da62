#include "game/analytics/VarnosilHoseConfig.h"

#include <cstdlib>
#include <exception>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "game/framework/JsonNode.h"

namespace game {

namespace {
bool StartsWith(const std::string& s, const std::string& prefix) { return s.compare(0, prefix.size(), prefix) == 0; }

// Empty stays empty; a refused address is logged (without its text: it may carry a token) and cleared.
std::string Checked(std::string url, const char* which) {
    while (!url.empty() && url.back() == '/') url.pop_back();
    if (url.empty() || VarnosilHoseConfig::IsAllowedAddress(url)) return url;
    engine::Log::Warning(std::string("VarnosilHoseConfig: ") + which +
                         " is not an https address; event tracking sends nothing there");
    return {};
}
}  // namespace

bool VarnosilHoseConfig::IsAllowedAddress(const std::string& url) {
    if (StartsWith(url, "https://") && url.size() > 8) return true;
    for (const char* host : {"http://127.0.0.1", "http://localhost", "http://[::1]"}) {
        const std::string h(host);
        if (StartsWith(url, h) && (url.size() == h.size() || url[h.size()] == ':' || url[h.size()] == '/')) return true;
    }
    return false;
}

std::optional<VarnosilHoseConfig> VarnosilHoseConfig::Load() {
    const auto text = engine::Resources::LoadText(kAssetPath);
    if (!text) return std::nullopt;
    VarnosilHoseConfig c;
    try {
        const JsonNode root = JsonNode::Parse(*text);
        if (!root.is_object()) throw std::runtime_error("not an object");
        if (const auto* v = root.Find("isDebug"); v && v->is_boolean()) c.isDebug = v->AsBool();
        if (const auto* v = root.Find("domain_development"); v && v->is_string()) c.domain_development = v->AsString();
        if (const auto* v = root.Find("domain_production"); v && v->is_string()) c.domain_production = v->AsString();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("VarnosilHoseConfig is unreadable: ") + e.what());
        return std::nullopt;
    }
    if (const char* env = std::getenv(kDomainEnv); env && *env) c.domain_development = c.domain_production = env;
    c.domain_development = Checked(c.domain_development, "domain_development");
    c.domain_production = Checked(c.domain_production, "domain_production");
    return c;
}

}  // namespace game
