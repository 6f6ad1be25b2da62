#pragma once
// What a component class is to the UI (a canvas, a graphic, a layout element...),
// worked out once per class so that the per-frame walks need no casts.

#include <cstddef>
#include <cstdint>
#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine::detail {

enum UIRole : uint32_t {
    kRoleCanvas = 1u << 0,
    kRoleCanvasGroup = 1u << 1,
    kRoleMask = 1u << 2,
    kRoleRectMask = 1u << 3,
    kRoleGraphic = 1u << 4,
    kRoleLayoutElement = 1u << 5,
    kRoleLayoutController = 1u << 6,
    kRoleLayoutSelfController = 1u << 7,
    kRoleLayoutGroup = 1u << 8,
    kRoleLayoutIgnorer = 1u << 9,
};

struct UITypeRoles {
    uint32_t roles = 0;
    // Where the layout interfaces sit inside an object of the class (fixed per class).
    std::ptrdiff_t layoutElement = 0, layoutController = 0, layoutIgnorer = 0;
};

struct UIRoleSlot {
    const std::type_info* key = nullptr;
    const UITypeRoles* roles = nullptr;
};
// A small direct-mapped front for the few classes a frame meets over and over.
extern UIRoleSlot g_uiRoleFront[64];
const UITypeRoles& RolesOfSlow(const Component* c, const std::type_info* key);

inline const UITypeRoles& RolesOf(const Component* c) {
    const std::type_info* key = &typeid(*c);
    const UIRoleSlot& slot = g_uiRoleFront[(reinterpret_cast<uintptr_t>(key) >> 4) & 63];
    if (slot.key == key) return *slot.roles;
    return RolesOfSlow(c, key);
}

inline ILayoutElement* AsLayoutElement(Component* c) {
    const UITypeRoles& r = RolesOf(c);
    return (r.roles & kRoleLayoutElement)
               ? reinterpret_cast<ILayoutElement*>(reinterpret_cast<char*>(c) + r.layoutElement)
               : nullptr;
}
inline ILayoutController* AsLayoutController(Component* c) {
    const UITypeRoles& r = RolesOf(c);
    return (r.roles & kRoleLayoutController)
               ? reinterpret_cast<ILayoutController*>(reinterpret_cast<char*>(c) + r.layoutController)
               : nullptr;
}
inline const ILayoutIgnorer* AsLayoutIgnorer(const Component* c) {
    const UITypeRoles& r = RolesOf(c);
    return (r.roles & kRoleLayoutIgnorer)
               ? reinterpret_cast<const ILayoutIgnorer*>(reinterpret_cast<const char*>(c) + r.layoutIgnorer)
               : nullptr;
}

}  // namespace engine::detail
