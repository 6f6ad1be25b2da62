#pragma once
// Fades a whole subtree and switches its input: alpha multiplies every graphic
// below, interactable gates the widgets, blocksRaycasts lets hits pass through.
// A group with ignoreParentGroups stops the groups above it from counting.

#include "engine/core/Component.h"

namespace engine {

class Transform;

class CanvasGroup : public Component {
    ENGINE_COMPONENT(CanvasGroup)
public:
    float alpha() const { return m_alpha; }
    void SetAlpha(float a);
    bool interactable() const { return m_interactable; }
    void SetInteractable(bool on);
    bool blocksRaycasts() const { return m_blocksRaycasts; }
    void SetBlocksRaycasts(bool on) { m_blocksRaycasts = on; }
    bool ignoreParentGroups() const { return m_ignoreParentGroups; }
    void SetIgnoreParentGroups(bool on);

    // What the groups at and above a transform allow.
    static bool AllowsInteraction(const Transform* t);
    static bool AllowsRaycasts(const Transform* t);
    static float Alpha(const Transform* t);

    // An interactable group that defers to its parents changes no widget's interactability by coming or going.
    void OnEnable() override { NotifyIfItLimits(); }
    void OnDisable() override { NotifyIfItLimits(); }
    void OnTransformParentChanged() override { NotifyWidgets(); }
    void Serialize(PropertyVisitor& v) override;

private:
    void NotifyWidgets();
    void NotifyIfItLimits() {
        if (!m_interactable || m_ignoreParentGroups) NotifyWidgets();
    }
    float m_alpha = 1.0f;
    bool m_interactable = true;
    bool m_blocksRaycasts = true;
    bool m_ignoreParentGroups = false;
};

}  // namespace engine
