/*
 * Keeps a scroll view's normalised position in step with a page index. Start measures the pages
 * and fills posList, and until then paging calls are ignored. PageTo jumps, ScrollToPage runs a
 * tween, and OnEndDrag picks a page and leaves the glide to Update; stopMove tells Update to keep
 * off while another method owns the position. ScrollView_Nest forwards drag events from an inner
 * list to the outer scroll view and its PageView, using the outer view's enabled flag to remember
 * which of the two a drag belongs to.
 */
#include "game/framework/ui/views/PageView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/ValuePlugins.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "game/framework/GameEventBus.h"

namespace game {

void PageView::Start() {
    rect = GetComponent<engine::ScrollRect>();
    engine::RectTransform* pages = content.Get(this, "page content");
    if (!pages && rect) pages = rect->content();
    engine::RectTransform* view = rect ? rect->viewport() : nullptr;
    posList.clear();
    if (!pages || !view) return;
    const float W = pages->rect().width, w = view->rect().width;
    const int count = pages->childCount();
    // Positions are shares of the scrollable width W - w. Three pages of 1000 in a view of 1000
    // give 0, 0.5 and 1.
    for (int i = 0; i < count; ++i)
        // Content no wider than the view has nowhere to go: every page sits at 0.
        posList.push_back(W - w > 0 ? std::min(1.0f, w * static_cast<float>(i) / (W - w)) : 0.0f);
    // The middle page is taken as current without moving the view or calling OnPageChanged.
    currentPageIndex = count / 2;
}

void PageView::SetCurrent(int page) {
    if (page == currentPageIndex) return;
    currentPageIndex = page;
    if (OnPageChanged) OnPageChanged(page);
}

void PageView::GetIndex(int page) {
    engine::Transform* toggles = toggleList.Get(this, "toggle list");
    if (!toggles || page < 0 || page >= toggles->childCount()) return;
    if (auto* toggle = toggles->GetChild(page)->gameObject()->GetComponent<engine::Toggle>()) toggle->SetIsOn(true);
}

void PageView::PageTo(int page) {
    if (page < 0 || page >= PageCount() || !rect) return;
    rect->SetHorizontalNormalizedPosition(posList[static_cast<size_t>(page)]);
    targethorizontal = posList[static_cast<size_t>(page)];
    stopMove = true;
    SetCurrent(page);
    GetIndex(page);
}

void PageView::ScrollToPage(int page, float duration) {
    if (page < 0 || page >= PageCount() || !rect) return;
    engine::Ref<engine::ScrollRect> view = rect;
    engine::Tweens::Kill(view.get(), false);
    const float target = posList[static_cast<size_t>(page)];
    targethorizontal = target;
    // Keeps Update from pulling the view towards the target while the tween moves it. The page is
    // reported only when the tween completes.
    stopMove = true;
    engine::Tweens::To([view] { return view ? view->horizontalNormalizedPosition() : 0.0f; },
                       [view](float v) {
                           if (view) view->SetHorizontalNormalizedPosition(v);
                       },
                       target, duration)
        .SetTarget(view.get())
        .SetLink(this)
        .OnComplete([this, page] {
            SetCurrent(page);
            GetIndex(page);
        });
}

void PageView::OnBeginDrag(engine::PointerEventData& e) {
    isDrag = true;
    if (rect) startDragHorizontal = rect->horizontalNormalizedPosition();
}

void PageView::OnEndDrag(engine::PointerEventData& e) {
    // Without pages the clamp below would get an upper bound of -1, which std::clamp does not
    // allow.
    if (!rect || posList.empty()) {
        isDrag = false;
        return;
    }
    const int count = PageCount();
    int page = std::clamp(currentPageIndex, 0, count - 1);
    const float now = rect->horizontalNormalizedPosition();
    const float p = std::clamp(now + (now - startDragHorizontal) * sensitivity, 0.0f, 1.0f);
    const float q = posList[static_cast<size_t>(page)];
    if (count > 1) {  // one page has nowhere to go
        // Pages lie 1 / (count - 1) apart, so this is a quarter of a page. With five pages it is
        // 0.0625: from page 2 at 0.5, a release at 0.57 with sensitivity 0 goes to page 3. A flick
        // to the left needs no such distance, but counts only while p is past q.
        const float threshold = 0.25f / static_cast<float>(count - 1);
        if (p > q) {
            if (page < count - 1 && (e.delta.x < -1 || p - q >= threshold)) ++page;
        } else if (page > 0 && (e.delta.x > 1 || q - p >= threshold)) {
            --page;
        }
    }
    SetCurrent(page);
    GetIndex(page);
    targethorizontal = posList[static_cast<size_t>(page)];
    isDrag = false;
    startTime = 0;
    stopMove = false;
}

void PageView::Update() {
    if (isDrag || stopMove || !rect) return;
    startTime += engine::Time::deltaTime();
    const float t = std::clamp(startTime * smooting, 0.0f, 1.0f);
    const float from = rect->horizontalNormalizedPosition();
    // The start is read afresh each frame while t grows, so each step covers a larger share of
    // what is left. With smooting 4, t reaches 1 after 0.25 s and the view is on the target.
    rect->SetHorizontalNormalizedPosition(from + (targethorizontal - from) * t);
    if (t >= 1) stopMove = true;
}

void PageView::Serialize(engine::PropertyVisitor& v) {
    std::string c = content.path(), t = toggleList.path();
    v.Field("content", c);
    v.Field("toggleList", t);
    if (v.IsReading()) {
        content.SetPath(c);
        toggleList.SetPath(t);
    }
    v.Field("smooting", smooting);
    v.Field("sensitivity", sensitivity);
}

void PageView::OnCloned(const engine::CloneMap& map) {
    content.Remap(map);
    toggleList.Remap(map);
}

bool ScrollView_Nest::IsHorizontal(engine::Vector2 d) {
    const float len = std::sqrt(d.x * d.x + d.y * d.y);
    if (len == 0) return false;  // angle 0: vertical
    // The angle is measured from straight up, so (2, 1) and (-2, 1) both give about 63 degrees and
    // count as horizontal. The clamp keeps rounding from pushing acos out of its domain.
    const float angle = std::acos(std::clamp(d.y / len, -1.0f, 1.0f)) * 180.0f / 3.14159265f;
    return angle > 45.0f && angle < 135.0f;
}

void ScrollView_Nest::Awake() { thisScrollRect = GetComponent<engine::ScrollRect>(); }

engine::ScrollRect* ScrollView_Nest::Father() const {
    if (fatherScrollRect) return fatherScrollRect.get();
    for (engine::Transform* t = transform()->parent(); t; t = t->parent())
        if (auto* s = t->gameObject()->GetComponent<engine::ScrollRect>()) {
            // Caches the first hit; a failed search is not remembered and runs again on the next
            // call.
            const_cast<ScrollView_Nest*>(this)->fatherScrollRect = s;
            return s;
        }
    return nullptr;
}

float ScrollView_Nest::ContentY() const {
    engine::RectTransform* c = thisScrollRect ? thisScrollRect->content() : nullptr;
    return c ? c->anchoredPosition().y : 0.0f;
}

void ScrollView_Nest::OnBeginDrag(engine::PointerEventData& e) {
    engine::ScrollRect* father = Father();
    if (father) {
        father->OnBeginDrag(e);
        if (auto* pages = father->gameObject()->GetComponent<PageView>()) pages->OnBeginDrag(e);
    }
    if (IsHorizontal(e.delta)) {
        if (thisScrollRect) thisScrollRect->SetEnabled(false);
        if (father) father->SetEnabled(true);
        return;
    }
    if (dispatchDrag) GameEventBus::Instance().Dispatch(szBeginDrag);
    if (thisScrollRect) thisScrollRect->SetEnabled(true);
    if (father) father->SetEnabled(false);
}

void ScrollView_Nest::OnDrag(engine::PointerEventData& e) {
    engine::ScrollRect* father = Father();
    if (father && father->enabled()) father->OnDrag(e);
}

void ScrollView_Nest::OnEndDrag(engine::PointerEventData& e) {
    LastPositionY = ContentY();
    IsEndDrag = true;
    if (engine::ScrollRect* father = Father()) {
        // Tested before the flag is switched back on below, otherwise a vertical drag would also
        // end as a page drag.
        if (father->enabled()) {
            father->OnEndDrag(e);
            if (auto* pages = father->gameObject()->GetComponent<PageView>()) pages->OnEndDrag(e);
        }
        father->SetEnabled(true);
    }
    if (thisScrollRect) thisScrollRect->SetEnabled(true);
}

void ScrollView_Nest::Update() {
    if (!IsEndDrag || !dispatchDrag) return;
    updateInterval -= engine::Time::deltaTime();
    if (updateInterval > 0) return;
    updateInterval = 0.1f;
    const float y = ContentY();
    const float old = LastPositionY;
    LastPositionY = y;
    // A speed in units per second over the last sample: a rise of 30 in 0.1 s is 300 and waits, a
    // rise of 8 is 80 and dispatches.
    if ((y - old) / 0.1f <= 100) {
        GameEventBus::Instance().Dispatch(szEndDrag);
        IsEndDrag = false;
    }
}

}  // namespace game
