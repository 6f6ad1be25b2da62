#pragma once
// A sprite on a canvas: simple, sliced (9-slice), tiled or filled (horizontal,
// vertical, radial 90/180/360 from an origin, clockwise or not).

#include <functional>
#include <memory>
#include <string>

#include "engine/core/VisibleChanges.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine {

class Sprite;

// What the UI needs to know of a sprite: its size in pixels and 9-slice borders.
struct SpriteInfo {
    Vector2 size;
    float borderLeft = 0, borderBottom = 0, borderRight = 0, borderTop = 0;
    float pixelsPerUnit = 100;
};

// In prefab files the image type is "imageType" (0 simple, 1 sliced, 2 tiled, 3 filled).
class Image : public Graphic, public ILayoutElement {
    ENGINE_COMPONENT(Image)
public:
    enum class Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
    enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };
    // Fill origins: Horizontal Left 0 / Right 1; Vertical Bottom 0 / Top 1;
    // Radial90 BottomLeft 0, TopLeft 1, TopRight 2, BottomRight 3;
    // Radial180 Bottom 0, Left 1, Top 2, Right 3; Radial360 Bottom 0, Right 1, Top 2, Left 3.

    const std::string& sprite() const { return m_sprite; }
    void SetSprite(const std::string& path);
    Type type() const { return m_type; }
    void SetType(Type t) { VisibleChanges::Set(m_type, t); }
    FillMethod fillMethod() const { return m_fillMethod; }
    void SetFillMethod(FillMethod m) { VisibleChanges::Set(m_fillMethod, m); }
    float fillAmount() const { return m_fillAmount; }
    void SetFillAmount(float a) { VisibleChanges::Set(m_fillAmount, std::isfinite(a) ? Mathf::Clamp01(a) : 0.0f); }
    bool fillClockwise() const { return m_fillClockwise; }
    void SetFillClockwise(bool on) { VisibleChanges::Set(m_fillClockwise, on); }
    int fillOrigin() const { return m_fillOrigin; }
    void SetFillOrigin(int o) { VisibleChanges::Set(m_fillOrigin, o); }
    bool fillCenter() const { return m_fillCenter; }
    void SetFillCenter(bool on) { VisibleChanges::Set(m_fillCenter, on); }
    bool preserveAspect() const { return m_preserveAspect; }
    void SetPreserveAspect(bool on) { VisibleChanges::Set(m_preserveAspect, on); }
    float pixelsPerUnitMultiplier() const { return m_pixelsPerUnitMultiplier; }

    // The sprite's facts (false when there is no sprite or it is unknown).
    bool GetSpriteInfo(SpriteInfo& out) const;
    // Sizes the rect to the sprite's pixel size (a log line when there is no sprite).
    void SetNativeSize();
    // Where the sprite is drawn in the rect's space (narrowed when preserving aspect).
    Rect DrawRect() const;

    float minWidth() const override { return 0; }
    float preferredWidth() const override;
    float flexibleWidth() const override { return -1; }
    float minHeight() const override { return 0; }
    float preferredHeight() const override;
    float flexibleHeight() const override { return -1; }

    void Render(DrawContext& ctx, const UIDrawItem& item) const override;
    void Serialize(PropertyVisitor& v) override;

    // The sprite drawn: the loaded one, the render layer's placeholder for a
    // missing path, or plain white when no sprite is set.
    const Sprite* DrawnSprite() const;

    // Where sprite facts come from (the render layer's sprites unless stubbed).
    using SpriteInfoProvider = std::function<bool(const std::string& path, SpriteInfo& out)>;
    static void SetSpriteInfoProvider(SpriteInfoProvider p);

private:
    std::string m_sprite;
    Type m_type = Type::Simple;
    FillMethod m_fillMethod = FillMethod::Radial360;
    float m_fillAmount = 1.0f;
    bool m_fillClockwise = true;
    int m_fillOrigin = 0;
    bool m_fillCenter = true;
    bool m_preserveAspect = false;
    float m_pixelsPerUnitMultiplier = 1.0f;
    mutable std::shared_ptr<Sprite> m_loaded;
    mutable std::string m_loadedPath;
};

namespace detail {
// A small white sprite for images without one.
const std::shared_ptr<Sprite>& WhiteSprite();
// The sprite at a path, or the render layer's placeholder for it (cached by the caller).
std::shared_ptr<Sprite> LoadSpriteOrPlaceholder(const std::string& path);
}  // namespace detail

}  // namespace engine
