#pragma once
// The base of everything a canvas draws (images, texts, masks). A graphic has a
// colour, can be hit by the pointer (raycastTarget, even when fully
// transparent), and carries the tint the widgets fade it with.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/core/VisibleChanges.h"

namespace engine {

class Camera;
class Canvas;
class DrawContext;
struct UIDrawItem;

class Graphic : public Component {
public:
    Graphic() = default;
    Graphic(const Graphic& o);

    Color color() const { return m_color; }
    void SetColor(Color c);
    bool raycastTarget() const { return m_raycastTarget; }
    void SetRaycastTarget(bool on) { m_raycastTarget = on; }
    // Material name; "UIGray" (or a path ending in it) draws desaturated.
    const std::string& material() const { return m_material; }
    void SetMaterial(const std::string& m) { VisibleChanges::Set(m_material, m); }
    bool isGray() const;
    void SetGray(bool gray) { SetMaterial(gray ? "Materials/UIGray" : ""); }

    RectTransform* rectTransform() const;
    Canvas* canvas() const;

    // Whether a hit at this screen point counts (after the rect test). Masks with holes say no.
    virtual bool Raycast(Vector2 screenPoint, const Camera* eventCamera) const { return true; }

    // Tint of the selectable transitions, faded over duration seconds (0: at once).
    void CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha);
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
    Color tint() const { return m_tint; }
    // Advances a running fade (the UI system calls it each frame); false when done.
    bool StepFade(float scaledDt, float unscaledDt);

    // The colour drawn: colour x tint, alpha x the canvas groups above.
    Color DrawColor() const;

    // Something that changes the size this graphic asks for (text, sprite).
    void SetLayoutDirty();

    // False for graphics that only take hits or only clip (nothing to draw).
    virtual bool DrawsSomething() const { return true; }
    // The area it draws, in its rect's space: the rect, unless the graphic draws
    // beyond it. A graphic whose area is empty or lies outside the clips is left out.
    virtual Rect DrawBounds(const RectTransform& rt) const { return rt.rect(); }
    // Draws through the render layer: item.localToWorld places the rect's space,
    // item.color is the colour to draw in (tint and group alpha included).
    virtual void Render(DrawContext& ctx, const UIDrawItem& item) const {}

    void OnEnable() override;
    void OnDisable() override;
    void OnTransformParentChanged() override;
    void Serialize(PropertyVisitor& v) override;

protected:
    Color m_color = Color::white();
    bool m_raycastTarget = true;
    std::string m_material;

private:
    Color m_tint = Color::white();
    Color m_fadeFrom, m_fadeTo;
    float m_fadeTime = 0, m_fadeDuration = 0;
    bool m_fadeUnscaled = true;
    bool m_fading = false;
};

}  // namespace engine
