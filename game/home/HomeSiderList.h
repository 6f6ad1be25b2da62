#pragma once
// Turns an overflowing side list of the home page into a scrollable one with
// arrows. Checked every 0.2 s: the list scrolls (arrows, scroll rect, masks
// on) exactly when its active buttons do not fit; a list that fits stays at
// the top. The parts are the list's own: the scroll rect on its object, the
// arrows "ArrowTop" and "ArrowBtm", the mask and image of "Viewport".

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {
class Image;
class Mask;
class ScrollRect;
}  // namespace engine

namespace game {

class HomeSiderList : public engine::Component {
    ENGINE_COMPONENT(HomeSiderList)
public:
    static constexpr float kCheckInterval = 0.2f;

    HomeSiderList() = default;
    HomeSiderList(const HomeSiderList& o) : Component(o), m_ItemSpace(o.m_ItemSpace), m_AliginTop(o.m_AliginTop) {}

    engine::Ref<engine::Transform> m_ArrowTop, m_ArrowBtm;
    engine::Ref<engine::RectTransform> m_RectTran;
    engine::Ref<engine::ScrollRect> m_ScrollRect;
    engine::Ref<engine::Image> m_ScrollRectImg, m_ViewportImg;
    engine::Ref<engine::Mask> m_ViewportMask;
    float m_ItemSpace = 10;
    float m_AliginTop = 0;  // spelled so
    float mCheckDelt = 0;

    // The list's active buttons and gaps do not fit its height.
    bool Overflows() const;
    void SetScrollable(bool on);
    void Check();
    bool IsScrollable() const { return m_scrollable; }

    void Awake() override;
    void Update() override;
    void Serialize(engine::PropertyVisitor& v) override;

private:
    bool m_scrollable = false;
};

}  // namespace game
