/*
 * Holds the texture path, the uv rectangle and a lazily filled sprite cache; the setters go
 * through VisibleChanges and leave the cache to be refreshed at the next use.
 */
#pragma once
// A texture drawn as it is, with a uv rectangle (no slicing).

#include <memory>
#include <string>

#include "engine/core/VisibleChanges.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Sprite;

class RawImage : public Graphic {
    ENGINE_COMPONENT(RawImage)
public:
    const std::string& texture() const { return m_texture; }
    void SetTexture(const std::string& path) { VisibleChanges::Set(m_texture, path); }
    Rect uvRect() const { return m_uvRect; }
    void SetUvRect(Rect r) { VisibleChanges::Set(m_uvRect, r); }
    void SetNativeSize();
    void Render(DrawContext& ctx, const UIDrawItem& item) const override;
    void Serialize(PropertyVisitor& v) override;

private:
    const Sprite* DrawnSprite() const;
    std::string m_texture;
    // The unit rectangle, which covers the whole texture.
    Rect m_uvRect{0, 0, 1, 1};
    // Mutable because the const Render fills it through DrawnSprite; valid only while m_loadedPath
    // equals m_texture.
    mutable std::shared_ptr<Sprite> m_loaded;
    mutable std::string m_loadedPath;
};

}  // namespace engine
