/*
 * Lays out a rect tree in four passes: gather widths, apply widths, gather heights, apply heights.
 * Calculate climbs from the children to the root and Control goes from the root to the children,
 * both skipping inactive objects. LayoutRootFor finds the rect that Rebuild should start from,
 * using the same role tests as the passes.
 */
#include "engine/ui/LayoutRebuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/UITypeRoles.h"

namespace engine {

namespace {

// A component that is not a behaviour has no enabled state to ask for, so it counts as usable as
// it is.
bool Usable(const Component* c) { return !c->IsBehaviour() || c->isActiveAndEnabled(); }

bool Has(const RectTransform* rt, uint32_t role) {
    if (!rt) return false;
    for (auto& c : rt->gameObject()->components())
        if ((detail::RolesOf(c.get()).roles & role) && Usable(c.get())) return true;
    return false;
}

// Gives null for a child that is not a rect, which Calculate and Control accept. The index must
// lie below childCount().
RectTransform* RectChild(const RectTransform* rt, int i) { return rt->children()[static_cast<size_t>(i)]->AsRect(); }

// Children first, so that a group sees its children's sizes.
void Calculate(RectTransform* rt, bool horizontal) {
    if (!rt || !rt->gameObject()->activeInHierarchy()) return;
    // Without an enabled layout group here nothing at this level arranges the children, so their
    // sizes are not gathered.
    if (Has(rt, detail::kRoleLayoutGroup)) {
        int n = rt->childCount();
        for (int i = 0; i < n; ++i) Calculate(RectChild(rt, i), horizontal);
    }
    auto& comps = rt->gameObject()->components();
    for (size_t i = 0; i < comps.size(); ++i) {
        auto* e = detail::AsLayoutElement(comps[i].get());
        if (!e || !Usable(comps[i].get())) continue;
        if (horizontal) e->CalculateLayoutInputHorizontal();
        else e->CalculateLayoutInputVertical();
    }
}

// Controllers first (its own size, then its children), then the children.
void Control(RectTransform* rt, bool horizontal) {
    if (!rt || !rt->gameObject()->activeInHierarchy()) return;
    auto& comps = rt->gameObject()->components();
    // Groups wait here until each self controller on the object has run, whatever the component
    // order, because they place children inside the size those controllers set.
    ILayoutController* groups[8];
    int groupCount = 0;
    bool any = false;
    for (size_t i = 0; i < comps.size(); ++i) {
        Component* comp = comps[i].get();
        uint32_t roles = detail::RolesOf(comp).roles;
        if (!(roles & detail::kRoleLayoutController) || !Usable(comp)) continue;
        ILayoutController* c = detail::AsLayoutController(comp);
        any = true;
        if (!(roles & detail::kRoleLayoutSelfController)) {
            if (groupCount < 8) groups[groupCount++] = c;
            continue;
        }
        if (horizontal) c->SetLayoutHorizontal();
        else c->SetLayoutVertical();
    }
    for (int i = 0; i < groupCount; ++i) {
        if (horizontal) groups[i]->SetLayoutHorizontal();
        else groups[i]->SetLayoutVertical();
    }
    if (!any) return;  // children without a controller above them are their own roots
    int n = rt->childCount();
    for (int i = 0; i < n; ++i) Control(RectChild(rt, i), horizontal);
}

}  // namespace

void LayoutRebuilder::Rebuild(RectTransform* root) {
    if (!root || !root->gameObject()->activeInHierarchy()) return;
    // Widths must be applied before heights are gathered, since a height can depend on the final
    // width, as with wrapped text.
    Calculate(root, true);
    Control(root, true);
    Calculate(root, false);
    Control(root, false);
}

// Climbs while the direct parent has an enabled layout group. For a rect inside group B inside
// group A under a plain rect the result is A; a plain rect between two groups ends the climb below
// it.
RectTransform* LayoutRebuilder::LayoutRootFor(RectTransform* rect) {
    if (!rect || rect->gameObject()->isTemplate()) return nullptr;
    RectTransform* root = rect;
    RectTransform* parent = rect->parent() ? rect->parent()->AsRect() : nullptr;
    while (parent && Has(parent, detail::kRoleLayoutGroup)) {
        root = parent;
        parent = parent->parent() ? parent->parent()->AsRect() : nullptr;
    }
    // With no group above, the rect is its own root if it has a controller itself; otherwise there
    // is nothing to rebuild.
    if (root == rect && !Has(rect, detail::kRoleLayoutController)) return nullptr;
    return root;
}

}  // namespace engine
