/*
 * Makes a side list scrollable only while its active children need more height than it has. Update
 * calls Check at a fixed interval; Check measures the children, switches scrolling through
 * SetScrollable and then sets the arrows by the scroll position.
 */
#include "game/home/HomeSiderList.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"

namespace game {

using engine::Transform;

void HomeSiderList::Serialize(engine::PropertyVisitor& v) {
    Component::Serialize(v);
    v.Field("m_ItemSpace", m_ItemSpace);
    v.Field("m_AliginTop", m_AliginTop);
}

void HomeSiderList::Awake() {
    Transform* t = transform();
    m_RectTran = t->AsRect();
    m_ArrowTop = t->Find("ArrowTop");
    m_ArrowBtm = t->Find("ArrowBtm");
    m_ScrollRect = gameObject()->GetComponent<engine::ScrollRect>();
    m_ScrollRectImg = gameObject()->GetComponent<engine::Image>();
    if (Transform* viewport = t->Find("Viewport")) {
        m_ViewportImg = viewport->gameObject()->GetComponent<engine::Image>();
        m_ViewportMask = viewport->gameObject()->GetComponent<engine::Mask>();
    }
    // Starts as a fixed list until the first check has measured it.
    SetScrollable(false);
}

void HomeSiderList::Update() {
    mCheckDelt += engine::Time::deltaTime();
    if (mCheckDelt < kCheckInterval) return;
    // Subtracting keeps the time left over, so the checks do not drift.
    mCheckDelt -= kCheckInterval;
    Check();
}

bool HomeSiderList::Overflows() const {
    engine::ScrollRect* scroll = m_ScrollRect.get();
    engine::RectTransform* content = scroll ? scroll->content() : nullptr;
    if (!content || !m_RectTran) return false;
    float total = m_AliginTop;
    for (int i = 0; i < content->childCount(); ++i) {
        Transform* child = content->GetChild(i);
        if (!child->gameObject()->activeSelf()) continue;
        const engine::RectTransform* rt = child->AsRect();
        total += (rt ? rt->rect().height : 0) + m_ItemSpace;
    }
    // The loop adds one space too many, which is taken off here, and 10 is added as a margin.
    // Three children of 100 with a space of 10 and no top offset need 330, so a list 329 high
    // overflows.
    return total - m_ItemSpace + 10 > m_RectTran->rect().height;
}

void HomeSiderList::Check() {
    const bool overflow = Overflows();
    SetScrollable(overflow);
    engine::ScrollRect* scroll = m_ScrollRect.get();
    if (!scroll) return;
    if (!overflow) {
        // Position 1 is the top, so a list that fits again is not left half scrolled.
        scroll->SetVerticalNormalizedPosition(1);
        return;
    }
    const float p = scroll->verticalNormalizedPosition();
    const bool atTop = p >= 0.97f;
    if (m_ArrowTop) m_ArrowTop->gameObject()->SetActive(!atTop);
    // At 1 only the lower arrow shows, at 0.5 both, at 0.02 only the upper one.
    if (m_ArrowBtm) m_ArrowBtm->gameObject()->SetActive(atTop || p > 0.03f);
}

// Turns both arrows on together; Check then hides the one at the end already reached. The raycast
// targets go off with scrolling, so a fixed list's own images do not catch touches.
void HomeSiderList::SetScrollable(bool on) {
    m_scrollable = on;
    if (m_ArrowTop) m_ArrowTop->gameObject()->SetActive(on);
    if (m_ArrowBtm) m_ArrowBtm->gameObject()->SetActive(on);
    if (m_ScrollRect) m_ScrollRect->SetEnabled(on);
    if (m_ScrollRectImg) m_ScrollRectImg->SetRaycastTarget(on);
    if (m_ViewportImg) m_ViewportImg->SetRaycastTarget(on);
    if (m_ViewportMask) m_ViewportMask->SetEnabled(on);
}

}  // namespace game
