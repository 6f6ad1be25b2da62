#pragma once
// How each kind of value is written to and read from a saved record's JSON.
//
// A record declares its members once, in order, and both directions use it:
//
//   struct EnergyData {
//       int Energy = 5;
//       int64_t LastTime = 0;
//       std::vector<RewardItem> Pending;
//       template <class V> void Fields(V& v) {
//           v("Energy", Energy);
//           v("LastTime", LastTime);
//           v("Pending", Pending);
//       }
//   };
//
// Supported member kinds: bool, integers, float, double, std::string, enums
// (as numbers), std::vector, std::map with text or integer keys, std::optional
// and std::shared_ptr (null when empty), nested records, engine vectors.
// A member that is only written (a computed value) is declared with
// v.WriteOnly("Name", value).

#include <concepts>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "engine/core/Math.h"
#include "game/framework/JsonNode.h"
#include "game/framework/JsonWriter.h"

namespace engine {
class GameObject;
}

namespace game {

// The text does not fit the record. The path names the member ("Items[2].Count").
class JsonReadError : public std::runtime_error {
public:
    explicit JsonReadError(const std::string& detail, const std::string& path = {})
        : std::runtime_error(path.empty() ? detail : path + ": " + detail), m_detail(detail), m_path(path) {}
    const std::string& detail() const { return m_detail; }
    const std::string& path() const { return m_path; }
    // The same failure seen from the container: "Items" + "[2].Count".
    JsonReadError Under(std::string_view head) const {
        std::string p(head);
        if (!m_path.empty()) {
            if (m_path[0] != '[') p.push_back('.');
            p += m_path;
        }
        return JsonReadError(m_detail, p);
    }

private:
    std::string m_detail;
    std::string m_path;
};

// Readable (full) name of a C++ type, for messages and type descriptors.
std::string JsonTypeName(const std::type_info& t);
// Remembers the type under its name, so a type descriptor naming it can be read back.
const std::string& NoteJsonTypeName(std::type_index t, std::string name);
template <class T> const std::string& JsonTypeNameOf() {
    static const std::string& name = NoteJsonTypeName(typeid(T), JsonTypeName(typeid(T)));
    return name;
}

inline const char* JsonKindName(const JsonNode& j) { return j.KindName(); }
[[noreturn]] void ThrowJsonMismatch(const JsonNode& j, std::string_view expected);

// Parsed text; nothing for empty or blank text. Throws JsonReadError on malformed text.
std::optional<JsonNode> ParseJsonText(std::string_view text);

template <class T, class Enable = void> struct JsonValue;  // no definition: the member kind is not supported

class JsonRecordWriter;
class JsonRecordReader;

template <class T>
concept JsonRecord = requires(T& t, JsonRecordWriter& w, JsonRecordReader& r) {
    t.Fields(w);
    t.Fields(r);
};

// Writes a record's members in declaration order.
class JsonRecordWriter {
public:
    explicit JsonRecordWriter(JsonWriter& w) : m_w(w) {}
    template <class T> void operator()(std::string_view name, const T& value) {
        m_w.Name(name);
        JsonValue<T>::Write(m_w, value);
    }
    template <class T> void WriteOnly(std::string_view name, const T& value) { (*this)(name, value); }

private:
    JsonWriter& m_w;
};

// Fills a record's members from an object; members the text lacks keep their value.
class JsonRecordReader {
public:
    explicit JsonRecordReader(const JsonNode& obj) : m_obj(obj) {}
    template <class T> void operator()(std::string_view name, T& value) {
        const JsonNode* member = m_obj.Find(name, m_hint);
        if (!member) return;
        try {
            JsonValue<T>::Read(*member, value);
        } catch (const JsonReadError& e) {
            throw e.Under(name);
        }
    }
    template <class T> void WriteOnly(std::string_view, const T&) {}

private:
    const JsonNode& m_obj;
    size_t m_hint = 0;  // members usually come in declaration order
};

// ---- plain values ----

template <> struct JsonValue<bool> {
    static void Write(JsonWriter& w, bool v) { w.Bool(v); }
    static void Read(const JsonNode& j, bool& v) {
        if (!j.is_boolean()) ThrowJsonMismatch(j, "a boolean");
        v = j.AsBool();
    }
};

template <class T>
struct JsonValue<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>>> {
    static void Write(JsonWriter& w, T v) {
        if constexpr (std::is_signed_v<T>) w.Int(v);
        else w.UInt(v);
    }
    static void Read(const JsonNode& j, T& v) {
        if (j.kind() == JsonNode::Kind::UInt) {
            auto u = j.AsUInt();
            if (u > static_cast<uint64_t>(std::numeric_limits<T>::max()))
                ThrowJsonMismatch(j, "a number in range of " + JsonTypeNameOf<T>());
            v = static_cast<T>(u);
        } else if (j.kind() == JsonNode::Kind::Int) {
            auto s = j.AsInt();
            if constexpr (std::is_unsigned_v<T>) {
                if (s < 0) ThrowJsonMismatch(j, "a number in range of " + JsonTypeNameOf<T>());
                if (static_cast<uint64_t>(s) > static_cast<uint64_t>(std::numeric_limits<T>::max()))
                    ThrowJsonMismatch(j, "a number in range of " + JsonTypeNameOf<T>());
            } else {
                if (s < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
                    s > static_cast<int64_t>(std::numeric_limits<T>::max()))
                    ThrowJsonMismatch(j, "a number in range of " + JsonTypeNameOf<T>());
            }
            v = static_cast<T>(s);
        } else {
            ThrowJsonMismatch(j, "an integer");
        }
    }
};

template <> struct JsonValue<double> {
    static void Write(JsonWriter& w, double v) { w.Double(v); }
    static void Read(const JsonNode& j, double& v) {
        if (!j.is_number()) ThrowJsonMismatch(j, "a number");
        v = j.AsDouble();
    }
};

// Floats are written widened to double: 0.1f reads 0.100000001490116. A
// registered pair (JsonValueTypeRegistry, below).
template <> struct JsonValue<float> {
    static void Write(JsonWriter& w, float v);
    static void Read(const JsonNode& j, float& v);
};

template <> struct JsonValue<std::string> {
    static void Write(JsonWriter& w, const std::string& v) { w.String(v); }
    static void Read(const JsonNode& j, std::string& v) {
        if (j.is_null()) {
            v.clear();
            return;
        }
        if (!j.is_string()) ThrowJsonMismatch(j, "a string");
        v = j.AsString();
    }
};

// Enumerations are their number: unsigned 64-bit for 64-bit and unsigned 32-bit bases, else 32-bit.
template <class T> struct JsonValue<T, std::enable_if_t<std::is_enum_v<T>>> {
    using U = std::underlying_type_t<T>;
    static constexpr bool kWide = sizeof(U) == 8 || (sizeof(U) == 4 && std::is_unsigned_v<U>);
    static void Write(JsonWriter& w, T v) {
        if constexpr (kWide) w.UInt(static_cast<uint64_t>(static_cast<U>(v)));
        else w.Int(static_cast<int32_t>(static_cast<U>(v)));
    }
    static void Read(const JsonNode& j, T& v) {
        if constexpr (kWide) {
            if (j.kind() == JsonNode::Kind::UInt) {
                v = static_cast<T>(static_cast<U>(j.AsUInt()));
                return;
            }
            if (j.kind() == JsonNode::Kind::Int) {
                v = static_cast<T>(static_cast<U>(j.AsInt()));
                return;
            }
            ThrowJsonMismatch(j, "an integer");
        } else {
            U u{};
            JsonValue<U>::Read(j, u);
            v = static_cast<T>(u);
        }
    }
};

// ---- containers ----

template <class T, class A> struct JsonValue<std::vector<T, A>> {
    static void Write(JsonWriter& w, const std::vector<T, A>& v) {
        w.BeginArray(JsonTypeNameOf<std::vector<T, A>>());
        for (const auto& e : v) JsonValue<T>::Write(w, static_cast<const T&>(e));
        w.EndArray();
    }
    static void Read(const JsonNode& j, std::vector<T, A>& v) {
        if (j.is_null()) {
            v.clear();
            return;
        }
        if (!j.is_array()) ThrowJsonMismatch(j, "an array");
        std::vector<T, A> out;
        out.reserve(j.size());
        size_t i = 0;
        for (const auto& e : j.items()) {
            T item{};
            try {
                JsonValue<T>::Read(e, item);
            } catch (const JsonReadError& err) {
                throw err.Under("[" + std::to_string(i) + "]");
            }
            out.push_back(std::move(item));
            ++i;
        }
        v = std::move(out);
    }
};

template <class K> struct JsonMapKey;
template <> struct JsonMapKey<std::string> {
    static const std::string& ToText(const std::string& k) { return k; }
    static std::string FromText(const std::string& s) { return s; }
};
template <class K>
requires(std::is_integral_v<K> && !std::is_same_v<K, bool>) struct JsonMapKey<K> {
    static std::string ToText(K k) { return std::to_string(k); }
    static K FromText(const std::string& s);
};
// Decimal key text to an integer key; anything else fails the read.
bool ParseJsonKey(const std::string& s, int64_t& out);
bool ParseJsonKey(const std::string& s, uint64_t& out);
template <class K>
requires(std::is_integral_v<K> && !std::is_same_v<K, bool>) K JsonMapKey<K>::FromText(const std::string& s) {
    using Wide = std::conditional_t<std::is_signed_v<K>, int64_t, uint64_t>;
    Wide w{};
    if (!ParseJsonKey(s, w) || w < static_cast<Wide>(std::numeric_limits<K>::min()) ||
        w > static_cast<Wide>(std::numeric_limits<K>::max()))
        throw JsonReadError("key \"" + s + "\" is not a " + JsonTypeNameOf<K>());
    return static_cast<K>(w);
}

template <class K, class V, class C, class A> struct JsonValue<std::map<K, V, C, A>> {
    static void Write(JsonWriter& w, const std::map<K, V, C, A>& m) {
        w.BeginObject(JsonTypeNameOf<std::map<K, V, C, A>>());
        for (const auto& [k, v] : m) {
            w.Name(JsonMapKey<K>::ToText(k));
            JsonValue<V>::Write(w, v);
        }
        w.EndObject();
    }
    static void Read(const JsonNode& j, std::map<K, V, C, A>& m) {
        if (j.is_null()) {
            m.clear();
            return;
        }
        if (!j.is_object()) ThrowJsonMismatch(j, "an object");
        std::map<K, V, C, A> out;
        for (const auto& [key, value] : j.members()) {
            V item{};
            try {
                JsonValue<V>::Read(value, item);
            } catch (const JsonReadError& err) {
                throw err.Under("[\"" + key + "\"]");
            }
            out.insert_or_assign(JsonMapKey<K>::FromText(key), std::move(item));
        }
        m = std::move(out);
    }
};

template <class T> struct JsonValue<std::optional<T>> {
    static void Write(JsonWriter& w, const std::optional<T>& v) {
        if (v) JsonValue<T>::Write(w, *v);
        else w.Null();
    }
    static void Read(const JsonNode& j, std::optional<T>& v) {
        if (j.is_null()) {
            v.reset();
            return;
        }
        T item{};
        JsonValue<T>::Read(j, item);
        v = std::move(item);
    }
};

template <class T> struct JsonValue<std::shared_ptr<T>> {
    static void Write(JsonWriter& w, const std::shared_ptr<T>& v) {
        if (v) JsonValue<T>::Write(w, *v);
        else w.Null();
    }
    static void Read(const JsonNode& j, std::shared_ptr<T>& v) {
        if (j.is_null()) {
            v.reset();
            return;
        }
        auto item = std::make_shared<T>();
        JsonValue<T>::Read(j, *item);
        v = std::move(item);
    }
};

// ---- records ----

template <JsonRecord T> struct JsonValue<T> {
    static void Write(JsonWriter& w, const T& v) {
        w.BeginObject(JsonTypeNameOf<T>());
        JsonRecordWriter rw(w);
        // Fields only reads through the writer; the record is not changed.
        const_cast<T&>(v).Fields(rw);
        w.EndObject();
    }
    // A nested record is rebuilt from its own defaults, then filled.
    static void Read(const JsonNode& j, T& v) {
        if (j.is_null()) {
            v = T{};
            return;
        }
        if (!j.is_object()) ThrowJsonMismatch(j, "an object for " + JsonTypeNameOf<T>());
        T out{};
        JsonRecordReader rr(j);
        out.Fields(rr);
        v = std::move(out);
    }
};

// ---- engine value types and type descriptors ----
//
// Written and read through the exporters and importers of JsonValueTypeRegistry;
// before RegisterAll has run, by the same rules built in.

// The start-up registers the exporter and importer pairs for engine value types
// once. A pair is looked up by its exact type.
class JsonValueTypeRegistry {
public:
    using Exporter = void (*)(JsonWriter& w, const void* value);
    using Importer = void (*)(const JsonNode& j, void* value);  // null: read member by member

    // In this order: type descriptor, float, 3D vector, 2D vector, quaternion, scene object.
    static void RegisterAll();
    static bool IsRegistered();
    // Adds or replaces the pair of a type.
    static void Register(const std::type_info& type, Exporter exporter, Importer importer);
    static Exporter FindExporter(const std::type_info& type);
    static Importer FindImporter(const std::type_info& type);
    // The registered types' names in registration order.
    static std::vector<std::string> RegisteredTypeNames();
    // Tests only: nothing registered.
    static void ResetForTests();

    template <class T> static void Export(JsonWriter& w, const T& value, Exporter builtIn) {
        Exporter e = FindExporter(typeid(T));
        (e ? e : builtIn)(w, &value);
    }
    template <class T> static void Import(const JsonNode& j, T& value, Importer builtIn) {
        Importer i = FindImporter(typeid(T));
        (i ? i : builtIn)(j, &value);
    }
};

// A type descriptor: the type's full name as a string, read back among the
// types this run has named (written as records or descriptors, or registered);
// an unknown name fails the read.
template <> struct JsonValue<std::type_index> {
    static void Write(JsonWriter& w, const std::type_index& v);
    static void Read(const JsonNode& j, std::type_index& v);
};
template <> struct JsonValue<engine::Vector2> {
    static void Write(JsonWriter& w, const engine::Vector2& v);
    static void Read(const JsonNode& j, engine::Vector2& v);
};
template <> struct JsonValue<engine::Vector3> {
    static void Write(JsonWriter& w, const engine::Vector3& v);
    static void Read(const JsonNode& j, engine::Vector3& v);
};
template <> struct JsonValue<engine::Quaternion> {
    static void Write(JsonWriter& w, const engine::Quaternion& v);
    static void Read(const JsonNode& j, engine::Quaternion& v);
};
// A scene object is written as {"name":...}; it cannot be read back.
template <> struct JsonValue<engine::GameObject*> {
    static constexpr const char* kMissingName = "null";
    static void Write(JsonWriter& w, const engine::GameObject* go);
    static void Read(const JsonNode& j, engine::GameObject*& go);
};

// Compact JSON text of a value. Throws JsonWriteError when nesting is deeper than 100.
template <class T> std::string ToJsonText(const T& value) {
    JsonWriter w;
    JsonValue<T>::Write(w, value);
    return w.Take();
}

// Nothing for empty text or null; throws JsonReadError when the text does not fit T.
template <class T> std::optional<T> FromJsonText(std::string_view text) {
    auto tree = ParseJsonText(text);
    if (!tree || tree->is_null()) return std::nullopt;
    T out{};
    JsonValue<T>::Read(*tree, out);
    return out;
}

}  // namespace game
