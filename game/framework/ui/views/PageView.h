#pragma once
// Pages of a horizontal scroll view that snap: a drag ends on the next or the
// previous page when it went far enough (a quarter page) or was a flick, and
// the view glides there; the current page is reported and its toggle selected.
// ScrollView_Nest sits on a vertical list inside the pages and hands each drag
// to the view that matches its direction.

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIUtility.h"

namespace game {

class PageView : public engine::Component, public engine::IBeginDragHandler, public engine::IEndDragHandler {
    ENGINE_COMPONENT(PageView)
public:
    PageView() = default;
    PageView(const PageView& o)
        : Component(o),
          content(o.content),
          toggleList(o.toggleList),
          smooting(o.smooting),
          sensitivity(o.sensitivity) {}

    engine::Ref<engine::ScrollRect> rect;
    float targethorizontal = 0;
    bool isDrag = false;
    std::vector<float> posList;
    int currentPageIndex = -1;
    std::function<void(int)> OnPageChanged;
    engine::ChildRef<engine::RectTransform> content;  // one child per page; the scroll content when unset
    engine::ChildRef<engine::Transform> toggleList;   // one toggle per page, optional
    bool stopMove = true;
    float smooting = 4;  // spelled as the game spells it
    float sensitivity = 0;
    float startTime = 0;
    float startDragHorizontal = 0;

    void PageTo(int page);
    void ScrollToPage(int page, float duration);
    void GetIndex(int page);
    int PageCount() const { return static_cast<int>(posList.size()); }

    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;
    void Start() override;
    void Update() override;
    void Serialize(engine::PropertyVisitor& v) override;
    void OnCloned(const engine::CloneMap& map) override;

private:
    void SetCurrent(int page);
};

class ScrollView_Nest : public engine::Component,
                        public engine::IBeginDragHandler,
                        public engine::IDragHandler,
                        public engine::IEndDragHandler {
    ENGINE_COMPONENT(ScrollView_Nest)
public:
    static constexpr const char* szBeginDrag = "ScrollViewOnBeginDrag";
    static constexpr const char* szEndDrag = "ScrollViewOnEndDrag";

    ScrollView_Nest() = default;
    ScrollView_Nest(const ScrollView_Nest& o) : Component(o), dispatchDrag(o.dispatchDrag) {}

    engine::Ref<engine::ScrollRect> fatherScrollRect;  // the next scroll view upward when unset
    engine::Ref<engine::ScrollRect> thisScrollRect;
    bool dispatchDrag = false;
    bool IsEndDrag = false;
    float LastPositionY = 0;
    float updateInterval = 0.1f;

    // True for a movement between 45 and 135 degrees from straight up (exclusive).
    static bool IsHorizontal(engine::Vector2 delta);

    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;
    void Awake() override;
    void Update() override;
    void Serialize(engine::PropertyVisitor& v) override { v.Field("dispatchDrag", dispatchDrag); }

private:
    engine::ScrollRect* Father() const;
    float ContentY() const;
};

}  // namespace game
