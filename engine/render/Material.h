#pragma once
// Materials as the game uses them: named float, colour and texture parameters
// set by name, drawn by a few built-in effects instead of shaders:
//   - grey: a desaturated copy of the texture (made once per texture), when the
//     shader is a grey one ("UI/UIGray", "UI/Gray", "Sprites/Gray") or the float
//     "_Gray"/"_Grey"/"_GrayScale" is above 0.5;
//   - dissolve: "_Dissolve" 0..1 cuts texels whose noise value lies below it
//     (16 steps, each texture variant made once: an approximation of a smooth
//     threshold);
//   - mask offset: the texture offset of "_mask"/"_Mask"/"_MaskTex" moves a mask
//     over the sprite in uv. With a mask texture set in that slot its alpha is
//     multiplied in; without one the mask is a level: the lower half of uv space
//     is shown, so the offset's y moves a fill line (0.3 shows the bottom 20 %,
//     -0.3 the bottom 80 %).
//   - "_Color" tints like the renderer's colour; "_MainTex" offset shifts the uv
//     (cut at the sprite's edges, no wrapping).

#include <map>
#include <memory>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/Math.h"

namespace engine {

class Texture2D;

class Material : public Asset {
public:
    explicit Material(std::string shader = "Sprites/Default");
    Material(const Material& other) = default;

    const std::string& shaderName() const { return m_shader; }
    void SetShader(std::string shader);
    const std::string& name() const { return m_name; }
    void SetName(std::string n) { m_name = std::move(n); }

    void SetFloat(const std::string& name, float v);
    float GetFloat(const std::string& name) const;
    void SetInt(const std::string& name, int v) { SetFloat(name, static_cast<float>(v)); }
    int GetInt(const std::string& name) const { return static_cast<int>(GetFloat(name)); }
    void SetColor(const std::string& name, Color c);
    Color GetColor(const std::string& name) const;
    void SetTexture(const std::string& name, std::shared_ptr<Texture2D> tex);
    std::shared_ptr<Texture2D> GetTexture(const std::string& name) const;
    void SetTextureOffset(const std::string& name, Vector2 offset);
    Vector2 GetTextureOffset(const std::string& name) const;
    bool HasProperty(const std::string& name) const;

    Vector2 mainTextureOffset() const { return GetTextureOffset("_MainTex"); }
    void SetMainTextureOffset(Vector2 o) { SetTextureOffset("_MainTex", o); }
    Color color() const { return GetColor("_Color"); }
    void SetColorTint(Color c) { SetColor("_Color", c); }

    // What the built-in effects read.
    bool grey() const;
    float dissolve() const;  // 0..1
    bool hasMaskOffset() const;
    Vector2 maskOffset() const;
    std::shared_ptr<Texture2D> maskTexture() const;

    // Bumped by every change (renderers cache effect textures by it).
    uint64_t version() const { return m_version; }

    static bool IsGreyShader(const std::string& shader);
    // Loader of ".mat.json": { "shader": "UI/UIGray", "floats": {"_Dissolve": 0},
    //   "colors": {"_Color": "#FFFFFF"}, "offsets": {"_mask": [0, 0.3]}, "textures": {"_mask": "Sprites/..."} }
    static void RegisterLoader();

private:
    std::string m_shader;
    std::string m_name;
    std::map<std::string, float> m_floats;
    std::map<std::string, Color> m_colors;
    std::map<std::string, std::shared_ptr<Texture2D>> m_textures;
    std::map<std::string, Vector2> m_offsets;
    uint64_t m_version = 0;
};

}  // namespace engine
