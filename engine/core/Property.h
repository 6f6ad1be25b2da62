#pragma once
// One declaration of a component's data fields, used both to read them from a
// prefab or scene file and to write them back out (copying, dumps).

#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Math.h"

namespace engine {

// A JSON number that fits the type: finite, within its range, and whole for an
// integer. Nothing for anything else, so no conversion is ever undefined.
std::optional<int> JsonInt(const nlohmann::json& j);
std::optional<int64_t> JsonInt64(const nlohmann::json& j);
std::optional<float> JsonFloat(const nlohmann::json& j);

class PropertyVisitor {
public:
    virtual ~PropertyVisitor() = default;
    virtual bool IsReading() const = 0;

    virtual void Field(const char* name, bool& v) = 0;
    virtual void Field(const char* name, int& v) = 0;
    virtual void Field(const char* name, int64_t& v) = 0;
    virtual void Field(const char* name, float& v) = 0;
    virtual void Field(const char* name, double& v) = 0;
    virtual void Field(const char* name, std::string& v) = 0;
    virtual void Field(const char* name, Vector2& v) = 0;
    virtual void Field(const char* name, Vector3& v) = 0;
    virtual void Field(const char* name, Color& v) = 0;
    virtual void Field(const char* name, Rect& v) = 0;
    virtual void Field(const char* name, std::vector<std::string>& v) = 0;
    virtual void Field(const char* name, std::vector<int>& v) = 0;
    virtual void Field(const char* name, std::vector<float>& v) = 0;
    // Free-form data (a component's own nested structure).
    virtual void Field(const char* name, nlohmann::json& v) = 0;

    template <typename E, std::enable_if_t<std::is_enum_v<E>, int> = 0> void Field(const char* name, E& e) {
        int v = static_cast<int>(e);
        Field(name, v);
        if (IsReading()) e = static_cast<E>(v);
    }
};

// Reads fields from a JSON object; absent fields keep their values, fields of the
// wrong type are logged (with the context text) and keep their values.
class JsonReadVisitor : public PropertyVisitor {
public:
    JsonReadVisitor(const nlohmann::json& obj, std::string context);
    bool IsReading() const override { return true; }
    void Field(const char* name, bool& v) override;
    void Field(const char* name, int& v) override;
    void Field(const char* name, int64_t& v) override;
    void Field(const char* name, float& v) override;
    void Field(const char* name, double& v) override;
    void Field(const char* name, std::string& v) override;
    void Field(const char* name, Vector2& v) override;
    void Field(const char* name, Vector3& v) override;
    void Field(const char* name, Color& v) override;
    void Field(const char* name, Rect& v) override;
    void Field(const char* name, std::vector<std::string>& v) override;
    void Field(const char* name, std::vector<int>& v) override;
    void Field(const char* name, std::vector<float>& v) override;
    void Field(const char* name, nlohmann::json& v) override;
    using PropertyVisitor::Field;

private:
    const nlohmann::json* Find(const char* name) const;
    void Bad(const char* name, const char* expected) const;
    const nlohmann::json& m_obj;
    std::string m_context;
};

class JsonWriteVisitor : public PropertyVisitor {
public:
    explicit JsonWriteVisitor(nlohmann::json& out) : m_out(out) {}
    bool IsReading() const override { return false; }
    void Field(const char* name, bool& v) override;
    void Field(const char* name, int& v) override;
    void Field(const char* name, int64_t& v) override;
    void Field(const char* name, float& v) override;
    void Field(const char* name, double& v) override;
    void Field(const char* name, std::string& v) override;
    void Field(const char* name, Vector2& v) override;
    void Field(const char* name, Vector3& v) override;
    void Field(const char* name, Color& v) override;
    void Field(const char* name, Rect& v) override;
    void Field(const char* name, std::vector<std::string>& v) override;
    void Field(const char* name, std::vector<int>& v) override;
    void Field(const char* name, std::vector<float>& v) override;
    void Field(const char* name, nlohmann::json& v) override;
    using PropertyVisitor::Field;

private:
    nlohmann::json& m_out;
};

// Reads a colour given as "#RRGGBB[AA]" or [r, g, b(, a)] in 0..1.
bool ReadColor(const nlohmann::json& j, Color& out);
bool ReadVector(const nlohmann::json& j, float* out, int count);

}  // namespace engine
