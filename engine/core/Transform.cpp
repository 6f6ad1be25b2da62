/*
 * Implements the transform tree and, on top of it, RectTransform's layout by anchors. Local
 * position, angles and scale are the source; world matrix and world z are a cache that setters
 * mark stale down the subtree and localToWorld rebuilds on demand. Tree edits go through
 * DetachFromParent and AttachTo, which keep child lists, scene root lists and m_scene in step. A
 * RectTransform derives its local x and y from its parent's rect, anchors, pivot and anchored
 * position, and its setters for these end in UpdateLocalFromAnchors. Global counters let other
 * code notice changes without visiting objects.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/OrderNotes.h"
#include "engine/core/Scene.h"
#include "engine/core/TransformChanges.h"
#include "engine/core/VisibleChanges.h"

namespace engine {

// Copies the local placement only. Parent, children and the cached world matrix are not taken from
// the source, so the copy has to be attached before it belongs to a tree.
Transform::Transform(const Transform& o)
    : Component(o), m_localPosition(o.m_localPosition), m_localEuler(o.m_localEuler), m_localScale(o.m_localScale) {}

Transform::~Transform() = default;

namespace {
// Exact, unlike Vector3's ==: a tiny step must still move the object.
bool Same(const Vector3& a, const Vector3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
// A running total for the whole process: a caller can remember it and compare later to learn
// whether something was counted in between.
uint64_t g_transformChanges = 0;
// Detaching and attaching add one each, so a reparent adds two; reordering siblings adds none.
uint64_t g_hierarchyChanges = 0;
}  // namespace

uint64_t TransformChangeCount() { return g_transformChanges; }
uint64_t HierarchyChangeCount() { return g_hierarchyChanges; }

// A dirty transform always has dirty descendants, so the walk can stop early.
void Transform::MarkWorldDirty() {
    VisibleChanges::Mark();
    // The stamp is the new total, so of two transforms the one changed later holds the larger
    // stamp.
    m_changeStamp = ++g_transformChanges;
    // Dirty descendants were stamped when they became dirty and have not been read since.
    if (m_worldDirty) return;
    ForceWorldDirty();
}

// Unlike MarkWorldDirty, this does not stop at a transform that is already stale. Attaching needs
// that: the whole subtree must get new stamps under its new parent, even the parts nobody has read
// since their last change.
void Transform::ForceWorldDirty() {
    VisibleChanges::Mark();
    m_changeStamp = ++g_transformChanges;
    m_worldDirty = true;
    for (auto* c : m_children) c->ForceWorldDirty();
}

void Transform::SetLocalPosition(Vector3 p) {
    // An unchanged value ends here, which spares the subtree walk and keeps the change counters
    // still.
    if (Same(p, m_localPosition)) return;
    m_localPosition = p;
    MarkWorldDirty();
}
void Transform::SetLocalEulerAngles(Vector3 e) {
    if (Same(e, m_localEuler)) return;
    m_localEuler = e;
    MarkWorldDirty();
}
void Transform::SetLocalRotationZ(float degrees) {
    if (degrees == m_localEuler.z) return;
    m_localEuler.z = degrees;
    MarkWorldDirty();
}
void Transform::SetLocalScale(Vector3 s) {
    if (Same(s, m_localScale)) return;
    m_localScale = s;
    MarkWorldDirty();
}

const Affine2D& Transform::localToWorld() const {
    // A clean transform has clean ancestors, because a rebuild calls the parent's localToWorld
    // first and marking goes down to the children. So the cache can be returned without looking
    // upwards.
    if (m_worldDirty) {
        // Rotations about x or y (card flips) show as a squash of the other axis.
        auto squash = [](float degrees) { return degrees == 0 ? 1.0f : std::cos(degrees * Mathf::Deg2Rad); };
        // A turn of 60 degrees about y halves the width (cos 60 = 0.5); 180 degrees gives -1, a
        // mirror image.
        Vector2 scale{m_localScale.x * squash(m_localEuler.y), m_localScale.y * squash(m_localEuler.x)};
        Affine2D local = Affine2D::TRS({m_localPosition.x, m_localPosition.y}, m_localEuler.z, scale);
        if (m_parent) {
            m_world = m_parent->localToWorld() * local;
            // World z is a plain sum along the chain, neither scaled nor rotated. The parent's
            // part is current because the line above has just refreshed it.
            m_worldZ = m_parent->m_worldZ + m_localPosition.z;
        } else {
            m_world = local;
            m_worldZ = m_localPosition.z;
        }
        m_worldDirty = false;
    }
    return m_world;
}

Vector3 Transform::position() const {
    // Has to run before m_worldZ is read, since the same rebuild sets both.
    const Affine2D& w = localToWorld();
    return {w.tx, w.ty, m_worldZ};
}

void Transform::SetPosition(Vector3 p) {
    // Where it already is: the way back through the parent's inverse could move it by a rounding step.
    if (Same(p, position())) return;
    if (m_parent) {
        // localToWorld() also brings the parent's world z up to date.
        Vector2 local = m_parent->localToWorld().Inverse().Apply({p.x, p.y});
        // Subtracts the parent's share of z: world z 7 under a parent at 5 gives local z 2.
        SetLocalPosition({local.x, local.y, p.z - m_parent->m_worldZ});
    } else {
        SetLocalPosition(p);
    }
}

void Transform::SetPlanarPosition(Vector2 p) {
    const Affine2D* parent = m_parent ? &m_parent->localToWorld() : nullptr;
    if (parent) p = parent->Inverse().Apply(p);
    // Only the translation of a placement read since its last change moves: it stays
    // read (the next read would work out the same numbers); the children go stale.
    const bool keep = !m_worldDirty && !AsRect();
    SetLocalPosition({p.x, p.y, m_localPosition.z});
    // Still clean after the setter means the position was unchanged, so the cached matrix already
    // fits.
    if (!keep || !m_worldDirty) return;
    // Computed from the local position rather than taken from the argument, so the result equals
    // what a full rebuild would give, rounding included.
    const Vector2 at = parent ? parent->Apply(p) : p;
    m_world.tx = at.x;
    m_world.ty = at.y;
    m_worldDirty = false;
}

// Adds the z angles up the chain and wraps the sum: 200 under a parent at 190 gives 390, returned
// as 30, and -30 comes back as 330. The x and y angles are the local ones, without the parents.
Vector3 Transform::eulerAngles() const {
    float z = m_localEuler.z;
    for (Transform* t = m_parent; t; t = t->m_parent) z += t->m_localEuler.z;
    z = std::fmod(z, 360.0f);
    if (z < 0) z += 360.0f;
    return {m_localEuler.x, m_localEuler.y, z};
}

// The reverse of eulerAngles for z: a world angle of 90 under parents that add up to 30 stores 60.
// The result is not wrapped, and x and y are stored as given.
void Transform::SetEulerAngles(Vector3 e) {
    float parentZ = 0;
    for (Transform* t = m_parent; t; t = t->m_parent) parentZ += t->m_localEuler.z;
    SetLocalEulerAngles({e.x, e.y, e.z - parentZ});
}

void Transform::SetRotationZ(float degrees) { SetEulerAngles({m_localEuler.x, m_localEuler.y, degrees}); }

// Multiplies the scales axis by axis up the chain and leaves out the rotations between them.
Vector3 Transform::lossyScale() const {
    Vector3 s = m_localScale;
    for (Transform* t = m_parent; t; t = t->m_parent) s = Vector3::Scale(s, t->m_localScale);
    return s;
}

Vector3 Transform::right() const {
    float r = eulerAngles().z * Mathf::Deg2Rad;
    return {std::cos(r), std::sin(r), 0};
}
Vector3 Transform::up() const {
    float r = eulerAngles().z * Mathf::Deg2Rad;
    return {-std::sin(r), std::cos(r), 0};
}
void Transform::SetUp(Vector3 dir) {
    // A vector without x and y has no direction in the plane, so the rotation is kept.
    if (dir.x == 0 && dir.y == 0) return;
    // The inverse of up(): the direction (1, 0) gives atan2(-1, 0) = -90 degrees, and up() at -90
    // is (1, 0) again.
    SetRotationZ(std::atan2(-dir.x, dir.y) * Mathf::Rad2Deg);
}
void Transform::SetRight(Vector3 dir) {
    if (dir.x == 0 && dir.y == 0) return;
    SetRotationZ(std::atan2(dir.y, dir.x) * Mathf::Rad2Deg);
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    Vector2 p = localToWorld().Apply({local.x, local.y});
    // m_worldZ is current here because localToWorld() ran on the line before.
    return {p.x, p.y, m_worldZ + local.z};
}
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Vector2 p = localToWorld().Inverse().Apply({world.x, world.y});
    return {p.x, p.y, world.z - m_worldZ};
}
// Rotates only, so the length is kept whatever the scale. TransformVector goes through the matrix
// instead, so scale counts there.
Vector3 Transform::TransformDirection(Vector3 local) const {
    float r = eulerAngles().z * Mathf::Deg2Rad;
    float c = std::cos(r), s = std::sin(r);
    return {c * local.x - s * local.y, s * local.x + c * local.y, local.z};
}
Vector3 Transform::InverseTransformDirection(Vector3 world) const {
    float r = -eulerAngles().z * Mathf::Deg2Rad;
    float c = std::cos(r), s = std::sin(r);
    return {c * world.x - s * world.y, s * world.x + c * world.y, world.z};
}
Vector3 Transform::TransformVector(Vector3 local) const {
    Vector2 v = localToWorld().ApplyVector({local.x, local.y});
    return {v.x, v.y, local.z};
}
Vector3 Transform::InverseTransformVector(Vector3 world) const {
    Vector2 v = localToWorld().Inverse().ApplyVector({world.x, world.y});
    return {v.x, v.y, world.z};
}

// A local delta is rotated but not scaled: at 90 degrees, (1, 0) moves the object by one world
// unit along y, even under a scaled parent.
void Transform::Translate(Vector3 delta, bool worldSpace) {
    if (worldSpace) SetPosition(position() + delta);
    else SetPosition(position() + TransformDirection(delta));
}

void Transform::Rotate(float degreesZ) { SetLocalRotationZ(m_localEuler.z + degreesZ); }

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->m_parent) t = t->m_parent;
    return const_cast<Transform*>(t);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) {
        Log::Error(
            Format("Transform child out of bounds: {0} has {1} children, asked for {2}", name(), childCount(), index));
        return nullptr;
    }
    return m_children[static_cast<size_t>(index)];
}

// Walks the path one name at a time and takes the first child that matches and is not being
// destroyed. Empty parts are skipped, so "a//b" equals "a/b".
Transform* Transform::Find(const std::string& path) const {
    const Transform* cur = this;
    size_t start = 0;
    while (cur && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (!part.empty()) {
            const Transform* next = nullptr;
            for (auto* c : cur->m_children)
                if (c->gameObject()->name() == part && !c->gameObject()->IsDestroying()) {
                    next = c;
                    break;
                }
            cur = next;
        }
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    // An empty path gives this transform itself, while a path of slashes alone matched no name and
    // gives null.
    return const_cast<Transform*>(cur == this && !path.empty() ? nullptr : cur);
}

// Checks all direct children before going deeper, so a near match wins over one nested in an
// earlier sibling.
Transform* Transform::FindDeep(const std::string& name) const {
    for (auto* c : m_children) {
        if (c->gameObject()->name() == name && !c->gameObject()->IsDestroying()) return c;
    }
    for (auto* c : m_children)
        if (auto* f = c->FindDeep(name)) return f;
    return nullptr;
}

int Transform::GetSiblingIndex() const {
    if (m_parent) {
        auto it = std::find(m_parent->m_children.begin(), m_parent->m_children.end(), this);
        return static_cast<int>(it - m_parent->m_children.begin());
    }
    if (Scene* s = gameObject()->scene()) {
        auto& roots = s->m_roots;
        auto it = std::find(roots.begin(), roots.end(), gameObject());
        // An object that is missing from its scene's root list reports 0, as does one without a
        // scene.
        return it == roots.end() ? 0 : static_cast<int>(it - roots.begin());
    }
    return 0;
}

namespace {
// The index counts positions after the item has been taken out: moving A to 2 in [A, B, C] leaves
// [B, C] and then gives [B, C, A]. Out-of-range indices are clamped, and an item not in the list
// changes nothing.
template <typename V, typename T> void MoveInVector(V& vec, T item, int index) {
    auto it = std::find(vec.begin(), vec.end(), item);
    if (it == vec.end()) return;
    vec.erase(it);
    index = std::clamp(index, 0, static_cast<int>(vec.size()));
    vec.insert(vec.begin() + index, item);
}
}  // namespace

void Transform::SetSiblingIndex(int index) {
    if (gameObject()->activeInHierarchy()) OrderNotes::Note(gameObject());
    else VisibleChanges::Mark();
    if (m_parent) {
        MoveInVector(m_parent->m_children, this, index);
        m_parent->SendChildrenChanged();
    } else if (Scene* s = gameObject()->scene()) {
        MoveInVector(s->m_roots, gameObject(), index);
    }
}

void Transform::SetAsLastSibling() {
    // The size is one past the last valid place; MoveInVector clamps it after the removal.
    if (m_parent) SetSiblingIndex(static_cast<int>(m_parent->m_children.size()));
    else if (Scene* s = gameObject()->scene()) SetSiblingIndex(static_cast<int>(s->m_roots.size()));
}

// A transform counts as its own child here, which SetParent relies on to refuse an object as its
// own parent.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->m_parent)
        if (t == other) return true;
    return false;
}

void Transform::DetachFromParent() {
    GameObject* go = gameObject();
    ++g_transformChanges;
    ++g_hierarchyChanges;
    if (m_parent) {
        Transform* old = m_parent;
        auto& v = m_parent->m_children;
        v.erase(std::remove(v.begin(), v.end(), this), v.end());
        // Cleared before the old parent's components are told, so they see the finished state.
        m_parent = nullptr;
        old->SendChildrenChanged();
    } else if (Scene* s = go->m_scene) {
        auto& r = s->m_roots;
        r.erase(std::remove(r.begin(), r.end(), go), r.end());
    }
}

// Expects a detached transform: nothing here takes it out of an earlier list. A negative or too
// large index appends.
void Transform::AttachTo(Transform* parent, int index) {
    GameObject* go = gameObject();
    ++g_hierarchyChanges;
    // Detached, a subtree is always attached again or freed (which marks); an inactive one cannot show yet.
    if (go->activeSelf()) OrderNotes::Note(go);
    if (parent) {
        m_parent = parent;
        auto& v = parent->m_children;
        if (index < 0 || index > static_cast<int>(v.size())) index = static_cast<int>(v.size());
        v.insert(v.begin() + index, this);
        Scene* s = parent->gameObject()->m_scene;
        // The scene is stored on each object, so the whole subtree has to be updated. An explicit
        // stack replaces recursion.
        std::vector<Transform*> stack{this};
        while (!stack.empty()) {
            Transform* t = stack.back();
            stack.pop_back();
            t->gameObject()->m_scene = s;
            for (auto* c : t->m_children) stack.push_back(c);
        }
        parent->SendChildrenChanged();
    } else {
        Scene* s = go->m_scene ? go->m_scene : SceneManager::GetActiveScene();
        // The survivor mark outranks the scene the object had before.
        if (go->m_dontDestroyOnLoad) s = SceneManager::DontDestroyOnLoadScene();
        auto& r = s->m_roots;
        if (index < 0 || index > static_cast<int>(r.size())) index = static_cast<int>(r.size());
        r.insert(r.begin() + index, go);
        std::vector<Transform*> stack{this};
        while (!stack.empty()) {
            Transform* t = stack.back();
            stack.pop_back();
            t->gameObject()->m_scene = s;
            for (auto* c : t->m_children) stack.push_back(c);
        }
    }
    ForceWorldDirty();
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == m_parent) return;
    GameObject* go = gameObject();
    // With a null parent both sides are equal, so this check lets unparenting through for
    // templates and live objects alike.
    if (go->isTemplate() != (parent ? parent->gameObject()->isTemplate() : go->isTemplate())) {
        Log::Error(Format("SetParent: cannot mix a prefab template and a live object ({0})", go->name()));
        return;
    }
    if (parent && parent->IsChildOf(this)) {
        Log::Error(Format("SetParent: {0} cannot become a child of its own descendant", go->name()));
        return;
    }
    // Read before detaching, because afterwards the old parents no longer contribute to these
    // values.
    Vector3 worldPos = position();
    Vector3 worldEuler = eulerAngles();
    Vector3 worldScale = lossyScale();
    DetachFromParent();
    // AttachTo would keep the old scene. Choosing it here by the object's own mark sends an
    // unmarked child of a survivor to the active scene once it is unparented.
    if (!parent && !go->isTemplate())
        go->m_scene = go->m_dontDestroyOnLoad ? SceneManager::DontDestroyOnLoadScene() : SceneManager::GetActiveScene();
    // A template without a parent stays out of the scene root lists.
    if (parent || !go->isTemplate()) AttachTo(parent, -1);
    ForceWorldDirty();
    if (worldPositionStays) {
        Vector3 ps = parent ? parent->lossyScale() : Vector3::one();
        auto safeDiv = [](float a, float b) { return std::fabs(b) > 1e-8f ? a / b : a; };
        // Divides out the new parent's scale: world scale 2 under a parent at 4 becomes local 0.5.
        // A parent scale near zero would blow up the quotient, so the world value is used as it
        // is. Scale and rotation are restored before the position.
        m_localScale = {safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y), safeDiv(worldScale.z, ps.z)};
        SetEulerAngles(worldEuler);
        SetPosition(worldPos);
    }
    OnParentRectChanged();
    for (auto& c : go->components()) c->OnTransformParentChanged();
    if (!go->isTemplate()) Engine::Get().OnActiveChanged(go);
}

// Taking the last child each time shrinks the list until it is empty. Live children therefore join
// the scene roots in reverse order.
void Transform::DetachChildren() {
    while (!m_children.empty()) m_children.back()->SetParent(nullptr, true);
}

void Transform::NotifyChildrenRectChanged() {
    for (auto* c : m_children) c->OnParentRectChanged();
}

void Transform::SendChildrenChanged() {
    GameObject* go = gameObject();
    if (!go || go->isTemplate() || go->IsDestroying()) return;
    auto& comps = go->components();
    // Goes by index and reads the size anew each time, since a callback may add components and so
    // move the list's storage.
    for (size_t i = 0; i < comps.size(); ++i)
        if (!comps[i]->IsDestroying()) comps[i]->OnTransformChildrenChanged();
}

void Transform::Serialize(PropertyVisitor& v) {
    v.Field("position", m_localPosition);
    Vector3 e = m_localEuler;
    float z = e.z;
    v.Field("rotation", z);
    v.Field("euler", e);
    v.Field("scale", m_localScale);
    if (v.IsReading()) {
        // When reading, a "rotation" that differs from the current angle overrides the z of
        // "euler". With a current z of 0, a stored rotation of 90 and no euler, the result is 90.
        if (z != m_localEuler.z) e.z = z;
        m_localEuler = e;
        MarkWorldDirty();
    }
}

// --- RectTransform -------------------------------------------------------

namespace {
bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
bool Same(Vector2 a, Vector2 b) { return a.x == b.x && a.y == b.y; }

std::string NameOf(const Transform* t) { return t->gameObject() ? t->name() : std::string("?"); }

Vector2 ClampAnchor(Vector2 v, const Transform* who) {
    // NaN fails these comparisons, so it falls through to the clamping and ends as 0.5, the middle
    // of the parent.
    if (v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 1) return v;
    Vector2 c{Mathf::Clamp01(v.x), Mathf::Clamp01(v.y)};
    if (!Same(c, v) || std::isnan(v.x) || std::isnan(v.y)) {
        Log::Warning(Format("RectTransform {0}: anchor ({1}, {2}) outside 0..1, clamped", NameOf(who), v.x, v.y));
        if (std::isnan(c.x)) c.x = 0.5f;
        if (std::isnan(c.y)) c.y = 0.5f;
    }
    return c;
}

// Non-finite parts become `fallback` (logged): one bad value must not poison the layout.
Vector2 FiniteOr(Vector2 v, float fallback, const char* what, const Transform* who) {
    if (Finite(v)) return v;
    Log::Warning(
        Format("RectTransform {0}: invalid {1} ({2}, {3}), set to {4}", NameOf(who), what, v.x, v.y, fallback));
    return {std::isfinite(v.x) ? v.x : fallback, std::isfinite(v.y) ? v.y : fallback};
}
}  // namespace

// A parent that is not a RectTransform counts as no parent: the anchors then work on a default
// Rect.
Rect RectTransform::ParentRect() const {
    if (Transform* pt = parent())
        if (const RectTransform* p = pt->AsRect()) return p->rect();
    return {};
}

// The size is the span between the anchors plus m_sizeDelta. With a parent 200 wide, anchors at
// 0.25 and 0.75 and a delta of 50, the width is 100 + 50 = 150.
Rect RectTransform::ComputeRect() const {
    Rect pr = ParentRect();
    Vector2 aMin{pr.x + m_anchorMin.x * pr.width, pr.y + m_anchorMin.y * pr.height};
    Vector2 aMax{pr.x + m_anchorMax.x * pr.width, pr.y + m_anchorMax.y * pr.height};
    Vector2 size = aMax - aMin + m_sizeDelta;
    if (size.x < 0 || size.y < 0) {
        // An empty rect. Logged when the rect's own data says so (a negative size on
        // fixed anchors, inverted anchors), not when a stretched rect's parent is small.
        bool own = (size.x < 0 && (m_anchorMin.x == m_anchorMax.x || m_anchorMin.x > m_anchorMax.x)) ||
                   (size.y < 0 && (m_anchorMin.y == m_anchorMax.y || m_anchorMin.y > m_anchorMax.y));
        // The flag limits the warning to one per object, as this may run many times for the same
        // bad data.
        if (own && !m_loggedBadSize && !(gameObject() && gameObject()->isTemplate())) {
            m_loggedBadSize = true;
            Log::Warning(
                Format("RectTransform {0}: negative size ({1}, {2}), clamped to 0", NameOf(this), size.x, size.y));
        }
        size.x = std::max(size.x, 0.0f);
        size.y = std::max(size.y, 0.0f);
    }
    // The origin is the pivot, in local space: a 100 by 40 rect with its pivot at 0.5 starts at
    // (-50, -20).
    return {-m_pivot.x * size.x, -m_pivot.y * size.y, size.x, size.y};
}

void RectTransform::UpdateLocalFromAnchors(bool children) {
    Rect pr = ParentRect();
    Vector2 aMin{pr.x + m_anchorMin.x * pr.width, pr.y + m_anchorMin.y * pr.height};
    Vector2 aMax{pr.x + m_anchorMax.x * pr.width, pr.y + m_anchorMax.y * pr.height};
    // The pivot's place between the two anchors. For a parent from -100 to 100, anchors at 0.25
    // and 0.75 and pivot 0.5, that is x = 0, and an anchored x of 10 gives local x 10.
    Vector2 ref = aMin + Vector2::Scale(aMax - aMin, m_pivot);
    m_localPosition.x = ref.x + m_anchoredPosition.x;
    m_localPosition.y = ref.y + m_anchoredPosition.y;
    MarkWorldDirty();
    Rect now = ComputeRect();
    if (!(now == m_lastRect)) {
        // Stored before the callbacks run, so one that changes this rect again is compared with
        // the new value and does not repeat the same notice.
        m_lastRect = now;
        GameObject* go = gameObject();
        if (go && !go->isTemplate() && !go->IsDestroying()) {
            auto& comps = go->components();
            for (size_t i = 0; i < comps.size(); ++i)
                if (!comps[i]->IsDestroying()) comps[i]->OnRectTransformDimensionsChange();
        }
    }
    // Children are placed against this rect only, so a move alone leaves them be.
    if (children) NotifyChildrenRectChanged();
}

void RectTransform::OnParentRectChanged() { UpdateLocalFromAnchors(); }

// Works the other way round: it takes the local position as given and derives the anchored
// position from it, so the next layout pass arrives at the same place.
void RectTransform::SetLocalPosition(Vector3 p) {
    Rect pr = ParentRect();
    Vector2 aMin{pr.x + m_anchorMin.x * pr.width, pr.y + m_anchorMin.y * pr.height};
    Vector2 aMax{pr.x + m_anchorMax.x * pr.width, pr.y + m_anchorMax.y * pr.height};
    Vector2 ref = aMin + Vector2::Scale(aMax - aMin, m_pivot);
    m_anchoredPosition = Vector2{p.x, p.y} - ref;
    m_localPosition = p;
    MarkWorldDirty();
}

void RectTransform::SetAnchorMin(Vector2 v) {
    v = ClampAnchor(v, this);
    if (Same(v, m_anchorMin)) return;
    m_anchorMin = v;
    UpdateLocalFromAnchors();
}
void RectTransform::SetAnchorMax(Vector2 v) {
    v = ClampAnchor(v, this);
    if (Same(v, m_anchorMax)) return;
    m_anchorMax = v;
    UpdateLocalFromAnchors();
}
// Sets both anchors with a single layout pass, so components never see one new anchor combined
// with one old.
void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    min = ClampAnchor(min, this);
    max = ClampAnchor(max, this);
    if (Same(min, m_anchorMin) && Same(max, m_anchorMax)) return;
    m_anchorMin = min;
    m_anchorMax = max;
    UpdateLocalFromAnchors();
}
void RectTransform::SetPivot(Vector2 v) {
    v = FiniteOr(v, 0.5f, "pivot", this);
    if (Same(v, m_pivot)) return;
    m_pivot = v;
    UpdateLocalFromAnchors();
}
void RectTransform::SetAnchoredPosition(Vector2 v) {
    v = FiniteOr(v, 0.0f, "position", this);
    if (Same(v, m_anchoredPosition)) return;
    m_anchoredPosition = v;
    UpdateLocalFromAnchors(false);
}
void RectTransform::SetSizeDelta(Vector2 v) {
    v = FiniteOr(v, 0.0f, "size", this);
    if (Same(v, m_sizeDelta)) return;
    m_sizeDelta = v;
    UpdateLocalFromAnchors();
}
void RectTransform::SetOffsetMin(Vector2 v) {
    v = FiniteOr(v, 0.0f, "offset", this);
    Vector2 offset = v - offsetMin();
    // Moves the min edges and leaves the max edges in place. With pivot 0.5 and an offset of 10,
    // the size drops by 10 and the position rises by 5: min edge +10, max edge 0.
    m_sizeDelta -= offset;
    m_anchoredPosition += Vector2::Scale(offset, Vector2{1 - m_pivot.x, 1 - m_pivot.y});
    UpdateLocalFromAnchors();
}
void RectTransform::SetOffsetMax(Vector2 v) {
    v = FiniteOr(v, 0.0f, "offset", this);
    Vector2 offset = v - offsetMax();
    m_sizeDelta += offset;
    // The mirror case: growth of 10 at pivot 0.5 shifts the position by 5, so the min edge stays
    // where it was.
    m_anchoredPosition += Vector2::Scale(offset, m_pivot);
    UpdateLocalFromAnchors();
}
void RectTransform::StretchToParent() {
    m_anchorMin = {0, 0};
    m_anchorMax = {1, 1};
    m_sizeDelta = {0, 0};
    m_anchoredPosition = {0, 0};
    UpdateLocalFromAnchors();
}
void RectTransform::SetSizeWithCurrentAnchors(bool horizontal, float size) {
    if (!std::isfinite(size)) {
        Log::Warning(Format("RectTransform {0}: invalid size {1}, ignored", NameOf(this), size));
        return;
    }
    Rect pr = ParentRect();
    Vector2 sd = m_sizeDelta;
    // Removes the part of the size that the anchors already supply: 150 in a parent 200 wide with
    // anchors 0.25 and 0.75 gives 150 - 100 = 50.
    if (horizontal) sd.x = size - pr.width * (m_anchorMax.x - m_anchorMin.x);
    else sd.y = size - pr.height * (m_anchorMax.y - m_anchorMin.y);
    SetSizeDelta(sd);
}

// Fills out in a fixed order, starting at the min corner, then going to the max y side, across to
// max x and back down to min y. Callers must provide room for four.
void RectTransform::GetWorldCorners(Vector3 out[4]) const {
    Rect r = rect();
    out[0] = TransformPoint({r.xMin(), r.yMin(), 0});
    out[1] = TransformPoint({r.xMin(), r.yMax(), 0});
    out[2] = TransformPoint({r.xMax(), r.yMax(), 0});
    out[3] = TransformPoint({r.xMax(), r.yMin(), 0});
}

void RectTransform::Serialize(PropertyVisitor& v) {
    Transform::Serialize(v);
    // Anchors are read into copies, so the members receive only clamped values.
    Vector2 amin = m_anchorMin, amax = m_anchorMax;
    v.Field("anchorMin", amin);
    v.Field("anchorMax", amax);
    v.Field("pivot", m_pivot);
    v.Field("anchoredPosition", m_anchoredPosition);
    v.Field("sizeDelta", m_sizeDelta);
    if (v.IsReading()) {
        const Transform* who = this;
        m_anchorMin = ClampAnchor(amin, who);
        m_anchorMax = ClampAnchor(amax, who);
        if (m_anchorMin.x > m_anchorMax.x || m_anchorMin.y > m_anchorMax.y) {
            Log::Warning(Format("RectTransform {0}: anchorMin above anchorMax, clamped", NameOf(who)));
            // Lowers the min to the max: an x pair of 0.8 and 0.3 becomes 0.3 and 0.3.
            m_anchorMin = {std::min(m_anchorMin.x, m_anchorMax.x), std::min(m_anchorMin.y, m_anchorMax.y)};
        }
        m_pivot = FiniteOr(m_pivot, 0.5f, "pivot", who);
        m_anchoredPosition = FiniteOr(m_anchoredPosition, 0.0f, "position", who);
        m_sizeDelta = FiniteOr(m_sizeDelta, 0.0f, "size", who);
        // Replaces the x and y that Transform::Serialize has just read; for a RectTransform the
        // anchor data decides them.
        UpdateLocalFromAnchors();
    }
}

}  // namespace engine
