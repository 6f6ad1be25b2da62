#pragma once
// Greying out clickable objects, the plain and VIP looks of player names, and
// the child objects of a transform. Shared by the leaderboards and the
// live-event screens. Main thread only.
//
// Images and texts draw their material by name: the grey look is the named
// effect "Materials/UIGray" (the UI utilities' grey), the VIP name look is
// "Materials/M_UserName". A "copy" of a material is therefore its name.

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class UIMaterialHelper {
public:
    static constexpr const char* szUserNameMaterialPath = "Materials/M_UserName";

    // Loaded on first use and kept; none while the resource is missing (tried again next call).
    static std::shared_ptr<engine::Material> GetUserNameMaterial();
    // The UI utilities' grey; none (logged "null") while it is missing.
    static std::shared_ptr<engine::Material> GetGrayMaterial();
    // The scene objects of the direct children, in child order, inactive ones
    // included (empty without children or without a transform).
    static std::vector<engine::GameObject*> GetChildObjects(engine::Transform* t);

    // Greys a clickable object out: its click listener and press effect stop,
    // its images (own and in active descendants) draw grey. Nothing without a
    // click listener or when already grey.
    static void SetGray(engine::GameObject* go);
    // Undoes SetGray; nothing when the object is not grey.
    static void ClearGray(engine::GameObject* go);

    static constexpr engine::Color kPlainNameColor{74 / 255.0f, 50 / 255.0f, 21 / 255.0f, 1};
    static constexpr engine::Color kVipNameColor{1, 210 / 255.0f, 0, 1};
    static constexpr engine::Color kVipOutlineColor{0.44f, 0.16f, 0.03f, 1};
    static constexpr engine::Vector2 kVipOutlineDistance{2, 3};

    // Plain name: the colour, no outline, the default material. Nothing for a null text.
    static void SetPlainNameStyle(engine::Text* text);
    static void SetPlainNameStyle(engine::Text* text, engine::Color color);
    // VIP name: gold, an outline (added when missing), the user-name material.
    static void SetVipNameStyle(engine::Text* text);

    // Tests: forget both materials.
    static void ResetForTests();

private:
    static std::vector<engine::Image*> ImagesOf(engine::GameObject* go);
    static inline std::shared_ptr<engine::Material> grayMat;
    static inline std::shared_ptr<engine::Material> UI_FollowLight;
};

}  // namespace game
