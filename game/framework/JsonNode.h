#pragma once
// A parsed JSON value for the record reader. Objects keep their members in
// text order (a vector, not a tree), so reading a record whose members come in
// declaration order is one forward pass.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace game {

class JsonNode {
public:
    enum class Kind : uint8_t { Null, Bool, Int, UInt, Double, String, Array, Object };
    using Member = std::pair<std::string, JsonNode>;

    // Strict JSON (a leading UTF-8 byte-order mark is skipped). Throws JsonReadError
    // with the offset of the fault.
    static JsonNode Parse(std::string_view text);

    Kind kind() const { return m_kind; }
    bool is_null() const { return m_kind == Kind::Null; }
    bool is_boolean() const { return m_kind == Kind::Bool; }
    bool is_number() const { return m_kind == Kind::Int || m_kind == Kind::UInt || m_kind == Kind::Double; }
    bool is_integer() const { return m_kind == Kind::Int || m_kind == Kind::UInt; }
    bool is_string() const { return m_kind == Kind::String; }
    bool is_array() const { return m_kind == Kind::Array; }
    bool is_object() const { return m_kind == Kind::Object; }
    bool is_structured() const { return is_array() || is_object(); }

    bool AsBool() const { return m_bool; }
    // Integers: Int holds negative values, UInt the others.
    int64_t AsInt() const { return m_int; }
    uint64_t AsUInt() const { return m_uint; }
    double AsDouble() const;
    const std::string& AsString() const { return m_text; }

    const std::vector<JsonNode>& items() const { return m_items; }
    const std::vector<Member>& members() const { return m_members; }
    size_t size() const { return is_array() ? m_items.size() : m_members.size(); }

    // The member with that name, or nothing. `hint` is where the search starts
    // and is moved past the match, so in-order lookups stay linear.
    const JsonNode* Find(std::string_view name, size_t& hint) const;
    const JsonNode* Find(std::string_view name) const {
        size_t h = 0;
        return Find(name, h);
    }

    // Compact text (UTF-8 kept as it is; numbers in shortest round-trip form).
    std::string Dump() const;
    // "null", "object", "string", "integer", ... for messages.
    const char* KindName() const;

private:
    friend class JsonNodeParser;
    void DumpTo(std::string& out) const;

    Kind m_kind = Kind::Null;
    bool m_bool = false;
    int64_t m_int = 0;
    uint64_t m_uint = 0;
    double m_double = 0;
    std::string m_text;
    std::vector<JsonNode> m_items;
    std::vector<Member> m_members;
};

}  // namespace game
