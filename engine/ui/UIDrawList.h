#pragma once
// What the canvases draw this frame, in order: each visible graphic with its
// placement on the screen, its final colour and the clip rectangle of the masks
// above it. Graphics wholly outside their clip are left out.

#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Graphic;
class Canvas;

struct UIDrawItem {
    const Graphic* graphic = nullptr;
    const Canvas* canvas = nullptr;  // the sorting unit
    Affine2D localToWorld;           // the graphic's rect space -> world (the screen, for overlay canvases)
    Affine2D localToScreen;          // the graphic's rect space -> screen pixels (bottom-left origin)
    Color color;                     // colour x tint x canvas-group alpha
    bool clipped = false;
    Rect clip;  // screen pixels, when clipped
};

class UIDrawList {
public:
    const std::vector<UIDrawItem>& items() const { return m_items; }
    size_t size() const { return m_items.size(); }
    void Clear() { m_items.clear(); }
    void Add(const UIDrawItem& item) { m_items.push_back(item); }

private:
    std::vector<UIDrawItem> m_items;
};

}  // namespace engine
