#pragma once
// What the board controller asks of the in-level display (GameUIPanel) during
// the win and the balls of a collected goal. The panel implements it; it is
// found by its type name.

#include <cstdint>

#include "game/framework/SkillType.h"

namespace engine {
class RectTransform;
class Transform;
}  // namespace engine

namespace game {

class GameUIPanelLink {
public:
    virtual ~GameUIPanelLink() = default;
    // The bottom and left groups fade out; the skip control shows once they have.
    virtual void PlayDownMenuAnimation() = 0;
    virtual void SkipPanelEnable(bool on) = 0;
    // Where collected goal items fly (the goal icon); nothing without one.
    virtual engine::RectTransform* GetImgTargetCollectionIcon() = 0;
    // The skill button of an item id; nothing without one.
    virtual engine::Transform* GetSkillButByID(int32_t id) const = 0;
    // The shooter has risen: the left column of advertisement buttons moves to
    // the height of the energy gauge.
    virtual void SetAniNode() = 0;
    // A skill went off: its item is spent (or its meter emptied).
    virtual void UsedSkill(SkillType skill) {}

    // The open display, found by its type name; nothing when none is open.
    static GameUIPanelLink* Find();
};

}  // namespace game
