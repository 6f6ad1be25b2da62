/*
 * Moves component fields between C++ values and JSON through two visitors that share one set of
 * Field overloads. Reading goes from Find, which picks the value out of the object, through a
 * checked conversion such as JsonInt or ReadVector, and ends in an assignment or a warning from
 * Bad. Writing stores each value under its name. A field's value before a read serves as its
 * default, so it must be set beforehand.
 */
#include "engine/core/Property.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace engine {

using nlohmann::json;

namespace {
// Converts a JSON number to T only when the value survives exactly. Numbers arrive as unsigned,
// signed or floating, and each kind needs its own range test before the cast.
template <class T> std::optional<T> WholeNumber(const json& j) {
    // Tested first because is_number_integer is also true for unsigned values, and one above the
    // int64_t maximum would turn negative when read as int64_t.
    if (j.is_number_unsigned()) {
        const auto u = j.get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<T>::max())) return std::nullopt;
        return static_cast<T>(u);
    }
    if (j.is_number_integer()) {
        const auto i = j.get<int64_t>();
        if (i < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
            i > static_cast<int64_t>(std::numeric_limits<T>::max()))
            return std::nullopt;
        return static_cast<T>(i);
    }
    // A float with a whole value passes: 3.0 gives 3, while 3.5 fails the trunc test. The upper
    // bound is the negated minimum, 2^31 for int, and is itself excluded; the int64_t maximum
    // would round up to 2^63 as a double.
    if (j.is_number_float()) {
        const double d = j.get<double>();
        // Both bounds are exact in a double for the types used here.
        if (!std::isfinite(d) || d != std::trunc(d) || d < static_cast<double>(std::numeric_limits<T>::min()) ||
            d >= -static_cast<double>(std::numeric_limits<T>::min()))
            return std::nullopt;
        return static_cast<T>(d);
    }
    return std::nullopt;
}
}  // namespace

std::optional<int> JsonInt(const json& j) { return WholeNumber<int>(j); }
std::optional<int64_t> JsonInt64(const json& j) { return WholeNumber<int64_t>(j); }
std::optional<float> JsonFloat(const json& j) {
    if (!j.is_number()) return std::nullopt;
    const double d = j.get<double>();
    // Checked as a double, since casting a value beyond float's range is undefined: 1e39 is
    // refused.
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) return std::nullopt;
    return static_cast<float>(d);
}

// Fills up to count components of out, leaving those not given as they were. A failure midway can
// leave out partly written, so the Field overloads pass a scratch copy. For objects, count must be
// at most 4, the number of keys.
bool ReadVector(const json& j, float* out, int count) {
    if (j.is_array()) {
        if (static_cast<int>(j.size()) < count) {
            // Shorter arrays fill the leading components only (a Vector3 given as [x, y]).
            if (j.size() < 2) return false;
        }
        for (int i = 0; i < count && i < static_cast<int>(j.size()); ++i) {
            const auto f = JsonFloat(j[static_cast<size_t>(i)]);
            if (!f) return false;
            out[i] = *f;
        }
        return true;
    }
    if (j.is_object()) {
        static const char* keys[] = {"x", "y", "z", "w"};
        for (int i = 0; i < count; ++i) {
            auto it = j.find(keys[i]);
            // A missing key is no error, so {"y": 5} changes only the second component and an
            // empty object succeeds with no change.
            if (it != j.end()) {
                const auto f = JsonFloat(*it);
                if (!f) return false;
                out[i] = *f;
            }
        }
        return true;
    }
    return false;
}

bool ReadColor(const json& j, Color& out) {
    if (j.is_string()) return Color::TryParseHtml(j.get<std::string>(), out);
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        // Alpha starts at 1, so [0.5, 0, 0] gives an opaque colour; out is set only once every
        // element has converted.
        float c[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < j.size(); ++i) {
            const auto f = JsonFloat(j[i]);
            if (!f) return false;
            c[i] = *f;
        }
        out = {c[0], c[1], c[2], c[3]};
        return true;
    }
    return false;
}

// Holds a reference to obj, so the JSON must outlive this visitor.
JsonReadVisitor::JsonReadVisitor(const json& obj, std::string context) : m_obj(obj), m_context(std::move(context)) {}

const json* JsonReadVisitor::Find(const char* name) const {
    if (!m_obj.is_object()) return nullptr;
    auto it = m_obj.find(name);
    // An explicit null counts as absent, so the field keeps its value with no warning.
    return it == m_obj.end() || it->is_null() ? nullptr : &*it;
}

void JsonReadVisitor::Bad(const char* name, const char* expected) const {
    Log::Warning(Format("{0}: field \"{1}\" is not {2}; kept its default", m_context, name, expected));
}

void JsonReadVisitor::Field(const char* name, bool& v) {
    if (auto* j = Find(name)) {
        // Integers are taken too, nonzero as true: 1 and -1 read as true, but 1.0 is a float and
        // is refused.
        if (j->is_boolean()) v = j->get<bool>();
        else if (j->is_number_integer()) v = j->get<int64_t>() != 0;
        else Bad(name, "a bool");
    }
}
void JsonReadVisitor::Field(const char* name, int& v) {
    if (auto* j = Find(name)) {
        if (auto n = JsonInt(*j)) v = *n;
        else Bad(name, "a whole number in range");
    }
}
void JsonReadVisitor::Field(const char* name, int64_t& v) {
    if (auto* j = Find(name)) {
        if (auto n = JsonInt64(*j)) v = *n;
        else Bad(name, "a whole number in range");
    }
}
void JsonReadVisitor::Field(const char* name, float& v) {
    if (auto* j = Find(name)) {
        if (auto f = JsonFloat(*j)) v = *f;
        else Bad(name, "a number in range");
    }
}
void JsonReadVisitor::Field(const char* name, double& v) {
    if (auto* j = Find(name)) {
        if (j->is_number()) v = j->get<double>();
        else Bad(name, "a number");
    }
}
void JsonReadVisitor::Field(const char* name, std::string& v) {
    if (auto* j = Find(name)) {
        if (j->is_string()) v = j->get<std::string>();
        else Bad(name, "a text");
    }
}
void JsonReadVisitor::Field(const char* name, Vector2& v) {
    if (auto* j = Find(name)) {
        float f[2] = {v.x, v.y};
        if (ReadVector(*j, f, 2)) v = {f[0], f[1]};
        else Bad(name, "a 2-vector");
    }
}
void JsonReadVisitor::Field(const char* name, Vector3& v) {
    if (auto* j = Find(name)) {
        float f[3] = {v.x, v.y, v.z};
        if (ReadVector(*j, f, 3)) v = {f[0], f[1], f[2]};
        else Bad(name, "a 3-vector");
    }
}
void JsonReadVisitor::Field(const char* name, Color& v) {
    if (auto* j = Find(name)) {
        if (!ReadColor(*j, v)) Bad(name, "a colour");
    }
}
void JsonReadVisitor::Field(const char* name, Rect& v) {
    if (auto* j = Find(name)) {
        float f[4] = {v.x, v.y, v.width, v.height};
        // The array test comes first because ReadVector alone would also take shorter arrays and
        // x/y/z/w objects.
        if (j->is_array() && j->size() == 4 && ReadVector(*j, f, 4)) v = {f[0], f[1], f[2], f[3]};
        else Bad(name, "a rect [x, y, w, h]");
    }
}
void JsonReadVisitor::Field(const char* name, std::vector<std::string>& v) {
    if (auto* j = Find(name)) {
        if (!j->is_array()) return Bad(name, "a list of texts");
        // Gathered in a local list so one bad element leaves v untouched; an empty array empties
        // v.
        std::vector<std::string> out;
        for (auto& e : *j) {
            if (!e.is_string()) return Bad(name, "a list of texts");
            out.push_back(e.get<std::string>());
        }
        v = std::move(out);
    }
}
void JsonReadVisitor::Field(const char* name, std::vector<int>& v) {
    if (auto* j = Find(name)) {
        if (!j->is_array()) return Bad(name, "a list of numbers");
        std::vector<int> out;
        for (auto& e : *j) {
            const auto n = JsonInt(e);
            if (!n) return Bad(name, "a list of whole numbers in range");
            out.push_back(*n);
        }
        v = std::move(out);
    }
}
void JsonReadVisitor::Field(const char* name, std::vector<float>& v) {
    if (auto* j = Find(name)) {
        if (!j->is_array()) return Bad(name, "a list of numbers");
        std::vector<float> out;
        for (auto& e : *j) {
            const auto f = JsonFloat(e);
            if (!f) return Bad(name, "a list of numbers in range");
            out.push_back(*f);
        }
        v = std::move(out);
    }
}
void JsonReadVisitor::Field(const char* name, json& v) {
    if (auto* j = Find(name)) v = *j;
}

// Indexing turns a null m_out into an object on the first write and replaces an earlier value
// under the same name; a non-object such as an array would throw.
void JsonWriteVisitor::Field(const char* name, bool& v) { m_out[name] = v; }
void JsonWriteVisitor::Field(const char* name, int& v) { m_out[name] = v; }
void JsonWriteVisitor::Field(const char* name, int64_t& v) { m_out[name] = v; }
void JsonWriteVisitor::Field(const char* name, float& v) { m_out[name] = v; }
void JsonWriteVisitor::Field(const char* name, double& v) { m_out[name] = v; }
void JsonWriteVisitor::Field(const char* name, std::string& v) { m_out[name] = v; }
void JsonWriteVisitor::Field(const char* name, Vector2& v) { m_out[name] = json::array({v.x, v.y}); }
void JsonWriteVisitor::Field(const char* name, Vector3& v) { m_out[name] = json::array({v.x, v.y, v.z}); }
// Stored as text, which ReadColor hands to TryParseHtml when read back.
void JsonWriteVisitor::Field(const char* name, Color& v) { m_out[name] = v.ToHtml(true); }
void JsonWriteVisitor::Field(const char* name, Rect& v) { m_out[name] = json::array({v.x, v.y, v.width, v.height}); }
void JsonWriteVisitor::Field(const char* name, std::vector<std::string>& v) { m_out[name] = v; }
void JsonWriteVisitor::Field(const char* name, std::vector<int>& v) { m_out[name] = v; }
void JsonWriteVisitor::Field(const char* name, std::vector<float>& v) { m_out[name] = v; }
void JsonWriteVisitor::Field(const char* name, json& v) { m_out[name] = v; }

}  // namespace engine
