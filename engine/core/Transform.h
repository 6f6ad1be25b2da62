#pragma once
// Transforms: position, z rotation and scale in a parent hierarchy.
// RectTransform adds the anchored layout data of screen-space UI.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class RectTransform;

class Transform : public Component {
    ENGINE_COMPONENT(Transform)
public:
    Transform() = default;
    Transform(const Transform& o);
    ~Transform() override;
    bool IsBehaviour() const override { return false; }
    // This transform as a RectTransform, or nothing (cheaper than a cast on UI paths).
    virtual RectTransform* AsRect() { return nullptr; }
    virtual const RectTransform* AsRect() const { return nullptr; }

    // Local placement.
    Vector3 localPosition() const { return m_localPosition; }
    virtual void SetLocalPosition(Vector3 p);
    Vector3 localEulerAngles() const { return m_localEuler; }
    void SetLocalEulerAngles(Vector3 e);
    float localRotationZ() const { return m_localEuler.z; }
    void SetLocalRotationZ(float degrees);
    Vector3 localScale() const { return m_localScale; }
    void SetLocalScale(Vector3 s);

    // World placement.
    Vector3 position() const;
    void SetPosition(Vector3 p);
    // Moves it to a world point in the plane and keeps its depth, without reading
    // its world placement first (the physics write-back, every falling body each step).
    void SetPlanarPosition(Vector2 p);
    Vector3 eulerAngles() const;  // z is the world rotation in degrees
    void SetEulerAngles(Vector3 e);
    float rotationZ() const { return eulerAngles().z; }
    void SetRotationZ(float degrees);
    Vector3 lossyScale() const;
    Vector3 right() const;
    Vector3 up() const;
    void SetUp(Vector3 dir);  // rotates so that up points along dir
    void SetRight(Vector3 dir);

    const Affine2D& localToWorld() const;
    // The transform change count at the last change of this placement or an
    // ancestor's (see TransformChanges.h).
    uint64_t changeStamp() const { return m_changeStamp; }
    Affine2D worldToLocal() const { return localToWorld().Inverse(); }
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const;  // rotation only
    Vector3 InverseTransformDirection(Vector3 world) const;
    Vector3 TransformVector(Vector3 local) const;  // rotation and scale
    Vector3 InverseTransformVector(Vector3 world) const;
    void Translate(Vector3 delta, bool worldSpace = false);
    void Rotate(float degreesZ);

    // Hierarchy.
    Transform* parent() const { return m_parent; }
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root() const;
    int childCount() const { return static_cast<int>(m_children.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return m_children; }
    // A child by name, or by path "A/B/C" below this transform (inactive included).
    Transform* Find(const std::string& path) const;
    // Depth-first search by name over the whole subtree, inactive included.
    Transform* FindDeep(const std::string& name) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform* other) const;
    void DetachChildren();

    void Serialize(PropertyVisitor& v) override;

protected:
    void MarkWorldDirty();
    void ForceWorldDirty();
    // Called when this transform's own rect or parent changed (RectTransform positions).
    virtual void OnParentRectChanged() {}
    void NotifyChildrenRectChanged();
    // Tells this object's components that a direct child came, went, moved or toggled.
    void SendChildrenChanged();
    Vector3 m_localPosition;
    Vector3 m_localEuler;
    Vector3 m_localScale{1, 1, 1};

private:
    friend class GameObject;
    friend class Engine;
    friend class SceneManager;
    void AttachTo(Transform* parent, int index);  // raw link change, no placement logic
    void DetachFromParent();
    Transform* m_parent = nullptr;
    std::vector<Transform*> m_children;
    mutable Affine2D m_world;
    mutable float m_worldZ = 0;
    mutable bool m_worldDirty = true;
    uint64_t m_changeStamp = 0;
};

class RectTransform : public Transform {
    ENGINE_COMPONENT(RectTransform)
public:
    RectTransform() = default;
    RectTransform(const RectTransform&) = default;
    RectTransform* AsRect() override { return this; }
    const RectTransform* AsRect() const override { return this; }

    Vector2 anchorMin() const { return m_anchorMin; }
    Vector2 anchorMax() const { return m_anchorMax; }
    Vector2 pivot() const { return m_pivot; }
    Vector2 anchoredPosition() const { return m_anchoredPosition; }
    Vector2 sizeDelta() const { return m_sizeDelta; }
    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 v);  // keeps the anchored position: the rect moves around the pivot
    void SetAnchoredPosition(Vector2 v);
    void SetSizeDelta(Vector2 v);
    Vector2 offsetMin() const { return m_anchoredPosition - Vector2::Scale(m_sizeDelta, m_pivot); }
    Vector2 offsetMax() const {
        return m_anchoredPosition + Vector2::Scale(m_sizeDelta, Vector2{1 - m_pivot.x, 1 - m_pivot.y});
    }
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);
    // Anchors to the parent's corners with zero offsets.
    void StretchToParent();
    void SetSizeWithCurrentAnchors(bool horizontal, float size);

    // The rect in this transform's own local space (pivot at the origin). Kept
    // up to date by every change of the rect, its anchors or its parent's rect.
    Rect rect() const { return m_lastRect; }
    Vector2 size() const { return rect().size(); }
    // The four corners in world space: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vector3 out[4]) const;

    void SetLocalPosition(Vector3 p) override;
    void Serialize(PropertyVisitor& v) override;

protected:
    void OnParentRectChanged() override;

private:
    Rect ParentRect() const;
    Rect ComputeRect() const;
    // Recomputes the local position from the anchors, tells the components when
    // the rect itself changed, and lets the children follow (a pure move leaves them be).
    void UpdateLocalFromAnchors(bool children = true);
    Vector2 m_anchorMin{0.5f, 0.5f};
    Vector2 m_anchorMax{0.5f, 0.5f};
    Vector2 m_pivot{0.5f, 0.5f};
    Vector2 m_anchoredPosition;
    Vector2 m_sizeDelta{100, 100};
    Rect m_lastRect{-50, -50, 100, 100};  // the current rect (a new rect's to begin with)
    mutable bool m_loggedBadSize = false;
};

}  // namespace engine
