#pragma once
// The geometry behind the 2D queries: a ray, circle or box swept along a direction
// against one collider shape, and overlap tests. Exact closed forms (no tolerance
// skins), so aim traces land where the arithmetic says.

#include "engine/physics2d/Collider2D.h"

namespace engine {

struct QueryShape2D {
    enum class Kind { Point, Circle, Box };
    Kind kind = Kind::Point;
    Vector2 origin;
    float radius = 0;     // circle
    Vector2 axisX{1, 0};  // box
    Vector2 axisY{0, 1};
    Vector2 half;
    Rect aabb;  // of the shape at its origin

    static QueryShape2D Point(Vector2 p);
    static QueryShape2D Circle(Vector2 c, float r);
    static QueryShape2D Box(Vector2 c, Vector2 size, float angleDegrees);
};

struct CastHit2D {
    float t = 0;     // distance travelled
    Vector2 point;   // contact on the target's surface
    Vector2 normal;  // target surface normal, against the motion
    bool startInside = false;
};

class ShapeQuery2D {
public:
    // dir is unit length, or zero (then only an overlap at the origin is found).
    static bool Cast(const QueryShape2D& q, Vector2 dir, float maxDistance, const WorldShape2D& target, CastHit2D& out);
    static bool Overlap(const QueryShape2D& q, const WorldShape2D& target);
    // The swept bounds of a query (for a quick reject); may be unbounded.
    struct Bounds {
        float x0, y0, x1, y1;
        bool Overlaps(const Rect& r) const {
            return r.xMax() >= x0 && r.xMin() <= x1 && r.yMax() >= y0 && r.yMin() <= y1;
        }
    };
    static Bounds SweptBounds(const QueryShape2D& q, Vector2 dir, float maxDistance);

    // Building blocks (world space).
    static bool RayCircle(Vector2 o, Vector2 d, float maxT, Vector2 c, float r, CastHit2D& out);
    static bool RayBox(Vector2 o, Vector2 d, float maxT, Vector2 c, Vector2 ax, Vector2 ay, Vector2 half,
                       CastHit2D& out);
    static bool RaySegment(Vector2 o, Vector2 d, float maxT, Vector2 a, Vector2 b, CastHit2D& out);
    // A ray against a box grown by r (rounded corners); point is on the inner box.
    static bool RayRoundedBox(Vector2 o, Vector2 d, float maxT, Vector2 c, Vector2 ax, Vector2 ay, Vector2 half,
                              float r, CastHit2D& out);
    // A ray against a segment grown by r; point is on the segment.
    static bool RayCapsule(Vector2 o, Vector2 d, float maxT, Vector2 a, Vector2 b, float r, CastHit2D& out);
    static Vector2 ClosestOnSegment(Vector2 p, Vector2 a, Vector2 b);
    static Vector2 ClosestOnBox(Vector2 p, Vector2 c, Vector2 ax, Vector2 ay, Vector2 half);
};

}  // namespace engine
