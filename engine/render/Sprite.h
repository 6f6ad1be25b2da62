#pragma once
// Sprites: a rectangle of a texture with a pivot, a pixels-per-unit scale and
// 9-slice borders. Loaded by asset path ("Sprites/Balls/ball_red"):
//   - "<path>.png" when present (decoded by the installed PNG codec);
//   - otherwise "<path>.sprite.json", a procedural definition (SpriteDefinition.h),
//     which may instead name an "image" beside it and add pivot and borders;
//   - otherwise a sprite named by the last part inside the atlas named by the
//     rest ("Sprites/ResAtlas/ItemIconBig/rewardbg_green": the sheet
//     "Sprites/ResAtlas/ItemIconBig.spriteatlas.json", or the folder form).
// A missing sprite loads as nothing (logged once per path); renderers given a
// path draw Sprite::Placeholder for it so the gap is visible.

#include <memory>
#include <mutex>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/render/SpriteDefinition.h"
#include "engine/render/Texture2D.h"

namespace engine {

class Sprite : public Asset {
public:
    // rect: pixels of the texture (y from the top); pivot: 0..1 from the bottom-left.
    Sprite(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100,
           SpriteBorder border = {});
    ~Sprite() override;

    static std::shared_ptr<Sprite> FromImage(PixelImage image, Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100,
                                             SpriteBorder border = {});
    // A procedural sprite: packed into a shared page with the others (so draws of
    // different ones share a texture and batch); large ones get their own texture.
    static std::shared_ptr<Sprite> Packed(PixelImage image, Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100,
                                          SpriteBorder border = {});

    // The texture holding the sprite: a shared page for packed ones (see uvRect).
    const std::shared_ptr<Texture2D>& texture() const { return m_texture; }
    // A texture of the sprite alone: the texture itself, or for a packed sprite a
    // copy of its part, made once (effects that work on whole textures, texture look-ups).
    std::shared_ptr<Texture2D> ownTexture() const;
    bool isPacked() const { return m_packed; }
    Rect rect() const { return m_rect; }
    Vector2 pivot() const { return m_pivot; }
    float pixelsPerUnit() const { return m_ppu; }
    const SpriteBorder& border() const { return m_border; }
    // The last part of the asset path.
    std::string name() const;
    // Size in world units (pixels / pixelsPerUnit).
    Vector2 size() const { return {m_rect.width / m_ppu, m_rect.height / m_ppu}; }
    // Local rectangle in units with the pivot at the origin.
    Rect bounds() const;
    // The sprite's rectangle in texture uv (0..1, v from the top).
    Rect uvRect() const;
    bool isPlaceholder() const { return m_placeholder; }

    // Magenta and black checker with the path's last part written on it; one per path.
    static std::shared_ptr<Sprite> Placeholder(const std::string& path);
    // Resources loaders and look-ups for Sprite, Texture2D, SpriteAtlas and Material.
    static void RegisterLoaders();

private:
    std::shared_ptr<Texture2D> m_texture;
    Rect m_rect;
    Vector2 m_pivot;
    float m_ppu;
    SpriteBorder m_border;
    bool m_placeholder = false;
    bool m_packed = false;
    mutable std::mutex m_ownMu;
    mutable std::shared_ptr<Texture2D> m_own;
};

}  // namespace engine
