/*
 * Keeps the table of export and import functions keyed by exact C++ type, and routes the JsonValue
 * reads and writes of floats, type descriptors, engine vectors and scene objects. A write hands
 * its built-in rule to Export, which calls a registered exporter if there is one and the built-in
 * rule otherwise; floats and type descriptors are read the same way through Import. Vectors and
 * quaternions are read member by member, each component as a float. Two tables, names to types and
 * registered pairs, are shared between threads under one mutex. A type descriptor can be read back
 * only after its type has been named in this run.
 */
#include "game/framework/JsonValueTypeRegistry.h"

#include <cxxabi.h>

#include <atomic>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <limits>
#include <map>
#include <mutex>

#include "engine/core/GameObject.h"

namespace game {

namespace {
// Given a null buffer, __cxa_demangle allocates the result with malloc, so it is freed here once
// copied. On failure the mangled name is returned unchanged.
std::string Demangled(const char* mangled) {
    int status = 0;
    char* d = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = (status == 0 && d) ? d : mangled;
    std::free(d);
    return name;
}
}  // namespace

std::string JsonTypeName(const std::type_info& t) { return Demangled(t.name()); }

namespace {
// Any thread may write or read records; the tables below are shared.
std::mutex& TablesMutex() {
    // Created on first use and never destroyed, so static initializers and destructors elsewhere
    // can still use it whatever the order of start-up and exit.
    static auto* m = new std::mutex();
    return *m;
}
// The first type noted under a name keeps it. Entries are never erased, and map nodes do not move,
// so references to the keys stay valid.
std::map<std::string, std::type_index>& KnownTypes() {
    static auto* m = new std::map<std::string, std::type_index>();
    return *m;
}
// Both functions get the value as an untyped pointer, which must point to an object of exactly
// `type`.
struct Pair {
    std::type_index type;
    JsonValueTypeRegistry::Exporter exporter;
    JsonValueTypeRegistry::Importer importer;
};
// A vector, searched linearly, so that registration order is kept for RegisteredTypeNames.
std::vector<Pair>& Pairs() {
    static auto* v = new std::vector<Pair>();
    return *v;
}
// Atomic because IsRegistered reads it without taking the mutex.
std::atomic<bool> s_registered{false};
}  // namespace

// Returns the key stored in the table, not the argument, so the reference outlives the lock and
// JsonTypeNameOf can hold it in a static.
const std::string& NoteJsonTypeName(std::type_index t, std::string name) {
    std::lock_guard lk(TablesMutex());
    auto [it, added] = KnownTypes().emplace(std::move(name), t);
    return it->first;
}

void ThrowJsonMismatch(const JsonNode& j, std::string_view expected) {
    // Arrays and objects show only their kind, which keeps a large subtree out of the message;
    // scalars show their text, cut to 40 bytes.
    std::string shown = j.is_structured() ? std::string(JsonKindName(j)) : j.Dump();
    if (shown.size() > 40) shown = shown.substr(0, 40) + "...";
    throw JsonReadError("expected " + std::string(expected) + ", got " + JsonKindName(j) + " " + shown);
}

std::optional<JsonNode> ParseJsonText(std::string_view text) {
    size_t b = 0;
    while (b < text.size() && (text[b] == ' ' || text[b] == '\t' || text[b] == '\n' || text[b] == '\r')) ++b;
    if (b == text.size()) return std::nullopt;
    // The whole text is passed on, leading blanks included, so fault offsets count from the start
    // of what the caller supplied.
    return JsonNode::Parse(text);
}

namespace {
template <class T> bool ParseDecimal(const std::string& s, T& out) {
    const char* b = s.data();
    const char* e = b + s.size();
    if (b == e) return false;
    // from_chars takes no leading blank or plus sign and reports overflow. It also stops quietly
    // at the first non-digit, hence the end check: "12" gives 12, while "12a" fails.
    auto r = std::from_chars(b, e, out);
    return r.ec == std::errc() && r.ptr == e;
}
}  // namespace

bool ParseJsonKey(const std::string& s, int64_t& out) { return ParseDecimal(s, out); }
bool ParseJsonKey(const std::string& s, uint64_t& out) { return ParseDecimal(s, out); }

namespace {
// An absent member leaves v alone. A failure gains the member's name, so a bad y inside a record
// member Pos is reported as "Pos.y".
void ReadFloatMember(const JsonNode& j, const char* name, float& v) {
    const JsonNode* member = j.Find(name);
    if (!member) return;
    try {
        JsonValue<float>::Read(*member, v);
    } catch (const JsonReadError& e) {
        throw e.Under(name);
    }
}

// An object's float members; members the object lacks keep their value.
void ReadFloatMembers(const JsonNode& j, const char* type,
                      std::initializer_list<std::pair<const char*, float*>> members) {
    // Null is refused here too, unlike for strings and nested records, where it resets the value.
    if (!j.is_object()) ThrowJsonMismatch(j, std::string("an object for ") + type);
    for (const auto& [name, v] : members) ReadFloatMember(j, name, *v);
}

void WriteFloatMember(JsonWriter& w, const char* name, float v) {
    w.Name(name);
    // Goes through JsonValue<float>, so a registered float exporter also governs the components of
    // vectors and quaternions.
    JsonValue<float>::Write(w, v);
}

// The built-in rules, which are also what RegisterAll registers.
void ExportTypeDescriptor(JsonWriter& w, const void* value) {
    const auto& type = *static_cast<const std::type_index*>(value);
    // Writing a descriptor also notes its name, which is what lets the same run read it back.
    w.String(NoteJsonTypeName(type, Demangled(type.name())));
}
void ImportTypeDescriptor(const JsonNode& j, void* value) {
    if (!j.is_string()) ThrowJsonMismatch(j, "a type name");
    std::lock_guard lk(TablesMutex());
    auto it = KnownTypes().find(j.AsString());
    if (it == KnownTypes().end()) throw JsonReadError("no known type is named \"" + j.AsString() + "\"");
    *static_cast<std::type_index*>(value) = it->second;
}
void ExportFloat(JsonWriter& w, const void* value) { w.Double(static_cast<double>(*static_cast<const float*>(value))); }
void ImportFloat(const JsonNode& j, void* value) {
    if (!j.is_number()) ThrowJsonMismatch(j, "a number");
    // 1e39 is a finite double but lies beyond the float maximum of about 3.4e38, so it is refused.
    // Loss of precision is accepted: 16777217 becomes 16777216.
    const double d = j.AsDouble();
    // Narrowing a double past the float range is undefined: refused.
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max()))
        ThrowJsonMismatch(j, "a number in range of float");
    *static_cast<float*>(value) = static_cast<float>(d);
}
// An object of float members, in order.
void WriteFloatObject(JsonWriter& w, const char* type, std::initializer_list<std::pair<const char*, float>> members) {
    // The type name does not appear in the JSON; the writer uses it only in its nesting-depth
    // error.
    w.BeginObject(type);
    for (const auto& [name, v] : members) WriteFloatMember(w, name, v);
    w.EndObject();
}
void ExportVector3(JsonWriter& w, const void* value) {
    const auto& v = *static_cast<const engine::Vector3*>(value);
    WriteFloatObject(w, "Vector3", {{"x", v.x}, {"y", v.y}, {"z", v.z}});
}
void ExportVector2(JsonWriter& w, const void* value) {
    const auto& v = *static_cast<const engine::Vector2*>(value);
    WriteFloatObject(w, "Vector2", {{"x", v.x}, {"y", v.y}});
}
void ExportQuaternion(JsonWriter& w, const void* value) {
    const auto& q = *static_cast<const engine::Quaternion*>(value);
    WriteFloatObject(w, "Quaternion", {{"x", q.x}, {"y", q.y}, {"z", q.z}, {"w", q.w}});
}
void ExportGameObject(JsonWriter& w, const void* value) {
    // Export passes the address of the value, and the value is itself a pointer, hence the double
    // indirection.
    const auto* go = *static_cast<const engine::GameObject* const*>(value);
    w.BeginObject("GameObject");
    w.Name("name");
    // A null object still produces {"name":"null"}, not a JSON null.
    w.String(go ? go->name() : std::string(JsonValue<engine::GameObject*>::kMissingName));
    w.EndObject();
}
}  // namespace

void JsonValue<std::type_index>::Write(JsonWriter& w, const std::type_index& v) {
    JsonValueTypeRegistry::Export(w, v, &ExportTypeDescriptor);
}
void JsonValue<std::type_index>::Read(const JsonNode& j, std::type_index& v) {
    JsonValueTypeRegistry::Import(j, v, &ImportTypeDescriptor);
}

void JsonValue<float>::Write(JsonWriter& w, float v) { JsonValueTypeRegistry::Export(w, v, &ExportFloat); }
void JsonValue<float>::Read(const JsonNode& j, float& v) { JsonValueTypeRegistry::Import(j, v, &ImportFloat); }

void JsonValue<engine::Vector2>::Write(JsonWriter& w, const engine::Vector2& v) {
    JsonValueTypeRegistry::Export(w, v, &ExportVector2);
}
void JsonValue<engine::Vector2>::Read(const JsonNode& j, engine::Vector2& v) {
    // Filled aside and assigned last, so a failed read leaves v unchanged. Members missing from
    // the text come from a default-constructed Vector2, not from v's old contents.
    engine::Vector2 out;
    ReadFloatMembers(j, "Vector2", {{"x", &out.x}, {"y", &out.y}});
    v = out;
}

void JsonValue<engine::Vector3>::Write(JsonWriter& w, const engine::Vector3& v) {
    JsonValueTypeRegistry::Export(w, v, &ExportVector3);
}
void JsonValue<engine::Vector3>::Read(const JsonNode& j, engine::Vector3& v) {
    engine::Vector3 out;
    ReadFloatMembers(j, "Vector3", {{"x", &out.x}, {"y", &out.y}, {"z", &out.z}});
    v = out;
}

void JsonValue<engine::Quaternion>::Write(JsonWriter& w, const engine::Quaternion& v) {
    JsonValueTypeRegistry::Export(w, v, &ExportQuaternion);
}
void JsonValue<engine::Quaternion>::Read(const JsonNode& j, engine::Quaternion& v) {
    engine::Quaternion out;
    ReadFloatMembers(j, "Quaternion", {{"x", &out.x}, {"y", &out.y}, {"z", &out.z}, {"w", &out.w}});
    v = out;
}

void JsonValue<engine::GameObject*>::Write(JsonWriter& w, const engine::GameObject* go) {
    // The lookup key is the pointer-to-const type, matching RegisterAll;
    // typeid(engine::GameObject*) is a different type and would not find that entry.
    JsonValueTypeRegistry::Export<const engine::GameObject*>(w, go, &ExportGameObject);
}
// Throws for null as well. The record reader skips absent members, so a record with such a member
// can be read if the text omits it.
void JsonValue<engine::GameObject*>::Read(const JsonNode&, engine::GameObject*&) {
    throw JsonReadError("scene objects cannot be read from a record");
}

void JsonValueTypeRegistry::RegisterAll() {
    Register(typeid(std::type_index), &ExportTypeDescriptor, &ImportTypeDescriptor);
    Register(typeid(float), &ExportFloat, &ImportFloat);
    Register(typeid(engine::Vector3), &ExportVector3, nullptr);
    Register(typeid(engine::Vector2), &ExportVector2, nullptr);
    Register(typeid(engine::Quaternion), &ExportQuaternion, nullptr);
    Register(typeid(const engine::GameObject*), &ExportGameObject, nullptr);
    // Set last, so a thread that sees true after the first run finds the pairs already in the
    // table. Running this again replaces them in place without duplicates.
    s_registered = true;
}

bool JsonValueTypeRegistry::IsRegistered() { return s_registered; }

void JsonValueTypeRegistry::Register(const std::type_info& type, Exporter exporter, Importer importer) {
    // Must come before the lock: NoteJsonTypeName takes the same non-recursive mutex, and calling
    // it with the lock held would deadlock.
    NoteJsonTypeName(std::type_index(type), JsonTypeName(type));
    std::lock_guard lk(TablesMutex());
    for (Pair& p : Pairs()) {
        if (p.type == std::type_index(type)) {
            p.exporter = exporter;
            p.importer = importer;
            return;
        }
    }
    Pairs().push_back(Pair{std::type_index(type), exporter, importer});
}

JsonValueTypeRegistry::Exporter JsonValueTypeRegistry::FindExporter(const std::type_info& type) {
    std::lock_guard lk(TablesMutex());
    for (const Pair& p : Pairs())
        if (p.type == std::type_index(type)) return p.exporter;
    return nullptr;
}

// Null means either that the type is unregistered or that it was registered without an importer;
// callers cannot tell which.
JsonValueTypeRegistry::Importer JsonValueTypeRegistry::FindImporter(const std::type_info& type) {
    std::lock_guard lk(TablesMutex());
    for (const Pair& p : Pairs())
        if (p.type == std::type_index(type)) return p.importer;
    return nullptr;
}

std::vector<std::string> JsonValueTypeRegistry::RegisteredTypeNames() {
    std::vector<std::type_index> types;
    {
        // Only the types are copied under the lock; the slower demangling runs after it is
        // released.
        std::lock_guard lk(TablesMutex());
        for (const Pair& p : Pairs()) types.push_back(p.type);
    }
    std::vector<std::string> names;
    for (const auto& t : types) names.push_back(Demangled(t.name()));
    return names;
}

void JsonValueTypeRegistry::ResetForTests() {
    std::lock_guard lk(TablesMutex());
    // The name table is left alone, because references handed out by NoteJsonTypeName point into
    // it.
    Pairs().clear();
    s_registered = false;
}

}  // namespace game
