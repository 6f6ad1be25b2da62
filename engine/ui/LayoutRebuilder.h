#pragma once
// Rebuilds the layout of one root rect: sizes are gathered bottom-up, then
// applied top-down, first across, then along the vertical axis.

namespace engine {

class RectTransform;

class LayoutRebuilder {
public:
    static void Rebuild(RectTransform* root);
    // The rect whose layout must be rebuilt when `rect` changes: its topmost
    // ancestor chain of layout groups, or nothing when no layout is involved.
    static RectTransform* LayoutRootFor(RectTransform* rect);
};

}  // namespace engine
