#include "engine/ui/LayoutRebuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine {

namespace {

bool Usable(const Component* c) { return !c->IsBehaviour() || c->isActiveAndEnabled(); }

template <typename I>
bool Has(const RectTransform* rt) {
    if (!rt) return false;
    for (auto& c : rt->gameObject()->components())
        if (dynamic_cast<I*>(c.get()) && Usable(c.get())) return true;
    return false;
}

RectTransform* RectChild(const RectTransform* rt, int i) { return dynamic_cast<RectTransform*>(rt->children()[static_cast<size_t>(i)]); }

// Children first, so that a group sees its children's sizes.
void Calculate(RectTransform* rt, bool horizontal) {
    if (!rt || !rt->gameObject()->activeInHierarchy()) return;
    if (Has<ILayoutGroup>(rt)) {
        int n = rt->childCount();
        for (int i = 0; i < n; ++i) Calculate(RectChild(rt, i), horizontal);
    }
    auto& comps = rt->gameObject()->components();
    for (size_t i = 0; i < comps.size(); ++i) {
        auto* e = dynamic_cast<ILayoutElement*>(comps[i].get());
        if (!e || !Usable(comps[i].get())) continue;
        if (horizontal)
            e->CalculateLayoutInputHorizontal();
        else
            e->CalculateLayoutInputVertical();
    }
}

// Controllers first (its own size, then its children), then the children.
void Control(RectTransform* rt, bool horizontal) {
    if (!rt || !rt->gameObject()->activeInHierarchy()) return;
    bool any = false;
    auto& comps = rt->gameObject()->components();
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t i = 0; i < comps.size(); ++i) {
            auto* c = dynamic_cast<ILayoutController*>(comps[i].get());
            if (!c || !Usable(comps[i].get())) continue;
            bool self = dynamic_cast<ILayoutSelfController*>(comps[i].get()) != nullptr;
            if ((pass == 0) != self) continue;
            any = true;
            if (horizontal)
                c->SetLayoutHorizontal();
            else
                c->SetLayoutVertical();
        }
    }
    if (!any) return;  // children without a controller above them are their own roots
    int n = rt->childCount();
    for (int i = 0; i < n; ++i) Control(RectChild(rt, i), horizontal);
}

}  // namespace

void LayoutRebuilder::Rebuild(RectTransform* root) {
    if (!root || !root->gameObject()->activeInHierarchy()) return;
    Calculate(root, true);
    Control(root, true);
    Calculate(root, false);
    Control(root, false);
}

RectTransform* LayoutRebuilder::LayoutRootFor(RectTransform* rect) {
    if (!rect || rect->gameObject()->isTemplate()) return nullptr;
    RectTransform* root = rect;
    auto* parent = dynamic_cast<RectTransform*>(rect->parent());
    while (parent && Has<ILayoutGroup>(parent)) {
        root = parent;
        parent = dynamic_cast<RectTransform*>(parent->parent());
    }
    if (root == rect && !Has<ILayoutController>(rect)) return nullptr;
    return root;
}

}  // namespace engine
