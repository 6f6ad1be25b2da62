#pragma once
// A trail behind a moving object: a point is kept each time the object has moved
// minVertexDistance, and points older than `time` seconds fade off the end. Width
// and colour run from the head (start) to the tail (end). Sampled once per frame
// after LateUpdate while enabled and emitting; points expire by game time either way.

#include <deque>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class TrailRenderer : public Component {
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

    // One frame: drop expired points, add the object's position (the trail system calls it).
    void Sample();

    void OnEnable() override;
    void OnDisable() override;
    void Serialize(PropertyVisitor& v) override;

private:
    struct Point {
        Vector3 position;
        double birth;
    };
    void Expire(double now);
    std::deque<Point> m_points;
    bool m_headFloating = false;  // the last point follows the object until it moved far enough
};

}  // namespace engine
