#include "game/framework/JsonValueTypeRegistry.h"

#include <cxxabi.h>

#include <atomic>
#include <charconv>
#include <cstdlib>

#include "engine/core/GameObject.h"

namespace game {

std::string JsonTypeName(const std::type_info& t) {
    int status = 0;
    char* d = abi::__cxa_demangle(t.name(), nullptr, nullptr, &status);
    std::string name = (status == 0 && d) ? d : t.name();
    std::free(d);
    return name;
}

void ThrowJsonMismatch(const JsonNode& j, std::string_view expected) {
    std::string shown = j.is_structured() ? std::string(JsonKindName(j)) : j.Dump();
    if (shown.size() > 40) shown = shown.substr(0, 40) + "...";
    throw JsonReadError("expected " + std::string(expected) + ", got " + JsonKindName(j) + " " + shown);
}

std::optional<JsonNode> ParseJsonText(std::string_view text) {
    size_t b = 0;
    while (b < text.size() && (text[b] == ' ' || text[b] == '\t' || text[b] == '\n' || text[b] == '\r')) ++b;
    if (b == text.size()) return std::nullopt;
    return JsonNode::Parse(text);
}

namespace {
template <class T> bool ParseDecimal(const std::string& s, T& out) {
    const char* b = s.data();
    const char* e = b + s.size();
    if (b == e) return false;
    auto r = std::from_chars(b, e, out);
    return r.ec == std::errc() && r.ptr == e;
}
}  // namespace

bool ParseJsonKey(const std::string& s, int64_t& out) { return ParseDecimal(s, out); }
bool ParseJsonKey(const std::string& s, uint64_t& out) { return ParseDecimal(s, out); }

namespace {
void ReadFloatMember(const JsonNode& j, const char* name, float& v) {
    const JsonNode* member = j.Find(name);
    if (!member) return;
    try {
        JsonValue<float>::Read(*member, v);
    } catch (const JsonReadError& e) {
        throw e.Under(name);
    }
}
}  // namespace

void JsonValue<engine::Vector2>::Write(JsonWriter& w, const engine::Vector2& v) {
    w.BeginObject("Vector2");
    w.Name("x");
    JsonValue<float>::Write(w, v.x);
    w.Name("y");
    JsonValue<float>::Write(w, v.y);
    w.EndObject();
}

void JsonValue<engine::Vector2>::Read(const JsonNode& j, engine::Vector2& v) {
    if (!j.is_object()) ThrowJsonMismatch(j, "an object for Vector2");
    engine::Vector2 out;
    ReadFloatMember(j, "x", out.x);
    ReadFloatMember(j, "y", out.y);
    v = out;
}

void JsonValue<engine::Vector3>::Write(JsonWriter& w, const engine::Vector3& v) {
    w.BeginObject("Vector3");
    w.Name("x");
    JsonValue<float>::Write(w, v.x);
    w.Name("y");
    JsonValue<float>::Write(w, v.y);
    w.Name("z");
    JsonValue<float>::Write(w, v.z);
    w.EndObject();
}

void JsonValue<engine::Vector3>::Read(const JsonNode& j, engine::Vector3& v) {
    if (!j.is_object()) ThrowJsonMismatch(j, "an object for Vector3");
    engine::Vector3 out;
    ReadFloatMember(j, "x", out.x);
    ReadFloatMember(j, "y", out.y);
    ReadFloatMember(j, "z", out.z);
    v = out;
}

void JsonValue<engine::GameObject*>::Write(JsonWriter& w, const engine::GameObject* go) {
    w.BeginObject("GameObject");
    w.Name("name");
    w.String(go ? go->name() : std::string(kMissingName));
    w.EndObject();
}

void JsonValue<engine::GameObject*>::Read(const JsonNode&, engine::GameObject*&) {
    throw JsonReadError("scene objects cannot be read from a record");
}

namespace {
std::atomic<bool> s_registered{false};
}

void JsonValueTypeRegistry::RegisterAll() { s_registered = true; }
bool JsonValueTypeRegistry::IsRegistered() { return s_registered; }

}  // namespace game
