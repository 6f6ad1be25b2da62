/*
 * Answers sweep and overlap queries by reducing each pair of shapes to a simpler problem. A moving
 * circle becomes a ray against a target grown by its radius, a box moving onto a circle becomes
 * the circle's centre moving back onto the rounded box, and polygon pairs go through a
 * separating-axis sweep. Cast picks the reduction and then turns the result back into a contact
 * point and normal on the target. Edge targets are handled segment by segment, keeping the nearest
 * hit. No state is kept between calls, and a cast writes its output only when it returns true.
 */
#include "engine/physics2d/ShapeQuery2D.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

// Speeds along an axis below this count as zero, so the divisions that follow never see a
// near-zero divisor.
constexpr float kParallel = 1e-12f;
constexpr float kInf = std::numeric_limits<float>::infinity();

float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }
Vector2 Perp(Vector2 v) { return {-v.y, v.x}; }

// The fallback covers vectors too short to divide by their length, such as the perpendicular of a
// zero-length segment.
Vector2 SafeNormal(Vector2 v, Vector2 fallback) {
    float m = v.magnitude();
    return m > 1e-9f ? v / m : fallback;
}

Rect RectAround(Vector2 c, Vector2 ext) { return Rect::MinMax(c.x - ext.x, c.y - ext.y, c.x + ext.x, c.y + ext.y); }

// Half extents of the axis-aligned bounds of a rotated box. With half {2, 1} turned by 90 degrees
// the axes are {0, 1} and {-1, 0}, which gives {1, 2}.
Vector2 BoxExtent(Vector2 ax, Vector2 ay, Vector2 half) {
    return {std::fabs(ax.x) * half.x + std::fabs(ay.x) * half.y, std::fabs(ax.y) * half.x + std::fabs(ay.y) * half.y};
}

void BoxCorners(Vector2 c, Vector2 ax, Vector2 ay, Vector2 half, Vector2 out[4]) {
    Vector2 x = ax * half.x, y = ay * half.y;
    out[0] = c - x - y;
    out[1] = c + x - y;
    out[2] = c + x + y;
    out[3] = c - x + y;
}

// The comparison is inclusive, so a point exactly on the border is inside even when eps is 0.
bool InsideBox(Vector2 p, Vector2 c, Vector2 ax, Vector2 ay, Vector2 half, float eps) {
    Vector2 d = p - c;
    return std::fabs(Vector2::Dot(d, ax)) <= half.x + eps && std::fabs(Vector2::Dot(d, ay)) <= half.y + eps;
}

// The interval the points cover along the axis. It starts from pts[0], so n must be at least 1.
void Project(const Vector2* pts, int n, Vector2 axis, float& lo, float& hi) {
    lo = hi = Vector2::Dot(pts[0], axis);
    for (int i = 1; i < n; ++i) {
        float v = Vector2::Dot(pts[i], axis);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
}

// Separating-axis sweep of convex polygon P (moving along d) against Q.
// Axes: the edge normals of both. Touching counts as overlapping.
bool SweepPolygons(const Vector2* P, int np, const Vector2* Q, int nq, const Vector2* axes, int na, Vector2 d,
                   float maxT, float& tHit, Vector2& nHit, bool& startOverlap) {
    // Each axis gives a time window in which the two projections overlap, and the shapes touch
    // while all the windows do. Take boxes of half size 1 at x = 0 and x = 5 with d = {1, 0}: the
    // x intervals are [-1, 1] and [4, 6], so the window runs from (4 - 1) / 1 = 3 to (6 + 1) / 1 =
    // 7. The hit is at 3, with normal {-1, 0}.
    float tEnter = -kInf, tExit = kInf;
    Vector2 nEnter = -d;
    for (int i = 0; i < na; ++i) {
        Vector2 axis = axes[i];
        float p0, p1, q0, q1;
        Project(P, np, axis, p0, p1);
        Project(Q, nq, axis, q0, q1);
        float v = Vector2::Dot(d, axis);
        // Without motion along this axis the gap never changes, so a gap here rules out a hit at
        // any time. With a zero d every axis takes this branch, tEnter stays at minus infinity,
        // and the sweep becomes a plain overlap test.
        if (std::fabs(v) < kParallel) {
            if (p1 < q0 || p0 > q1) return false;
            continue;
        }
        float ta = (q0 - p1) / v, tb = (q1 - p0) / v;
        if (ta > tb) std::swap(ta, tb);
        // The last axis to start overlapping is the one that makes contact, so it supplies the
        // normal. On a tie the earlier axis in the list keeps it.
        if (ta > tEnter) {
            tEnter = ta;
            // The normal is the axis turned against the motion, so it points from Q back towards
            // P.
            nEnter = v > 0 ? -axis : axis;
        }
        tExit = std::min(tExit, tb);
        if (tEnter > tExit) return false;
    }
    if (tExit < 0 || tEnter > maxT) return false;
    // Only a negative entry time is a start overlap. Shapes that touch at exactly 0 and move
    // together report an ordinary hit at distance 0 with a real normal.
    startOverlap = tEnter < 0;
    tHit = std::max(tEnter, 0.0f);
    nHit = nEnter;
    return true;
}

// The contact of two touching convex polygons: the mean of the vertices of each that
// lie on the other (a corner, or the middle of an overlapping face).
Vector2 ContactPoint(const Vector2* P, int np, const Vector2* Q, int nq, bool qIsSegment, Vector2 n, Vector2 boxC,
                     Vector2 boxAx, Vector2 boxAy, Vector2 boxHalf, Vector2 qC, Vector2 qAx, Vector2 qAy,
                     Vector2 qHalf) {
    // P is always a box here; Q a box or a segment.
    float scale = std::max({boxHalf.x, boxHalf.y, 1.0f});
    // Corners moved to the hit pose carry rounding error that grows with the box, so the tolerance
    // does too: a half size of 50 gives 0.005, and small boxes keep 0.0001.
    float eps = 1e-4f * scale;
    Vector2 sum;
    int count = 0;
    // For a small box landing flat on a wide one, its two lower corners pass and their mean is the
    // middle of the lower face. For a corner landing on a face, just that corner passes.
    for (int i = 0; i < np; ++i) {
        bool on = qIsSegment ? (P[i] - ShapeQuery2D::ClosestOnSegment(P[i], Q[0], Q[1])).magnitude() <= eps
                             : InsideBox(P[i], qC, qAx, qAy, qHalf, eps);
        if (on) {
            sum += P[i];
            ++count;
        }
    }
    for (int i = 0; i < nq; ++i) {
        if (InsideBox(Q[i], boxC, boxAx, boxAy, boxHalf, eps)) {
            sum += Q[i];
            ++count;
        }
    }
    if (count > 0) return sum / static_cast<float>(count);
    // Fallback: P's deepest vertex along the contact normal.
    int best = 0;
    // The normal points from Q to P, so the vertex with the smallest projection on it is the one
    // furthest towards Q.
    for (int i = 1; i < np; ++i)
        if (Vector2::Dot(P[i], n) < Vector2::Dot(P[best], n)) best = i;
    return P[best];
}

}  // namespace

QueryShape2D QueryShape2D::Point(Vector2 p) {
    QueryShape2D q;
    q.kind = Kind::Point;
    q.origin = p;
    q.aabb = Rect(p.x, p.y, 0, 0);
    return q;
}

QueryShape2D QueryShape2D::Circle(Vector2 c, float r) {
    QueryShape2D q;
    q.kind = Kind::Circle;
    q.origin = c;
    // A negative radius acts like its absolute value, so later sums of radii cannot shrink the
    // target.
    q.radius = std::fabs(r);
    q.aabb = RectAround(c, {q.radius, q.radius});
    return q;
}

QueryShape2D QueryShape2D::Box(Vector2 c, Vector2 size, float angleDegrees) {
    QueryShape2D q;
    q.kind = Kind::Box;
    q.origin = c;
    float rad = angleDegrees * Mathf::Deg2Rad;
    q.axisX = {std::cos(rad), std::sin(rad)};
    q.axisY = Perp(q.axisX);
    // The size is the full width and height. Signs are dropped because the clamps and inside tests
    // need half extents that are not negative.
    q.half = {std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f};
    q.aabb = RectAround(c, BoxExtent(q.axisX, q.axisY, q.half));
    return q;
}

ShapeQuery2D::Bounds ShapeQuery2D::SweptBounds(const QueryShape2D& q, Vector2 dir, float maxDistance) {
    const Rect& a = q.aabb;
    // An infinite distance times a zero direction component would be NaN, so unbounded sweeps are
    // built from the signs instead. With dir {1, 0} only the right side goes to infinity, and the
    // y range stays that of the shape.
    if (!std::isfinite(maxDistance)) {
        return {dir.x < 0 ? -kInf : a.xMin(), dir.y < 0 ? -kInf : a.yMin(), dir.x > 0 ? kInf : a.xMax(),
                dir.y > 0 ? kInf : a.yMax()};
    }
    Vector2 m = dir * maxDistance;
    // Covers the start and end bounds together. An x range of 0 to 1 moved by -3 becomes -3 to 1.
    return {std::min(a.xMin(), a.xMin() + m.x), std::min(a.yMin(), a.yMin() + m.y), std::max(a.xMax(), a.xMax() + m.x),
            std::max(a.yMax(), a.yMax() + m.y)};
}

Vector2 ShapeQuery2D::ClosestOnSegment(Vector2 p, Vector2 a, Vector2 b) {
    Vector2 e = b - a;
    float len2 = e.sqrMagnitude();
    // A segment whose ends coincide has no direction to project on, and its one point is the
    // answer.
    if (len2 <= 0) return a;
    float t = Mathf::Clamp01(Vector2::Dot(p - a, e) / len2);
    return a + e * t;
}

// Clamps the point in the box's own axes. A point inside is not changed by the clamps, so its
// distance to the result is zero up to rounding; the circle and rounded box tests rely on this to
// detect a centre inside the box.
Vector2 ShapeQuery2D::ClosestOnBox(Vector2 p, Vector2 c, Vector2 ax, Vector2 ay, Vector2 half) {
    Vector2 d = p - c;
    float x = Mathf::Clamp(Vector2::Dot(d, ax), -half.x, half.x);
    float y = Mathf::Clamp(Vector2::Dot(d, ay), -half.y, half.y);
    return c + ax * x + ay * y;
}

// Solves |s + d * t| = r for the smaller root, which needs d to be unit length. From {-5, 0} along
// {1, 0} to a circle of radius 1 at the origin: cc = 24, b = -5, disc = 1 and t = 5 - 1 = 4, with
// the hit at {-1, 0}.
bool ShapeQuery2D::RayCircle(Vector2 o, Vector2 d, float maxT, Vector2 c, float r, CastHit2D& out) {
    Vector2 s = o - c;
    float cc = s.sqrMagnitude() - r * r;
    // A start exactly on the circle is not inside. It goes on and, when heading inwards, hits at
    // distance 0 with the true surface normal.
    if (cc < 0) {
        out = {0, o, -d, true};
        return true;
    }
    float b = Vector2::Dot(s, d);
    if (b > 0) return false;  // outside and heading away
    float disc = b * b - cc;
    if (disc < 0) return false;
    float t = std::max(-b - std::sqrt(disc), 0.0f);
    if (t > maxT) return false;
    Vector2 p = o + d * t;
    out = {t, p, SafeNormal(p - c, -d), false};
    return true;
}

// Works in the box's axes, where the box is the overlap of two slabs, and intersects the time
// windows in which the ray is within each slab.
bool ShapeQuery2D::RayBox(Vector2 o, Vector2 d, float maxT, Vector2 c, Vector2 ax, Vector2 ay, Vector2 half,
                          CastHit2D& out) {
    Vector2 rel = o - c;
    float lo[2] = {Vector2::Dot(rel, ax), Vector2::Dot(rel, ay)};
    float ld[2] = {Vector2::Dot(d, ax), Vector2::Dot(d, ay)};
    float h[2] = {half.x, half.y};
    if (std::fabs(lo[0]) < h[0] && std::fabs(lo[1]) < h[1]) {
        out = {0, o, -d, true};
        return true;
    }
    float tmin = -kInf, tmax = kInf;
    int axis = -1;
    float sign = 0;
    for (int i = 0; i < 2; ++i) {
        // A ray parallel to this slab is either within it for its whole length or never. Running
        // exactly along the border still counts as within.
        if (std::fabs(ld[i]) < kParallel) {
            if (std::fabs(lo[i]) > h[i]) return false;
            continue;
        }
        float t1 = (-h[i] - lo[i]) / ld[i], t2 = (h[i] - lo[i]) / ld[i];
        if (t1 > t2) std::swap(t1, t2);
        // The slab entered last holds the face that is hit. On an exact corner hit both times are
        // equal and the axisX face keeps the normal.
        if (t1 > tmin) {
            tmin = t1;
            axis = i;
            sign = ld[i] > 0 ? -1.0f : 1.0f;
        }
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return false;
    }
    if (tmax <= 0 || axis < 0) return false;  // behind, or leaving from the surface
    float t = std::max(tmin, 0.0f);
    if (t > maxT) return false;
    Vector2 n = (axis == 0 ? ax : ay) * sign;
    out = {t, o + d * t, n, false};
    return true;
}

// Solves o + d * t = a + e * u by cross products. From the origin along {1, 0} to the segment {3,
// -1} to {3, 1}: denom = 2, t = 6 / 2 = 3 and u = 1 / 2, the middle of the segment.
bool ShapeQuery2D::RaySegment(Vector2 o, Vector2 d, float maxT, Vector2 a, Vector2 b, CastHit2D& out) {
    Vector2 e = b - a;
    float denom = Cross(d, e);
    if (std::fabs(denom) < kParallel) return false;  // parallel: a ray along an edge does not hit it
    Vector2 ao = a - o;
    float t = Cross(ao, e) / denom;
    float u = Cross(ao, d) / denom;
    if (t < 0 || t > maxT || u < 0 || u > 1) return false;
    Vector2 n = SafeNormal(Perp(e), -d);
    // Segments can be hit from both sides, so the normal is turned to face the incoming ray.
    if (Vector2::Dot(n, d) > 0) n = -n;
    out = {t, o + d * t, n, false};
    return true;
}

bool ShapeQuery2D::RayRoundedBox(Vector2 o, Vector2 d, float maxT, Vector2 c, Vector2 ax, Vector2 ay, Vector2 half,
                                 float r, CastHit2D& out) {
    Vector2 q = ClosestOnBox(o, c, ax, ay, half);
    if ((o - q).sqrMagnitude() < r * r) {
        out = {0, o, -d, true};
        return true;
    }
    CastHit2D slab;
    // The box grown by r on each side encloses the rounded shape and matches it along the flat
    // faces, but it has square corners. Its hit is final on a face and only a candidate near a
    // corner.
    if (!RayBox(o, d, maxT, c, ax, ay, {half.x + r, half.y + r}, slab)) return false;
    Vector2 rel = slab.point - c;
    float px = Vector2::Dot(rel, ax), py = Vector2::Dot(rel, ay);
    // Beyond the inner box on both axes the surface is a quarter circle. With half {1, 1} and r =
    // 0.5, a local entry at {1.2, 1.5} is tested against the circle at {1, 1}. A ray that misses
    // this circle cannot reach a flat face either, since leaving the corner square towards the box
    // means crossing the circle.
    if (std::fabs(px) > half.x && std::fabs(py) > half.y) {
        Vector2 corner = c + ax * (px > 0 ? half.x : -half.x) + ay * (py > 0 ? half.y : -half.y);
        CastHit2D ch;
        if (!RayCircle(o, d, maxT, corner, r, ch) || ch.startInside) return false;
        out = {ch.t, corner, ch.normal, false};
        return true;
    }
    // The hit lies on the grown face, so stepping back by r along the normal gives the contact on
    // the inner box.
    out = {slab.t, slab.point - slab.normal * r, slab.normal, false};
    return true;
}

bool ShapeQuery2D::RayCapsule(Vector2 o, Vector2 d, float maxT, Vector2 a, Vector2 b, float r, CastHit2D& out) {
    Vector2 q = ClosestOnSegment(o, a, b);
    if ((o - q).sqrMagnitude() < r * r) {
        out = {0, o, -d, true};
        return true;
    }
    // The outline is two sides shifted by r and a circle at each end. From outside, the nearest of
    // these hits is the outline itself, as the parts of the circles that lie within the capsule
    // are reached later.
    bool found = false;
    CastHit2D best;
    best.t = kInf;
    auto keep = [&](const CastHit2D& h, Vector2 contact) {
        if (h.t < best.t) {
            best = h;
            best.point = contact;
            found = true;
        }
    };
    // For a zero-length segment the sides are rejected as parallel, and the end circles alone
    // decide.
    Vector2 n = SafeNormal(Perp(b - a), {0, 1});
    for (float s : {1.0f, -1.0f}) {
        CastHit2D h;
        Vector2 off = n * (r * s);
        if (RaySegment(o, d, maxT, a + off, b + off, h)) keep(h, h.point - off);
    }
    for (Vector2 end : {a, b}) {
        CastHit2D h;
        if (RayCircle(o, d, maxT, end, r, h) && !h.startInside) keep(h, end);
    }
    if (!found) return false;
    out = best;
    out.startInside = false;
    return true;
}

// Sends each pair of shapes to its reduction. Point and circle queries, and boxes against boxes,
// leave the switch by break when the target is an edge and go on to the segment loop below.
bool ShapeQuery2D::Cast(const QueryShape2D& q, Vector2 dir, float maxT, const WorldShape2D& s, CastHit2D& out) {
    using K = WorldShape2D::Kind;
    bool still = dir.sqrMagnitude() == 0;
    // Without a direction there is no path to solve and no side to face, so a hit reports distance
    // 0, the query's origin and a zero normal.
    if (still) {
        if (!Overlap(q, s)) return false;
        out = {0, q.origin, Vector2{}, true};
        return true;
    }
    switch (q.kind) {
        case QueryShape2D::Kind::Point:
            if (s.kind == K::Circle) return RayCircle(q.origin, dir, maxT, s.center, s.radius, out);
            if (s.kind == K::Box) return RayBox(q.origin, dir, maxT, s.center, s.axisX, s.axisY, s.half, out);
            break;
        case QueryShape2D::Kind::Circle:
            if (s.kind == K::Circle) {
                // The moving centre is a ray against a circle with both radii added. A radius 1
                // circle at {-5, 0} moving right to a radius 2 circle at the origin stops after 2
                // with its centre at {-3, 0}, and the contact is put back on the target at {-2,
                // 0}.
                if (!RayCircle(q.origin, dir, maxT, s.center, s.radius + q.radius, out)) return false;
                if (!out.startInside) {
                    Vector2 centroid = out.point;
                    out.normal = SafeNormal(centroid - s.center, -dir);
                    out.point = s.center + out.normal * s.radius;
                }
                return true;
            }
            if (s.kind == K::Box)
                return RayRoundedBox(q.origin, dir, maxT, s.center, s.axisX, s.axisY, s.half, q.radius, out);
            break;
        case QueryShape2D::Kind::Box:
            if (s.kind == K::Circle) {
                // Sweep the box onto the circle = the circle's centre swept back onto a rounded box.
                CastHit2D h;
                // Only relative motion matters, so the circle moves by -dir while the box stands
                // still, and the distance is the same. The normal found belongs to the box and is
                // negated to become the target's.
                if (!RayRoundedBox(s.center, -dir, maxT, q.origin, q.axisX, q.axisY, q.half, s.radius, h)) return false;
                if (h.startInside) {
                    out = {0, q.origin, -dir, true};
                    return true;
                }
                Vector2 shift = dir * h.t;
                out.t = h.t;
                out.normal = -h.normal;
                out.point = ClosestOnBox(s.center, q.origin + shift, q.axisX, q.axisY, q.half);
                out.startInside = false;
                return true;
            }
            if (s.kind == K::Box) {
                Vector2 P[4], Q[4];
                BoxCorners(q.origin, q.axisX, q.axisY, q.half, P);
                BoxCorners(s.center, s.axisX, s.axisY, s.half, Q);
                // Opposite sides of a box share an axis, so two axes per box cover all the edge
                // normals.
                Vector2 axes[4] = {q.axisX, q.axisY, s.axisX, s.axisY};
                float t;
                Vector2 n;
                bool start;
                if (!SweepPolygons(P, 4, Q, 4, axes, 4, dir, maxT, t, n, start)) return false;
                if (start) {
                    out = {0, q.origin, -dir, true};
                    return true;
                }
                Vector2 shift = dir * t;
                // The contact search compares touching shapes, so the corners have to be moved to
                // the hit pose first.
                for (auto& p : P) p += shift;
                out = {t,
                       ContactPoint(P, 4, Q, 4, false, n, q.origin + shift, q.axisX, q.axisY, q.half, s.center, s.axisX,
                                    s.axisY, s.half),
                       n, false};
                return true;
            }
            break;
    }
    if (s.kind != K::Edge || s.points.size() < 2) return false;
    // Edges: the nearest hit over the polyline's segments.
    bool found = false;
    CastHit2D best;
    best.t = kInf;
    // Writing i + 1 < size() keeps the unsigned index from wrapping. On equal distances the
    // earlier segment wins.
    for (size_t i = 0; i + 1 < s.points.size(); ++i) {
        Vector2 a = s.points[i], b = s.points[i + 1];
        CastHit2D h;
        bool hit = false;
        if (q.kind == QueryShape2D::Kind::Point) {
            hit = RaySegment(q.origin, dir, maxT, a, b, h);
        } else if (q.kind == QueryShape2D::Kind::Circle) {
            hit = RayCapsule(q.origin, dir, maxT, a, b, q.radius, h);
        } else {
            Vector2 P[4], Q[2] = {a, b};
            BoxCorners(q.origin, q.axisX, q.axisY, q.half, P);
            // A segment has a single edge normal, which joins the two box axes. The fallback keeps
            // the axis usable when both ends coincide.
            Vector2 axes[3] = {q.axisX, q.axisY, SafeNormal(Perp(b - a), {0, 1})};
            float t;
            Vector2 n;
            bool start;
            if (SweepPolygons(P, 4, Q, 2, axes, 3, dir, maxT, t, n, start)) {
                hit = true;
                if (start) {
                    h = {0, q.origin, -dir, true};
                } else {
                    Vector2 shift = dir * t;
                    for (auto& p : P) p += shift;
                    h = {t,
                         ContactPoint(P, 4, Q, 2, true, n, q.origin + shift, q.axisX, q.axisY, q.half, {}, {}, {}, {}),
                         n, false};
                }
            }
        }
        if (hit && h.t < best.t) {
            best = h;
            found = true;
        }
    }
    if (found) out = best;
    return found;
}

// Touching counts as overlap in these tests, unlike the ray tests, where startInside needs the
// start to be strictly inside.
bool ShapeQuery2D::Overlap(const QueryShape2D& q, const WorldShape2D& s) {
    using K = WorldShape2D::Kind;
    switch (q.kind) {
        case QueryShape2D::Kind::Point:
            if (s.kind == K::Circle) return (q.origin - s.center).sqrMagnitude() <= s.radius * s.radius;
            if (s.kind == K::Box) return InsideBox(q.origin, s.center, s.axisX, s.axisY, s.half, 0);
            // An edge has no area, so a point never overlaps it.
            return false;
        case QueryShape2D::Kind::Circle: {
            float r2 = q.radius * q.radius;
            if (s.kind == K::Circle) {
                float rr = q.radius + s.radius;
                return (q.origin - s.center).sqrMagnitude() <= rr * rr;
            }
            if (s.kind == K::Box)
                return (q.origin - ClosestOnBox(q.origin, s.center, s.axisX, s.axisY, s.half)).sqrMagnitude() <= r2;
            for (size_t i = 0; i + 1 < s.points.size(); ++i)
                if ((q.origin - ClosestOnSegment(q.origin, s.points[i], s.points[i + 1])).sqrMagnitude() <= r2)
                    return true;
            return false;
        }
        case QueryShape2D::Kind::Box: {
            if (s.kind == K::Circle)
                return (s.center - ClosestOnBox(s.center, q.origin, q.axisX, q.axisY, q.half)).sqrMagnitude() <=
                       s.radius * s.radius;
            Vector2 P[4];
            BoxCorners(q.origin, q.axisX, q.axisY, q.half, P);
            float t;
            Vector2 n;
            bool start;
            if (s.kind == K::Box) {
                Vector2 Q[4];
                BoxCorners(s.center, s.axisX, s.axisY, s.half, Q);
                Vector2 axes[4] = {q.axisX, q.axisY, s.axisX, s.axisY};
                // Zero motion and zero distance reduce the sweep to a yes or no, and the time,
                // normal and start flag go unused.
                return SweepPolygons(P, 4, Q, 4, axes, 4, Vector2{}, 0, t, n, start);
            }
            for (size_t i = 0; i + 1 < s.points.size(); ++i) {
                Vector2 Q[2] = {s.points[i], s.points[i + 1]};
                Vector2 axes[3] = {q.axisX, q.axisY, SafeNormal(Perp(Q[1] - Q[0]), {0, 1})};
                if (SweepPolygons(P, 4, Q, 2, axes, 3, Vector2{}, 0, t, n, start)) return true;
            }
            return false;
        }
    }
    return false;
}

}  // namespace engine
