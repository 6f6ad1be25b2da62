#pragma once
// Draws a sprite at its object's transform: colour and alpha, flips, draw mode
// simple (the sprite's own size) or sliced / tiled (a given size), sorting layer
// and order, and material parameters by name (see Material.h).

#include <memory>
#include <string>

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

enum class SpriteDrawMode { Simple = 0, Sliced = 1, Tiled = 2 };

class SpriteRenderer : public Renderer {
    ENGINE_COMPONENT(SpriteRenderer)
public:
    SpriteRenderer() = default;
    SpriteRenderer(const SpriteRenderer&) = default;

    // The sprite drawn; a sprite given by path that is missing is the placeholder.
    std::shared_ptr<Sprite> sprite() const;
    // nullptr: draws nothing.
    void SetSprite(std::shared_ptr<Sprite> s);
    // Loads by asset path (empty: no sprite); a missing sprite draws the placeholder.
    void SetSpritePath(const std::string& path);
    const std::string& spritePath() const { return m_spritePath; }

    Color color() const { return m_color; }
    void SetColor(Color c) { VisibleChanges::Set(m_color, c); }
    float alpha() const { return m_color.a; }
    void SetAlpha(float a) { VisibleChanges::Set(m_color.a, a); }
    bool flipX() const { return m_flipX; }
    void SetFlipX(bool on) { VisibleChanges::Set(m_flipX, on); }
    bool flipY() const { return m_flipY; }
    void SetFlipY(bool on) { VisibleChanges::Set(m_flipY, on); }
    SpriteDrawMode drawMode() const { return m_drawMode; }
    void SetDrawMode(SpriteDrawMode m) { VisibleChanges::Set(m_drawMode, m); }
    // Size in local units used by sliced and tiled modes (simple uses the sprite's).
    Vector2 size() const { return m_size; }
    void SetSize(Vector2 s) { VisibleChanges::Set(m_size, s); }

    // The drawn rectangle in local units.
    Rect localBounds() const;
    bool GetWorldBounds(Rect& out) const override;
    void Draw(DrawContext& ctx) override;
    // "sprite" (path), "color", "flipX", "flipY", "drawMode" (0 simple, 1 sliced,
    // 2 tiled), "size", plus the renderer's fields.
    void Serialize(PropertyVisitor& v) override;

private:
    mutable std::shared_ptr<Sprite> m_sprite;
    std::string m_spritePath;
    mutable bool m_resolved = true;
    Color m_color = Color::white();
    bool m_flipX = false;
    bool m_flipY = false;
    SpriteDrawMode m_drawMode = SpriteDrawMode::Simple;
    Vector2 m_size{1, 1};
};

}  // namespace engine
