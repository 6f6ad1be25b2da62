/*
 * Keeps a material's parameters in one map per kind and answers what the built-in effects ask by
 * reading those maps. A setter that changes a parameter or the shader also raises the version, by
 * which renderers cache, and marks a visible change so the new look gets drawn. Getters fall back
 * to a default for an unset name and do not add it. The loader fills a material from JSON through
 * the same setters, so their checks apply to files too.
 */
#include "engine/render/Material.h"
#include "engine/core/VisibleChanges.h"

#include <nlohmann/json.hpp>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Property.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {
// Searched in this order, first match wins. Offset and texture are searched separately, so the
// offset may come from "_mask" and the texture from "_MaskTex".
const char* const kMaskSlots[] = {"_mask", "_Mask", "_MaskTex"};
}

// The name starts as the shader's. It copies m_shader, which is declared first and so already
// built, because the parameter has been moved from.
Material::Material(std::string shader) : m_shader(std::move(shader)), m_name(m_shader) {}

void Material::SetShader(std::string shader) {
    m_shader = std::move(shader);
    ++m_version;
    VisibleChanges::Mark();
}

void Material::SetFloat(const std::string& name, float v) {
    // A stored NaN would never equal itself, so the test below would see a change on every call.
    if (!std::isfinite(v)) v = 0;
    auto it = m_floats.find(name);
    // Setting the same value each frame costs no version and no redraw. A first 0 is still stored,
    // so HasProperty then finds it.
    if (it != m_floats.end() && it->second == v) return;
    m_floats[name] = v;
    ++m_version;
    VisibleChanges::Mark();
}

float Material::GetFloat(const std::string& name) const {
    auto it = m_floats.find(name);
    return it == m_floats.end() ? 0.0f : it->second;
}

void Material::SetColor(const std::string& name, Color c) {
    m_colors[name] = c;
    ++m_version;
    VisibleChanges::Mark();
}

Color Material::GetColor(const std::string& name) const {
    auto it = m_colors.find(name);
    return it == m_colors.end() ? Color::white() : it->second;
}

void Material::SetTexture(const std::string& name, std::shared_ptr<Texture2D> tex) {
    // A null texture keeps its entry: HasProperty says true while GetTexture returns null.
    m_textures[name] = std::move(tex);
    ++m_version;
    VisibleChanges::Mark();
}

std::shared_ptr<Texture2D> Material::GetTexture(const std::string& name) const {
    auto it = m_textures.find(name);
    return it == m_textures.end() ? nullptr : it->second;
}

void Material::SetTextureOffset(const std::string& name, Vector2 offset) {
    // One bad component drops both: (NaN, 0.3) becomes the default vector, not (0, 0.3).
    if (!std::isfinite(offset.x) || !std::isfinite(offset.y)) offset = {};
    m_offsets[name] = offset;
    ++m_version;
    VisibleChanges::Mark();
}

Vector2 Material::GetTextureOffset(const std::string& name) const {
    auto it = m_offsets.find(name);
    return it == m_offsets.end() ? Vector2{} : it->second;
}

bool Material::HasProperty(const std::string& name) const {
    return m_floats.count(name) || m_colors.count(name) || m_textures.count(name) || m_offsets.count(name);
}

bool Material::IsGreyShader(const std::string& shader) {
    return shader == "UI/UIGray" || shader == "UI/Gray" || shader == "UI/Grey" || shader == "Sprites/Gray" ||
           shader == "Sprites/Grey" || shader == "Custom/Gray";
}

// The floats act as switches: exactly 0.5 is still off.
bool Material::grey() const {
    return IsGreyShader(m_shader) || GetFloat("_Gray") > 0.5f || GetFloat("_Grey") > 0.5f ||
           GetFloat("_GrayScale") > 0.5f;
}

float Material::dissolve() const { return Mathf::Clamp01(GetFloat("_Dissolve")); }

// Tells an offset set to zero from none at all, which maskOffset alone cannot, as it returns a
// default vector when nothing is set.
bool Material::hasMaskOffset() const {
    for (const char* s : kMaskSlots)
        if (m_offsets.count(s)) return true;
    return false;
}

Vector2 Material::maskOffset() const {
    for (const char* s : kMaskSlots)
        if (auto it = m_offsets.find(s); it != m_offsets.end()) return it->second;
    return {};
}

std::shared_ptr<Texture2D> Material::maskTexture() const {
    // A slot holding null is passed over in favour of the next one.
    for (const char* s : kMaskSlots)
        if (auto t = GetTexture(s)) return t;
    return nullptr;
}

void Material::RegisterLoader() {
    Resources::RegisterLoader<Material>(
        {".mat.json"}, [](const std::string& file, const std::string& path) -> std::shared_ptr<Asset> {
            auto parsed = ReadJsonFile(file, path);
            if (!parsed) return nullptr;
            const nlohmann::json& j = *parsed;
            if (!j.is_object()) {
                Resources::ReportFailure(path, "malformed material " + file);
                return nullptr;
            }
            auto m = std::make_shared<Material>(j.value("shader", std::string("Sprites/Default")));
            // Replaces the shader name the constructor put there, so the warnings and the
            // material's name agree on the path.
            m->SetName(path);
            // A section that is absent or not an object is skipped silently; in a good section a
            // bad entry loses only itself.
            if (auto it = j.find("floats"); it != j.end() && it->is_object())
                for (auto& [k, v] : it->items()) {
                    if (auto f = JsonFloat(v)) m->SetFloat(k, *f);
                    else Log::Warning(Format("Material {0}: float \"{1}\" is not a number in range; skipped", path, k));
                }
            if (auto it = j.find("colors"); it != j.end() && it->is_object())
                for (auto& [k, v] : it->items()) {
                    Color c;
                    if (ReadColor(v, c)) m->SetColor(k, c);
                    else Log::Warning(Format("Material {0}: colour \"{1}\" is unreadable; skipped", path, k));
                }
            if (auto it = j.find("offsets"); it != j.end() && it->is_object())
                for (auto& [k, v] : it->items()) {
                    float o[2];
                    if (ReadVector(v, o, 2)) m->SetTextureOffset(k, {o[0], o[1]});
                    else Log::Warning(Format("Material {0}: offset \"{1}\" is not [x, y]; skipped", path, k));
                }
            if (auto it = j.find("textures"); it != j.end() && it->is_object())
                for (auto& [k, v] : it->items()) {
                    if (!v.is_string()) continue;
                    // A texture that does not load leaves its slot unset, so HasProperty stays
                    // false for it unless another section uses the name.
                    if (auto t = Resources::Load<Texture2D>(v.get<std::string>())) m->SetTexture(k, t);
                }
            return m;
        });
}

}  // namespace engine
