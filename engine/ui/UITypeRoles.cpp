/*
 * Works out which UI roles a component's class has and how far its layout interfaces lie from the
 * start of the Component part. RolesOfSlow runs when the inline lookup misses its slot: it takes
 * the result from a map, or computes it with casts on first sight, and then refills the slot. No
 * lock covers the map or the slots.
 */
#include "engine/ui/UITypeRoles.h"

#include <typeinfo>
#include <unordered_map>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"

namespace engine::detail {

namespace {
// The offset may be negative, and 0 can be real, so has is what tells a missing interface.
template <typename I> std::ptrdiff_t OffsetOf(const Component* c, bool& has) {
    auto* i = dynamic_cast<const I*>(c);
    has = i != nullptr;
    return has ? reinterpret_cast<const char*>(i) - reinterpret_cast<const char*>(c) : 0;
}
}  // namespace

UIRoleSlot g_uiRoleFront[64];

const UITypeRoles& RolesOfSlow(const Component* c, const std::type_info* key) {
    // Keyed by the class's type_info; a duplicate type_info would only add an equal entry.
    static std::unordered_map<const std::type_info*, UITypeRoles> cache;
    // Must match the index in RolesOf, or its lookup would miss: key 0x1230 gives 0x123 & 63 = 35.
    UIRoleSlot& slot = g_uiRoleFront[(reinterpret_cast<uintptr_t>(key) >> 4) & 63];
    auto it = cache.find(key);
    if (it != cache.end()) {
        slot = {key, &it->second};
        return it->second;
    }
    UITypeRoles r;
    bool has = false;
    if (dynamic_cast<const Canvas*>(c)) r.roles |= kRoleCanvas;
    if (dynamic_cast<const CanvasGroup*>(c)) r.roles |= kRoleCanvasGroup;
    if (dynamic_cast<const Mask*>(c)) r.roles |= kRoleMask;
    if (dynamic_cast<const RectMask2D*>(c)) r.roles |= kRoleRectMask;
    if (dynamic_cast<const Graphic*>(c)) r.roles |= kRoleGraphic;
    r.layoutElement = OffsetOf<ILayoutElement>(c, has);
    if (has) r.roles |= kRoleLayoutElement;
    r.layoutController = OffsetOf<ILayoutController>(c, has);
    if (has) r.roles |= kRoleLayoutController;
    if (dynamic_cast<const ILayoutSelfController*>(c)) r.roles |= kRoleLayoutSelfController;
    if (dynamic_cast<const ILayoutGroup*>(c)) r.roles |= kRoleLayoutGroup;
    r.layoutIgnorer = OffsetOf<ILayoutIgnorer>(c, has);
    if (has) r.roles |= kRoleLayoutIgnorer;
    const UITypeRoles& stored = cache.emplace(key, r).first->second;  // node-based: the address stays
    slot = {key, &stored};
    return stored;
}

}  // namespace engine::detail
