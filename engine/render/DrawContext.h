#pragma once
// What renderers draw with: sprites (uv rect, 9-slice, tiled, filled), solid
// rectangles, texts and free triangle meshes, in local units placed by a
// local-to-world transform, through the current camera, with a colour tint
// stack and a stack of clip rectangles. Material effects (grey, dissolve, mask
// offset, main texture offset, colour) apply to sprite draws.

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/TextStyle.h"

namespace engine {

class Camera;
class Material;
class Sprite;
class TextCache;
class Texture2D;

enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };
// Origins: Horizontal Left 0 / Right 1; Vertical Bottom 0 / Top 1;
// Radial90 BottomLeft 0, TopLeft 1, TopRight 2, BottomRight 3;
// Radial180 and Radial360 Bottom 0, Left 1 (Radial360: Right 1), Top 2, Right 3 (Radial360: Left 3).

class DrawContext {
public:
    DrawContext(RenderDevice& device, const Affine2D& worldToOutput, IntRect viewport, const Camera* camera,
                TextCache* texts);
    // Hands over what is still collected.
    ~DrawContext();
    DrawContext(const DrawContext&) = delete;
    DrawContext& operator=(const DrawContext&) = delete;

    // The device, with everything collected so far handed over (direct draws keep their order).
    RenderDevice& device() {
        Flush();
        return m_device;
    }
    // Quads drawn one after another with the same texture (sprites of one atlas,
    // a text's glyphs) are collected and handed to the device in one geometry
    // call; a change of texture or clip, a mesh, or this hands them over.
    void Flush();
    const Camera* camera() const { return m_camera; }
    const Affine2D& worldToOutput() const { return m_worldToOutput; }
    // Local units of a transform -> output pixels.
    Affine2D Placement(const Affine2D& localToWorld) const { return m_worldToOutput * localToWorld; }
    // Output pixels per local unit (mean of both axes).
    float PixelsPerUnit(const Affine2D& localToWorld) const;

    // Multiplied into every colour drawn until popped (group alpha, fades).
    void PushTint(Color c);
    void PopTint();
    Color tint() const { return m_tints.back(); }

    // Clips to a local rectangle (its bounding box on the output) until popped.
    void PushClip(const Affine2D& localToWorld, Rect local);
    void PopClip();
    bool clipEmpty() const { return m_clips.back().empty(); }
    IntRect currentClip() const { return m_clips.back(); }

    // uv is a rectangle of the sprite in 0..1 from its bottom-left.
    void DrawSpriteUV(const Sprite* sprite, const Affine2D& xf, Rect local, Rect uv, Color color,
                      const Material* material = nullptr);
    void DrawSprite(const Sprite* sprite, const Affine2D& xf, Rect local, Color color,
                    const Material* material = nullptr, bool flipX = false, bool flipY = false);
    // Borders keep their size (sprite pixels x unitsPerPixel), the middle stretches.
    void DrawSliced(const Sprite* sprite, const Affine2D& xf, Rect local, Color color, const Material* material,
                    float unitsPerPixel, bool fillCenter = true);
    // Repeats the sprite at its size (sprite pixels x unitsPerPixel); with borders
    // the edges stretch and the middle repeats.
    void DrawTiled(const Sprite* sprite, const Affine2D& xf, Rect local, Color color, const Material* material,
                   float unitsPerPixel);
    void DrawFilled(const Sprite* sprite, const Affine2D& xf, Rect local, Color color, const Material* material,
                    FillMethod method, int origin, float amount, bool clockwise = true);
    void DrawRect(const Affine2D& xf, Rect local, Color color);

    // A text in a box of local units where one unit is one pixel of the style's
    // font size (the UI's design units). An empty box side is unbounded: the
    // anchor then sits at box.x / box.y. Drawn as quads of the text cache's glyph
    // atlas: one geometry call per atlas page.
    // Returns the drawn text's size in local units.
    Vector2 DrawText(std::string_view text, const TextStyle& style, const Affine2D& xf, Rect box);

    // Free triangles: positions in local units, uv in the texture (0..1 from the top-left).
    void DrawMesh(const Texture2D* texture, const Vertex* vertices, int vertexCount, const int* indices, int indexCount,
                  const Affine2D& xf);

    int drawCount() const { return m_draws; }
    // Back to the camera's clip and no tint.
    void ResetStacks();

private:
    struct Resolved {
        const Texture2D* texture = nullptr;
        TextureId id = 0;
        Rect spriteUv;       // the sprite in texture uv (v from the top)
        Vector2 mainOffset;  // uv shift in sprite space
        bool level = false;  // built-in level mask: keep v below levelTop
        float levelTop = 1;
        Color color{1, 1, 1, 1};
        bool ok = false;
    };
    Resolved Resolve(const Sprite* sprite, const Material* material, Color color);
    void EmitQuads(const Resolved& r, const Affine2D& xf, const std::vector<Rect>& locals,
                   const std::vector<Rect>& uvs);
    // Checks and hands over m_verts / m_indices; quads may wait in the batch.
    void Emit(TextureId id, const Affine2D& xf, bool quads);
    void Submit(TextureId id, const Affine2D& placement, bool quads);
    void ApplyClip();

    RenderDevice& m_device;
    Affine2D m_worldToOutput;
    const Camera* m_camera;
    TextCache* m_texts;
    // Nesting is shallow (canvas, mask, group...): fixed stacks keep a fresh
    // context free of allocations. Pushes past the depth repeat the top.
    template <typename T, size_t N> struct SmallStack {
        T items[N];
        size_t count = 0;
        void push_back(const T& v) {
            if (count < N) items[count++] = v;
            else ++overflow;
        }
        void pop_back() {
            if (overflow) --overflow;
            else if (count) --count;
        }
        const T& back() const { return items[count - 1]; }
        size_t size() const { return count + overflow; }
        void resize(size_t n) {
            overflow = 0;
            count = n < count ? n : count;
        }
        size_t overflow = 0;
    };
    SmallStack<Color, 32> m_tints;
    SmallStack<IntRect, 32> m_clips;
    // Geometry is built and handed to the device within one draw call, so every
    // context on a thread can share one set of buffers, warm after the first frame.
    struct Batch {
        TextureId id = 0;
        std::vector<Vertex> verts;  // output pixels
        std::vector<int> indices;
        bool busy = false;  // a live context collects into it
    };
    struct Scratch {
        std::vector<Vertex> verts;
        std::vector<int> indices;
        std::vector<Rect> locals, uvs;
        std::vector<Vector2> poly;
        Batch batch;
    };
    static Scratch& SharedScratch() {
        static thread_local Scratch s;
        return s;
    }
    std::vector<Vertex>& m_verts = SharedScratch().verts;
    std::vector<int>& m_indices = SharedScratch().indices;
    std::vector<Rect>& m_scratchLocals = SharedScratch().locals;
    std::vector<Rect>& m_scratchUvs = SharedScratch().uvs;
    std::vector<Vector2>& m_scratchPoly = SharedScratch().poly;
    Batch* m_batch;
    std::unique_ptr<Batch> m_ownBatch;  // when another context holds the shared one
    int m_draws = 0;
};

}  // namespace engine
