#pragma once
// One card of the events page. For the decline challenge: its name, the
// progress "n/15", the run's countdown and an enter button that follows the
// challenge's state: locked (the opening level shown), running (opens the
// map) or time up (a paid rechallenge; the shop when coins are short).

#include <cstdint>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/events/EventType.h"
#include "game/framework/EventArgs.h"
#include "game/framework/ui/views/RecyclingListView.h"

namespace game {

class ButtonEx;
class CountDown1;

// A list row of the events page (the list view's rows are its items, not plain BaseItems).
class EventItem : public RecyclingListViewItem {
    ENGINE_COMPONENT(EventItem)
public:
    static constexpr const char* kSpriteFormat = "Sprites/Atlas/Event/{0}";
    static constexpr const char* kRechallengeSource = "DeclineCoinBuy";

    EventItem() = default;
    EventItem(const EventItem& o) : RecyclingListViewItem(o) {}

    void InitEventData(EventType type);
    void RefreshDeclineItem();
    void OnEnterClick();
    void OnRechallengeClick();
    int64_t GetEndSecond() const;
    // The asset path of an events-page sprite.
    static std::string LoadEventSprite(const std::string& name);
    void SetDeclineItemListener(bool add);

    engine::Ref<engine::Image> ImgBg;
    engine::Ref<CountDown1> CountDown;
    engine::Ref<engine::Text> TextName;
    engine::Ref<engine::Text> TextLevel;
    engine::Ref<ButtonEx> ButtonEnter;
    engine::Ref<engine::Image> ImageEnter;
    engine::Ref<engine::Text> TextRechallenge;
    engine::Ref<engine::Transform> Tran_ImageGold;
    engine::Ref<engine::Text> TextGoldNum;
    engine::Ref<engine::Text> TextPlay;
    engine::Ref<engine::Transform> Tran_ImageLock;
    engine::Ref<engine::Text> TextLock;
    EventType mEventType = EventType::eEventType_None;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Bind();
    void OnUpdateDeclineItem(EventArgs& args);
    bool m_bBound = false;
    engine::Sequence m_delayedRefresh;
};

}  // namespace game
