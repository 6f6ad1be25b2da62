#pragma once
// A trail behind a moving object: a point is kept each time the object has moved
// minVertexDistance, and points older than `time` seconds fade off the end. Width
// and colour run from the head (start) to the tail (end). Sampled once per frame
// after LateUpdate while enabled and emitting; points expire by game time either way.
//
// Drawn as a ribbon through the points: at each point the width and colour of its
// age (0 s: the head's, `time` s: the tail's), the texture stretched once along it.

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Renderer.h"

namespace engine {

class Sprite;

class TrailRenderer : public Renderer {
    ENGINE_COMPONENT(TrailRenderer)
public:
    TrailRenderer() = default;
    TrailRenderer(const TrailRenderer& o);

    float time = 0.3f;
    float startWidth = 0.2f;
    float endWidth = 0;
    Color startColor = Color::white();
    Color endColor = Color::white().WithAlpha(0);
    float minVertexDistance = 0.05f;
    bool emitting = true;
    std::string texture;  // asset path; empty: a plain strip

    void Clear();
    // Points from the oldest to the newest (the head is the object's position when last sampled).
    int positionCount() const { return static_cast<int>(m_points.size()); }
    Vector3 GetPosition(int index) const;
    // Width and colour at a point of the trail, 0 = head, 1 = tail.
    float WidthAt(float t) const { return Mathf::Lerp(startWidth, endWidth, t); }
    Color ColorAt(float t) const { return Color::Lerp(startColor, endColor, t); }
    // Age of a point in seconds.
    float AgeOf(int index) const;
    // Where along the trail's life a point is: its age over `time` (0 = head, 1 = tail).
    float LifeFractionOf(int index) const;

    // One frame: drop expired points, add the object's position (the trail system calls it).
    void Sample();

    bool GetWorldBounds(Rect& out) const override;
    void Draw(DrawContext& ctx) override;

    void OnEnable() override;
    void OnDisable() override;
    // The renderer's fields and the trail's.
    void Serialize(PropertyVisitor& v) override;

private:
    struct Point {
        Vector3 position;
        double birth;
    };
    void Expire(double now);
    std::deque<Point> m_points;
    bool m_headFloating = false;       // the last point follows the object until it moved far enough
    std::shared_ptr<Sprite> m_sprite;  // resolved for m_spriteFor
    std::string m_spriteFor;
    std::vector<Vertex> m_verts;
    std::vector<int> m_indices;
};

}  // namespace engine
