#pragma once
// A text in the world on a sprite sorting layer (flying texts, labels on the
// board). One text pixel is characterSize world units; the anchor places the
// text around the object's origin, or in a box when a box size is given.

#include <string>

#include "engine/render/Renderer.h"
#include "engine/render/TextStyle.h"

namespace engine {

class TextRenderer : public Renderer {
    ENGINE_COMPONENT(TextRenderer)
public:
    TextRenderer() { m_style.alignment = TextAnchor::MiddleCenter; }
    TextRenderer(const TextRenderer&) = default;

    const std::string& text() const { return m_text; }
    void SetText(std::string t) { VisibleChanges::Set(m_text, std::move(t)); }
    // Changes through this reference count as visible.
    TextStyle& style() {
        VisibleChanges::Mark();
        return m_style;
    }
    const TextStyle& style() const { return m_style; }
    void SetStyle(const TextStyle& s) {
        m_style = s;
        VisibleChanges::Mark();
    }
    Color color() const { return m_style.color; }
    void SetColor(Color c) { VisibleChanges::Set(m_style.color, c); }
    int fontSize() const { return m_style.fontSize; }
    void SetFontSize(int s) { VisibleChanges::Set(m_style.fontSize, s); }
    TextAnchor anchor() const { return m_style.alignment; }
    void SetAnchor(TextAnchor a) { VisibleChanges::Set(m_style.alignment, a); }
    float characterSize() const { return m_characterSize; }
    void SetCharacterSize(float units) { VisibleChanges::Set(m_characterSize, units > 0 ? units : m_characterSize); }
    // In text pixels; zero: no box (no wrapping, anchored at the origin).
    Vector2 boxSize() const { return m_box; }
    void SetBoxSize(Vector2 s) { VisibleChanges::Set(m_box, s); }

    // The size of the text last drawn, in world units.
    Vector2 drawnSize() const { return m_drawn * m_characterSize; }

    void Draw(DrawContext& ctx) override;
    // "text", "font", "fontSize", "bold", "color", "anchor" (0..8), "characterSize",
    // "outlineColor", "outlineWidth", "richText", "lineSpacing", "box", "wrap",
    // plus the renderer's fields.
    void Serialize(PropertyVisitor& v) override;

private:
    std::string m_text;
    TextStyle m_style;
    float m_characterSize = 0.01f;
    Vector2 m_box;
    Vector2 m_drawn;
};

}  // namespace engine
