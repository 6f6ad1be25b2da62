#pragma once
// A line through a list of points drawn as stretched sprite segments: width and
// colour from start to end, the texture stretched once over the line or tiled every
// tileLength units (a dotted aim line), its offset scrolling by scrollSpeed per second.
//
// Drawn as one quad per segment (per tile in tile mode, each showing its part of
// the texture), widths and colours running along the line; no texture: solid.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Renderer.h"

namespace engine {

class Sprite;

enum class LineTextureMode { Stretch = 0, Tile = 1 };

struct LineSegment {
    Vector2 a, b;  // world space
    float widthA = 0, widthB = 0;
    Color colorA, colorB;
    float u0 = 0, u1 = 1;  // texture coordinate along the line at a and b
    float length() const { return Vector2::Distance(a, b); }
    float angle() const;  // degrees, of b - a
};

class LineRenderer : public Renderer {
    ENGINE_COMPONENT(LineRenderer)
public:
    LineRenderer() = default;
    LineRenderer(const LineRenderer&) = default;

    bool useWorldSpace = true;  // false: points are local to the transform
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor = Color::white();
    Color endColor = Color::white();
    LineTextureMode textureMode = LineTextureMode::Stretch;
    std::string texture;
    float tileLength = 1;  // world units per texture repeat (tile mode)
    Vector2 textureOffset;
    Vector2 scrollSpeed;  // texture offset change per second

    int positionCount() const { return static_cast<int>(m_positions.size()); }
    void SetPositionCount(int n);
    void SetPosition(int index, Vector3 p);
    Vector3 GetPosition(int index) const;
    void SetPositions(const std::vector<Vector3>& points);
    // Total length in world units.
    float Length() const;
    // The segments as drawn, in world space.
    std::vector<LineSegment> BuildSegments() const;

    // One frame of scrolling (the trail system calls it); marks a visible change
    // when the line scrolls or one of its public fields changed since the last frame.
    void Scroll(float dt);

    bool GetWorldBounds(Rect& out) const override;
    void Draw(DrawContext& ctx) override;

    void OnEnable() override;
    void OnDisable() override;
    // The renderer's fields and the line's.
    void Serialize(PropertyVisitor& v) override;

private:
    Vector2 ToWorld(Vector3 p) const;
    // The public fields as last seen: they are set directly, so changes are found by comparing.
    struct Look {
        bool useWorldSpace;
        float startWidth, endWidth;
        Color startColor, endColor;
        LineTextureMode textureMode;
        std::string texture;
        float tileLength;
        Vector2 textureOffset;
        bool operator==(const Look&) const = default;
    };
    Look CurrentLook() const;
    Look m_seen{};
    std::vector<Vector3> m_positions;
    std::shared_ptr<Sprite> m_sprite;  // resolved for m_spriteFor
    std::string m_spriteFor;
    std::vector<Vertex> m_verts;
    std::vector<int> m_indices;
};

}  // namespace engine
